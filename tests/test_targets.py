from dataclasses import replace

import pytest
from support import CONFIG, Spy, call, target


class Formatted:
    def __format__(self, options):
        return "formatted"


def test_a_target_holds_its_values_unconverted_and_in_order(init):
    expected = target(1, 2, None, 4)
    built = init._build_target(**dict(reversed(expected.items())))
    assert list(built.items()) == list(expected.items())


@pytest.mark.parametrize(
    ("engagement_id", "link"),
    [
        (42, "b//scan/42/statistic"),
        (Formatted(), "b//scan/formatted/statistic"),
        (0, None),
        (None, None),
    ],
)
def test_a_scan_link_needs_a_true_id(init, engagement_id, link):
    assert init._build_scan_link("b/", engagement_id) == link


@pytest.mark.parametrize(
    ("source_url", "suffix", "url"),
    [("s//", "", "s//"), ("s//", "/x", "s/x"), ("я//", "/x", "я/x"), ("", "/x", None)],
)
def test_a_web_url_loses_its_slashes_only_before_a_suffix(init, source_url, suffix, url):
    assert init._build_web_url(replace(CONFIG, source_url=source_url), suffix) == url


@pytest.mark.parametrize(
    ("source_url", "derived", "group_url"),
    [("s/", "g", "g"), ("s/", "", "s/"), ("", "", None)],
)
def test_the_group_url_falls_back_to_the_source_url(init, source_url, derived, group_url):
    utils = Spy(split=(derived, "unused"))
    init._split_source_url = utils.split
    assert init._resolve_group_url(replace(CONFIG, source_url=source_url)) == group_url
    assert utils.calls == [call("split", source_url)]
