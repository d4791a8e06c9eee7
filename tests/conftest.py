import pytest

pytest.register_assert_rewrite("support")

from support import Spy, load_init  # noqa: E402


@pytest.fixture
def init():
    module = load_init()
    module.logger = Spy(debug=None, info=None, warning=None, error=None)
    return module


@pytest.fixture
def log(init):
    """The calls that `init` makes to its logger."""
    return init.logger.calls
