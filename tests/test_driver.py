from dataclasses import replace

import pytest
from support import BASE, CONFIG, Spy, call, refused

RESULT = object()


def replace_steps(init, existing, split=None):
    steps = {
        "_resolve_group_url": "url",
        "_find_existing_groups": existing,
        "_split_groups_by_type": split,
        "_handle_missing_groups": RESULT,
        "_run_platform_path": RESULT,
        "_run_api_path": RESULT,
        "_run_manual_path": RESULT,
    }
    spy = Spy(**steps)
    vars(init).update({name: getattr(spy, name) for name in steps})
    return spy.calls


@pytest.mark.parametrize(
    ("existing", "split", "road", "arguments"),
    [
        ([], None, "_handle_missing_groups", ("url", "ro")),
        ([1], ("p", "a", "m"), "_run_platform_path", ("p", "url", BASE, "ro", "wait")),
        ([1], ["", "a", "m"], "_run_api_path", ("a", "url", BASE, "ro")),
        ([1], iter(["", "", "m"]), "_run_manual_path", ("m", "url", BASE, "ro")),
    ],
)
def test_the_first_kind_of_group_found_chooses_the_road(init, existing, split, road, arguments):
    calls = replace_steps(init, existing, split)
    assert init.run_init(CONFIG, "client", "ro", "wait") is RESULT
    assert calls == [
        call("_resolve_group_url", CONFIG),
        call("_find_existing_groups", CONFIG, "client", "url"),
        *([call("_split_groups_by_type", existing)] if existing else []),
        call(road, CONFIG, "client", *arguments),
    ]


def test_groups_of_no_known_type_are_refused(init):
    replace_steps(init, [1], ([], [], []))
    with refused("Группа 'team' не найдена или не поддерживается."):
        init.run_init(CONFIG, "client")


@pytest.mark.parametrize(
    ("split", "error", "message"),
    [
        (None, TypeError, "cannot unpack non-iterable NoneType object"),
        ("ab", ValueError, r"not enough values to unpack \(expected 3, got 2\)"),
        (iter(int, 1), ValueError, r"too many values to unpack \(expected 3\)"),
    ],
)
def test_a_result_of_another_shape_fails_as_unpacking_does(init, split, error, message):
    replace_steps(init, [1], split)
    with pytest.raises(error, match=message):
        init.run_init(CONFIG, "client")


def test_a_platform_url_of_none_fails_before_any_request(init):
    calls = replace_steps(init, [])
    with pytest.raises(AttributeError, match="rstrip"):
        init.run_init(replace(CONFIG, platform_url=None), "client")
    assert calls == []
