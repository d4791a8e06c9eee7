from dataclasses import replace
from types import MappingProxyType

import pytest
from support import CONFIG, Spy, call


def typed(*types):
    return [{"integration_type": each} for each in types]


def test_the_search_asks_once_and_filters_the_answer(init, log):
    client = Spy(find_groups=typed("Api", "api ", None, "manual"))
    config = replace(CONFIG, integration_type_filter="API")
    assert init._find_existing_groups(config, client, None) == typed("Api")
    assert client.calls == [
        call(
            "find_groups",
            name="team",
            web_url=None,
            repo_name="shop",
            branch_name="main",
            engagement_name="1a2b3c4",
            integration_type="API",
        )
    ]
    assert log == [call("info", "Поиск группы репозитория 'team'...")]


def test_without_filters_the_clients_own_list_comes_back(init):
    existing = [None]
    assert init._filter_existing_groups(existing, None, "") is existing


@pytest.mark.parametrize(
    ("group", "group_url", "kept"),
    [
        ({"web_url": "h/team"}, "h/team", True),
        ({"web_url": "h/team//"}, "h/team/sub", True),
        ({"web_url": "h/team"}, "h/team/", True),
        ({"web_url": "//"}, "h/team", True),
        ({"web_url": "h/team"}, "h/team-b", False),
        ({"web_url": "h/team/"}, "h/team-b/team", False),
        ({"web_url": "h/team/sub"}, "h/team", False),
        ({"web_url": "h/Team"}, "h/team", False),
        ({"web_url": "", "integration_type": None}, "h/team", False),
        ({"web_url": "h/other", "integration_type": "Manual"}, "h/team", True),
        ({"integration_type": "manual"}, "h/team", True),
    ],
)
def test_the_url_filter_respects_path_boundaries_and_spares_manual_groups(
    init, group, group_url, kept
):
    assert init._filter_existing_groups([group], group_url, None) == ([group] if kept else [])


def test_both_filters_apply_together(init):
    near, far = ({"integration_type": "api", "web_url": url} for url in ("h", "elsewhere"))
    assert init._filter_existing_groups([*typed("manual"), far, near], "h", "api") == [near]


def test_the_split_keeps_the_order_and_drops_other_types(init):
    groups = [{}, *typed("manual", "API", None, 0, "platform", "apis", "апи", "api")]
    assert init._split_groups_by_type(groups) == (
        typed("platform"),
        typed("API", "api"),
        typed("manual"),
    )


def test_subclasses_and_look_alikes_are_read_through_their_own_methods(init):
    class Record(dict):
        def get(self, key, default=None):
            return "platform"

    class Text(str):
        def lower(self):
            return "api"

    groups = [Record(integration_type="x"), *typed(Text("x")), MappingProxyType(*typed("manual"))]
    assert init._split_groups_by_type(groups) == tuple([group] for group in groups)


@pytest.mark.parametrize(
    ("existing", "group_url", "type_filter", "error"),
    [
        (None, "h", None, TypeError),
        (["text"], "h", None, AttributeError),
        (typed(7), "h", None, AttributeError),
        (typed("api"), None, 7, AttributeError),
        ([{"web_url": 7}], "h", None, AttributeError),
        ([{"web_url": b"h"}], "h", None, TypeError),
    ],
)
def test_data_of_another_shape_raises_the_ordinary_error(
    init, existing, group_url, type_filter, error
):
    with pytest.raises(error):
        init._filter_existing_groups(existing, group_url, type_filter)
