import builtins
import inspect

import pytest
from support import CONFIG, Spy, call

SIGNATURES = """
_validate_required(config: C) -> 'None'
run_init(config: C, client: P, read_only: 'bool' = False, wait_for_platform_scan: 'bool' = True) -> 'dict'
"""

DOCSTRINGS = {
    "_validate_required": "Проверить наличие обязательных полей. Завершает с кодом 1, если не заданы.",
    "run_init": "\n    Инициализировать иерархию на платформе.\n    ...\n    ",
}


def test_the_functions_stand_in_order_with_their_signatures_and_docstrings(init):
    names = list(vars(init))
    functions = {name: getattr(init, name) for name in names[names.index("logger") + 1 :]}
    expected = SIGNATURES.replace(": C", ": \"'Config'\"").replace(": P", ": \"'PlatformClient'\"")

    assert [f"{name}{inspect.signature(f)}" for name, f in functions.items()] == (
        expected.strip().splitlines()
    )
    for name, function in functions.items():
        parameters = inspect.signature(function).parameters
        defaults = tuple(p.default for p in parameters.values() if p.default is not p.empty)
        assert inspect.isroutine(function)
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
