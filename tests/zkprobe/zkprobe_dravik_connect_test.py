"""dravik-connect against dravik-emu over TCP: a Dravik document goes from
the port to ready and through the operating-panel records, a write reaches
the drive's record and answers the asking window, records the drive refuses
are reported, a link lost during the first read comes back and the read
goes on, one lost when ready comes back (reading a cut operating-panel chain
again from record 0), and another drive found on the port opens as a new
document. Over a serial line: the same road, a drive slow to identify itself
connecting within the timer at 38400 baud, and one slowed past it connecting
late after E100."""
import contextlib
import os
import subprocess
import sys
import tempfile

from probe_check import expect, finish, probe, run
from ziv_emulator import Emulator, record_index, serial_line, services, start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]

# Three operating-panel records from record 0 on, so the chain reads them all.
MMI_RECORDS = 3
# Enough records that a drop a few answers into the chain cuts it.
LONG_MMI_RECORDS = 20


def write_fixture(folder, records=MMI_RECORDS):
    path = os.path.join(folder, f"mmi-{records}.fixture")
    with open(path, "w") as fixture:
        fixture.write(f"include {fixtures}/m-3.90.fixture\n")
        for index in range(records):
            fixture.write(f'record 90 {index} = u16:{index} 01 00 "Anzeige{index}":16 "Anzeige{index}":16 "":8 '
                          "u32:0 u32:100 u32:0 u32:0\n")
    return path


def parameter_records(fixture):
    """The table-9 records of a fixture and the fixtures it includes."""
    count = 0
    with open(fixture) as text:
        for line in text:
            words = line.split()
            if words[:1] == ["include"]:
                count += parameter_records(os.path.join(os.path.dirname(fixture), words[1]))
            elif words[:2] == ["record", "9"]:
                count += 1
    return count


def connect(link, *words):
    answer = run("dravik-connect", *link, *words, text=True)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr


def connect_serial(com3, *words):
    """dravik-connect on COM3; every record crosses the paced line, so this
    gets more time."""
    answer = subprocess.run([probe, "dravik-connect", "serial.ziv:COM3", "--settings", com3, *words],
                            capture_output=True, text=True, timeout=240)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    fixture = write_fixture(folder)

    emu, link = children.enter_context(start_tcp(emulator, folder, fixture))
    code, lines, errors = connect(link, "--until", "mmi")
    frames = emu.requests()
    expect(code == 0 and lines[:5] == ["state 4", "state 5", "connect-info 0", "state 7", "state 10"],
           f"from the port to ready: {code} {lines} {errors}")
    parameters = [int(line.split()[1]) for line in lines if line.startswith("parameters ")]
    expect(len(parameters) == 1 and parameters[0] >= parameter_records(fixture),
           f"every parameter record is read: {lines}")
    expect(lines[-1:] == [f"mmi {MMI_RECORDS}"], f"then every operating-panel record: {lines}")

    emu, link = children.enter_context(start_tcp(emulator, folder, fixture))
    code, lines, errors = connect(link, "--write", "0x20001", "value", "double", "45")
    frames_after_write = emu.requests()
    expect(code == 0 and "write 0x00020001 0" in lines, f"the write answers the window: {code} {lines} {errors}")
    written = [f for f in frames_after_write if f[2] == "WR_RD_TABLE" and f[3].get("table") == "9"
               and f[3].get("mode") == "0"]
    expect(len(written) == 1, f"the record reaches the drive once: {written}")

    # The drive refuses every parameter record: each refusal is reported and
    # the read still ends ready.
    emu, link = children.enter_context(start_tcp(emulator, folder, fixture, "--answer", "9=49"))
    code, lines, errors = connect(link)
    emu.stop()
    refused = [line for line in lines if line.startswith("E249 ") and line.endswith(" Address is write protected!")]
    expect(code == 0 and "state 10" in lines and "parameters 0" in lines and refused,
           f"refused records are reported and the document gets ready: {code} {lines[:8]} {errors}")

    # The link goes down while the parameters are read and comes back to the
    # same drive: the read goes on where it was, as the program's does, and
    # every parameter arrives.
    first_read = next((i for i, f in enumerate(frames) if f[3].get("table") == "9"), None)
    expect(first_read is not None, f"the parameters are read: {frames}")
    if first_read is not None:
        emu, link = children.enter_context(
            start_tcp(emulator, folder, fixture, "--drop-after", str(first_read + 2)))
        code, lines, errors = connect(link)
        emu.stop()
        counts = [int(line.split()[1]) for line in lines if line.startswith("parameters ")]
        expect(code == 0 and "state 10" in lines and counts and counts[0] >= parameter_records(fixture),
               f"lost and back in the read: every parameter: {code} {lines} {errors}")
        expect(not any(line.startswith("E") for line in lines), f"and nothing to report: {lines}")

    # The link goes down once the document is ready: the polled values keep
    # the link busy until the thread has it back.
    drop_when_ready = str(len(frames) + 3)
    emu, link = children.enter_context(start_tcp(emulator, folder, fixture, "--drop-after", drop_when_ready))
    code, lines, errors = connect(link, "--until", "mmi", "--hold", "6", "--poll", "200")
    emu.stop()
    after_ready = lines[lines.index("state 10") + 1:] if "state 10" in lines else []
    infos = [line for line in after_ready if line.startswith("connect-info")]
    expect(code == 0 and infos == ["connect-info 3", "connect-info 0"], f"lost and back: {code} {lines} {errors}")
    expect(not any(line.startswith("state ") for line in after_ready), f"and stays ready: {lines}")

    # Another drive answers on the port after the link came back.
    emu, link = children.enter_context(start_tcp(emulator, folder, fixture, "--drop-after", drop_when_ready,
                                                 "--new-identity-after-reconnect"))
    code, lines, errors = connect(link, "--until", "mmi", "--hold", "6", "--poll", "200")
    emu.stop()
    expect(f"deviceconnect({link[0]})" in lines, f"a new document for the other drive: {code} {lines} {errors}")

    # The chain of operating-panel records is cut by a drop: the reconnect
    # reads it again from record 0 to its end.
    chain_start = next(i for i, f in enumerate(frames) if f[3].get("table") == "90" and record_index(f) == 0)
    long_fixture = write_fixture(folder, LONG_MMI_RECORDS)
    emu, link = children.enter_context(
        start_tcp(emulator, folder, long_fixture, "--drop-after", str(chain_start + 4)))
    code, lines, errors = connect(link, "--hold", "8", "--poll", "200")
    chain = [record_index(f) for f in emu.requests() if f[3].get("table") == "90" and record_index(f) != 31]
    after_ready = lines[lines.index("state 10") + 1:] if "state 10" in lines else []
    infos = [line for line in after_ready if line.startswith("connect-info")]
    expect(code == 0 and infos == ["connect-info 3", "connect-info 0"] and f"mmi {LONG_MMI_RECORDS}" in after_ready
           and not any(line.startswith("state ") for line in after_ready),
           f"a cut chain, lost and back, ready: {code} {lines} {errors}")
    restart = len(chain) - 1 - chain[::-1].index(0) if 0 in chain else 0
    expect(0 < restart and max(chain[:restart]) < LONG_MMI_RECORDS
           and set(range(LONG_MMI_RECORDS + 1)) <= set(chain[restart:]),
           f"the chain starts again from record 0 and reads to its end: {chain}")

    # Serial: COM3 is one end of a socat pair, the emulator serves the other.
    with serial_line(folder) as (com3, line):
        emu = children.enter_context(Emulator(emulator, folder, ["--serial", line], "--fixture", fixture))
        code, lines, errors = connect_serial(com3, "--until", "mmi")
        emu.stop()
        expect(code == 0 and lines[:5] == ["state 4", "state 5", "connect-info 0", "state 7", "state 10"]
               and lines[-1:] == [f"mmi {MMI_RECORDS}"], f"serial through the port map: {lines} {errors}")

    # An "MPP" drive slow to identify itself: six reads of its incomplete
    # feature table with pauses, and its board read again after a pause. At
    # 38400 baud it still connects within the connect timer.
    slow_start = os.path.join(fixtures, "mpp-3.90-slow-start.fixture")
    with serial_line(folder) as (com3, line):
        emu = children.enter_context(
            Emulator(emulator, folder, ["--serial", line], "--baud", "38400", "--fixture", slow_start))
        code, lines, errors = connect_serial(com3)
        slow_frames = emu.requests()
        expect(code == 0 and "state 10" in lines and not any(line.startswith("E100") for line in lines),
               f"a drive slow to identify itself connects in time: {code} {lines} {errors}")
        expect(len(services(slow_frames, "RD_TABLE", 230)) == 6 and len(services(slow_frames, "RD_TABLE", 179)) == 2,
               f"the feature table six times, the board twice: {[f[2:] for f in slow_frames[:16]]}")

    # Slow answers stretch that connect past the timer: E100 is logged, and
    # the connect that still comes makes the document ready.
    connect_answers = next(i for i, f in enumerate(slow_frames) if f[3].get("table") == "90") + 1
    with serial_line(folder) as (com3, line):
        emu = children.enter_context(
            Emulator(emulator, folder, ["--serial", line], "--baud", "38400", "--fixture", slow_start,
                     "--slow", f"700:{connect_answers}"))
        code, lines, errors = connect_serial(com3)
        emu.stop()
        timed_out = [i for i, line in enumerate(lines) if line.startswith("E100 ")]
        late = lines.index("connect-info 0") if "connect-info 0" in lines else len(lines)
        expect(code == 0 and timed_out and timed_out[0] < late and "state 10" in lines[late:],
               f"E100, then the late connect: {code} {lines} {errors}")

finish()
