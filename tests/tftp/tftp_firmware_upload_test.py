"""The TFTP firmware upload end to end: zkprobe tftp-upload runs the upload
on a Dravik document connected to dravik-emu over TCP; the files go through
a relay to the system's TFTP server, whose folder the emulator compares with
the digests it was given. Usage: tftp_firmware_upload_test.py ZKPROBE"""
import hashlib
import os
import subprocess
import sys
import tempfile
import time

import tftp_peer
import udp_relay
from tftp_peer import ChildProcess, killed_with_check
from udp_relay import TO_SERVER, Decision

WRQ, DATA, ERROR = 2, 3, 5
IMAGE_LIMIT = 1153434
PLC_LIMIT = 32768
RESTART_MS = 300


def free_tcp_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Drive(ChildProcess):
    """dravik-emu on a loopback TCP port, its TFTP side on the server's folder."""

    def __init__(self, probe, server, *extra):
        self.port = free_tcp_port()
        emulator = os.path.join(os.path.dirname(probe), "dravik-emu")
        command = [emulator, "--tcp", str(self.port), "--tftp-root", server.root, "--restart-ms", str(RESTART_MS),
                   *extra]
        self.process = subprocess.Popen(killed_with_check(command), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        # It says when it listens.
        self.first_line()


class Run:
    """One zkprobe tftp-upload through a relay, on a drive of its own."""

    def __init__(self, probe, server, folder, files, chosen, schedule=None, options=(), drive_options=(),
                 port_string="tcp.ziv:?127.0.0.1"):
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        for name in ("IMGMP.BIN", "SPSMP.BIN"):
            stored = os.path.join(server.root, name)
            if os.path.exists(stored):
                os.remove(stored)
        with Drive(probe, server, *drive_options) as drive:
            relay = udp_relay.Relay(server.port, schedule or (lambda seen: udp_relay.PASS))
            try:
                result = subprocess.run([probe, "tftp-upload", port_string, os.path.join(folder, chosen),
                                         "--tftp-port", str(relay.port), "--tcp-service-port", str(drive.port),
                                         *options], capture_output=True, timeout=240)
                self.returncode = result.returncode
                self.lines = [line for line in result.stdout.decode(errors="replace").splitlines()
                              if not line.startswith("gauge ")]
                self.errors = result.stderr.decode(errors="replace").strip()
            finally:
                time.sleep(0.2)
                relay.stop()
        self.log = relay.log
        self.stored = {name: server.file(name) for name in ("IMGMP.BIN", "SPSMP.BIN")}

    def sent(self, op):
        return [e for e in self.log if e.direction == TO_SERVER and udp_relay.opcode(e.data) == op]

    def report(self):
        return f"exit {self.returncode}: {self.lines} {self.errors}"


def content(size, seed):
    return tftp_peer.content(size, seed)


def flipped_block(data, number):
    """DATA `number` of the data with its first byte changed."""
    start = (number - 1) * 512
    block = bytearray(data[start:start + 512])
    block[0] ^= 0xFF
    return b"\0\3" + number.to_bytes(2, "big") + bytes(block)


def expect(problems, condition, message):
    if not condition:
        problems.append(message)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    probe = sys.argv[1]
    server = tftp_peer.Server()
    failures = []
    try:
        with tempfile.TemporaryDirectory() as scratch:
            def case(name, check, *args, **kwargs):
                folder = os.path.join(scratch, name)
                os.mkdir(folder)
                run = Run(probe, server, folder, *args, **kwargs)
                problems = []
                check(run, problems)
                if problems:
                    failures.append(f"{name}: {problems}\n  {run.report()}")

            image, plc = content(IMAGE_LIMIT, 1), content(PLC_LIMIT, 2)

            def whole(run, problems):
                order = ["digest 0", "request IMGMP.BIN", "status 1", "tftp-state 1", "digest 0",
                         "request SPSMP.BIN", "status 3", "tftp-state 4", "status 8", "away", "back", "closed"]
                seen = [next(o for o in order if line.startswith(o)) for line in run.lines
                        if any(line.startswith(o) for o in order)]
                expect(problems, seen == order, f"the sequence: {seen}")
                expect(problems, run.returncode == 0, "exit 0")
                digest = next((line for line in run.lines if line.startswith("digest")), "")
                expect(problems, digest == "digest 0 " + hashlib.md5(image).hexdigest(), "the image's digest")
                expect(problems, run.stored["IMGMP.BIN"] == image, "the server's image equals the source")
                expect(problems, run.stored["SPSMP.BIN"] == plc, "the server's PLC file equals the source")
                last = run.sent(DATA)[-1].data
                expect(problems, len(last) == 4, "a PLC file of 64 full blocks ends with an empty one")
            # Lower-case names are found and sent under the upper-case ones.
            case("whole", whole, {"imgmp.bin": image, "spsmp.bin": plc}, "imgmp.bin")

            def refused(message):
                def check(run, problems):
                    expect(problems, run.returncode == 1, "exit 1")
                    expect(problems, message in run.lines, f"the message {message}")
                    expect(problems, not run.sent(WRQ), "nothing sent")
                return check
            too_large = "File size too large!"
            case("image-too-large", refused(too_large),
                 {"IMGMP.BIN": content(IMAGE_LIMIT + 1, 3), "SPSMP.BIN": b"p"}, "IMGMP.BIN")
            case("plc-too-large", refused(too_large), {"SPSMP.BIN": content(PLC_LIMIT + 1, 4)}, "SPSMP.BIN")
            case("empty", refused("Not supported file!"), {"SPSMP.BIN": b""}, "SPSMP.BIN")
            case("no-plc", refused("Corresponding PLC file does not exist!"), {"IMGMP.BIN": b"i"}, "IMGMP.BIN")
            case("other-name", refused("Not supported file!"), {"FIRMWARE.BIN": b"f"}, "FIRMWARE.BIN")
            case("serial", refused("No connection to device!"), {"IMGMP.BIN": b"i", "SPSMP.BIN": b"p"},
                 "IMGMP.BIN", port_string="ziv:COM9|38400")

            def digest_refused(run, problems):
                refused("E265 Sending MD5 Checksum failed!")(run, problems)
                expect(problems, run.stored["IMGMP.BIN"] is None, "no server file")
            case("digest-refused", digest_refused, {"IMGMP.BIN": content(2000, 5), "SPSMP.BIN": b"p"},
                 "IMGMP.BIN", drive_options=("--answer", "227=49"))

            small_image = content(5000, 6)

            def corrupted(run, problems):
                message = "MD5 checksum not OK, please try again!"
                expect(problems, run.lines.count(message) == 1, "the digest message once, however often read")
                before = run.lines[:run.lines.index(message)] if message in run.lines else run.lines
                expect(problems, "tftp-state 2" in before, "TFTP state 2")
                expect(problems, "request SPSMP.BIN" not in before, "no PLC upload after a bad image")
                expect(problems, "closed" in run.lines and run.returncode == 0, "the second update succeeds")
                expect(problems, run.stored["IMGMP.BIN"] == small_image, "the second image arrived whole")
            rewrite = flipped_block(small_image, 3)
            case("corrupted", corrupted, {"IMGMP.BIN": small_image, "SPSMP.BIN": content(700, 7)}, "IMGMP.BIN",
                 schedule=lambda seen: Decision(rewrite=rewrite)
                 if seen.direction == TO_SERVER and seen.opcode == DATA and seen.block == 3 and seen.repeat == 0
                 else None,
                 options=("--retry",))

            def aborted(run, problems):
                expect(problems, run.returncode == 1, "exit 1")
                errors = [e for e in run.sent(ERROR) if e.data[2:4] == b"\0\0"]
                expect(problems, errors, "ERROR 0 to the server")
                expect(problems, not any(line.startswith("status") for line in run.lines), "no status")
            case("aborted", aborted, {"IMGMP.BIN": content(200000, 8), "SPSMP.BIN": b"p"}, "IMGMP.BIN",
                 options=("--abort-at", "50"))
    finally:
        server.stop()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
