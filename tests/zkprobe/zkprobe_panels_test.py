"""Where a control item goes and which item shows a parameter, as zkprobe
answers, against the rules written out here: truncation toward zero, anchor
words as case-sensitive substrings, and the first matching row of the type
table over a generated parameter list."""
import math
import os
import random
import tempfile

from parameter_list_file import write_list
from probe_check import expect, finish, run

ANCHORS = ["", "center", "Center", "bottom right", "right center", "top center", "bottom center",
           "left center", "top left", "xbottomx", "rightcenter"]


def trunc(value):
    return int(math.trunc(value))


def placed(x, y, w, h, scale, anchor, keep):
    if not keep:
        w, h = trunc(w * scale), trunc(h * scale)
    px, py = trunc(x * scale), trunc(y * scale)
    half_w, half_h = trunc(w / 2), trunc(h / 2)
    centre = "center" in anchor
    if anchor == "center":
        px, py = px - half_w, py - half_h
    elif "bottom" in anchor:
        py -= h
        px -= half_w if centre else 0
    elif "top" in anchor and centre:
        px -= half_w
    if "right" in anchor:
        px -= w
        py -= half_h if centre else 0
    elif "left" in anchor and centre:
        py -= half_h
    return f"x={px} y={py} w={w} h={h}"


rng = random.Random(60)
expect(run("item-place", "100", "50", "21", "11", "1", "center").stdout.decode().strip() == "x=90 y=45 w=21 h=11",
       "the centred example")
for _ in range(200):
    x, y = rng.randint(-500, 500), rng.randint(-500, 500)
    w, h = rng.randint(0, 301), rng.randint(0, 301)
    scale = rng.choice([0.5, 1.0, 1.5, 2.0, 0.25, 0.3, 3.0])
    anchor = rng.choice(ANCHORS)
    keep = rng.random() < 0.3
    args = ["item-place", str(x), str(y), str(w), str(h), repr(scale)] + ([anchor] if anchor else [])
    args += ["--no-scaling"] if keep else []
    out = run(*args).stdout.decode().strip()
    expected = placed(x, y, w, h, scale, anchor, keep)
    expect(out == expected, f"{args}: {out!r}, not {expected!r}")
for args in (["item-place", "1", "2", "3"], ["item-place", "1", "2", "3", "4", "x"],
             ["item-place", "1", "2", "3", "4294967296", "1"]):
    expect(run(*args).returncode == 2, f"{args} is a usage error")

# The type table over one list: (id, properties, expected line at level 2).
DOUBLE = {"value": ("double", 1.5), "value_2": ("double", 2.5)}
parameters = [
    (0x2008A, {"value": ("long", 1)}),
    (0x2002A, DOUBLE),
    (0x20010, {"value": ("int16", 3)}),
    (0x20011, {"value": ("bool", 1), "value_table": ("string", "0=off;1=on")}),
    (0x20012, {"value": ("bool", 0)}),
    (0x20013, {"value": ("double", 1.0), "pwl_wr": ("long", 2)}),
    (0x20014, {"value": ("double", 1.0), "pwl_rd": ("long", 4)}),
    (0xD005C, {"value": ("uint8", 1)}),
    (0x7008D, {"value": ("ulong", 0)}),
]
cases = [
    ("0x10002A", [], "EditwithLabel valueid=0x10002A paramobjid=0x2002A displayed=value_2 readonly=1"),
    ("0x2002A", [], "EditwithLabel valueid=0x2002A paramobjid=0x2002A displayed=value readonly=1"),
    ("0x20010", [], "none"),
    ("0x20010", ["--or-dummy"], "Dummy"),
    ("0x20011", [], "ChoiceWithLabel valueid=0x20011 paramobjid=0x20011 displayed=value readonly=1"),
    ("0x20012", [], "ItemWithLed valueid=0x20012 paramobjid=0x20012 displayed=value"),
    ("0x20013", [], "EditwithLabel valueid=0x20013 paramobjid=0x20013 displayed=value readonly=0"),
    ("0x20014", [], "none"),
    ("0x20014", ["--level", "4"], "EditwithLabel valueid=0x20014 paramobjid=0x20014 displayed=value readonly=1"),
    ("0xD005C", [], "ControlItemPushButton valueid=0xD005C paramobjid=0xD005C displayed=value"),
    ("0x7008D", [], "ListCtrlError valueid=0x7008D paramobjid=0x7008D displayed=value"),
    ("0x20099", [], "none"),
]
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "list.xml")
    write_list(path, parameters)
    for pid, options, expected in cases:
        out = run("item-type", path, pid, *options).stdout.decode().strip()
        expect(out == expected, f"{pid} {options}: {out!r}, not {expected!r}")
    # Without a data-set selection the second data set shows nothing.
    write_list(path, parameters[1:])
    out = run("item-type", path, "0x10002A").stdout.decode().strip()
    expect(out == "none", f"no selection: {out!r}")
    expect(run("item-type", path, "-1").returncode == 2, "a negative id is a usage error")
finish()
