import pytest
from support import BASE, CONFIG, GROUP_URL, Spy, call, engagement_call, http_error, refused, target

RECOGNISED = call("info", "Ручная группа 'team' опознана. Ожидание появления сканирования.")


def run(init, client, groups, read_only=True):
    return init._run_manual_path(CONFIG, client, groups, GROUP_URL, BASE, read_only)


def test_a_call_that_is_not_read_only_is_refused(init, log):
    message = "Для Ручной интеграции (manual) группы 'team' команды init и run недоступны.\nИспользуйте команду status для проверки результатов."
    with refused(message):
        run(init, None, None, read_only=False)
    assert log == []


@pytest.mark.parametrize(
    ("groups", "ids"), [([{"id": 1}, {}, {"id": "b"}], "1b"), ([{"id": 0}], "")]
)
def test_each_group_with_an_id_is_looked_up(init, log, groups, ids):
    client = Spy(get_engagement_status={"id": "", "engagement_id": 9, "repository_id": 3})
    targets = [target(group_id, 3, None, 9) for group_id in ids]
    assert run(init, client, groups) == {"integration_type": "manual", "targets": targets}
    assert client.calls == [engagement_call("get_engagement_status")] * len(ids)
    assert log == [RECOGNISED]


@pytest.mark.parametrize("status", [404, 401, None])
def test_a_failed_lookup_gives_an_empty_target_and_warns_unless_it_is_a_404(init, log, status):
    result = run(init, Spy(get_engagement_status=http_error(status)), [{"id": 1}, {"id": 2}])
    assert result["targets"] == [target("1"), target("2")]
    line = "Не удалось получить статус сканирования для ручной группы id={}: HTTP {}"
    warnings = [call("warning", line.format(group_id, status)) for group_id in (1, 2)]
    assert log == [*(warnings if status != 404 else []), RECOGNISED]


def test_an_engagement_of_another_shape_is_not_absorbed(init):
    with pytest.raises(AttributeError, match="get"):
        run(init, Spy(get_engagement_status=None), [{"id": 1}])
