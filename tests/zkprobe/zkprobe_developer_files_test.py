"""The developer's binary files of zkprobe read back with struct, xxd, head, tail and cmp."""

import os
import random
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from parameter_list_file import write_list

PROBE = sys.argv[1]
BLOCK = 2344
UNIVERSAL = 296
UNIFLUX = 1320
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def probe(*args, expect=0):
    result = subprocess.run([PROBE, *args], capture_output=True, text=True, check=False)
    if result.returncode != expect:
        sys.exit(f"zkprobe {' '.join(args[:1])} answered {result.returncode}: {result.stdout}{result.stderr}")
    return result.stdout.splitlines()


def matrix_ids(skip=()):
    return [0x190000 + 10 * r + c + 1 for r in range(8) for c in range(8) if (r, c) not in skip]


def lookup_table(name="TEST", counts=(256, 256), flags=0x12, skip=()):
    """Every lookup-table id with distinct values; skip leaves matrix cells out."""
    params = [
        (0x180001, {"value": ("ulong", 1234)}),
        (0x180002, {"value": ("ulong", counts[0])}),
        (0x180003, {"value": ("ulong", counts[1])}),
        (0x180004, {"value": ("ulong", 44)}),
        (0x180005, {"value": ("ulong", flags)}),
        (0x180006, {"value": ("string", name)}),
        (0x190051, {"value": ("double", 0.25)}),
        (0x190052, {"value": ("double", -3.5)}),
    ]
    params += [(pid, {"value": ("double", (pid & 0xFF) / 4.0)}) for pid in matrix_ids(skip)]
    params += [(0x190065 + i, {"value": ("ulong", 1000 + i)}) for i in range(256)]
    params += [(0x190191 + i, {"value": ("ulong", 5000 + i)}) for i in range(256)]
    params += [(0x1C0001 + i, {"value": ("ulong", i)}) for i in range(557)]
    return params


def read(path):
    with open(path, "rb") as f:
        return f.read()


def applied_values(path):
    """id -> value text of a list the probe wrote."""
    values = {}
    for parameter in ET.parse(path).getroot().iter("parameter"):
        pid = int(parameter.get("id").lstrip("#"), 16)
        for prop in parameter.iter("property"):
            if prop.get("key") == "value":
                values[pid] = prop.get("value")
    return values


def test_lookup_table_file(folder):
    listing = os.path.join(folder, "lut.xml")
    write_list(listing, lookup_table(name="ABCDEFGHIJKLMNOPQRST"))
    out = os.path.join(folder, "lut.bin")
    probe("lut-build", listing, out)
    data = read(out)
    check(len(data) == BLOCK, f"lookup-table file of {len(data)} bytes")
    first, universal, uniflux, fourth, flags = struct.unpack_from("<IHHII", data, 0)
    check((first, universal, uniflux, fourth) == (1234, 256, 256, 44), "header words")
    check(flags == 0x16, f"type flags {flags:#x} without the file bit")
    check(data[16:32] == b"ABCDEFGHIJKLMNOP", f"name field {data[16:32]!r}")
    check(struct.unpack_from("<ff", data, 32) == (0.25, -3.5), "single values")
    cells = struct.unpack_from("<64f", data, 40)
    check(list(cells) == [(pid & 0xFF) / 4.0 for pid in matrix_ids()], "matrix by position")
    dump = subprocess.run(["xxd", "-s", str(UNIVERSAL), "-l", "16", "-p", out], capture_output=True, text=True,
                          check=True).stdout.strip()
    check(dump == struct.pack("<4I", 1000, 1001, 1002, 1003).hex(), f"UNIVERSAL at 296: {dump}")
    check(struct.unpack_from("<2I", data, UNIFLUX) == (5000, 5001), "UNIFLUX at 1320")

    # The file back into a list and out again is the same file.
    for skip in ((), ((2, 0), (2, 1), (5, 7), (7, 7))):
        listing = os.path.join(folder, "round.xml")
        write_list(listing, lookup_table(skip=skip))
        first_file = os.path.join(folder, "first.bin")
        probe("lut-build", listing, first_file)
        applied = os.path.join(folder, "applied.xml")
        probe("lut-apply", listing, first_file, applied)
        again = os.path.join(folder, "again.bin")
        probe("lut-build", applied, again)
        same = subprocess.run(["cmp", first_file, again], capture_output=True, check=False).returncode == 0
        check(same, f"round trip with {64 - len(skip)} matrix ids")
        if skip:
            cells = struct.unpack_from("<64f", read(first_file), 40)
            check(cells[16:19] == (0.0, 0.0, 0x17 / 4.0), "missing cells stay zero and the others keep their places")


def test_counts_and_names(folder):
    listing = os.path.join(folder, "counts.xml")
    params = [p for p in lookup_table(counts=(300, 10)) if not 0x190191 <= p[0] < 0x190191 + 100]
    write_list(listing, params)
    out = os.path.join(folder, "counts.bin")
    probe("lut-build", listing, out)
    data = read(out)
    check(struct.unpack_from("<H", data, 4)[0] == 300, "the header keeps a count of 300")
    check(struct.unpack_from("<256I", data, UNIVERSAL) == tuple(1000 + i for i in range(256)),
          "a count of 300 takes the whole table")
    check(struct.unpack_from("<256I", data, UNIFLUX) == (0,) * 256, "entries 0-9 missing give zeros")

    block = bytearray(BLOCK)
    block[16:20] = b"AB\x07C"
    crafted = os.path.join(folder, "crafted.bin")
    with open(crafted, "wb") as f:
        f.write(block)
    applied = os.path.join(folder, "crafted.xml")
    probe("lut-apply", listing, crafted, applied)
    values = applied_values(applied)
    check(values.get(0x180006) == "ABC", f"name applied as {values.get(0x180006)!r}")
    check(values.get(0x1C0001) == "0" and values.get(0x1C0002) == "1", "the pulse map stays")

    short = os.path.join(folder, "short.bin")
    with open(short, "wb") as f:
        f.write(bytes(1000))
    lines = probe("lut-apply", listing, short, applied, expect=1)
    check(lines == [f"File '{short}' is not a lookup-table file."], f"short file: {lines}")

    names = probe("dev-names", listing, "/x/a.bin", "/y/b.bin")
    check(names == ["1234-TEST", "1234-TEST-Parameter", "1234-TEST-Motor-Parameter", "a_b.bin"], f"names {names}")
    empty = os.path.join(folder, "empty.xml")
    write_list(empty, [])
    names = probe("dev-names", empty, "lut", "b.bin")
    check(names[0] == "0-" and names[3] == "_b.bin", f"names without a header {names}")


def test_parameter_files(folder):
    rng = random.Random(89)
    indexes = list(range(600))
    rng.shuffle(indexes)
    params = []
    for index in indexes:
        group = 77 if index == 0xCA else rng.choice([1, 5, 9, 33, 34, 61])
        params.append((0x20000 + index, {"value": ("double", float(index)), "filter_group": ("long", group)}))
    listing = os.path.join(folder, "parameters.xml")
    write_list(listing, params)
    out = os.path.join(folder, "all.bin")
    probe("param-bin", listing, out)
    data = read(out)
    check(len(data) == 38400, f"parameter file of {len(data)} bytes")
    values = [struct.unpack_from("<f", data, at + 56)[0] for at in range(0, len(data), 64)]
    check(values == [float(i) for i in range(600)], "records ascending whatever the list's order")
    check(all(data[at + 60:at + 64] == b"\xff\x00\xff\x00" for at in range(0, len(data), 64)), "record ends")
    motor = os.path.join(folder, "motor.bin")
    probe("param-bin", listing, motor, "--motor")
    motor_data = read(motor)
    wanted = sorted(i for i, (_, props) in zip(indexes, params) if props["filter_group"][1] in (9, 33, 34, 61)
                    or i == 0xCA)
    got = [int(struct.unpack_from("<f", motor_data, at + 56)[0]) for at in range(0, len(motor_data), 64)]
    check(got == wanted and 0xCA in got, "the motor file holds the motor groups and 0x200CA")


def test_merge(folder):
    a = os.path.join(folder, "a.bin")
    b = os.path.join(folder, "b.bin")
    with open(a, "wb") as f:
        f.write(os.urandom(2344))
    with open(b, "wb") as f:
        f.write(os.urandom(640))
    merged = os.path.join(folder, "a_b.bin")
    probe("bin-merge", a, b, merged)
    check(os.path.getsize(merged) == 2344 + 640 + 16, "merged length")
    head = os.path.join(folder, "head.bin")
    tail = os.path.join(folder, "tail.bin")
    subprocess.run(f"head -c 2344 '{merged}' > '{head}' && tail -c 640 '{merged}' > '{tail}'", shell=True, check=True)
    for part, source in ((head, a), (tail, b)):
        check(subprocess.run(["cmp", part, source], capture_output=True, check=False).returncode == 0,
              f"slice {os.path.basename(part)}")
    check(read(merged)[2344:2360] == b"FTMseparatorWLF!", "separator")
    lines = probe("bin-merge", a, os.path.join(folder, "none.bin"), merged, expect=1)
    check(lines == [f"Cannot open file '{os.path.join(folder, 'none.bin')}'."], f"missing input: {lines}")


def test_lists():
    cases = [
        (["1,2,3", "--max", "256"], 0, ["ok 3", "1 2 3"]),
        (["5,,7", "--max", "256"], 0, ["ok 3", "5 0 7"]),
        (["010, 0x10", "--max", "256"], 0, ["ok 2", "10 16"]),
        (["4294967296", "--max", "256"], 1, ["invalid 1"]),
        ([",".join(["1"] * 257), "--max", "256"], 1, ["too-many"]),
        ([",".join(["1"] * 556), "--max", "557", "--exact"], 1, ["too-few"]),
        ([",".join(["1"] * 558), "--max", "557", "--exact"], 1, ["too-many"]),
        ([",".join(["1"] * 557), "--max", "557", "--exact"], 0, ["ok 557", " ".join(["1"] * 557)]),
    ]
    for args, code, lines in cases:
        got = probe("dev-list", *args, expect=code)
        check(got == lines, f"dev-list {args[0][:20]}: {got[:2]}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        test_lookup_table_file(folder)
        test_counts_and_names(folder)
        test_parameter_files(folder)
        test_merge(folder)
    test_lists()
    for failure in FAILURES:
        print("FAIL", failure)
    sys.exit(1 if FAILURES else 0)


if __name__ == "__main__":
    main()
