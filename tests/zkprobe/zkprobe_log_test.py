"""A command-line run's console output and log file, through a pipe, a
pseudo-terminal and closed standard streams."""
import os
import pty
import subprocess
import tempfile

from probe_check import end_process, expect, finish, probe

env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def body(log):
    """The log file without its first line, the date and time."""
    first, _, rest = log.partition(b"\n")
    expect(first.strip() != b"", "the first line holds the date and time")
    return rest


with tempfile.TemporaryDirectory() as folder:
    run = subprocess.run(
        [probe, "log-run", "-i", "com3", "message:hello", "error:E130 bad", "message:50 \u00b0C"],
        cwd=folder, env=env, capture_output=True, timeout=30)
    expect(run.returncode == 0, "log-run exits 0")
    expect(run.stdout == "hello\n50 \u00b0C\n".encode(), "messages reach standard output: %r" % run.stdout)
    expect(run.stderr == b"E130 bad\n", "errors reach standard error: %r" % run.stderr)
    expect(os.listdir(folder) == ["Log-COM3.txt"], "one log file named after the port: %r" % os.listdir(folder))
    expect(body(read(os.path.join(folder, "Log-COM3.txt")))
           == "hello\nE130 bad\n50 \u00b0C\nReturn (1)".encode(), "log file lines and exit line")

with tempfile.TemporaryDirectory() as folder:
    run = subprocess.run([probe, "log-run", "-w", "message:quiet", "error:also quiet"],
                         cwd=folder, env=env, capture_output=True, timeout=30)
    expect(run.stdout == b"" and run.stderr == b"", "-w keeps the console silent, errors included")
    expect(body(read(os.path.join(folder, "Log-.txt"))) == b"quiet\nalso quiet\nReturn (1)",
           "-w still logs every line to Log-.txt")

with tempfile.TemporaryDirectory() as folder:
    run = subprocess.run([probe, "log-run", "-i", "../../x", "message:ok"],
                         cwd=folder, env=env, capture_output=True, timeout=30)
    expect(os.listdir(folder) == ["Log-.._.._X.txt"], "the port cannot lead out of the folder: %r"
           % os.listdir(folder))
    expect(body(read(os.path.join(folder, "Log-.._.._X.txt"))) == b"ok\nReturn (0)", "exit line of a clean run")

with tempfile.TemporaryDirectory() as folder:
    main, secondary = pty.openpty()
    process = subprocess.Popen([probe, "log-run", "-i", "tty", "message:on a terminal", "error:and its error"],
                               cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=secondary,
                               stderr=secondary)
    os.close(secondary)
    output = b""
    try:
        while True:
            try:
                chunk = os.read(main, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        process.wait(timeout=30)
    finally:
        end_process(process)
        os.close(main)
    expect(b"on a terminal\r\n" in output and b"and its error\r\n" in output,
           "lines reach a pseudo-terminal: %r" % output)
    expect(b"Return" not in output, "the console never shows the exit line")
    expect(os.path.exists(os.path.join(folder, "Log-TTY.txt")), "a terminal run writes its log file")

with tempfile.TemporaryDirectory() as folder:
    run = subprocess.run(["sh", "-c", 'exec "$0" log-run -i com1 message:nowhere >&- 2>&-', probe],
                         cwd=folder, env=env, timeout=30)
    expect(run.returncode == 0, "a run without standard streams still ends cleanly")
    expect(os.listdir(folder) == [], "without a console no log file is created")

finish()
