#!/usr/bin/env python3
"""scripts/leftovers.sh, the scan after each stage of scripts/test: processes
still carrying the stage's marker are told and ended, those that ignore
SIGTERM too; processes without that exact marker, and the scanning shell
itself, are left alone.

    leftovers_test.py SOURCE_FOLDER
"""

import os
import subprocess
import sys
import unittest
import uuid

SCRIPT = None


def started(marker, *command):
    """COMMAND in the background, its environment holding ZK_TEST_STAGE=MARKER
    unless MARKER is None; it says "ready" once its signals are set."""
    env = {k: v for k, v in os.environ.items() if k != "ZK_TEST_STAGE"}
    if marker is not None:
        env["ZK_TEST_STAGE"] = marker
    process = subprocess.Popen(["sh", "-c", f"{' '.join(command)}; echo ready; exec sleep 1000"],
                               stdout=subprocess.PIPE, text=True, env=env)
    process.stdout.readline()
    return process


def scan(stage, marker):
    """end_leftovers run by a shell that carries the marker itself."""
    env = {**os.environ, "ZK_TEST_STAGE": marker}
    done = subprocess.run(["bash", "-c", f'source "{SCRIPT}" && end_leftovers {stage} {marker}'],
                          capture_output=True, text=True, env=env, timeout=60)
    return done.returncode, done.stdout


class Leftovers(unittest.TestCase):
    def setUp(self):
        self.marker = f"{uuid.uuid4()}-asan"
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            process.kill()
            process.wait()
            process.stdout.close()

    def start(self, marker, *command):
        process = started(marker, *command)
        self.processes.append(process)
        return process

    def test_a_process_left_under_the_marker_is_told_and_ended(self):
        stray = self.start(self.marker, "true")
        stubborn = self.start(self.marker, "trap '' TERM")
        code, out = scan("asan", self.marker)
        self.assertEqual(code, 1, out)
        for process in (stray, stubborn):
            with self.subTest(pid=process.pid):
                self.assertIn(f"left running after asan: {process.pid} sleep 1000\n", out)
                self.assertIsNotNone(process.wait(timeout=30))
        self.assertEqual(len(out.splitlines()), 2, out)

    def test_processes_without_that_exact_marker_are_left_alone(self):
        others = [self.start(marker, "true")
                  for marker in (None, self.marker + "x", self.marker.replace("-asan", "-tsan"))]
        code, out = scan("asan", self.marker)
        self.assertEqual((code, out), (0, ""))
        for process in others:
            self.assertIsNone(process.poll(), process.args)


if __name__ == "__main__":
    SCRIPT = os.path.join(os.path.abspath(sys.argv.pop(1)), "scripts", "leftovers.sh")
    unittest.main()
