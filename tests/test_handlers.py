"""The module's handlers mean what `except PlatformError as e` means."""

import sys

import pytest
from support import BASE, CONFIG, Spy, http_error

from demo_agent.platform_client import PlatformError


def look_up(init, error):
    return init._build_manual_target(CONFIG, Spy(get_engagement_status=error), "1", None, BASE)


def test_a_subclass_is_caught_and_is_the_handled_error_only_within_the_handler(init):
    class Timeout(PlatformError):
        pass

    seen = []
    init.logger = Spy(warning=lambda line: seen.append(sys.exception()))
    try:
        raise (own := KeyError())
    except KeyError:
        look_up(init, error := Timeout("late"))
        seen.append(sys.exception())
    assert seen == [error, own]


def test_a_generator_does_not_keep_the_error_that_its_caller_handled(init):
    def steps():
        yield look_up(init, http_error(404))
        yield sys.exception()

    generator = steps()
    try:
        raise KeyError
    except KeyError:
        next(generator)
    assert next(generator) is None


@pytest.mark.parametrize(
    ("change", "expected"),
    [
        (lambda init: setattr(init, "logger", Spy(warning=OSError())), OSError),
        (lambda init: setattr(init, "PlatformError", (PlatformError, "no class")), TypeError),
        (lambda init: delattr(init, "PlatformError"), NameError),
    ],
)
def test_a_failure_while_handling_has_the_caught_error_as_its_context(init, change, expected):
    change(init)
    with pytest.raises(expected) as raised:
        look_up(init, error := http_error(500))
    assert raised.value.__context__ is error
    assert sys.exception() is None


@pytest.mark.parametrize(("made", "expected"), [(None, TypeError), (KeyError, KeyError)])
def test_a_replaced_error_builder_is_raised_as_the_statement_would(init, made, expected):
    init._platform_target_not_found_error = lambda config: made
    with pytest.raises(expected):
        init._validate_platform_target(CONFIG, Spy(find_groups=[]), {}, None)
