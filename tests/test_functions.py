import builtins
import copy
import inspect
import re

import pytest
from support import CONFIG, Spy, call

ANNOTATIONS = {
    "C": "'Config'",
    "P": "'PlatformClient'",
    "S": "str",
    "N": "str | None",
    "B": "bool",
    "D": "dict",
    "L": "list[dict]",
}

SIGNATURES = """\
_validate_required(config: C) -> 'None'
_build_target(group_id: S, repository_id: N, branch_id: N, engagement_id: N, engagement_name: N, scan_link: N) -> D
_build_scan_link(base_url: S, engagement_id: N) -> N
_resolve_group_url(config: C) -> N
_filter_existing_groups(existing: L, group_url: N, integration_type_filter: N) -> L
_find_existing_groups(config: C, client: P, group_url: N) -> L
_split_groups_by_type(existing: L) -> 'tuple[list[dict], list[dict], list[dict]]'
_build_web_url(config: C, suffix: S = '') -> N
_extract_platform_repository_id(group: D, repo_name: N) -> N
_platform_target_not_found_error(config: C) -> 'PlatformError'
_validate_platform_target(config: C, client: P, group: D, group_url: N) -> 'tuple[str | None, str | None]'
_check_platform_integration(config: C, client: P, group_id: S, repo_id: S) -> N
_init_api_target(config: C, client: P, group_id: S, group_web_url: S, read_only: B = False) -> D
_handle_missing_groups(config: C, client: P, group_url: N, read_only: B) -> D
_build_read_only_platform_target(config: C, group_id: S, repository_id: N, branch_id: N) -> D
_discover_platform_target(config: C, client: P, group_id: S, candidate_repo_id: N, candidate_branch_id: N, group_url: N, base_url: S) -> D
_run_platform_path(config: C, client: P, platform_groups: L, group_url: N, base_url: S, read_only: B, wait_for_platform_scan: B) -> D
_run_api_path(config: C, client: P, api_groups: L, group_url: N, base_url: S, read_only: B) -> D
_build_manual_target(config: C, client: P, group_id: S, group_url: N, base_url: S) -> D
_run_manual_path(config: C, client: P, manual_groups: L, group_url: N, base_url: S, read_only: B) -> D
run_init(config: C, client: P, read_only: B = False, wait_for_platform_scan: B = True) -> D
"""

DOCSTRINGS = {
    "_validate_required": "Проверить наличие обязательных полей. Завершает с кодом 1, если не заданы.",
    "_build_web_url": "Сформировать URL из source_url. Если source_url нет — вернуть None.",
    "_extract_platform_repository_id": "Попытаться извлечь repository_id из ответа repository_groups_agent.",
    "_validate_platform_target": "Проверить platform target до ожидания engagement, если API даёт достаточно данных.",
    "_check_platform_integration": "\n    Проверить, что репозиторий и ветка подключены через хранилища кода (integration_type == 'platform').\n    Бросает PlatformError(exit_code=1) с ссылкой и рекомендацией, если что-то не подключено.\n    ",
    "_init_api_target": "\n    Создать или найти иерархию репозиторий → ветка → сканирование для API-группы.\n    Возвращает словарь одного target'а.\n    ",
    "run_init": "\n    Инициализировать иерархию на платформе.\n    ...\n    ",
}


def test_the_functions_stand_in_order_with_their_signatures_and_docstrings(init):
    names = list(vars(init))
    functions = {name: getattr(init, name) for name in names[names.index("logger") + 1 :]}
    expected = re.sub(r"\b[A-Z]\b", lambda letter: repr(ANNOTATIONS[letter[0]]), SIGNATURES)

    assert [f"{n}{inspect.signature(f)}" for n, f in functions.items()] == expected.splitlines()
    for name, function in functions.items():
        parameters = inspect.signature(function).parameters
        defaults = tuple(p.default for p in parameters.values() if p.default is not p.empty)
        assert inspect.isroutine(function)
        assert copy.deepcopy(function) is function
        assert function.__name__ == function.__qualname__ == name
        assert function.__module__ == "demo_agent.commands.init"
        assert function.__doc__ == DOCSTRINGS.get(name)
        assert function.__defaults__ == (defaults or None)
        assert list(function.__annotations__) == [*parameters, "return"]


@pytest.mark.parametrize(
    ("args", "kwargs", "flags"),
    [
        ((CONFIG, "client"), {}, (False, True)),
        ((CONFIG, "client", 1, 0), {}, (1, 0)),
        ((CONFIG,), {"wait_for_platform_scan": "no", "client": "client"}, (False, "no")),
        ((), {"client": "client", "config": CONFIG, "_".join(["read", "only"]): []}, ([], True)),
    ],
)
def test_arguments_bind_by_position_by_name_and_by_default(init, args, kwargs, flags):
    init._resolve_group_url = lambda config: "url"
    init._find_existing_groups = lambda config, client, group_url: ["group"]
    init._split_groups_by_type = lambda existing: (existing, [], [])
    init._run_platform_path = lambda config, client, *rest: (config, client, rest[-2:])
    assert repr(init.run_init(*args, **kwargs)) == repr((CONFIG, "client", flags))


@pytest.mark.parametrize(
    ("args", "kwargs", "message"),
    [
        ((), {}, "missing 2 required positional arguments: 'config', 'client'"),
        ((1,), {"read_only": 2}, "missing 1 required positional argument: 'client'"),
        (range(20), {}, "takes at most 4 positional arguments but 20 were given"),
        ((1, 2), {"readonly": 3}, "got an unexpected keyword argument 'readonly'"),
        ((1, 2), {"client": 3}, "got multiple values for argument 'client'"),
    ],
)
def test_a_bad_call_names_the_function_and_the_parameter(init, args, kwargs, message):
    with pytest.raises(TypeError) as raised:
        init.run_init(*args, **kwargs)
    assert str(raised.value) == f"run_init() {message}"


def test_a_name_is_looked_up_at_its_use_in_the_module_and_then_among_the_builtins(
    init, monkeypatch
):
    spy = Spy(own=lambda config: delattr(init, "_resolve_group_url"), builtin=LookupError())
    init._validate_required = spy.own

    init._resolve_group_url = None
    with pytest.raises(NameError, match="^name '_resolve_group_url' is not defined$") as raised:
        init.run_init(CONFIG, None)
    assert raised.value.name == "_resolve_group_url"

    init._resolve_group_url = None
    monkeypatch.setattr(builtins, "_validate_required", None, raising=False)
    monkeypatch.setattr(builtins, "_resolve_group_url", spy.builtin, raising=False)
    with pytest.raises(LookupError):
        init.run_init(CONFIG, None)
    assert spy.calls == [call("own", CONFIG), call("own", CONFIG), call("builtin", CONFIG)]
