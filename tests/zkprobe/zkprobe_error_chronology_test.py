"""The error chronology of zkprobe against an independent walk over random histories."""

import os
import random
import subprocess
import sys
import tempfile

from parameter_list_file import write_list

PROBE = sys.argv[1]
FIRST_ENTRY = 0xB0000
EMPTY = 0xFFFFFFFF


def expected_rows(entries, level, vendor, firmware):
    """entries: (index, number, time, visible or None) in index order."""
    listed = []
    for index, number, stamp, visible in entries:
        if number == EMPTY or stamp == 0:
            continue
        shown = (1 if visible is None else visible) == 1 or level >= 4
        shown = shown or (vendor.lower() == "vantrellico" and 0x10017 <= firmware <= 0x1001D)
        if not shown:
            continue
        at = len(listed)
        for place, (other_index, _, other_stamp) in enumerate(listed):
            if other_stamp < stamp or (other_stamp == stamp and not (other_index == 0 and index == 19)):
                at = place
                break
        listed.insert(at, (index, number, stamp))
    return listed


def clock(seconds):
    hours, rest = divmod(seconds, 3600)
    minutes, secs = divmod(rest, 60)
    return f"{hours}:{minutes:02d}:{secs:02d}"


def run(path, *options):
    result = subprocess.run([PROBE, "error-chronology", path, *options], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"zkprobe failed: {result.stderr}")
    return result.stdout.splitlines()


def main():
    rng = random.Random(81)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "history.xml")
        for case in range(60):
            stamps = [0, 5, 5, 3725, 90061, 0x80000000, EMPTY] + [rng.randrange(1, 200) for _ in range(3)]
            entries = []
            parameters = []
            for index in range(20):
                number = rng.choice([EMPTY, 0, 3, 17, 42, rng.randrange(1, 100)])
                stamp = rng.choice(stamps)
                visible = rng.choice([None, 0, 1, 1])
                active = rng.randrange(0, 100000)
                props = {"value": ("ulong", number), "time_stamp": ("ulong", stamp),
                         "drive_active": ("ulong", active)}
                if visible is not None:
                    props["visible_to_customer"] = ("ulong", visible)
                entries.append((index, number, stamp, visible))
                parameters.append((FIRST_ENTRY + index, props))
            write_list(path, parameters)
            level = rng.choice([2, 3, 4, 5])
            vendor = rng.choice(["example.com", "VANTRELLICO", "Vantrellico"])
            firmware = rng.choice([0x10016, 0x10017, 0x1001A, 0x1001D, 0x1001E])
            lines = run(path, "--level", str(level), "--vendor", vendor, "--firmware", hex(firmware))
            rows = [line.split(" ")[1:5] for line in lines if line.startswith("row ")]
            want = [[f"0x{FIRST_ENTRY + index:X}", clock(stamp), None, str(number)]
                    for index, number, stamp in expected_rows(entries, level, vendor, firmware)]
            got = [[row[0], row[1], None, row[3]] for row in rows if row != ["none"]]
            if got != want:
                failures += 1
                print(f"case {case}: level {level} vendor {vendor} firmware {firmware:#x}\n got  {got}\n want {want}")
            if not want and rows != [["none"]]:
                failures += 1
                print(f"case {case}: an empty chronology prints 'row none', got {rows}")

        # The request cycle with and without the history.
        write_list(path, [])
        words = ["request 0x7008D", "request 0x70076", "request 0x70075", "request 0x70077"]
        shown = [line for line in run(path) if line.startswith("request")]
        hidden = [line for line in run(path, "--history", "off") if line.startswith("request")]
        if shown != words + ["request 0x130000", "request history", "request 0x40001", "request 0x10003"]:
            failures += 1
            print(f"request cycle with history: {shown}")
        if hidden != words + ["request 0x10003"]:
            failures += 1
            print(f"request cycle without history: {hidden}")
    if failures:
        sys.exit(f"{failures} mismatches")
    print("error chronology agrees with the independent walk")


main()
