import re
from urllib.parse import urlsplit

_COMMIT_ID_RE = re.compile(r"\S{5,}\Z")


def _split_source_url(source_url):
    """Return the group's URL and the repository's, or two Nones if the address lacks either."""
    repo_url = (source_url or "").rstrip("/").removesuffix(".git")
    if "/" not in urlsplit(repo_url).path.strip("/"):
        return None, None
    return repo_url.rpartition("/")[0], repo_url
