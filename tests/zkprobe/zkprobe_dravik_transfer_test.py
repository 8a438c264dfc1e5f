"""dravik-transfer against dravik-emu over TCP: a read of every parameter
fills the document, a failing record is logged after four tries and cancels
the batch run, a written list changes the drive's records, an entry that
cannot be built is skipped while the rest arrive, a link dropped
during a write ends it with the written ids stopping at the drop, label texts
change the drive's names, and the lookup table and the pulse map leave as
python packs them from the list."""
import contextlib
import os
import struct
import sys
import tempfile

from parameter_list_file import write_list
from probe_check import expect, finish, run
from ziv_emulator import services, start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]
resources = sys.argv[4]
developer = sys.argv[5]
FIXTURE = os.path.join(fixtures, "default.fixture")


def transfer(link, *words):
    answer = run("dravik-transfer", *link, *words, text=True)
    return answer.returncode, answer.stdout.splitlines(), answer.stderr


def record(link, index):
    """The drive's parameter record, read with the service probe."""
    answer = run("ziv-service", *link, "read-param", str(index), text=True)
    lines = answer.stdout.splitlines()
    if lines[:1] != ["result=0"] or len(lines) < 2:
        raise RuntimeError(f"read-param {index}: {lines} {answer.stderr}")
    return bytes.fromhex(lines[1])


def first_text(raw):
    return raw[4:20].split(b"\0", 1)[0].decode("cp1252")


def done_ids(lines):
    return [int(line.split()[1], 16) for line in lines if line.startswith("done ")]


def page_runs(emu):
    """The payloads of the page writes in the emulator's frame log, one bytes
    object per run of consecutive addresses."""
    emu.stop()
    runs = []
    next_address = None
    with open(emu.log) as log:
        for line in log:
            parts = line.split()
            if len(parts) < 4 or parts[1] != ">" or parts[3] != "WR_PAGE":
                continue
            fields = dict(p.split("=", 1) for p in parts[4:] if "=" in p)
            data = bytes.fromhex(parts[-1]) if int(fields["len"]) > 0 else b""
            address = int(fields["address"])
            if address != next_address:
                runs.append(b"")
            runs[-1] += data
            next_address = address + len(data)
    return runs


LUT_LIST = {
    0x180001: ("ulong", 0x11223344),
    0x180002: ("ulong", 0x15566),
    0x180004: ("ulong", 7),
    0x180006: ("string", "Kennlinie\u00e4 zu lang!"),
    0x190051: ("double", 1.25),
    0x190001: ("double", 2.5),
    0x19000A: ("double", 9.5),
    0x190003: ("double", -3.0),
    0x19004E: ("double", 0.5),
    0x190070: ("ulong", 99),
    0x190164: ("ulong", 12),
    0x190200: ("ulong", 0xDEADBEEF),
    0x1C0001: ("ulong", 5),
    0x1C0100: ("ulong", 77),
    0x1C022D: ("ulong", 0xFFFFFFFF),
}


def packed_lut(values):
    """Header and data block as the drive receives them, little-endian."""
    def word(pid):
        return values[pid][1] & 0xFFFFFFFF if pid in values else 0
    name = values[0x180006][1].encode("cp1252")[:16] if 0x180006 in values else b""
    header = struct.pack("<IHHII16s", word(0x180001), word(0x180002) & 0xFFFF, word(0x180003) & 0xFFFF,
                         word(0x180004), word(0x180005), name)
    data = bytearray(2312)
    for offset, pid in ((0, 0x190051), (4, 0x190052)):
        if pid in values:
            struct.pack_into("<f", data, offset, values[pid][1])
    # Matrix entry 8r+c is the value of index 10r+c+1, each at its own place.
    for r in range(8):
        for c in range(8):
            pid = 0x190000 + 10 * r + c + 1
            if pid in values:
                struct.pack_into("<f", data, 8 + 4 * (8 * r + c), values[pid][1])
    # Each word table holds as many entries as its count in the header says.
    for offset, first, count_id in ((264, 0x190065, 0x180002), (1288, 0x190191, 0x180003)):
        count = min(word(count_id) & 0xFFFF, 256) if count_id in values else 0
        for i in range(count):
            if first + i in values:
                struct.pack_into("<I", data, offset + 4 * i, word(first + i))
    return header + bytes(data)


def packed_pulse_map(values):
    return struct.pack("<557I", *(values[pid][1] if pid in values else 0 for pid in range(0x1C0001, 0x1C022E)))


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    # Every parameter of the default drive.
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE))
    code, lines, errors = transfer(link, "read")
    emu.stop()
    expect(code == 0 and lines[-2:] == ["result 5100", "parameters 600"], f"read all: {code} {lines[-3:]} {errors}")
    expect(len(done_ids(lines)) == 600, f"each parameter once: {len(done_ids(lines))}")
    expect(lines[:4] == ["status Connect to Device", "progress 0", "status Reading parameters",
                         "log drive: Connected to Device DV07526030417"], f"the start: {lines[:4]}")

    # Every read of table 9 fails: four tries, then the logged error.
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE, "--answer", "9=49"))
    code, lines, errors = transfer(link, "read")
    frames = emu.requests()
    reads = [f for f in services(frames, "WR_RD_TABLE", 9)]
    expect(code == 1 and "result 5101" in lines, f"a batch run gives up: {code} {lines} {errors}")
    expect("failed 0x00020000 E249 Parameter 0 ???: Address is write protected!" in lines
           and "Reading parameter failed!" in lines, f"the fourth failure is logged: {lines}")
    expect(len(reads) == 4, f"four tries of the first parameter: {reads}")

    # A changed list reaches the drive's records.
    values = [(0x20001, {"index": ("ulong", 1), "value": ("double", 45.0)}),
              (0x20002, {"index": ("ulong", 2), "value": ("double", 7.5)})]
    changed = os.path.join(folder, "changed.xml")
    write_list(changed, values)
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE))
    before = record(link, 1)
    code, lines, errors = transfer(link, "write", changed)
    after = [record(link, 1), record(link, 2)]
    emu.stop()
    expect(code == 0 and done_ids(lines) == [0x20001, 0x20002], f"the list is written: {code} {lines} {errors}")
    expect(after[0][56:60] == struct.pack("<f", 45.0) and after[0][:52] == before[:52],
           f"record 1 holds the new value: {before.hex()} {after[0].hex()}")
    expect(after[1][56:60] == struct.pack("<f", 7.5), f"record 2 holds the new value: {after[1].hex()}")

    # An entry that cannot be built (a lookup table value beyond a float) is
    # passed over: the rest arrive, and the run does not end as done.
    unbuildable = os.path.join(folder, "unbuildable.xml")
    write_list(unbuildable, values[:1] + [(0x180001, {"value": ("ulong", 1)}), (0x190051, {"value": ("double", 1e39)})]
               + values[1:])
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE))
    code, lines, errors = transfer(link, "write", unbuildable)
    frames = emu.requests()
    emu.stop()
    # A record write is a read of the record, then the record itself.
    record_writes = [f[3]["data"][:2] for f in frames
                     if f[2] == "WR_RD_TABLE" and f[3].get("table") == "9" and f[3].get("len") != "3"]
    expect(code == 1 and lines[-1:] == ["result 5101"] and done_ids(lines) == [0x20001, 0x20002],
           f"the rest is written and the run is cancelled: {code} {lines} {errors}")
    expect(any(line.startswith("skipped 0x00180001 ") for line in lines), f"the table is named as skipped: {lines}")
    expect(record_writes == ["01", "02"] and not [f for f in frames if f[2] == "WR_PAGE"],
           f"two records reach the drive, no table page: {frames}")

    # The link drops during a longer write and the drive answers no more
    # (over TCP the thread would reconnect at once).
    many = [(0x20000 + i, {"index": ("ulong", i), "value": ("double", float(i))}) for i in range(20)]
    longer = os.path.join(folder, "longer.xml")
    write_list(longer, many)
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE))
    transfer(link, "write", longer)
    frames = emu.requests()
    first_write = next((i for i, f in enumerate(frames) if f[2] == "WR_RD_TABLE" and f[3].get("table") == "9"), None)
    expect(first_write is not None, f"the records are written: {frames[:10]}")
    if first_write is not None:
        drop = str(first_write + 12)
        emu, link = children.enter_context(
            start_tcp(emulator, folder, FIXTURE, "--drop-after", drop, "--stall-after", drop))
        code, lines, errors = transfer(link, "write", longer)
        emu.stop()
        written = done_ids(lines)
        expect(code == 1 and "result 5101" in lines, f"the dropped link cancels the write: {code} {lines} {errors}")
        expect(0 < len(written) < 20 and written == [0x20000 + i for i in range(len(written))],
               f"the written ids stop at the drop: {written}")

    # Label texts: English names, then German ones again.
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE))
    names = []
    for language in ("en_US", "de_DE"):
        code, lines, errors = transfer(link, "language", language, "--resources", resources, "--developer", developer)
        expect(code == 0 and lines[-1] == "result 5100", f"labels in {language}: {code} {lines[-3:]} {errors}")
        names.append(first_text(record(link, 1)))
    emu.stop()
    expect(names == ["Max. frequency", "Max. Frequenz"], f"the drive's names follow the language: {names}")

    # The lookup table and the pulse map, packed by python.
    lut = os.path.join(folder, "lut.xml")
    write_list(lut, [(pid, {"value": value}) for pid, value in LUT_LIST.items()])
    emu, link = children.enter_context(start_tcp(emulator, folder, FIXTURE))
    code, lines, errors = transfer(link, "write", lut)
    runs = page_runs(emu)
    expect(code == 0 and done_ids(lines) == [0x180001, 0x1C0001], f"both blocks are written: {code} {lines} {errors}")
    expect(len(runs) == 2, f"two runs of pages: {[len(r) for r in runs]}")
    if len(runs) == 2:
        expect(runs[0] == packed_lut(LUT_LIST), f"the lookup table as packed: {runs[0].hex()}")
        expect(runs[1] == packed_pulse_map(LUT_LIST), f"the pulse map as packed: {runs[1][:64].hex()}")

finish()
