"""zkprobe solvane-record-apply and solvane-raw-value: the drive's 44-byte
areas packed here with struct as an independent encoder, applied to a vector
seeded from the shipped catalogue or a plain list, and every property the
apply set compared with what the drive's words mean."""
import os
import struct
import sys
import tempfile
import time

from parameter_list_file import write_list
from probe_check import batch, expect, finish

resources = sys.argv[2]

VALUE = struct.Struct("<6i20x")
INFO = struct.Struct("<11H22x")
STATUS = struct.Struct("<9i8x")
VARIABLES = struct.Struct("<11i")
for layout in (VALUE, INFO, STATUS, VARIABLES):
    assert layout.size == 44


def value(w0=0, w1=0, w2=0, w3=0, w4=0, w5=0):
    return VALUE.pack(w0, w1, w2, w3, w4, w5).hex()


def parse(out):
    """{(id, key): (kind, value, state)}; a value may hold spaces, a key too."""
    properties = {}
    for line in out.split("\n"):
        if not line:
            continue
        head, rest = line.split(" ", 1)
        kinds = ("bool", "double", "long", "ulong", "uint16", "uint64", "string", "int64")
        key, kind, tail = None, None, None
        for candidate in kinds:
            marker = f" {candidate} "
            if marker in rest:
                at = rest.index(marker)
                key, kind, tail = rest[:at], candidate, rest[at + len(marker):]
                break
        expect(key is not None, f"unreadable line {line!r}")
        if key is None:
            continue
        shown, _, state = tail.rpartition(" ")
        properties[(int(head[1:], 16), key)] = (kind, shown, state)
    return properties


now_ms = int(time.time() * 1000)


def stamped(props, pid):
    kind, shown, _ = props.get((pid, "timestamp"), ("", "0", ""))
    return kind == "uint64" and abs(int(shown) - now_ms) < 24 * 3600 * 1000


std = ["--resources", resources, "--lang", "en_US"]
e = ["--variant", "e"] + std

# (name, arguments, expected {(id, key): (kind, value)}, absent (id, key) pairs, check)
rows = [
    ("two decimals", ["value", value(1234, 5000, -5000, 2), "--id", "0x20005"] + std,
     {(0x20005, "value"): ("double", "12.34"), (0x20005, "limit_hi"): ("double", "50"),
      (0x20005, "limit_lo"): ("double", "-50"), (0x20005, "prec"): ("long", "2"),
      (0x20005, "scalingfactor"): ("double", "0.01"), (0x20005, "rawvalue"): ("long", "1234")},
     [(0x20005, "timestamp"), (0x20005, "phys slop")], None),
    ("no decimals", ["value", value(1234, 5000, -5000, 0), "--id", "0x20005"] + std,
     {(0x20005, "value"): ("long", "1234"), (0x20005, "limit_hi"): ("long", "5000"),
      (0x20005, "limit_lo"): ("long", "-5000"), (0x20005, "prec"): ("long", "0")}, [], None),
    ("E integer display", ["value", value(77, 100, 0, 1, 0, 109), "--id", "0x2006F"] + e,
     {(0x2006F, "value"): ("long", "77"), (0x2006F, "prec"): ("long", "0"),
      (0x2006F, "scalingfactor"): ("double", "0.1")}, [], None),
    ("actual value", ["value", value(250, 0, 0, 1), "--id", "0x60005"] + std,
     {(0x60005, "value"): ("double", "25"), (0x60005, "phys slop"): ("double", "0.1")},
     [(0x60005, "limit_lo")], lambda p: expect(stamped(p, 0x60005), "actual value: timestamp")),
    ("negative decimal word", ["value", value(77, 100, -100, -3), "--id", "0x20005"] + std,
     {(0x20005, "value"): ("long", "77"), (0x20005, "prec"): ("long", "0"),
      (0x20005, "scalingfactor"): ("double", "1")}, [], None),
    ("decimal word 12", ["value", value(77, 100, -100, 12), "--id", "0x20005"] + std,
     {(0x20005, "value"): ("long", "77"), (0x20005, "scalingfactor"): ("double", "1")}, [], None),
    ("information", ["info", INFO.pack(5, 4, 75, 1, 3, 0, 0xAB, 123, 0x10, 1005, 0xFFFF).hex()] + std,
     {(0x50033, "value"): ("ulong", "5"), (0x50034, "value"): ("string", "460 V (400 V)/460 V (400 V)"),
      (0x50035, "value"): ("double", "0.75"), (0x50035, "unit"): ("string", "HP"),
      (0x50037, "value"): ("ulong", "3"), (0x50037, "unit"): ("string", "ph"),
      (0x50038, "value"): ("string", "0x00AB"), (0x50039, "value"): ("string", "v 1.23"),
      (0x5003A, "value"): ("string", "0x0010"), (0x5003B, "value"): ("string", "v10.05"),
      (0x5003C, "value"): ("string", "0xFFFF")}, [(0x50036, "value")], None),
    ("unknown voltage class", ["info", INFO.pack(0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0).hex()] + std,
     {(0x50034, "value"): ("string", ""), (0x50035, "unit"): ("string", "kW")}, [], None),
    ("running", ["status", STATUS.pack(1, 77, 0b0101, 1, 0, 0, 0, 0, 3000).hex()] + std,
     {(0x70058, "value"): ("ulong", "1"), (0x70077, "value"): ("ulong", "0"), (0x30100, "value"): ("bool", "1"),
      (0x30101, "value"): ("bool", "0"), (0x30103, "value"): ("bool", "0"), (0x80100, "value"): ("bool", "1"),
      (0x70101, "value"): ("double", "50"), (0x70101, "unit"): ("string", "Hz")},
     [(0x80101, "value")], lambda p: expect(stamped(p, 0x70101), "drive speed: timestamp")),
    ("tripped", ["status", STATUS.pack(2, 77, 0, 2, 0, 0, 0, 0, 0).hex()] + e,
     {(0x70058, "value"): ("ulong", "2"), (0x70077, "value"): ("ulong", "77"), (0x80101, "value"): ("bool", "1")},
     [(0x30103, "value")], None),
    ("variables", ["variables", VARIABLES.pack(123, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1).hex()] + std,
     {(0x70102, "value"): ("double", "12.3"), (0x70102, "phys slop"): ("double", "0.1"),
      (0x170005, "value"): ("ulong", "4"), (0x170006, "value"): ("ulong", "9"),
      (0x170007, "value"): ("ulong", "4294967295")}, [(0x170008, "value")], None),
    ("packed P-30", ["value", value(0x3A7F, 0xFFFF, 0, 2), "--id", "0x2001E"] + std,
     {(0x20406, "value"): ("long", "127"), (0x207EE, "value"): ("long", "10"), (0x20BD6, "value"): ("long", "3"),
      (0x20406, "limit_hi"): ("long", "255"), (0x207EE, "limit_hi"): ("long", "15"),
      (0x20BD6, "limit_hi"): ("long", "15"), (0x20BD6, "limit_lo"): ("long", "0")},
     [(0x2001E, "value"), (0x2001E, "rawvalue")], None),
    ("scaled actual value", ["value", value(4096), "--id", "0x60001"] + std,
     {(0x60001, "rawvalue"): ("long", "1000")}, [], None),
    ("scaled actual value below zero", ["value", value(-1), "--id", "0x60001"] + std,
     {(0x60001, "rawvalue"): ("long", "0")}, [], None),
    ("E frequency", ["value", value(4096), "--id", "0x60008"] + e, {(0x60008, "rawvalue"): ("long", "1000")}, [], None),
    ("E frequency unsigned", ["value", value(-1), "--id", "0x60008"] + e,
     {(0x60008, "rawvalue"): ("long", "1048575")}, [], None),
    ("time", ["value", value(12, 345), "--id", "0x6000A"] + std, {(0x6000A, "value"): ("string", "12:05:45")}, [],
     lambda p: expect(stamped(p, 0x6000A), "time: timestamp")),
    ("E minutes", ["value", value(125), "--id", "0x60049"] + e, {(0x60049, "value"): ("string", "02:05")}, [], None),
    ("serial number", ["value", value(1, 2345, 6, 7, 8, 9), "--id", "0x6001E"] + std,
     {(0x6001E, "value"): ("string", "0123450634569")}, [], None),
    ("error history", ["value", value(0x1234, 0x0056), "--id", "0x6000D"] + std,
     {(0xB0000, "value"): ("long", "52"), (0xB0001, "value"): ("long", "18"), (0xB0002, "value"): ("long", "86"),
      (0xB0003, "value"): ("long", "0")}, [(0x6000D, "value")], None),
    ("error time", ["value", value(2, 10), "--id", "0x607DD"] + std, {(0xB0001, "time_stamp"): ("long", "7210")},
     [(0x607DD, "value")], None),
]

# 61 access words: P-01 raised, the 61st raised but ignored.
words = [0] * 61
words[0] = 1
words[29] = 1
words[60] = 1
access = struct.pack("<61i", *words).hex()
rows.append(("standard access", ["access", access] + std,
             {(0x20001, "pwl_rd"): ("long", "3"), (0x20001, "pwl_wr"): ("long", "3"),
              (0x20002, "pwl_wr"): ("long", "2"), (0x20406, "pwl_wr"): ("long", "3"),
              (0x20BD6, "pwl_rd"): ("long", "3"), (0x2003B, "pwl_wr"): ("long", "2")},
             [(0x20000, "pwl_wr"), (0x2003D, "pwl_wr"), (0x2001E, "pwl_wr")],
             lambda p: expect(not any(pid == 0x20000 for pid, _ in p), "P-00 untouched")))

answers = batch([["solvane-record-apply"] + args for _, args, _, _, _ in rows])
for (name, _, expected, absent, check), (code, out) in zip(rows, answers):
    expect(code == 0, f"{name}: exit {code} {out!r}")
    props = parse(out)
    for where, (kind, shown) in expected.items():
        got = props.get(where)
        expect(got is not None and got[:2] == (kind, shown), f"{name}: {where[0]:#x} {where[1]} is {got}, "
                                                            f"expected {kind} {shown}")
    for where in absent:
        expect(where not in props, f"{name}: {where[0]:#x} {where[1]} was set: {props.get(where)}")
    if check:
        check(props)

# The catalogue's texts come with the first reply of a parameter.
expect(parse(answers[0][1]).get((0x20005, "label"), ("", ""))[1] != "", "parameter: no label from the catalogue")

# Raw words for writing, from a plain list.
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "list.xml")
    write_list(path, [
        (0x20406, {"value": ("long", 0x7F), "prec": ("long", 0)}),
        (0x207EE, {"value": ("long", 5), "prec": ("long", 0)}),
        (0x20BD6, {"value": ("long", 3), "prec": ("long", 0)}),
        (0x20410, {"value": ("long", 0x1234)}),
        (0x20005, {"value": ("double", -2.5), "prec": ("long", 1), "scalingfactor": ("double", 0.1)}),
        (0x20006, {"value": ("long", 70000), "prec": ("long", 0)}),
        (0x20007, {"value": ("double", 300), "prec": ("long", 0)}),
        (0x2049D, {"value": ("long", 1), "prec": ("long", 0)}),
    ])
    cases = [
        ("P-30 packed", "0x2001E", [], "0x357F"),
        ("P-40 with a missing field", "0x20028", [], "refused"),
        ("scaled", "0x20005", [], "0xFFE7"),
        ("too big", "0x20006", [], "refused"),
        ("integer", "0x20007", [], "0x012C"),
        ("E field", "0x2049D", ["--variant", "e"], "refused"),
        ("E has no packing, and no value is held", "0x2001E", ["--variant", "e"], "refused"),
        ("actual value", "0x60005", [], "refused"),
    ]
    for (name, pid, options, expected), (code, out) in zip(
            cases, batch([["solvane-raw-value", path, pid] + options for _, pid, options, _ in cases])):
        expect(out == expected and code == (1 if expected == "refused" else 0), f"{name}: {code} {out!r}")

finish()
