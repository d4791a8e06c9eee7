from dataclasses import replace
from types import SimpleNamespace

import pytest
from support import CONFIG, call

MISSING = "Не удалось определить CI-окружение, задайте параметры: "
MALFORMED = "Некорректный идентификатор скана: минимум 5 символов. Получено: "


def test_a_complete_configuration_passes_in_silence(init, log):
    assert init._validate_required(CONFIG) is None
    assert log == []


@pytest.mark.parametrize(
    ("changes", "line"),
    [
        ({"branch": None}, MISSING + "--branch."),
        ({"repo": "", "commit_sha": None}, MISSING + "--repo, --commit-sha."),
        (dict.fromkeys(vars(CONFIG)), MISSING + "--group, --repo, --branch, --commit-sha."),
        ({"commit_sha": "abc"}, MALFORMED + "'abc'"),
        ({"group": None, "commit_sha": "a\n"}, MALFORMED + r"'a\n'"),
    ],
)
def test_a_bad_configuration_logs_one_line_and_exits(init, log, changes, line):
    with pytest.raises(SystemExit) as raised:
        init.run_init(replace(CONFIG, **changes), client=None)
    assert raised.value.args == (1,)
    assert log == [call("error", line)]


def test_an_absent_attribute_is_not_taken_for_a_missing_value(init, log):
    with pytest.raises(AttributeError, match="branch"):
        init._validate_required(SimpleNamespace(group="", repo="shop"))
    assert log == []
