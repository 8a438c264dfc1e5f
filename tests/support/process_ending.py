"""Ending a check's child processes, however the check ends.

socat can take a SIGTERM and stay in its select() when the signal lands at
the wrong moment; a second one ends it. So end_process sends the signal again
each second, and a program that outlasts ten is killed rather than holding
its check until the check's time-out."""
import signal
import subprocess


def end_process(process):
    """The exit status, as Popen.wait gives it."""
    for _ in range(10):
        if process.poll() is not None:
            return process.returncode
        process.terminate()
        try:
            return process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    return process.wait()


class ChildProcess:
    """A program a check started, in self.process, ended by end_process when
    its with-block ends: an exception, a failed assertion or a missing
    program on the way still ends it."""

    process = None

    def first_line(self):
        """The first line of its standard output, as its ready line. No
        with-block holds it yet, so it is ended here when the reading is cut
        short (SIGTERM)."""
        try:
            return self.process.stdout.readline()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        """The exit status; None when it never started."""
        return end_process(self.process) if self.process is not None else None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def killed_with_check(command):
    """The command run so that the kernel kills it when the check ends,
    however it ends: ctest kills a check that outlasts its time-out with
    SIGKILL, which runs no finally block. setpriv execs the program, so its
    process id stays the one Popen knows. The signal comes when the starting
    thread ends: start it from the check's main thread."""
    return ["setpriv", "--pdeathsig", "KILL", "--", *command]


def _exit(signum, _frame):
    raise SystemExit(128 + signum)


def exit_on_sigterm():
    """SIGTERM (a person's, or a ctest time-out signal set to it) by default
    ends Python at once, no finally block run. As SystemExit it unwinds the
    check, and the with-blocks end its children."""
    signal.signal(signal.SIGTERM, _exit)
