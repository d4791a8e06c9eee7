"""The module inside the stand-in agent, against its in-memory platform."""

from support import run_python


def test_a_bad_configuration_ends_the_process_with_one_line():
    done = run_python("-m", "demo_agent", "init", "--group=a", "--repo=b", "--commit-sha=1a2b3c4")
    assert (done.returncode, done.stdout) == (1, "")
    assert done.stderr == "ERROR Не удалось определить CI-окружение, задайте параметры: --branch.\n"
