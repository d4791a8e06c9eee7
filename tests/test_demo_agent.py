"""The module inside the stand-in agent, against its in-memory platform."""

import json
from contextlib import nullcontext
from dataclasses import replace

import pytest
from support import CONFIG, run_python, target

from demo_agent.platform_client import PlatformClient, PlatformError


def checkout(group, **changes):
    return replace(
        CONFIG, group=group, source_url=f"https://git.example.com/{group}/shop", **changes
    )


def run_agent(command, group, *options):
    options = (f"--group={group}", "--repo=shop", "--commit-sha=1a2b3c4", *options)
    return run_python("-m", "demo_agent", command, *options)


@pytest.mark.parametrize(
    ("config", "created"),
    [
        (checkout("new-team"), 4),
        (checkout("api-team", branch="new"), 2),
        (checkout("platform-team"), 0),
    ],
)
def test_a_second_init_of_a_commit_returns_the_same_ids(init, config, created):
    client = PlatformClient()
    before = len(client.records)
    first = init.run_init(config, client)
    assert init.run_init(config, client) == first
    assert len(client.records) == before + created
    assert client.records[first["targets"][0]["engagement_id"]].name == config.commit_sha


@pytest.mark.parametrize(
    ("group", "commit_sha", "succeeds"),
    [
        ("new-team", "1a2b3c4", False),
        ("api-team", "1a2b3c4", True),
        ("api-team", "unknown", False),
        ("platform-team", "1a2b3c4", True),
        ("platform-team", "unknown", False),
        ("manual-team", "unknown", True),
    ],
)
def test_a_read_only_call_creates_nothing(init, group, commit_sha, succeeds):
    client = PlatformClient()
    with nullcontext() if succeeds else pytest.raises(PlatformError, match="не найден"):
        init.run_init(checkout(group, commit_sha=commit_sha), client, read_only=True)
    assert client.records == PlatformClient().records


def test_the_result_goes_to_stdout_and_the_log_to_stderr():
    done = run_agent("status", "api-team", "--branch=main")
    link = {"scan_link": "https://scans.example.com/scan/8/statistic"}
    assert done.returncode == 0
    assert json.loads(done.stdout)["targets"] == [target("5", "6", None, "8") | link]
    assert done.stderr.endswith("INFO Инициализация сканирования завершена.\n")


@pytest.mark.parametrize(
    ("options", "stderr"),
    [
        ([], "ERROR Не удалось определить CI-окружение, задайте параметры: --branch.\n"),
        (["--branch=main"], "INFO Поиск группы репозитория 'x'...\nГруппа 'x' не найдена.\n"),
    ],
)
def test_a_failure_ends_the_process_with_its_message_and_no_traceback(options, stderr):
    done = run_agent("status", "x", *options)
    assert (done.returncode, done.stdout, done.stderr) == (1, "", stderr)
