import __future__

import builtins
import gc
import importlib
import logging
import subprocess
import sys
import weakref
from pathlib import Path

import pytest
from support import CONFIG, MODULE, Spy, call, load_init, passes_on

from demo_agent import platform_client, utils

NEIGHBOURS = {
    "platform_client": "class PlatformError(Exception): pass",
    "utils": "_split_source_url = _COMMIT_ID_RE = None",
}


@pytest.fixture
def install(tmp_path, monkeypatch):
    """Puts the binary into a new package `host`, beside the given neighbour modules."""

    def install(folder="host/sub", **changes):
        (tmp_path / "host/sub").mkdir(parents=True, exist_ok=True)
        (tmp_path / folder / Path(MODULE.origin).name).symlink_to(MODULE.origin)
        for name, source in (NEIGHBOURS | changes).items():
            if source is not None:
                (tmp_path / f"host/{name}.py").write_text(source)

    monkeypatch.syspath_prepend(tmp_path)
    yield install
    for name in [name for name in sys.modules if name.partition(".")[0] == "host"]:
        del sys.modules[name]


def test_the_body_binds_its_names_in_order():
    init = load_init()
    bound = [(name, value) for name, value in vars(init).items() if not name.startswith("__")]
    assert bound[:8] == [
        ("annotations", __future__.annotations),
        ("logging", logging),
        ("sys", sys),
        ("TYPE_CHECKING", False),
        ("PlatformError", platform_client.PlatformError),
        ("_split_source_url", utils._split_source_url),
        ("_COMMIT_ID_RE", utils._COMMIT_ID_RE),
        ("logger", logging.getLogger("trelvik_agent")),
    ]
    assert init.__doc__ is None
    assert init.__builtins__ is vars(builtins)


def test_each_neighbour_is_imported_once_through_the_import_hook(monkeypatch):
    imports = []
    real_import = builtins.__import__

    def hook(name, globals=None, locals=None, fromlist=(), level=0):
        if globals and globals["__name__"] == MODULE.name:
            imports.append((name, fromlist, level))
        return real_import(name, globals, locals, fromlist, level)

    monkeypatch.setattr(builtins, "__import__", hook)
    load_init()
    assert imports == [
        ("__future__", ("annotations",), 0),
        ("logging", None, 0),
        ("sys", None, 0),
        ("platform_client", ("PlatformError",), 2),
        ("utils", ("_split_source_url", "_COMMIT_ID_RE"), 2),
    ]


def test_only_the_entry_is_exported():
    symbols = subprocess.check_output(["nm", "-Dj", "--defined-only", MODULE.origin], text=True)
    assert symbols.split() == ["PyInit_init"]


@pytest.mark.parametrize(
    ("folder", "changes", "error", "message"),
    [
        (".", {}, ImportError, "no known parent package"),
        ("host", {}, ImportError, "beyond top-level package"),
        ("host/sub", {"platform_client": None}, ModuleNotFoundError, "host.platform_client"),
        ("host/sub", {"platform_client": ""}, ImportError, "'PlatformError' from 'host.platform_client'"),
        ("host/sub", {"utils": ""}, ImportError, "cannot import name '_split_source_url' from"),
        ("host/sub", {"utils": "_split_source_url = 1"}, ImportError, r"'_COMMIT_ID_RE' .*utils.py\)"),
        ("host/sub", {"utils": "raise KeyError('own')"}, KeyError, "own"),
        ("host/sub", {"utils": "def __getattr__(name): raise KeyError('own')"}, KeyError, "own"),
    ],
)  # fmt: skip
def test_a_failed_load_raises_its_error_and_leaves_no_entry(
    install, folder, changes, error, message
):
    install(folder, **changes)
    name = ".".join([*Path(folder).parts, "init"])
    with pytest.raises(error, match=message) as raised:
        importlib.import_module(name)
    assert raised.type is error
    assert name not in sys.modules


def test_a_load_can_be_tried_again_after_it_failed(install, monkeypatch):
    install()
    failure = OSError("no logger")
    with monkeypatch.context() as patch:
        patch.setattr(logging, "getLogger", Spy(getLogger=failure).getLogger)
        with passes_on(failure):
            importlib.import_module("host.sub.init")
    assert importlib.import_module("host.sub.init").run_init.__module__ == "host.sub.init"


def test_instances_are_independent_and_a_dropped_one_is_collected(install, init, log):
    install()
    other = importlib.import_module("host.sub.init")
    other._COMMIT_ID_RE = pattern = Spy(match=True)
    assert other.PlatformError is not init.PlatformError

    init._validate_required(CONFIG)
    assert pattern.calls == []
    other._validate_required(CONFIG)
    assert pattern.calls == [call("match", "1a2b3c4")]

    # The pattern lives as long as the namespace, which the functions hold in a cycle.
    alive = weakref.ref(pattern)
    del other, pattern, sys.modules["host.sub.init"], sys.modules["host.sub"].init
    gc.collect()
    assert alive() is None
