#!/usr/bin/env bash
# The stand-in agent's commands, as `make demo` shows them.
set -euo pipefail

# show TITLE STATUS ARGUMENTS... runs one command, and fails unless it ends with STATUS.
show() {
  local title=$1 expected=$2 status=0
  shift 2
  printf '\n# %s\n$ python -m demo_agent %s\n' "$title" "$*"
  python -m demo_agent "$@" 2>&1 || status=$?
  ((status == 0)) || echo "(exit status $status)"
  ((status == expected))
}

checkout=(--repo shop --branch main --commit-sha 1a2b3c4)

show "A missing group is created" 0 init --group new-team "${checkout[@]}" \
  --source-url https://git.example.com/new-team/shop
show "An API group gets a scan for a new commit" 0 init --group api-team \
  --repo shop --branch main --commit-sha 5d6e7f8
show "A platform group's scan is waited for" 0 init --group platform-team "${checkout[@]}"
show "A manual group's scan is looked up" 0 status --group manual-team "${checkout[@]}"
show "A manual group refuses init" 1 init --group manual-team "${checkout[@]}"
