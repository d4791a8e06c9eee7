import pytest
from support import (
    BASE,
    CONFIG,
    GROUP_URL,
    Spy,
    call,
    engagement_call,
    http_error,
    passes_on,
    refused,
    target,
)

ONE_STORAGE = call(
    "info", "Группа 'team' подключена через хранилище кода. Ожидание появления сканирования."
)


def run(init, groups, client=None, read_only=False, wait=True):
    """Takes the road; a group passes validation unless its record carries an "error"."""

    def validate(config, client, group, group_url):
        if "error" in group:
            raise group["error"]
        return "2", "3"

    init._validate_platform_target = validate
    client = client or Spy(wait_for_engagement={"id": 4})
    return init._run_platform_path(CONFIG, client, groups, GROUP_URL, BASE, read_only, wait)


def skipped(group_id, reason):
    return call("warning", f"Платформенная цель id={group_id} пропущена: {reason}")


@pytest.mark.parametrize(
    ("read_only", "wait", "waits"),
    [(False, True, True), (False, False, True), (True, True, True), (True, False, False)],
)
def test_only_a_read_only_call_may_skip_the_wait(init, log, read_only, wait, waits):
    client = Spy(wait_for_engagement={"id": 4})
    result = run(init, [{"id": 1}, {"id": 0}, {"id": "b"}], client, read_only, wait)
    targets = [target(group_id, "2", "3", 4 if waits else None) for group_id in ("1", "b")]
    assert result == {"integration_type": "platform", "targets": targets}
    assert client.calls == [engagement_call("wait_for_engagement")] * (2 if waits else 0)
    line = "Группа 'team' подключена через 2 хранилища кода. Ожидание появления сканирований."
    assert log == [call("info", line)]


def test_the_failed_validation_of_the_only_group_ends_the_call(init, log):
    with passes_on(error := http_error(404)):
        run(init, [{"id": 1, "error": error}])
    assert log == []


def test_one_of_several_groups_that_fails_validation_is_skipped(init, log):
    result = run(init, [{"id": 1, "error": http_error(500)}, {"id": 7}])
    assert result["targets"] == [target("7", "2", "3", 4)]
    assert log == [skipped(1, "HTTP 500"), ONE_STORAGE]


def test_when_all_groups_fail_the_first_error_is_raised_again(init, log):
    with passes_on(first := http_error(401)):
        run(init, [{"id": 1, "error": first}, {"id": 2, "error": http_error(500)}])
    assert log == [skipped(1, "HTTP 401"), skipped(2, "HTTP 500")]


def test_groups_without_ids_leave_nothing_to_initialise(init, log):
    with refused("Не удалось инициализировать цели для платформенных групп 'team'", exit_code=5):
        run(init, [{}, {"id": ""}])
    assert log == []


@pytest.mark.parametrize("status", [404, 500, None])
def test_a_failed_wait_ends_the_road_and_only_a_404_is_translated(init, log, status):
    error = http_error(status)
    client = Spy(wait_for_engagement=error)
    message = "Репозиторий 'shop' или ветка 'main' не найдены в платформенной группе 'team'.\nУбедитесь, что репозиторий подключен в настройках группы (Settings -> Storages)."
    with refused(message, cause=error) if status == 404 else passes_on(error):
        run(init, [{"id": 1}, {"id": 2}], client)
    assert (len(client.calls), log) == (1, [])


@pytest.mark.parametrize(
    ("candidate", "reported", "chosen", "mismatch"),
    [
        ("12", 12, "12", False),
        ("12", 13, "12", True),
        ("12", None, "12", False),
        (None, 13, "13", False),
        (None, 0, None, False),
    ],
)
def test_the_validated_repository_id_wins_over_the_reported(
    init, log, candidate, reported, chosen, mismatch
):
    client = Spy(wait_for_engagement={"repository_id": reported, "engagement_id": 4})
    found = init._discover_platform_target(CONFIG, client, "1", candidate, "3", None, BASE)
    assert found == target("1", chosen, "3", 4)
    line = "Ответ статуса вернул repository_id=%s, но для platform target id=%s используется проверенный repository_id=%s."
    assert log == ([call("debug", line, 13, "1", "12")] if mismatch else [])
