"""What the tests share: a checkout, scripted collaborators, and ways to load and run the module."""

import importlib.util
import subprocess
import sys
from contextlib import contextmanager
from pathlib import Path

import pytest

import demo_agent
from demo_agent.config import Config
from demo_agent.platform_client import PlatformError

AGENT_ROOT = Path(demo_agent.__file__).parent.parent
MODULE = importlib.util.find_spec("demo_agent.commands.init")

BASE = "https://scans.test"
GROUP_URL = "https://git.test/team"
CONFIG = Config(
    group="team",
    repo="shop",
    branch="main",
    commit_sha="1a2b3c4",
    source_url=f"{GROUP_URL}/shop",
    platform_url=f"{BASE}//",
)


def load_init():
    """A new instance of the module, which a test may alter as it likes."""
    module = importlib.util.module_from_spec(MODULE)
    MODULE.loader.exec_module(module)
    return module


def call(name, /, *args, **kwargs):
    """A call in a form that compares the order of its keywords too."""
    return name, args, list(kwargs.items())


class Spy:
    """An object with just the given methods, which records the calls made to them.

    An answer is returned as it is, unless it is an exception (raised) or a function (called).
    """

    def __init__(self, **answers):
        self.calls = []
        for name, answer in answers.items():
            setattr(self, name, self._method(name, answer))

    def _method(self, name, answer):
        def method(*args, **kwargs):
            self.calls.append(call(name, *args, **kwargs))
            if isinstance(answer, BaseException):
                raise answer
            return answer(*args, **kwargs) if callable(answer) else answer

        return method


def engagement_call(method, group_url=GROUP_URL):
    checkout = {"commit_sha": "1a2b3c4", "branch_name": "main", "repository_name": "shop"}
    return call(method, **checkout, group_name="team", group_url=group_url)


def target(group_id, repository_id=None, branch_id=None, engagement_id=None):
    return {
        "group_id": group_id,
        "repository_id": repository_id,
        "branch_id": branch_id,
        "engagement_id": engagement_id,
        "engagement_name": "1a2b3c4",
        "scan_link": f"{BASE}/scan/{engagement_id}/statistic" if engagement_id else None,
    }


def http_error(status):
    return PlatformError(f"HTTP {status}", exit_code=9, http_status=status)


@contextmanager
def refused(message, exit_code=1, cause=None):
    """Expects an error that the module itself has made."""
    with pytest.raises(PlatformError) as raised:
        yield
    error = raised.value
    assert (error.args, error.exit_code) == ((message,), exit_code)
    assert error.__cause__ is error.__context__ is cause


@contextmanager
def passes_on(error):
    """Expects that very exception, with nothing chained to it."""
    with pytest.raises(type(error)) as raised:
        yield
    assert raised.value is error
    assert error.__cause__ is error.__context__ is None


def run_python(*arguments):
    """Run a new interpreter that can import the agent under test."""
    return subprocess.run(
        [sys.executable, *arguments], cwd=AGENT_ROOT, capture_output=True, text=True, timeout=120
    )
