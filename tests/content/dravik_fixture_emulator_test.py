#!/usr/bin/env python3
"""The emulator serves the generated default drive: dravik-emu loads the
fixture, and zkprobe reads back, over a pseudo-terminal, the identification
and the parameter and panel records, byte for byte as the authored source
describes them."""

import csv
import os
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

emulator, probe, root = sys.argv[1], sys.argv[2], Path(sys.argv[3])
source = root / "content" / "dravik"
fixture = root / "tools" / "dravik-emu" / "fixtures" / "default.fixture"


def rows(name):
    with open(source / name, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def text(value, size):
    return value.encode("cp1252").ljust(size, b"\0")


def record(row, group, ucsel, numbers, number_format):
    head = struct.pack("<HBB", int(row["index"]) | group << 10 | ucsel << 15,
                       int(row["pwl_rd"]) | int(row["pwl_wr"]) << 3 | int(row["status"]) << 6,
                       int(row["group_index"]))
    return (head + text(row["def_name"], 16) + text(row["usr_name"], 16) + text(row["unit"], 8)
            + struct.pack("<" + number_format * 4, *numbers))


expected = {}
parameters = rows("parameters.csv")
for p in parameters[::7] + [p for p in parameters if p["unit"] == "ipv4" or p["index"] in ("257", "368")]:
    group = int(p["filter_group"])
    numbers = [float(p[k]) for k in ("limit_lo", "limit_hi", "value_2", "value")]
    if p["unit"] == "ipv4":
        data = record(p, group % 32, group // 32, [int(n) for n in numbers], "I")
    else:
        data = record(p, group % 32, group // 32, numbers, "f")
    index = int(p["index"])
    expected["wr-rd-table 9 1 %02x%02x05" % (index & 0xFF, index >> 8)] = data
for r in rows("panel.csv"):
    index = int(r["index"])
    numbers = [int(r[k]) for k in ("limit_lo", "limit_hi", "value_def", "value")]
    expected["wr-rd-table 90 1 %02x%02x05" % (index & 0xFF, index >> 8)] = record(r, int(r["group"]), 0, numbers, "I")

failures = []
with tempfile.TemporaryDirectory() as folder:
    link = os.path.join(folder, "drive")
    emu = subprocess.Popen([emulator, "--pty", link, "--fixture", str(fixture)], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
    try:
        ready = emu.stdout.readline()
        if not ready.startswith("listening"):
            emu.wait(timeout=10)
            sys.exit("dravik-emu refused the fixture: %s %s" % (ready, emu.stderr.read()))
        ops = ["online", "login", "KOLBIN", "rd-table", "2"]
        for request in expected:
            ops += request.split()[0:1] + request.split()[1:]
        result = subprocess.run([probe, "ziv-call", "com:3=" + link] + ops, capture_output=True, text=True,
                                timeout=120)
        answers = {}
        for line in result.stdout.splitlines():
            request, _, answer = line.partition(" -> ")
            answers[request] = answer
        if not answers.get("rd-table 2", "").startswith("0 len=32 "):
            failures.append("identification: %r" % answers.get("rd-table 2"))
        for request, data in expected.items():
            want = "0 len=60 " + data.hex()
            if answers.get(request) != want:
                failures.append("%s: %r, want %r" % (request, answers.get(request), want))
    finally:
        emu.terminate()
        emu.wait(timeout=10)

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
