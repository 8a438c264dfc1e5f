"""Ending a child process by its id. socat can take a SIGTERM and stay in its
select() when the signal lands at the wrong moment; a second one ends it. So
the signal goes again each second, and a program that outlasts ten is killed
rather than holding its check until the check's time-out."""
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
