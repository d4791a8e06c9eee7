import argparse
import json
import logging
import sys

from .commands.init import run_init
from .config import Config
from .platform_client import PlatformClient, PlatformError


def main():
    parser = argparse.ArgumentParser(prog="python -m demo_agent")
    parser.add_argument("command", choices=["init", "status"], help="status creates nothing")
    for option in ("--group", "--repo", "--branch", "--commit-sha", "--source-url"):
        parser.add_argument(option)
    options = vars(parser.parse_args())
    read_only = options.pop("command") == "status"

    logging.basicConfig(level=logging.INFO, format="%(levelname)s %(message)s")
    try:
        result = run_init(Config(**options), PlatformClient(), read_only=read_only)
    except PlatformError as error:
        print(error, file=sys.stderr)
        return error.exit_code
    print(json.dumps(result, ensure_ascii=False, indent=2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
