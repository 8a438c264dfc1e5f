"""dravik-emu for the link checks: the emulator as a child process, its
frame log, and the settings files the probe reads."""
import contextlib
import os
import subprocess
import time

from probe_check import ChildProcess, end_process, killed_with_check


class Emulator(ChildProcess):
    """dravik-emu as a child process, stopped by its process id."""

    def __init__(self, emulator, folder, transport, *options):
        self.log = os.path.join(folder, f"frames-{time.monotonic_ns()}.log")
        self.process = subprocess.Popen(killed_with_check([emulator, *transport, "--log", self.log, *options]),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.ready = self.first_line().strip()
        if not self.ready.startswith("listening"):
            self.stop()
            raise RuntimeError(f"dravik-emu did not start: {self.ready!r} {self.process.stderr.read()!r}")

    def tcp_port(self):
        return int(self.ready.rsplit(":", 1)[1])

    def requests(self):
        """(time in ms, bus address, service, fields) of each request, in order;
        the payload's hex digits, when it has any, are the field "data"."""
        self.stop()
        frames = []
        with open(self.log) as log:
            for line in log:
                parts = line.split()
                if len(parts) >= 4 and parts[1] == ">":
                    fields = dict(p.split("=", 1) for p in parts[4:] if "=" in p)
                    data = [p for p in parts[4:] if "=" not in p and p != "bad-crc"]
                    if data:
                        fields["data"] = data[0]
                    frames.append((float(parts[0]), int(parts[2]), parts[3], fields))
        return frames


def record_index(frame):
    """The record a read of table 9 or 90 asks for."""
    data = bytes.fromhex(frame[3].get("data", ""))
    return (data[0] | data[1] << 8) & 0x3FF if len(data) >= 2 else None


def services(frames, service, table=None):
    return [f for f in frames if f[2] == service and (table is None or f[3].get("table") == str(table))]


def settings_file(folder, text):
    path = os.path.join(folder, f"settings-{time.monotonic_ns()}.conf")
    with open(path, "w") as settings:
        settings.write(text)
    return path


@contextlib.contextmanager
def start_tcp(emulator, folder, fixture, *options):
    """The emulator on a TCP port of its choosing with one fixture file, and
    the link arguments of a ziv-* probe command that reach it; stopped when
    the with-block ends."""
    with Emulator(emulator, folder, ["--tcp", "0"], "--fixture", fixture, *options) as emu:
        conf = settings_file(folder, f"[DriveLink]\nTcpServicePort={emu.tcp_port()}\n")
        yield emu, ["tcp.ziv:drive?127.0.0.1", "--settings", conf]


@contextlib.contextmanager
def serial_line(folder):
    """COM3 as one end of a socat pair in a settings file, and the other end
    for the emulator."""
    port_a, port_b = os.path.join(folder, "ttyA"), os.path.join(folder, "ttyB")
    socat = subprocess.Popen(
        killed_with_check(["socat", f"pty,raw,echo=0,link={port_a}", f"pty,raw,echo=0,link={port_b}"]),
        stderr=subprocess.DEVNULL)
    try:
        for _ in range(2000):
            if os.path.exists(port_a) and os.path.exists(port_b):
                break
            time.sleep(0.01)
        yield settings_file(folder, f"[Ports]\nCOM3={port_a}\n"), port_b
    finally:
        end_process(socat)
