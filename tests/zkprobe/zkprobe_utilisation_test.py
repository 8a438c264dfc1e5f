"""The utilisation statistics of zkprobe against an independent reading of random group-30 documents."""

import os
import random
import subprocess
import sys
import tempfile

from parameter_list_file import write_list

PROBE = sys.argv[1]
COLOURS = ["#f7464a", "#46bfbd", "#f5f242", "#949fb1", "#4d5360", "#4254f5", "#f59042"]
LOAD_SETS = [0x1E001F, 0x1E0029, 0x1E0033, 0x1E003D]
# The load table's columns by set: inverter current first, then motor current.
LOAD_COLUMNS = [1, 0, 2, 3]


def clock(seconds):
    hours, rest = divmod(seconds, 3600)
    minutes, secs = divmod(rest, 60)
    return f"{hours}:{minutes:02d}:{secs:02d}"


def run(path, *options):
    result = subprocess.run([PROBE, "utilisation", path, *options], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"zkprobe failed: {result.stderr}")
    return result.stdout.splitlines()


def expected(values, labels, extension):
    value = lambda pid: values.get(pid, 0)
    label = lambda pid: labels.get(pid, "")
    lines = ["requests 0x1E000A 0x1E001E 0x1E0032" + (" 0x1E0046" if extension else "")]
    lines += [f"temperature {i} {label(0x1E000B + i)} {clock(value(0x1E000B + i))}" for i in range(8)]
    for i in range(7):
        cells = " ".join(clock(value(LOAD_SETS[s] + i)) for s in LOAD_COLUMNS)
        lines.append(f"load {i} {label(0x1E001F + i)} {cells}")
    if extension:
        lines += [f"extended {i} {label(0x1E0047 + i)} {clock(value(0x1E0047 + i))}" for i in range(15)]
    lists = [(first, 0x1E001F, 7) for first in LOAD_SETS] + [(0x1E000B, 0x1E000B, 4), (0x1E000F, 0x1E000F, 4)]
    for k, (first, named, count) in enumerate(lists):
        slices = [f"{label(named + i) or i + 1}={value(first + i):g}{COLOURS[i]}" for i in range(count)]
        lines.append(" ".join([f"slices {k}"] + slices))
    return lines


def main():
    rng = random.Random(88)
    failures = 0
    ids = list(range(0x1E000B, 0x1E0013)) + [s + i for s in LOAD_SETS for i in range(7)]
    ids += list(range(0x1E0047, 0x1E0056))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "utilisation.xml")
        for case in range(40):
            values, labels, parameters = {}, {}, []
            for pid in ids:
                props = {}
                if rng.random() < 0.8:
                    values[pid] = rng.choice([0, 59, 3725, 360000, 4294967295, rng.randrange(0, 100000)])
                    props["value"] = ("ulong", values[pid])
                if rng.random() < 0.7:
                    labels[pid] = rng.choice(["low", "mid", "high", "over", f"c{pid & 0xFF:x}"])
                    props["label"] = ("string", labels[pid])
                if props:
                    parameters.append((pid, props))
            write_list(path, parameters)
            byte6 = rng.choice([0x00, 0x20, 0xDF, 0xFF])
            got = run(path, "--features", f"{byte6:x}")
            want = expected(values, labels, byte6 & 0x20 != 0)
            if got != want:
                failures += 1
                diff = [(g, w) for g, w in zip(got, want) if g != w][:3]
                print(f"case {case}: byte 6 {byte6:#x}: {len(got)} lines, {len(want)} wanted; first differences {diff}")
    if failures:
        sys.exit(f"{failures} mismatches")
    print("utilisation statistics agree with the independent reading")


main()
