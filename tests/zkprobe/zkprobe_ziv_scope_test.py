"""ziv-scope against dravik-emu over TCP: the drive oscilloscope's start
request names the header table and each channel's table, and every poll the
drive answers is one sample; when the drive drops the link during a run the
polls fail, and after the reconnect they go on without a new start."""
import contextlib
import sys
import tempfile

from probe_check import expect, finish, run
from ziv_emulator import start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]

# Tables 66, 115 and 116 of the fixture.
CHANNELS = ["0x70042", "0x70073", "0x70074"]


def start(folder, *options):
    return start_tcp(emulator, folder, f"{fixtures}/m-3.90.fixture", *options)


def scope(link, *words):
    answer = run("ziv-scope", *link, *words, text=True)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr


def scope_frames(emu):
    """(mode, payload) of every request to table 1, and the Online requests,
    in order, as the emulator logged them."""
    emu.stop()
    frames = []
    with open(emu.log) as log:
        for line in log:
            parts = line.split()
            if len(parts) < 4 or parts[1] != ">":
                continue
            fields = dict(p.split("=", 1) for p in parts[4:] if "=" in p)
            if parts[3] == "ONLINE":
                frames.append(("online", ""))
            elif parts[3] == "WR_RD_TABLE" and fields.get("table") == "1":
                payload = parts[-1] if "=" not in parts[-1] else ""
                frames.append(("start" if fields.get("mode") == "0" else "poll", payload))
    return frames


def samples(lines):
    counts = [int(line.split()[1]) for line in lines if line.startswith("samples ")]
    return counts[0] if counts else -1


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    emu, link = children.enter_context(start(folder))
    code, lines, errors = scope(link, "--run", "400", "--period", "20", *CHANNELS)
    frames = scope_frames(emu)
    expect(code == 0, f"runs: {code} {errors}")
    expect(lines[:4] == ["connect-info 0", "scope start 0", "oscilloscope op=1 result=0", "scope stopped 0"],
           f"starts and stops on its own: {lines}")
    starts = [payload for kind, payload in frames if kind == "start"]
    expect(starts == ["5842737400000000"], f"the start request: {starts}")
    polls = [kind for kind, _ in frames if kind == "poll"]
    expect(len(polls) > 5 and samples(lines) == len(polls), f"a sample per poll: {samples(lines)} {len(polls)}")

    # The drive drops the link after 60 frames: the run goes on after the
    # reconnect, with the tables it was started with.
    emu, link = children.enter_context(start(folder, "--drop-after", "60"))
    code, lines, errors = scope(link, "--run", "2500", "--period", "20", *CHANNELS)
    frames = scope_frames(emu)
    expect(code == 0 and "scope stopped 0" in lines, f"the run ends: {code} {lines} {errors}")
    expect("scope connection 0" in lines and "scope connection 1" in lines
           and lines.index("scope connection 0") < lines.index("scope connection 1"),
           f"the oscilloscope hears of the loss and the return: {lines}")
    kinds = [kind for kind, _ in frames]
    expect(kinds.count("start") == 1, f"one start: {kinds.count('start')}")
    onlines = [i for i, kind in enumerate(kinds) if kind == "online"]
    expect(len(onlines) >= 2 and "poll" in kinds[onlines[-1]:], f"polls after the reconnect: {onlines} {kinds[-5:]}")
    expect(0 < samples(lines) <= kinds.count("poll"), f"samples only of answered polls: {samples(lines)} {kinds.count('poll')}")

finish()
