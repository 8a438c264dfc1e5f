"""What every zkprobe check script shares: the probe's path from the command
line, running it, collecting failures and the exit status."""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile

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


def drop_privileges():
    """For preexec_fn: root becomes nobody, so permissions count."""
    if os.geteuid() == 0:
        os.setgroups([])
        os.setgid(65534)
        os.setuid(65534)


_reachable = None


def reachable_probe():
    """A copy of the probe that an unprivileged user can start: the build may
    sit in a checkout only root can enter (/root/..., a 0700 folder)."""
    global _reachable
    if _reachable is None:
        folder = tempfile.mkdtemp(prefix="zkprobe-copy.")
        os.chmod(folder, 0o755)
        _reachable = os.path.join(folder, "zkprobe")
        shutil.copy2(probe, _reachable)
        os.chmod(_reachable, 0o755)
        atexit.register(shutil.rmtree, folder, True)
    return _reachable
