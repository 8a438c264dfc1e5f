"""ziv-read against dravik-emu over TCP: a communication thread answers every
request; when the drive drops the link the queued reads are answered
offline, then the link's loss, then the read that met it, and a later
request brings the link back, told before its answer; a thread stuck on a
stalled drive still stops within its owner's bounded wait."""
import contextlib
import sys
import tempfile

from probe_check import expect, finish, run
from ziv_emulator import start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]


def start(folder, *options):
    return start_tcp(emulator, folder, f"{fixtures}/m-3.90.fixture", *options)


def read(link, *words):
    answer = run("ziv-read", *link, *words, text=True)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    emu, link = children.enter_context(start(folder))
    code, lines, errors = read(link, "0x20007", "0x30001", "0x250000", "0x10001")
    emu.stop()
    expect(code == 0 and lines[0] == "connect-info 0", f"connects: {code} {lines[:2]} {errors}")
    expect(any(line.startswith("value 0x20007 result=0 len=") for line in lines), f"parameter 7: {lines}")
    expect(any(line.startswith("value 0x30000 result=0") for line in lines), f"inputs under 0x30000: {lines}")
    expect("value 0x250000 result=8 len=0 " in lines, f"a group not served: {lines}")

    # 600 parameter reads over a link the drive drops after 100 frames: none
    # is left unanswered; the same requests again later bring the link back.
    emu, link = children.enter_context(start(folder, "--drop-after", "100"))
    ids = [hex(0x20000 + i) for i in range(600)]
    code, lines, errors = read(link, "--for", "8000", "--again", "4000", *ids)
    emu.stop()
    lost = [i for i, line in enumerate(lines) if line == "connect-info 3"]
    expect(lines[:1] == ["connect-info 0"] and len(lost) == 1, f"connects, then loses the link once: {lines[:3]} {lost} {errors}")
    if lost:
        before = [line for line in lines[:lost[0]] if line.startswith("value ")]
        failed = [line for line in before if " result=0 " not in line]
        expect(0 < len(failed) < 600 and before[len(before) - len(failed):] == failed,
               f"the reads fail from the loss on: {failed[:2]} {before[-2:]}")
        expect(all(" result=3 " in line for line in failed),
               f"the failing read and every one still queued are answered offline: {failed[:3]}")
        expect(len(before) == 599,
               f"every request but the one that met the loss is answered before the loss is told: {len(before)}")
        after = lines[lost[0] + 1:]
        expect(len(after) > 2 and after[0].startswith("value ") and " result=3 " in after[0],
               f"the read that met the loss is answered right after it: {after[:1]}")
        expect(len(after) > 2 and after[1] == "connect-info 0" and after[2].startswith("value "),
               f"a new request reconnects, told before its answer: {after[:3]}")

    # The drive stalls after 5 frames: the owner's 50 x 50 ms wait is enough.
    emu, link = children.enter_context(start(folder, "--stall-after", "5"))
    code, lines, errors = read(link, "--for", "300", "0x20001", "0x20002", "0x20003", "0x20004")
    emu.stop()
    expect(code == 0 and "did not stop" not in errors, f"the thread stops in time: {code} {lines} {errors}")

finish()
