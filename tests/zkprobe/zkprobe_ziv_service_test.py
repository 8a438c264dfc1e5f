"""ziv-service against dravik-emu over TCP: parameter writes change only
what their mode allows, the drive's network name and lookup table read back
as written, a link lost in a pulse-map write is a failure and a restart
command reconnects. The emulator's memory is checked with ziv-session's raw
page reads and python's own CRC-16/ARC."""
import contextlib
import os
import struct
import sys
import tempfile

from probe_check import expect, finish, run
from ziv_emulator import services, start_tcp

emulator = sys.argv[2]
fixtures = sys.argv[3]

# Parameter 7: levels 1/1 in byte 2, texts, unit, limits 0 to 100, values 10.
RECORD_7 = 'record 9 7 = u16:0x0407 09 00 "Druck":16 "Kessel":16 "bar":8 f32:0 f32:100 f32:10 f32:10\n'


def crc16_arc(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def start(folder, *options):
    extra = os.path.join(folder, "parameter-7.fixture")
    with open(extra, "w") as fixture:
        fixture.write(RECORD_7)
    return start_tcp(emulator, folder, os.path.join(fixtures, "m-3.90.fixture"), "--fixture", extra, *options)


def probe(command, link, *ops):
    answer = run(command, *link, *ops, text=True)
    return answer.stdout.splitlines(), answer.stderr


def page(link, address, length):
    lines, errors = probe("ziv-session", link, "read-page", "0", str(address), str(length))
    parts = lines[-1].split() if lines else []
    if len(parts) < 8 or parts[5] != "0":
        raise RuntimeError(f"read-page {address:#x}: {lines} {errors}")
    return bytes.fromhex(parts[7])


with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as children:
    # Mode 0 takes only the two values; mode 1 also the levels of byte 2.
    emu, link = children.enter_context(start(folder))
    lines, errors = probe("ziv-service", link, "read-param", "7", "write-param", "7", "3.5", "0", "2", "1", "4",
                          "read-param", "7", "write-param", "7", "3.5", "1", "2", "1", "4", "read-param", "7")
    frames = emu.requests()
    expect(len(lines) == 10 and all(line == "result=0" for line in lines[0::2]), f"parameter writes: {lines} {errors}")
    if len(lines) == 10:
        before, after0, after1 = (bytes.fromhex(lines[i]) for i in (1, 5, 9))
        value = struct.pack("<f", 3.5)
        expect(after0 == before[:52] + value + value, f"mode 0 changes bytes 52 to 59 only: {before.hex()} {after0.hex()}")
        expect(after1[2] == (before[2] & 0xC0) | 1 | 4 << 3 and after1[:2] == before[:2] and after1[3:] == after0[3:],
               f"mode 1 brings the levels too: {after0.hex()} {after1.hex()}")
    writes = [f for f in services(frames, "WR_RD_TABLE", 9) if f[3].get("mode") == "0"]
    expect(len(writes) == 2 and all(w[3].get("len") == "61" for w in writes), f"61 bytes each: {writes}")

    # The network name: two labels, pairs 2 and 3 empty, CRC words by python.
    emu, link = children.enter_context(start(folder))
    lines, errors = probe("ziv-service", link, "host-name-write", "a.b", "host-name")
    expect(lines == ["result=0", "result=0", "a.b"], f"the name reads back: {lines} {errors}")
    header = page(link, 0x1007CF0, 16)
    pairs = struct.unpack("<8H", header)
    labels = [page(link, 0x1007C00, 1), page(link, 0x1007C3F, 1)]
    emu.stop()
    expect(pairs[4:] == (0xFFFF,) * 4, f"header pairs 2 and 3: {header.hex()}")
    expect(pairs[0:4:2] == (1, 1) and labels == [b"a", b"b"], f"labels: {header.hex()} {labels}")
    expect(list(pairs[1:4:2]) == [crc16_arc(label) for label in labels], f"CRC words: {header.hex()}")

    # A lookup table written whole reads back byte for byte.
    emu, link = children.enter_context(start(folder))
    table = bytearray((i * 7 + 3) & 0xFF for i in range(2344))
    table[8:12] = struct.pack("<I", 5)  # a stored table: the third word below 64
    lut_file = os.path.join(folder, "table.lut")
    with open(lut_file, "wb") as out:
        out.write(table)
    lines, errors = probe("ziv-service", link, "lut-write", lut_file, "lut-read")
    emu.stop()
    expect(lines[:2] == ["result=0", "result=0"] and len(lines) == 3 and bytes.fromhex(lines[2]) == bytes(table),
           f"the lookup table reads back: {lines[:2]} {errors}")

    # The link drops after the connect's 7 requests and 10 pages of a
    # pulse-map write: a failure, no page after it, and the next op reconnects.
    emu, link = children.enter_context(start(folder, "--drop-after", "17"))
    map_file = os.path.join(folder, "pulse.map")
    with open(map_file, "wb") as out:
        out.write(bytes(range(256)) * 8 + bytes(180))
    lines, errors = probe("ziv-service", link, "pulse-map-write", map_file, "mac")
    frames = emu.requests()
    expect(len(lines) == 3 and lines[0] != "result=0" and lines[1:] == ["result=0", "00:1B:2C:3D:4E:5F"],
           f"a dropped pulse-map write: {lines} {errors}")
    names = [f[2] for f in frames]
    expect(names.count("WR_PAGE") <= 11 and names.count("LOGIN") == 2 and names[-1] == "RD_PAGE",
           f"the write ends at the drop and the link is opened again: {names}")

    # The restart command: the drive restarts, the next op logs in anew.
    emu, link = children.enter_context(start(folder))
    lines, errors = probe("ziv-service", link, "command", "0xC0", "mac")
    frames = emu.requests()
    expect(lines == ["result=0", "result=0", "00:1B:2C:3D:4E:5F"], f"restart and reconnect: {lines} {errors}")
    names = [(f[2], f[3].get("table")) for f in frames]
    after = names[names.index(("WR_TABLE", "3")) + 1:] if ("WR_TABLE", "3") in names else []
    expect(after[:2] == [("ONLINE", "0"), ("LOGIN", "0")] and after[-1][0] == "RD_PAGE",
           f"the next op reconnects: {names}")

finish()
