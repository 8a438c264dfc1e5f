"""zkprobe solvane-read and solvane-scope against solvane-emu on a socat pair
mapped as COM3: values come back under their group's id, and a recording of
two moving values holds, record by record, exactly what the drive answered
in each poll, at the chosen rate; a drive that falls silent ends the
recording with an error and keeps the link until a drive-id read; cleared
writes are answered without reaching the drive."""
import re
import subprocess

from ds_link_support import Emulator, SocatPair, expect, finish, fixture, scratch_folder, zkprobe

PORT = "serial.drivesupport:COM3"


def probe(*args, timeout=120):
    return subprocess.run([zkprobe, *args], capture_output=True, text=True, timeout=timeout)


def answered_words(log_path, b):
    """w0 of every successful READ answer of actual value (0, b, 0), in order."""
    words = []
    pattern = re.compile(rf" < 1 READ a=0 b={b} c=0 code=0 w=([^,]+),")
    with open(log_path, encoding="utf-8") as log:
        for line in log:
            found = pattern.search(line)
            if found:
                words.append(int(found.group(1), 0))
    return words


def exported_rows(path):
    """(seconds, values) of every data row of the program's export."""
    with open(path, encoding="utf-16") as exported:
        lines = exported.read().splitlines()
    rows = []
    for line in lines[2:]:
        fields = line.split(",")
        rows.append((float(fields[0]), [float(field) for field in fields[1:]]))
    return rows


def record(folder, period, run, extra=(), probe_extra=()):
    log = f"{folder}/frames-{period}-{run}.log"
    out = f"{folder}/out-{period}-{run}.csv"
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--log", log,
                                             "--fixture", fixture("moving-values.fixture"), *extra):
        result = probe("solvane-scope", PORT, "--port", f"COM3={pair.a}", "--channels", "0x60015,0x60016",
                       "--period", str(period), "--run", str(run), "--export", out, *probe_extra)
    return result, log, out


def check_exact(result, log, out, expected, what):
    lines = result.stdout.splitlines()
    expect(result.returncode == 0 and lines[:3] == ["connect-info 0", "started 0", "stopped"],
           f"{what}: started and stopped: {result}")
    rows = exported_rows(out)
    expect(abs(len(rows) - expected) <= 1, f"{what}: {expected} records, not {len(rows)}")
    expect(lines[-1:] == [f"samples {len(rows)}"], f"{what}: the export holds every sample: {lines}")
    first, second = answered_words(log, 21), answered_words(log, 22)
    expect(len(first) == len(rows) and len(second) == len(rows),
           f"{what}: one read per channel and poll: {len(first)}, {len(second)} for {len(rows)}")
    for k, (_, values) in enumerate(rows[:min(len(first), len(second))]):
        expect(values == [float(first[k]), float(second[k])],
               f"{what}: record {k} holds {values}, the drive answered {first[k]}, {second[k]}")
    stamps = [seconds for seconds, _ in rows]
    expect(all(b > a for a, b in zip(stamps, stamps[1:])), f"{what}: stamps rise strictly: {stamps}")
    return stamps


with scratch_folder() as folder:
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--fixture", fixture("standard.fixture")):
        result = probe("solvane-read", PORT, "--port", f"COM3={pair.a}", "0x30001", "0x70058", "0x50007", "0x20001")
        lines = result.stdout.splitlines()
        expect(result.returncode == 0 and lines[:1] == ["connect-info 0"], f"solvane-read connects: {result}")
        # Unchanged ids: group 3 is not read; the others answer under their
        # group's id with the 44 bytes.
        expect(lines[1:2] == ["value 0x00030001 result=8"], f"group 3 unread: {lines}")
        expect(re.fullmatch(r"value 0x00070058 result=0 [0-9a-f]{88}", lines[2] if len(lines) > 2 else ""), lines)
        expect(re.fullmatch(r"value 0x00050000 result=0 010003004b00[0-9a-f]{76}", lines[3] if len(lines) > 3 else ""),
               lines)
        expect(lines[4:] == ["value 0x00020001 result=0 b80b000030750000" + "0" * 72], lines)

    # Writes queued behind a slow read and cleared as a borrower clears the
    # queue: each is answered 4205, none reaches the drive.
    cancel_log = f"{folder}/frames-cancel.log"
    with SocatPair(folder) as pair, Emulator("--serial", pair.b, "--baud", "0", "--slow", "200", "--log", cancel_log,
                                             "--fixture", fixture("standard.fixture")):
        result = probe("solvane-read", PORT, "--port", f"COM3={pair.a}", "--cancel-writes", "3", "0x20001")
        lines = result.stdout.splitlines()
        expect(result.returncode == 0 and lines[:4] == ["connect-info 0"] + ["set 0x00020001 result=4205"] * 3,
               f"three writes cancelled: {result}")
        expect(len(lines) == 5 and lines[4].startswith("value 0x00020001 result=0 "), f"the read goes on: {lines}")
    with open(cancel_log, encoding="utf-8") as frames:
        expect(not any(" WRITE " in line for line in frames), "a cancelled write reached the drive")

    result, log, out = record(folder, 100, 2000)
    stamps = check_exact(result, log, out, 21, "100 ms for 2 s")
    if len(stamps) > 2:
        mean = (stamps[-1] - stamps[0]) / (len(stamps) - 1)
        expect(0.09 < mean < 0.11, f"the polls keep their period: {mean}")

    result, log, out = record(folder, 1000, 5000)
    check_exact(result, log, out, 6, "1000 ms for 5 s")

    # Connect reads the drive id and serial number; the line falls silent in
    # the middle of the recording for two seconds. The failing read ends the
    # recording and keeps the link; the drive-id read afterwards loses it,
    # and the next command opens the line again and brings it back.
    result, log, out = record(folder, 100, 2000, ("--silent-after", "12:2000"), ("--afterwards", "2200"))
    lines = result.stdout.splitlines()
    expect(result.returncode == 0, f"silent drive: {result}")
    expect(lines[:4] == ["connect-info 0", "started 0", "error 7", "stopped"], f"error, then stopped: {lines}")
    expect(lines[4:9] == ["value 0x00010002 result=7", "connect-info 3", "reset result=0", "connect-info 0",
                          "samples 5"], f"lost with the drive-id read, back with the next command: {lines}")
    expect(len(exported_rows(out)) == 5, f"the polls before the silence, no more: {lines}")
    with open(log, encoding="utf-8") as frames:
        openings = sum(1 for line in frames if line.rstrip().endswith("line opened"))
    expect(openings == 2, f"the line opened again for the reconnect: {openings}")

finish()
