from dataclasses import dataclass


@dataclass(frozen=True)
class Config:
    group: str | None = None
    repo: str | None = None
    branch: str | None = None
    commit_sha: str | None = None
    source_url: str | None = None
    commit_message: str | None = None
    integration_type_filter: str | None = None
    platform_url: str = "https://scans.example.com"
