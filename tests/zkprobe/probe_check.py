"""What every zkprobe check script shares: the probe's path from the command
line, running it, collecting failures and the exit status."""
import atexit
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

probe = sys.argv[1]
failures = []


def run(*args, **options):
    return subprocess.run([probe, *args], capture_output=True, timeout=30, **options)


def batch(cases, timeout=120):
    """Runs every case (a list of arguments) in one zkprobe process and
    answers (exit status, output text without the final line break) per case."""
    lines = []
    for args in cases:
        if any("\t" in arg or "\n" in arg for arg in args):
            raise ValueError(f"a batched argument holds a tab or line break: {args!r}")
        lines.append("\t".join(args) + "\n")
    result = subprocess.run([probe, "batch"], input="".join(lines).encode("utf-8"), capture_output=True,
                            timeout=timeout)
    answers = []
    output = []
    for line in result.stdout.decode("utf-8").split("\n"):
        if line.startswith("\x1e"):
            answers.append((int(line[1:]), "\n".join(output)))
            output = []
        else:
            output.append(line)
    if len(answers) != len(cases):
        raise RuntimeError(f"zkprobe batch answered {len(answers)} of {len(cases)} cases: {result.stderr!r}")
    return answers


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


def small_disk():
    """For preexec_fn: a 4 KiB file-size limit, so a save fails half-way as
    on a full disk."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))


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
