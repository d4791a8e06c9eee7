"""A client whose platform lives in memory, and starts with one group of each integration type."""

from dataclasses import dataclass


class PlatformError(Exception):
    def __init__(self, message, exit_code=1, http_status=None):
        super().__init__(message)
        self.exit_code = exit_code
        self.http_status = http_status


@dataclass(frozen=True)
class Record:
    """A group, or a repository, branch or engagement under its parent."""

    id: str
    parent_id: str | None
    name: str
    integration_type: str
    web_url: str | None


class PlatformClient:
    def __init__(self):
        self.records = {}
        for kind in ("platform", "api", "manual"):
            url = f"https://git.example.com/{kind}-team"
            parent_id = self._create_or_get(f"{kind}-team", None, url, kind)
            for name in ("shop", "main", "1a2b3c4"):
                parent_id = self._create_or_get(name, parent_id, None, kind)

    def find_groups(self, *, name, include_target_params=False, **other_filters):
        """Search by name alone: the module filters the answer itself."""
        group = self._find(name, None)
        if group is None:
            return []
        found = vars(group).copy()
        if include_target_params:
            found["repositories"] = self._children(group.id)
        return [found]

    def get_repository_details(self, repo_id):
        if repo_id not in self.records:
            raise _not_found(repo_id)
        return vars(self.records[repo_id]) | {"branches": self._children(repo_id)}

    def get_engagement_status(
        self, *, commit_sha, branch_name, repository_name, group_name, group_url
    ):
        group = self._require(group_name, None)
        repository = self._require(repository_name, group.id)
        branch = self._require(branch_name, repository.id)
        return {"id": self._require(commit_sha, branch.id).id, "repository_id": repository.id}

    def wait_for_engagement(self, **checkout):
        """Nothing appears on this platform by itself, so there is nothing to wait for."""
        return self.get_engagement_status(**checkout)

    def create_or_get_group(self, name, web_url):
        return self._create_or_get(name, None, web_url)

    def create_or_get_repository(self, name, group_id, web_url):
        return self._create_or_get(name, group_id, web_url)

    def create_or_get_branch(self, name, repo_id, web_url):
        return self._create_or_get(name, repo_id, web_url)

    def create_or_get_engagement(self, name, branch_id, *, description):
        return self._create_or_get(name, branch_id, None)

    def _children(self, parent_id):
        return [vars(r).copy() for r in self.records.values() if r.parent_id == parent_id]

    def _find(self, name, parent_id):
        matches = (r for r in self.records.values() if (r.name, r.parent_id) == (name, parent_id))
        return next(matches, None)

    def _require(self, name, parent_id):
        record = self._find(name, parent_id)
        if record is None:
            raise _not_found(name)
        return record

    def _create_or_get(self, name, parent_id, web_url, integration_type="api"):
        record = self._find(name, parent_id)
        if record is None:
            record = Record(str(len(self.records) + 1), parent_id, name, integration_type, web_url)
            self.records[record.id] = record
        return record.id


def _not_found(name):
    return PlatformError(f"Платформа не нашла '{name}'.", http_status=404)
