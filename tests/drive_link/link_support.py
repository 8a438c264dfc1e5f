"""What the drive-link checks share: the programs under test from the command
line, emulators and socat pairs as child processes stopped by process id,
zkprobe ziv-call, and collecting failures. The drive-support checks use it
too, with solvane-emu as the emulator. Importing it turns SIGTERM into
SystemExit, so a check ended on its time-out still ends its children."""
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from process_ending import ChildProcess, exit_on_sigterm, killed_with_check  # noqa: E402

exit_on_sigterm()
zkprobe, emulator, fixtures = sys.argv[1], sys.argv[2], sys.argv[3]
extra_args = sys.argv[4:]
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def finish():
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


def fixture(name):
    return os.path.join(fixtures, name)


class Emulator(ChildProcess):
    """The emulator as a child process; its ready line is read before use."""

    def __init__(self, *args):
        self.process = subprocess.Popen(killed_with_check([emulator, *args]), stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        self.ready = self.first_line().strip()
        if not self.ready.startswith("listening "):
            self.stop()
            raise RuntimeError(f"{os.path.basename(emulator)} {args} did not start: {self.process.stderr.read()}")

    def tcp_link(self):
        return "tcp:" + self.ready.split()[-1]

    def kill(self):
        self.process.kill()
        self.process.wait()


class Relay(ChildProcess):
    """link_relay.py as a child process between a probe and an emulator,
    stopped by process id; its log has a line per answer it saw."""

    SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "link_relay.py")

    def __init__(self, folder, *args):
        self.log = os.path.join(folder, f"relay-{time.monotonic_ns()}.log")
        self.process = subprocess.Popen(killed_with_check([sys.executable, self.SCRIPT, "--log", self.log, *args]),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.ready = self.first_line().strip()
        if not self.ready.startswith("listening "):
            self.stop()
            raise RuntimeError(f"link_relay.py {args} did not start: {self.process.stderr.read()}")

    def tcp_port(self):
        return int(self.ready.rsplit(":", 1)[1])

    def fates(self):
        """The fate of each answer that met a fault, as "NUMBER FATE"."""
        with open(self.log) as log:
            return [" ".join(line.split()[:2]) for line in log if line.split()[1] != "pass"]


def wait_for(path, seconds=10):
    end = time.monotonic() + seconds
    while not os.path.exists(path):
        if time.monotonic() > end:
            raise RuntimeError(f"{path} did not appear")
        time.sleep(0.01)


class SocatPair(ChildProcess):
    """Two linked pseudo-terminals, the stand-in for a serial cable."""

    def __init__(self, folder):
        self.a, self.b = os.path.join(folder, "ttyA"), os.path.join(folder, "ttyB")
        self.process = subprocess.Popen(
            killed_with_check(["socat", f"pty,raw,echo=0,link={self.a}", f"pty,raw,echo=0,link={self.b}"]),
                                        stderr=subprocess.DEVNULL)
        try:
            wait_for(self.a)
            wait_for(self.b)
        except BaseException:
            self.stop()
            raise


def ziv_call(link, *ops, timeout=60):
    """zkprobe ziv-call: its output lines and the seconds it took."""
    started = time.monotonic()
    result = subprocess.run([zkprobe, "ziv-call", link, *ops], capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise RuntimeError(f"ziv-call {link} {ops} exited {result.returncode}: {result.stderr}")
    return result.stdout.splitlines(), time.monotonic() - started


def result_of(line):
    """The result code of one ziv-call line."""
    return int(line.split(" -> ")[1].split()[0])


def free_tcp_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def scratch_folder():
    return tempfile.TemporaryDirectory(prefix="drive-link.")
