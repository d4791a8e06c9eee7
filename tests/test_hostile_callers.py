"""Callers that fight back. Under `make sanitize`, a use of freed memory fails these too."""

import sys
from concurrent.futures import ThreadPoolExecutor
from dataclasses import replace
from pathlib import Path

import pytest
from support import BASE, CONFIG, Spy, call, http_error, refused, run_python, target

from demo_agent.platform_client import PlatformClient

SCRIPTS = Path(__file__).parent / "scripts"


class Saboteur:
    """A value that empties containers whenever the module asks it anything."""

    def __init__(self, *victims):
        self.victims = victims

    def strike(self):
        for victim in self.victims:
            victim.clear()

    def __bool__(self):
        self.strike()
        return True

    def __eq__(self, other):
        self.strike()
        return True

    def __str__(self):
        self.strike()
        return "api"

    lower = __str__


@pytest.mark.parametrize(
    ("key", "read", "expected"),
    [
        ("integration_type", lambda init, records: init._filter_existing_groups(records, "", "api"), [{}]),
        ("id", lambda init, records: init._extract_platform_repository_id({"repositories": records}, ""), "api"),
        ("name", lambda init, records: init._extract_platform_repository_id({"repositories": records}, "x"), None),
        ("name", lambda init, records: init._check_platform_integration(CONFIG, Spy(get_repository_details={"integration_type": "platform", "branches": records}), 1, 2), None),
        ("id", lambda init, records: init._run_manual_path(CONFIG, Spy(get_engagement_status={}), records, None, BASE, True)["targets"], [target("api")]),
    ],
)  # fmt: skip
def test_a_list_and_its_record_may_be_emptied_while_they_are_read(init, key, read, expected):
    records = [{} for _ in range(100)]
    records[0][key] = Saboteur(records[0], records)
    assert read(init, records) == expected


@pytest.mark.parametrize(
    ("method", "answer", "name"),
    [
        ("find_groups", [], "_filter_existing_groups"),
        ("get_engagement_status", http_error(404), "PlatformError"),
    ],
)
def test_the_namespace_may_be_cleared_during_a_call(init, method, answer, name):
    def clear(**keywords):
        vars(init).clear()
        return Spy(answer=answer).answer()

    client = Spy(**{"find_groups": [{"id": 1, "integration_type": "manual"}], method: clear})
    with pytest.raises(NameError, match=name):
        init.run_init(CONFIG, client, read_only=True)


def test_functions_rebound_to_call_each_other_run_out_of_depth_not_of_stack(init):
    init._split_source_url = {None: (None, None)}.get
    init._build_web_url = init._resolve_group_url
    with pytest.raises(RecursionError):
        init._resolve_group_url(replace(CONFIG, source_url=None))


def test_threads_may_call_at_once(init):
    def work(number):
        config = replace(CONFIG, group="manual-team", commit_sha=f"commit-{number}")
        result = init.run_init(config, PlatformClient(), read_only=True)
        return result["targets"][0]["engagement_name"], sys.exception()

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    try:
        with ThreadPoolExecutor(8) as pool:
            results = list(pool.map(work, range(1000)))
    finally:
        sys.setswitchinterval(interval)
    assert results == [(f"commit-{number}", None) for number in range(1000)]


@pytest.mark.parametrize("name", ["a\0b", "\ud800\udfff", "{group} {} }{", "%s %d %n %", "🙂"])
def test_any_name_reaches_the_texts_as_it_is(init, log, name):
    with refused(f"Группа '{name}' не найдена."):
        init.run_init(replace(CONFIG, group=name), Spy(find_groups=[]), read_only=True)
    assert log == [call("info", f"Поиск группы репозитория '{name}'...")]
    with pytest.raises(TypeError) as raised:
        init.run_init(**{name: 1})
    assert str(raised.value).endswith(f"'{name}'")


@pytest.mark.parametrize("place", ["wait", "handler", "finalizer", "finalizer-on-error"])
def test_the_process_exits_cleanly_with_daemon_threads_inside_the_module(place):
    done = run_python("-c", (SCRIPTS / "daemon_threads.py").read_text(), place)
    assert (done.returncode, done.stdout, done.stderr) == (0, "finalized", "")


@pytest.mark.parametrize(
    ("thrower", "error"),
    [("_ZSt17__throw_bad_allocv", "MemoryError"), ("_ZSt16__throw_bad_castv", "RuntimeError")],
)
def test_a_cxx_exception_becomes_a_python_one(thrower, error):
    done = run_python("-c", (SCRIPTS / "cxx_exception.py").read_text(), thrower)
    assert (done.returncode, done.stdout.strip()) == (0, error)
