"""Exits while daemon threads are inside the module, at the place that the argument names."""

import os
import sys
import threading
import time
from types import SimpleNamespace

from demo_agent.commands import init
from demo_agent.config import Config
from demo_agent.platform_client import PlatformError

THREADS = 4
arrived = threading.Semaphore(0)


def stay(*args, **kwargs):
    arrived.release()
    while True:
        time.sleep(0.001)


def fail(**kwargs):
    raise PlatformError("down", http_status=500)


class Lingering(dict):
    __del__ = stay


class LingeringAndBroken(Lingering):
    get = None


class SlowExit:
    """Holds the interpreter in finalization, so that the threads wake up there."""

    def __del__(self, sleep=time.sleep, write=os.write):
        sleep(0.2)
        write(1, b"finalized")


group_type, ask = {
    "wait": ("platform", stay),
    "handler": ("manual", fail),
    "finalizer": ("platform", lambda **kwargs: Lingering()),
    "finalizer-on-error": ("platform", lambda **kwargs: LingeringAndBroken()),
}[sys.argv[1]]
client = SimpleNamespace(
    find_groups=lambda **kwargs: [{"id": 1, "integration_type": group_type}],
    wait_for_engagement=ask,
    get_engagement_status=ask,
)
init.logger.warning = stay

for _ in range(THREADS):
    arguments = (Config("team", "shop", "main", "1a2b3c4"), client, True)
    threading.Thread(target=init.run_init, args=arguments, daemon=True).start()
    arrived.acquire()
sys.modules["slow_exit"] = SlowExit()
