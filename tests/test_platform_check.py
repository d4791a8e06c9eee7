import pytest
from support import BASE, CONFIG, Spy, call, refused

SETTINGS = f"{BASE}/settings/storages"
STATISTIC = f"{BASE}/repositories/2/statistic"
NOT_CONNECTED = f"Группа 'team' подключена через хранилища кода, но репозиторий 'shop' не подключён. Подключите через хранилища кода: {SETTINGS}\nРепозиторий: {STATISTIC}"
NO_BRANCH = f"Репозиторий 'shop' подключён через хранилища кода, но ветка 'main' не найдена. Подключите ветку через хранилища кода: {SETTINGS}\nРепозиторий: {STATISTIC}"


def connected(branches):
    return {"integration_type": "Platform", "branches": branches}


def check(init, repo_details):
    return init._check_platform_integration(
        CONFIG, Spy(get_repository_details=repo_details), None, "2"
    )


@pytest.mark.parametrize(("branch_id", "expected"), [(3, "3"), (0, None)])
def test_the_first_branch_of_that_name_gives_its_id(init, branch_id, expected):
    branches = iter(
        [{"name": "Main"}, {"name": "main", "id": branch_id, "is_deleted": 0}, "unread"]
    )
    assert check(init, connected(branches)) == expected
    assert list(branches) == ["unread"]


@pytest.mark.parametrize(
    ("repo_details", "message"),
    [
        ({"integration_type": "api", "branches": 7}, NOT_CONNECTED),
        ({"integration_type": None}, NOT_CONNECTED),
        ({"integration_type": "platform"}, NO_BRANCH),
        (connected(None), NO_BRANCH),
        (connected([{}, {"name": "main "}]), NO_BRANCH),
    ],
)
def test_what_is_not_connected_is_refused(init, log, repo_details, message):
    with refused(message):
        check(init, repo_details)
    assert log == []


def test_true_branches_of_a_wrong_type_are_not_taken_for_none(init):
    with pytest.raises(TypeError, match="not iterable"):
        check(init, connected(7))


@pytest.mark.parametrize(("branch_id", "query"), [(42, "?branch_id=42"), (0, "")])
def test_an_archived_branch_is_refused_after_a_warning(init, log, branch_id, query):
    branches = [{"name": "main", "id": branch_id, "is_deleted": 1}, {"name": "main", "id": 5}]
    message = f"Ветка 'main' архивная. Для возобновления синхронизации проверьте настройки хранилища кода: {SETTINGS}"
    with refused(message):
        check(init, connected(branches))
    warning = f"Ветка 'main' является архивной — платформа не обнаружила её при последней синхронизации с хранилищем кода. Загрузка отчётов в архивные ветки невозможна. Ссылка: {STATISTIC}{query}"
    assert log == [call("warning", warning)]


@pytest.mark.parametrize(
    ("group", "repo_name", "repo_id"),
    [
        ({"repository_id": 42, "repo_id": 1, "repositories": [{"id": 2}]}, None, "42"),
        ({"repository_id": 0, "repo_id": "r"}, "shop", "r"),
        ({"repositories": ({"name": "shop", "id": 5},)}, "shop", None),
        ({"repositories": ["shop", {"name": "Shop", "id": 4}, {"name": "shop"}]}, "shop", None),
        ({"repositories": [{"name": "shop"}, {"name": "shop", "id": 5}]}, "shop", "5"),
        ({"repositories": [{"name": "other", "id": 0, "repository_id": 9}]}, "", "9"),
    ],
)
def test_the_repository_id_is_the_records_own_or_that_of_an_entry(init, group, repo_name, repo_id):
    assert init._extract_platform_repository_id(group, repo_name) == repo_id


def test_a_group_that_names_its_repository_needs_no_second_search(init):
    client = Spy(get_repository_details=connected([{"name": "main", "id": 3}]))
    assert init._validate_platform_target(CONFIG, client, {"repo_id": 2}, None) == ("2", "3")
    assert client.calls == [call("get_repository_details", "2")]


@pytest.mark.parametrize(("repo_id", "ids"), [(2, ("2", "3")), (None, (None, None))])
def test_the_second_search_is_read_up_to_the_same_group(init, repo_id, ids):
    groups = iter([{"id": 8, "repo_id": 9}, {"id": "7", "repo_id": repo_id}, "unread"])
    spy = Spy(find_groups=groups, check="3")
    init._check_platform_integration = spy.check
    assert init._validate_platform_target(CONFIG, spy, {"id": 7}, "url") == ids
    assert list(groups) == ["unread"]
    assert spy.calls == [
        call(
            "find_groups",
            name="team",
            web_url="url",
            repo_name="shop",
            branch_name="main",
            integration_type="platform",
            include_target_params=True,
        ),
        *([call("check", CONFIG, spy, "7", "2")] if repo_id else []),
    ]


def test_a_group_that_the_second_search_lacks_is_refused(init):
    message = f"Репозиторий 'shop' или ветка 'main' не найдены в платформенной группе 'team'.\nУбедитесь, что репозиторий и ветка подключены в настройках группы: {SETTINGS}"
    with refused(message):
        init._validate_platform_target(CONFIG, Spy(find_groups=[{"id": 8}]), {"id": 7}, None)
