"""The side bar's ids as zkprobe shows them, against the rules written out
here: the exchange of two actual values by feature byte 7, no 0, no repeats,
and the default lists by family and window name."""
import random

from probe_check import expect, finish, run

EXCHANGED = {0x6B, 0xEA}
DEFAULTS = {("dravik", "SideBar"): [0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B], ("solvane", "SideBar"): [0x70101]}


def held(ids, relocated):
    shown = []
    for value in ids:
        if value == 0:
            continue
        group, index = value >> 16, value & 0xFFFF
        if index in EXCHANGED and group == (6 if relocated else 0x24):
            value = ((0x24 if relocated else 6) << 16) | index
        if value not in shown:
            shown.append(value)
    return shown


rng = random.Random(42)
pool = [0, 0x6006B, 0x600EA, 0x24006B, 0x2400EA, 0x30005, 0x6006C, 0x2006B, 0xFFFFFFFF]
for case in range(40):
    ids = [rng.choice(pool) for _ in range(rng.randint(0, 8))]
    byte7 = rng.choice([0, 0x04, 0xFB, 0xFF])
    family = rng.choice(["dravik", "solvane"])
    name = rng.choice(["SideBar", "Cockpit"])
    features = "00" * 7 + f"{byte7:02X}" + "11"
    out = run("sidebar-ids", "--features", features, "--family", family, "--name", name, *[hex(i) for i in ids])
    lines = out.stdout.decode().split("\n")
    expected = " ".join(f"0x{i:X}" for i in held(ids, byte7 & 0x04 != 0))
    expect(out.returncode == 0 and lines[0] == expected, f"{ids} byte7={byte7:#x}: {lines[0]!r}, not {expected!r}")
    default = " ".join(f"0x{i:X}" for i in DEFAULTS.get((family, name), []))
    expect(lines[1] == "default=" + default, f"{family} {name}: {lines[1]!r}")
for args in (["sidebar-ids", "x"], ["sidebar-ids", "--family", "other"], ["sidebar-ids", "--features", "0"],
             ["sidebar-ids", "0x100000000"]):
    expect(run(*args).returncode == 2, f"{args} is a usage error")
finish()
