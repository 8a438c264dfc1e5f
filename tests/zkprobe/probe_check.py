"""What every zkprobe check script shares: the probe's path from the command
line, running it, collecting failures and the exit status."""
import subprocess
import sys

probe = sys.argv[1]
failures = []


def run(*args, **options):
    return subprocess.run([probe, *args], capture_output=True, timeout=30, **options)


def expect(condition, what):
    if not condition:
        failures.append(what)


def finish():
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)
