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

show "No branch" 1 init --group api-team --repo shop --commit-sha 1a2b3c4
show "A malformed commit id" 1 init --group api-team --repo shop --branch main --commit-sha abc
