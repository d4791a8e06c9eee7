from dataclasses import replace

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

FOUND = call("info", "Группа найдена (API-интеграция).")
FINISHED = call("info", "Инициализация сканирования завершена.")
NO_ID = "API не вернул id для группы 'team'"


def creating_client(group_id=1):
    return Spy(
        create_or_get_group=group_id,
        create_or_get_repository=2,
        create_or_get_branch=3,
        create_or_get_engagement=4,
    )


@pytest.mark.parametrize(
    ("derived", "source_url", "repo_url", "branch_url", "message"),
    [
        ("r", "s", "r", "r/tree/main", "Fix it"),
        ("", "s//", "s/shop", "s/shop/tree/main", ""),
        ("", None, None, None, None),
    ],
)
def test_each_level_is_created_under_the_one_before(
    init, derived, source_url, repo_url, branch_url, message
):
    init._split_source_url = lambda url: (None, derived)
    config = replace(CONFIG, source_url=source_url, commit_message=message)
    client = creating_client()
    assert init._init_api_target(config, client, 1, "unused") == target(1, 2, 3, 4)
    assert client.calls == [
        call("create_or_get_repository", "shop", 1, repo_url),
        call("create_or_get_branch", "main", 2, branch_url),
        call("create_or_get_engagement", "1a2b3c4", 3, description=message or ""),
    ]


@pytest.mark.parametrize(
    ("engagement", "expected"),
    [
        ({"id": 4, "engagement_id": 5, "repository_id": 2}, target("1", 2, None, 4)),
        ({"id": 0, "engagement_id": 5}, target("1", None, None, 5)),
        ({}, target("1")),
    ],
)
def test_a_read_only_call_looks_the_engagement_up(init, engagement, expected):
    init._split_source_url = lambda url: ("", "")
    client = Spy(get_engagement_status=engagement)
    assert init._init_api_target(CONFIG, client, "1", "unused", read_only=True) == expected
    assert client.calls == [engagement_call("get_engagement_status", group_url="")]


@pytest.mark.parametrize("status", [404, 500, "404", None])
def test_only_a_404_of_the_lookup_is_translated(init, log, status):
    error = http_error(status)
    message = "Репозиторий 'shop' или сканирование '1a2b3c4' не найдены в группе 'team'."
    with refused(message, cause=error) if status == 404 else passes_on(error):
        init._run_api_path(CONFIG, Spy(get_engagement_status=error), [{"id": 1}], None, BASE, True)
    assert log == [FOUND]


@pytest.mark.parametrize("type_filter", [None, "Api"])
def test_a_missing_group_is_created(init, log, type_filter):
    client = creating_client()
    config = replace(CONFIG, integration_type_filter=type_filter)
    result = init._handle_missing_groups(config, client, GROUP_URL, False)
    assert list(result.items()) == [("integration_type", "API"), ("targets", [target(1, 2, 3, 4)])]
    assert client.calls[0] == call("create_or_get_group", "team", GROUP_URL)
    assert log == [FINISHED]


@pytest.mark.parametrize(
    ("type_filter", "read_only", "message"),
    [
        ("Platform", False, "Группа 'team' с типом интеграции 'Platform' не найдена."),
        ("manual", True, "Группа 'team' с типом интеграции 'manual' не найдена."),
        ("api", True, "Группа 'team' не найдена."),
    ],
)
def test_a_missing_group_that_may_not_be_created_is_refused(
    init, log, type_filter, read_only, message
):
    config = replace(CONFIG, integration_type_filter=type_filter)
    with refused(message):
        init._handle_missing_groups(config, None, GROUP_URL, read_only)
    assert log == []


@pytest.mark.parametrize("group_id", [None, "", 0])
def test_nothing_is_created_under_a_group_without_an_id(init, log, group_id):
    client = creating_client(group_id)
    with refused(NO_ID, exit_code=5):
        init._handle_missing_groups(CONFIG, client, None, False)
    with refused(NO_ID, exit_code=5):
        init._run_api_path(CONFIG, client, [{"id": group_id}], None, BASE, False)
    assert client.calls == [call("create_or_get_group", "team", None)]
    assert log == []


def test_the_first_of_several_api_groups_is_used_with_a_warning(init, log):
    spy = Spy(target="target")
    init._init_api_target = spy.target
    result = init._run_api_path(CONFIG, "client", [{"id": 7}, {}, {"id": None}], "url", "b", "ro")
    assert result == {"integration_type": "API", "targets": ["target"]}
    assert spy.calls == [call("target", CONFIG, "client", "7", "url", read_only="ro")]
    warning = "Найдено несколько API-групп 'team' — используется первая. Ссылки: b/groups/7, b/groups/?, b/groups/None"
    assert log == [call("warning", warning), FOUND, FINISHED]
