"""Makes each outside call of each road fail in turn."""

import gc
import itertools
import sys
from contextlib import suppress
from dataclasses import replace

import pytest
from support import CONFIG, GROUP_URL, Spy, http_error, load_init

from demo_agent.platform_client import PlatformError

ARCHIVED = {"integration_type": "platform", "branches": [{"name": "main", "is_deleted": True}]}
CONNECTED = {"integration_type": "platform", "branches": [{"name": "main", "id": 3}]}

# The type of the groups found, changes to the configuration, read_only, the lookup's HTTP status.
ROADS = {
    "bad configuration": (None, {"repo": None}, False, 200),
    "missing group": (None, {"integration_type_filter": "API", "source_url": "s"}, False, 200),
    "unknown type": ("other", {}, False, 200),
    "API": ("api", {"integration_type_filter": "API"}, False, 200),
    "API, read-only": ("api", {}, True, 200),
    "API, no scan": ("api", {}, True, 404),
    "platform": ("platform", {}, False, 200),
    "platform, read-only": ("platform", {}, True, 200),
    "platform, no scan": ("platform", {}, False, 404),
    "manual": ("manual", {}, True, 200),
    "manual, failed lookup": ("manual", {}, True, 500),
    "manual, refused": ("manual", {}, False, 200),
}


class Fuse:
    """Raises `error` at the outside call of the given number."""

    def __init__(self, number, error):
        self.calls_left, self.error = number, error

    def burn(self):
        self.calls_left -= 1
        if self.calls_left == 0:
            raise self.error

    def wire(self, value):
        """`value`, with every attribute read and record lookup in it burning the fuse."""
        if isinstance(value, list):
            return [self.wire(item) for item in value]
        if isinstance(value, dict):
            record = WiredRecord({key: self.wire(item) for key, item in value.items()})
            record.fuse = self
            return record
        if callable(value):
            return lambda *args, **kwargs: self.burn() or self.wire(value(*args, **kwargs))
        return value


class WiredRecord(dict):
    def get(self, *args):
        self.fuse.burn()
        return super().get(*args)


class WiredObject:
    def __init__(self, fuse, inner):
        self.fuse, self.inner = fuse, inner

    def __getattr__(self, name):
        self.fuse.burn()
        return self.fuse.wire(getattr(self.inner, name))


def take_road(init, fuse, group_type, changes, read_only, status):
    def find_groups(include_target_params=False, **filters):
        group = {"integration_type": group_type, "web_url": GROUP_URL}
        listed = {"repositories": [{"name": "shop", "id": 2}]} if include_target_params else {}
        groups = [group | {"id": 1, "repo_id": "archived"}, group | {"id": 7} | listed]
        return groups if group_type else []

    engagement = {"engagement_id": 4, "repository_id": 9} if status == 200 else http_error(status)
    client = Spy(
        find_groups=find_groups,
        get_repository_details=lambda repo_id: ARCHIVED if repo_id == "archived" else CONNECTED,
        get_engagement_status=engagement,
        wait_for_engagement=engagement,
        **{f"create_or_get_{x}": [1] for x in ("group", "repository", "branch", "engagement")},
    )
    init.logger = WiredObject(fuse, Spy(debug=None, info=None, warning=None, error=None))
    config = WiredObject(fuse, replace(CONFIG, **changes))
    with suppress(PlatformError, SystemExit):
        init.run_init(config, WiredObject(fuse, client), read_only, wait_for_platform_scan=False)


def sweep(road, error_class):
    """Returns the number of outside calls. The module is new, so that leaking it would show too."""
    init = load_init()
    for number in itertools.count(1):
        fuse, caught, handled = Fuse(number, error_class()), None, sys.exception()
        try:
            take_road(init, fuse, *road)
        except error_class as error:
            caught = error
        assert sys.exception() is handled
        if fuse.calls_left > 0:
            return number - 1
        assert caught is fuse.error
        assert fuse.calls_left == 0, "the module went on after the error"


def blocks_in_use():
    gc.collect()
    sys._clear_type_cache()
    return sys.getallocatedblocks()


@pytest.mark.parametrize("road", ROADS.values(), ids=ROADS)
def test_the_error_of_any_outside_call_reaches_the_caller_and_nothing_leaks(road):
    def sweep_twice():
        assert sweep(road, KeyboardInterrupt) > 4
        try:
            raise LookupError
        except LookupError:
            sweep(road, OSError)
        return blocks_in_use()

    # The interpreter's caches grow in some round or other; a leak grows in every one.
    blocks = [sweep_twice() for _ in range(6)]
    assert min(after - before for before, after in itertools.pairwise(blocks)) <= 1
