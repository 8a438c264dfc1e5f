"""solvane-emu as a process on a pseudo-terminal: every example frame of the
protocol document, sent as it stands there, gets the example's answer byte
for byte; a request with a broken checksum is answered with code 7, one to
an address no fixture names is not answered, and the log has a line per
frame. Arguments: the emulator, the protocol document."""
import os
import re
import select
import subprocess
import sys
import tempfile
import termios
import time
import tty

emulator, document = sys.argv[1], sys.argv[2]
failures = []

FIXTURE = """drive-id 0x0002
serial "SV2-004711"
param 30 0 0 = 0x3A7F 65535 0 2 0 0
access = 0 1 0
@2 drive-id 0x1002
@2 status = 1 0 5 1 0 0 0 0 1500
@3 drive-id 0x0002
"""


def expect(condition, what):
    if not condition:
        failures.append(what)


def example_frames(text):
    """The document's example frames: pairs of request and answer bytes."""
    section = text.split("## Example frames (hex)", 1)[1].split("\n## ", 1)[0]
    frames = [bytes.fromhex(line.strip()) for line in section.splitlines() if re.match(r"^    B7( [0-9A-F]{2})+$", line)]
    return list(zip(frames[0::2], frames[1::2]))


def read_answer(fd, seconds):
    """Bytes until a whole answer frame has come, or the time is up."""
    data = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], max(0, end - time.monotonic()))
        if ready:
            data += os.read(fd, 4096)
            if len(data) >= 7 and len(data) >= 9 + (data[5] | data[6] << 8):
                break
    return data


with tempfile.TemporaryDirectory(prefix="solvane-emu.") as folder:
    fixture = os.path.join(folder, "examples.fixture")
    with open(fixture, "w") as f:
        f.write(FIXTURE)
    link, log = os.path.join(folder, "line"), os.path.join(folder, "frames.log")
    process = subprocess.Popen([emulator, "--pty", link, "--fixture", fixture, "--baud", "0", "--log", log,
                                "--trip", "1:5"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        ready = process.stdout.readline().strip()
        if not ready.startswith("listening pty "):
            raise RuntimeError(f"solvane-emu did not start: {process.stderr.read()}")
        fd = os.open(link, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(fd)
        termios.tcflush(fd, termios.TCIOFLUSH)
        pairs = example_frames(open(document, encoding="utf-8").read())
        expect(len(pairs) >= 8, f"the document has {len(pairs)} example pairs")
        for request, answer in pairs:
            os.write(fd, request)
            got = read_answer(fd, 3)
            expect(got == answer, f"{request.hex(' ')} answered {got.hex(' ')}, not {answer.hex(' ')}")

        broken = bytearray(pairs[0][0])
        broken[-1] ^= 0xFF
        os.write(fd, bytes(broken))
        got = read_answer(fd, 3)
        expect(len(got) == 9 and got[1:5] == bytes([1, 1, 1, 7]), f"a broken request answered {got.hex(' ')}")

        os.write(fd, bytes.fromhex("B7 09 01 01 00 00") + b"\x00\x00")
        expect(read_answer(fd, 0.5) == b"", "an address no fixture names is answered")
        os.close(fd)
    finally:
        process.terminate()
        expect(process.wait(timeout=10) == 0, "the emulator ends 0 on SIGTERM")
    expect(not os.path.exists(link), "the emulator removes its link")
    lines = open(log).read().splitlines()
    expect(any(re.fullmatch(r"\d+\.\d{3} < 1 READ a=30 b=0 c=0 code=0 w=0x3A7F,65535,0,2,0,0", l) for l in lines),
           f"no READ answer line in the log: {lines}")
    expect(any(re.fullmatch(r"\d+\.\d{3} > 1 DRIVE_ID bad-crc", l) for l in lines), "no bad-crc request line")
    expect(any(re.fullmatch(r"\d+\.\d{3} < 1 LIST type=2 page=0 code=0 pairs=3 of 3", l) for l in lines),
           "no LIST answer line")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
