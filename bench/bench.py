"""What the module itself costs, with a client and a logger that do nothing."""

import gc
import timeit
import tracemalloc
from functools import partial

from demo_agent.commands import init
from demo_agent.config import Config

GROUP_URL = "https://git.example.com/team"
CONFIG = Config("team", "shop", "main", "1a2b3c4", f"{GROUP_URL}/shop")
DETAILS = {"integration_type": "platform", "branches": [{"name": "main", "id": 3}]}
ENGAGEMENT = {"id": 4, "repository_id": 2}


class Logger:
    def info(self, line):
        pass


class Client:
    def __init__(self, groups):
        self.groups = groups

    def find_groups(self, name, web_url, repo_name, branch_name, engagement_name, integration_type):
        return self.groups

    def get_repository_details(self, repo_id):
        return DETAILS

    def get_engagement_status(
        self, commit_sha, branch_name, repository_name, group_name, group_url
    ):
        return ENGAGEMENT

    def create(self, name, parent, url=None, description=None):
        return 1

    wait_for_engagement = get_engagement_status
    create_or_get_group = create_or_get_repository = create
    create_or_get_branch = create_or_get_engagement = create


def groups(*types):
    return [
        {"id": number, "integration_type": each, "web_url": GROUP_URL, "repository_id": 2}
        for number, each in enumerate(types, 1)
    ]


def road(*types):
    return partial(init.run_init, CONFIG, Client(groups(*types)), "manual" in types)


def seconds(function, calls):
    return min(timeit.repeat(function, number=calls, repeat=9)) / calls


def split_in_python(existing):
    return (
        [g for g in existing if (g.get("integration_type") or "").lower() == "platform"],
        [g for g in existing if (g.get("integration_type") or "").lower() == "api"],
        [g for g in existing if (g.get("integration_type") or "").lower() == "manual"],
    )


def bytes_retained(functions, calls):
    tracemalloc.start()
    for _ in range(calls // len(functions)):
        for function in functions:
            function()
    gc.collect()
    retained, _ = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    return retained


def main():
    init.logger = Logger()
    init._split_source_url = {CONFIG.source_url: (GROUP_URL, CONFIG.source_url)}.get

    roads = {"missing group": road()} | {each: road(each) for each in ("api", "platform", "manual")}
    for name, function in roads.items():
        print(f"{name + ' road':20} {seconds(function, 10_000) * 1e6:.2f} µs a call")

    records = groups(*["platform", "API", "manual", "other"] * 2_500)
    ours, pythons = (
        seconds(partial(f, records), 20) for f in (init._split_groups_by_type, split_in_python)
    )
    print(f"split of 10,000 records against Python's: {ours / pythons:.2f} (aim: at most 0.5)")

    many, few = (seconds(road(*["platform"] * n), 20_000 // n) / n for n in (10_000, 100))
    print(f"time per platform group, 10,000 against 100: {many / few:.2f} (aim: at most 2)")

    for calls in (1_000, 100_000):
        print(f"retained after {calls:,} calls: {bytes_retained(roads.values(), calls)} bytes")


if __name__ == "__main__":
    main()
