"""The link checks end the emulators and socat pairs they started however
they end: with their probe missing (an exception half-way), on SIGTERM, and
on the SIGKILL that ctest sends a check that outlasts its time-out. Each
check runs under a marker of its own in its environment, which its children
inherit; scripts/leftovers.sh then finds any of them still running, and ends
it.

    zkprobe_link_endings_test.py ZKPROBE DRAVIK_EMU FIXTURES SOURCE_FOLDER
"""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ARGUMENTS = None
LEFTOVERS = None

# Checks that start a child before their first probe command, and the
# arguments each takes after the probe.
CHECKS = [
    ("zkprobe_ziv_read_test.py", "emulator", "fixtures"),
    ("zkprobe_ziv_session_test.py", "emulator", "fixtures"),
    ("zkprobe_dravik_connect_test.py", "emulator", "fixtures"),
    ("zkprobe_internal_scope_test.py", "emulator", "fixtures"),
    ("zkprobe_firmware_test.py", "emulator"),
]


def start_check(script, probe, marker):
    arguments = [ARGUMENTS[name] for name in script[1:]]
    env = {**os.environ, "ZK_TEST_STAGE": marker, "PYTHONDONTWRITEBYTECODE": "1"}
    return subprocess.Popen([sys.executable, os.path.join(HERE, script[0]), probe, *arguments], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def leftovers(marker):
    """What scripts/leftovers.sh found still carrying the marker (and ended)."""
    done = subprocess.run(["bash", "-c", f'source "{LEFTOVERS}" && end_leftovers check {marker}'],
                          capture_output=True, text=True, timeout=60)
    return done.stdout


def silent_probe(folder):
    """A probe that never answers: once it runs, a check waits on it with
    its emulator up. It ends when its input does."""
    path = os.path.join(folder, "zkprobe")
    with open(path, "w") as script:
        script.write("#!/bin/sh\nexec cat >/dev/null\n")
    os.chmod(path, 0o755)
    return path


def wait_until(done, seconds=60):
    deadline = time.monotonic() + seconds
    while not done() and time.monotonic() < deadline:
        time.sleep(0.05)


def running(marker, name):
    """Whether a process of that name carries the marker."""
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if f"ZK_TEST_STAGE={marker}".encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().strip() == name:
                    return True
        except (OSError, ValueError):
            continue
    return False


class Endings(unittest.TestCase):
    def test_a_check_whose_probe_is_missing_fails_and_leaves_nothing_running(self):
        for script in CHECKS:
            with self.subTest(script[0]):
                marker = f"{uuid.uuid4()}-ending"
                check = start_check(script, "/nonexistent/zkprobe", marker)
                out, errors = check.communicate(timeout=120)
                self.assertNotEqual(check.returncode, 0, out)
                self.assertIn("FileNotFoundError", errors)
                self.assertEqual(leftovers(marker), "")

    def test_a_check_ended_by_a_signal_ends_its_emulator(self):
        # SIGTERM unwinds the check; SIGKILL, ctest's time-out, leaves it to
        # the kernel.
        for ending in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(ending.name), tempfile.TemporaryDirectory() as folder:
                marker = f"{uuid.uuid4()}-ending"
                check = start_check(CHECKS[0], silent_probe(folder), marker)
                try:
                    wait_until(lambda: running(marker, "cat"))
                    self.assertTrue(running(marker, "dravik-emu") and running(marker, "cat"),
                                    "the check waits on its probe with its emulator up")
                    check.send_signal(ending)
                    check.communicate(timeout=60)
                finally:
                    check.kill()
                    check.communicate()
                wait_until(lambda: not running(marker, "dravik-emu") and not running(marker, "cat"))
                self.assertEqual(leftovers(marker), "")


if __name__ == "__main__":
    # The probe itself is not used: each case gives its checks one of its own.
    ARGUMENTS = {"emulator": sys.argv[2], "fixtures": sys.argv[3]}
    LEFTOVERS = os.path.join(sys.argv[4], "scripts", "leftovers.sh")
    del sys.argv[1:5]
    unittest.main()
