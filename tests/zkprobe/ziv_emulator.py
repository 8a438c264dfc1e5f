"""dravik-emu for the link checks: the emulator as a child process, its
frame log, and the settings files the probe reads."""
import os
import subprocess
import time


class Emulator:
    """dravik-emu as a child process, stopped by its process id."""

    def __init__(self, emulator, folder, transport, *options):
        self.log = os.path.join(folder, f"frames-{time.monotonic_ns()}.log")
        self.process = subprocess.Popen([emulator, *transport, "--log", self.log, *options],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.ready = self.process.stdout.readline().strip()
        if not self.ready.startswith("listening"):
            self.stop()
            raise RuntimeError(f"dravik-emu did not start: {self.ready!r} {self.process.stderr.read()!r}")

    def tcp_port(self):
        return int(self.ready.rsplit(":", 1)[1])

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def requests(self):
        """(time in ms, bus address, service, fields) of each request, in order."""
        self.stop()
        frames = []
        with open(self.log) as log:
            for line in log:
                parts = line.split()
                if len(parts) >= 4 and parts[1] == ">":
                    fields = dict(p.split("=", 1) for p in parts[4:] if "=" in p)
                    frames.append((float(parts[0]), int(parts[2]), parts[3], fields))
        return frames


def services(frames, service, table=None):
    return [f for f in frames if f[2] == service and (table is None or f[3].get("table") == str(table))]


def settings_file(folder, text):
    path = os.path.join(folder, f"settings-{time.monotonic_ns()}.conf")
    with open(path, "w") as settings:
        settings.write(text)
    return path


def start_tcp(emulator, folder, fixture, *options):
    """The emulator on a TCP port of its choosing with one fixture file, and
    the link arguments of a ziv-* probe command that reach it."""
    emu = Emulator(emulator, folder, ["--tcp", "0"], "--fixture", fixture, *options)
    conf = settings_file(folder, f"[DriveLink]\nTcpServicePort={emu.tcp_port()}\n")
    return emu, ["tcp.ziv:drive?127.0.0.1", "--settings", conf]
