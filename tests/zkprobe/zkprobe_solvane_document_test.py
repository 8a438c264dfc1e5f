"""zkprobe solvane-rules and solvane-write: plain parameter lists through
the Solvane document's dependent rules and its write hook, each result
worked out here from the rule tables: limits and scales from the trigger,
access levels from the two or three stored numbers, raw words and setpoints
as the drive gets them."""
import math
import os
import shutil
import sys
import tempfile

from parameter_list_file import write_list
from probe_check import batch, expect, finish


def changes(out):
    """{(id, key): value} of the rule lines, and whether levels were announced."""
    found, notified = {}, False
    for line in out.split("\n"):
        if line == "notify 0x10009":
            notified = True
        elif line.startswith("#"):
            head, key_value = line[1:].split(" ", 1)
            key, value = key_value.rsplit(" ", 1)
            found[(int(head, 16), key)] = value
    return found, notified


def number(text):
    try:
        return float(text)
    except ValueError:
        return math.nan


folder = tempfile.mkdtemp(prefix="zkprobe-solvane-document-")
e_list = os.path.join(folder, "e.xml")
maximum = 47.5
write_list(e_list, [
    (0x20065, {"value": ("double", maximum), "unit": ("string", "Hz")}),
    (0x20066, {"value": ("double", 5.0)}),
    (0x200D1, {"value": ("double", 0.0)}),
    (0x200D2, {"value": ("double", 0.0)}),
    (0x2013A, {"value": ("double", 0.0)}),
    (0xD005D, {"value": ("double", 3.0), "manual override": ("bool", "0")}),
])
std_list = os.path.join(folder, "std.xml")
write_list(std_list, [
    (0x2000E, {"value": ("long", 7)}),
    (0x20025, {"value": ("long", 7)}),
    (0x20301, {"group": ("ulong", 1), "pwl_rd": ("long", 1), "pwl_wr": ("long", 1)}),
    (0x20302, {"group": ("ulong", 2), "pwl_rd": ("long", 1), "pwl_wr": ("long", 1)}),
    (0x20004, {"value": ("double", 100.0)}),
    (0x20009, {"value": ("long", 1)}),
    (0x2000A, {"value": ("long", 60)}),
    (0xD005D, {"value": ("double", 0.0), "manual override": ("bool", "1")}),
])

(rules, modified, levels, other_levels, write, off, nan, setpoint) = batch([
    ["solvane-rules", e_list, "--variant", "e", "0x20065"],
    ["solvane-rules", e_list, "--variant", "e", "--modified", "0x20065", "0x20065"],
    ["solvane-rules", std_list, "--variant", "std", "0x2000E"],
    ["solvane-rules", std_list, "--variant", "std", "0x20025"],
    ["solvane-write", std_list, "0x20004", "value", "double", "200"],
    ["solvane-write", std_list, "--autowrite", "off", "0x20004", "value", "double", "200"],
    ["solvane-write", std_list, "0x20004", "value", "double", "nan"],
    ["solvane-write", std_list, "0xD005D", "value", "double", "1499.5"],
])

status, out = rules
found, notified = changes(out)
expect(status == 0, f"solvane-rules answered {status}")
for bound in (0x20066, 0x200D1, 0x200D2, 0x2013A):
    expect(number(found.get((bound, "limit_hi"), "")) == maximum, f"limit_hi of {bound:#x}: {out}")
expect(number(found.get((0x70101, "scale_lo"), "")) == -maximum, f"scale of the speed: {out}")
expect(number(found.get((0xD005D, "limit_lo"), "")) == -maximum, f"setpoint range: {out}")
expect(number(found.get((0xD005D, "value"), "")) == 0.0, f"setpoint reset: {out}")
expect(found.get((0xD005D, "unit")) == "Hz", f"setpoint unit: {out}")
expect(not notified, "the maximum announced access levels")

status, out = modified
expect(status == 0 and out == "", f"a value typed and not written drove the rules: {out!r}")

for (status, out), trigger in ((levels, "A"), (other_levels, "B")):
    found, notified = changes(out)
    # A equal to B: group 1 at level 2, group 2 at level 3.
    expect(found.get((0x20301, "pwl_rd")) == "2" and found.get((0x20301, "pwl_wr")) == "2",
           f"group 1 after {trigger}: {out}")
    expect(found.get((0x20302, "pwl_rd")) == "3", f"group 2 after {trigger}: {out}")
    expect(notified, f"levels not announced after {trigger}: {out}")

status, out = write
expect(out == f"queued set-parameter 0x{0x20004:08X} raw=0x{200:04X}", f"write: {out!r}")
status, out = off
expect(out == "", f"AutoWrite off sent: {out!r}")
status, out = nan
expect(out.startswith("error=1 "), f"a NaN write: {out!r}")
status, out = setpoint
# Scale 1 (reference 1, display switch 60): floor(x + 0.5).
expect(out == f"queued setpoint {math.floor(1499.5 + 0.5)}", f"setpoint: {out!r}")

shutil.rmtree(folder)
finish()
