"""What every zkprobe check script shares: the probe's path from the command
line, running it, collecting failures and the exit status. Importing it
turns SIGTERM into SystemExit, so a check ended on its time-out still ends
its children."""
import atexit
import os
import queue
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from process_ending import ChildProcess, end_process, exit_on_sigterm, killed_with_check  # noqa: E402,F401

exit_on_sigterm()
probe = sys.argv[1]
failures = []

# Commands that must have a process of their own: those about the process
# itself, and those that write raw bytes to their standard output.
_ALONE = {"help", "batch", "container-write", "csv-write"}
_END_OF_ANSWER = re.compile(rb"\x1e(-?\d+)\n")


class _Batch:
    """One `zkprobe batch` process that runs a check's commands one after
    another. An instrumented probe takes far longer to start than most
    commands take to run, and a check runs hundreds of them. Each answer ends
    with a record separator and the exit status on standard output and on
    standard error alike."""

    def __init__(self):
        self.process = subprocess.Popen([probe, "batch"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        # finish() ends it; a check that stops before that still must.
        atexit.register(end_process, self.process)
        self.answers = {}
        for name in ("stdout", "stderr"):
            self.answers[name] = queue.Queue()
            threading.Thread(target=self._read, args=(getattr(self.process, name), self.answers[name]),
                             daemon=True).start()

    @staticmethod
    def _read(pipe, answers):
        pending = b""
        while True:
            chunk = pipe.read1(65536)
            if not chunk:
                answers.put((None, pending))
                return
            pending += chunk
            while (end := _END_OF_ANSWER.search(pending)) is not None:
                answers.put((int(end.group(1)), pending[:end.start()]))
                pending = pending[end.end():]

    def alive(self):
        return self.process.poll() is None

    def call(self, args, timeout):
        """Answers (exit status, stdout bytes, stderr bytes); a process that
        died on the command answers its own exit status."""
        try:
            self.process.stdin.write(("\t".join(args) + "\n").encode("utf-8"))
            self.process.stdin.flush()
        except BrokenPipeError:
            pass
        try:
            status, out = self.answers["stdout"].get(timeout=timeout)
            if status is None:
                _, err = self.answers["stderr"].get(timeout=timeout)
                return self.process.wait(timeout=timeout), out, err
            _, err = self.answers["stderr"].get(timeout=timeout)
            return status, out, err
        except queue.Empty:
            self.process.kill()
            raise subprocess.TimeoutExpired([probe, *args], timeout)

    def end(self):
        """Answers the exit status and the standard error written after the
        last answer: leaks are reported only when the process ends."""
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        tail = b""
        while True:
            answer_status, text = self.answers["stderr"].get(timeout=60)
            tail += text
            if answer_status is None:
                return status, tail


_batch = None


def _batched():
    global _batch
    if _batch is None or not _batch.alive():
        if _batch is not None:
            _end_batch()
        _batch = _Batch()
    return _batch


def _end_batch():
    global _batch
    if _batch is None:
        return
    status, tail = _batch.end()
    _batch = None
    if status != 0 and status is not None:
        failures.append(f"zkprobe batch ended with status {status}: {tail.decode('utf-8', 'replace')[-4000:]}")


def run(*args, timeout=30, text=False, **options):
    """Runs one probe command as subprocess.run would. Commands with no
    process options share one batch process; the rest start their own."""
    alone = (options or not args or args[0] in _ALONE
             or any("\t" in arg or "\n" in arg for arg in args))
    if alone:
        return subprocess.run([probe, *args], capture_output=True, timeout=timeout, text=text, **options)
    status, out, err = _batched().call(args, timeout)
    if text:
        out, err = out.decode("utf-8"), err.decode("utf-8")
    return subprocess.CompletedProcess([probe, *args], status, out, err)


def batch(cases, timeout=30):
    """Runs every case (a list of arguments) in the check's batch process and
    answers (exit status, output text without the final line break) per case."""
    answers = []
    for args in cases:
        if any("\t" in arg or "\n" in arg for arg in args):
            raise ValueError(f"a batched argument holds a tab or line break: {args!r}")
        status, out, _ = _batched().call(args, timeout)
        text = out.decode("utf-8")
        answers.append((status, text[:-1] if text.endswith("\n") else text))
    return answers


def expect(condition, what):
    if not condition:
        failures.append(what)


def finish():
    _end_batch()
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
