"""ziv-write against dravik-emu over TCP: parameter writes queued on a
communication thread each answer; when the drive drops the link during the
first of three, every one of them gets a failure reply, the rest with the
link's loss, before the loss itself is reported."""
import contextlib
import sys
import tempfile

from probe_check import expect, finish, run
from ziv_emulator import start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]


def start(folder, *options):
    return start_tcp(emulator, folder, f"{fixtures}/m-3.90.fixture", *options)


def write(link, *words):
    answer = run("ziv-write", *link, *words, text=True)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr


WRITES = ["1", "45", "2", "6", "3", "7"]

with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    emu, link = children.enter_context(start(folder))
    code, lines, errors = write(link, *WRITES)
    frames = emu.requests()
    expect(code == 0 and lines == ["connect-info 0", "parameter-set kind=0 id=0x20001 result=0",
                                   "parameter-set kind=0 id=0x20002 result=0",
                                   "parameter-set kind=0 id=0x20003 result=0"], f"three writes: {code} {lines} {errors}")
    # The connect's frames come before the first write's read of its record.
    connect_frames = next((i for i, frame in enumerate(frames) if frame[3].get("table") == "9"), None)
    expect(connect_frames is not None, f"the writes reach the drive: {frames}")

    if connect_frames is not None:
        # The drive answers the first write's read and drops the link at its write.
        emu, link = children.enter_context(start(folder, "--drop-after", str(connect_frames + 1)))
        code, lines, errors = write(link, *WRITES)
        emu.stop()
        replies = [line for line in lines if line.startswith("parameter-set")]
        expect(lines[:1] == ["connect-info 0"] and len(replies) == 3, f"every write answers: {code} {lines} {errors}")
        expect(all(" result=0" not in line for line in replies), f"each a failure: {replies}")
        expect(replies[:2] == ["parameter-set kind=0 id=0x20002 result=3", "parameter-set kind=0 id=0x20003 result=3"],
               f"the queued ones answer the link's loss: {replies}")
        # The loss is told before the answer of the write that met it.
        expect(lines[-2:-1] == ["connect-info 3"] and lines[-1].startswith("parameter-set kind=0 id=0x20001 "),
               f"then the loss, then the write that met it: {lines}")

finish()
