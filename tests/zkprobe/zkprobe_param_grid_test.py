"""zkprobe param-grid checked against Python: the column labels of each mode
and level, the value texts of addresses (the socket module's dotted form),
fixed-precision numbers and value tables, and each value cell's colour,
read-only state and editor from the limits at single-precision tolerance,
the write level and the compare values, all worked out here anew."""
import csv
import io
import os
import random
import socket
import struct
import sys
import tempfile

from parameter_list_file import write_list
from probe_check import expect, finish, run

rng = random.Random(59)
EPS_REL = 2.0 ** -23
EPS_ABS = 2.0 ** -126
WHITE, GREY, RED = "255,255,255", "232,232,232", "255,0,0"
NO_COMPARE, COMPARE_DIFFERENT = "255,246,204", "255,216,0"


def greater(value, reference):
    return value > reference + abs(reference) * EPS_REL + EPS_ABS


def acceptable(value, props):
    if "value_table" in props:
        return int(value) in props["table"]
    return not greater(value, props["hi"]) and not greater(props["lo"], value)


def grid(*args):
    result = run("param-grid", *args)
    expect(result.returncode == 0, f"param-grid {args} exits 0: {result.stderr!r}")
    lines = result.stdout.decode("utf-8").splitlines()
    labels = lines[0].split("\t")
    return labels, lines[1:]


def split_output(labels, lines, count):
    texts = [line.split("\t") for line in lines[:count]]
    cells = {}
    for line in lines[count:]:
        r, c, *fields = line.split(" ")
        cells[(int(r), int(c))] = dict(field.split("=", 1) for field in fields)
    return texts, cells


with tempfile.TemporaryDirectory() as folder:
    parameters = []
    expected = {}
    for index in range(1, 80):
        pid = 0x20000 + index
        lo = rng.uniform(-500, 0)
        hi = rng.uniform(1, 500)
        kind = rng.choice(["number", "number", "number", "table", "address"])
        props = {"filter_group": ("long", 1), "group_index": ("long", index), "index": ("long", index),
                 "pwl_rd": ("long", 1), "pwl_wr": ("long", rng.randint(2, 5)), "label": ("string", f"P{index}"),
                 "status": ("long", 2)}
        info = {"kind": kind, "pwl_wr": props["pwl_wr"][1]}
        if kind == "number":
            edge = rng.choice(["inside", "outside", "near_hi", "beyond_hi", "near_lo", "beyond_lo"])
            value = {"inside": rng.uniform(lo, hi), "outside": hi + rng.uniform(1, 100),
                     "near_hi": hi * (1 + 2.0 ** -25), "beyond_hi": hi * (1 + 2.0 ** -20),
                     "near_lo": lo * (1 + 2.0 ** -25), "beyond_lo": lo * (1 + 2.0 ** -20)}[edge]
            props.update({"value": ("double", repr(value)), "limit_lo": ("double", repr(lo)),
                          "limit_hi": ("double", repr(hi)), "unit": ("string", "V"), "prec": ("long", 2)})
            info.update(value=value, lo=lo, hi=hi, text=f"{value:.2f} V")
        elif kind == "table":
            table = {1: "One", 2: "Two", 5: "Five"}
            value = rng.choice([1, 2, 5, 7])
            props.update({"value": ("long", value),
                          "value_table": ("string", "\x1f".join(f"{k}:{v}" for k, v in table.items()))})
            info.update(value=value, table=table, text=f"{value}: {table.get(value, '')}", value_table=True)
        else:
            address = rng.randrange(0, 2 ** 32)
            props.update({"value": ("double", str(address)), "unit": ("string", "ipv4")})
            info.update(value=address, text=socket.inet_ntoa(struct.pack(">I", address)))
        if rng.random() < 0.3 and kind == "number":
            compare = rng.choice([info["value"], info["value"] + 1.0, hi + 1000.0])
            info["compare"] = compare
        parameters.append((pid, props))
        expected[pid] = info
    plist = os.path.join(folder, "list.xml")
    write_list(plist, parameters)
    compared = [(pid, {"value": ("double", repr(expected[pid]["compare"]))})
                for pid, _ in parameters if "compare" in expected[pid]]
    compare_list = os.path.join(folder, "compare.xml")
    write_list(compare_list, compared)

    # The administration columns by level, outside the Solvane family.
    admin_labels = {
        2: ["Number", "Name", "Read Level", "Write Level", "Acceptance", "Min Value", "Max Value", "Value 1",
            "Value 2"],
        3: ["Number", "Name", "Read Level", "Write Level", "Acceptance", "German Name", "English Name",
            "Min Value", "Max Value", "Value 1", "Value 2"],
        5: ["Index", "Number", "Name", "Controller", "Group", "Group Index", "Read Level", "Write Level",
            "Acceptance", "German Name", "English Name", "Unit", "Min Value", "Max Value", "Value 1", "Value 2"],
    }
    for level, want in admin_labels.items():
        labels, _ = grid(plist, "admin", "--level", str(level))
        expect(labels == want, f"admin labels at level {level}: {labels}")

    for level in (2, 3, 4):
        for with_compare in (False, True):
            args = [plist, "values", "--level", str(level)]
            if with_compare:
                args += ["--compare", compare_list]
            labels, lines = grid(*args)
            want = ["Number", "Name", "Value", "Compare 1"] if with_compare else ["Number", "Name", "Value",
                                                                                   "Acceptance"]
            expect(labels == want, f"value list labels {labels}")
            ids = [pid for pid, _ in parameters]
            texts, cells = split_output(labels, lines, len(ids))
            expect(len(texts) == len(ids), f"one row per parameter: {len(texts)}")
            for row, pid in enumerate(ids):
                info = expected[pid]
                where = f"level {level} compare {with_compare} #{pid:08X} {info['kind']}"
                expect(texts[row][1] == f"P{pid & 0xFF}", f"{where}: name {texts[row][1]!r}")
                expect(texts[row][2] == info["text"], f"{where}: text {texts[row][2]!r} != {info['text']!r}")
                cell = cells[(row, 2)]
                read_only = info["pwl_wr"] > level
                red = level > 2 and info["kind"] != "address" and not acceptable(info["value"], info)
                background = RED if red else GREY if read_only else WHITE
                expect(cell["ro"] == ("1" if read_only else "0"), f"{where}: ro {cell}")
                expect(cell["bg"] == background, f"{where}: bg {cell['bg']} != {background}")
                editor = ("none" if read_only else "string" if info["kind"] == "address"
                          else "choice" if info["kind"] == "table" else "double")
                expect(cell["editor"] == editor, f"{where}: editor {cell['editor']} != {editor}")
                expect(cell["font"] == "normal" and cell["fg"] == "0,0,0", f"{where}: a clean value {cell}")
                if with_compare:
                    compare_cell = cells[(row, 3)]
                    if "compare" not in info:
                        want_bg = NO_COMPARE
                    elif not acceptable(info["compare"], info):
                        want_bg = RED
                    elif abs(info["compare"] - info["value"]) > abs(info["value"]) * EPS_REL + EPS_ABS:
                        want_bg = COMPARE_DIFFERENT
                    else:
                        want_bg = GREY
                    expect(compare_cell["bg"] == want_bg, f"{where}: compare bg {compare_cell['bg']} != {want_bg}")

    # A second data set relabels the value column and adds its own.
    labels, _ = grid(plist, "selection", "--level", "2", "--datasets")
    expect(labels == ["Number", "Name", "Value 1", "Value 2", "Acceptance"], f"selection with data sets {labels}")

    bad = run("param-grid", plist, "sideways")
    expect(bad.returncode == 2, "an unknown mode is a usage error")

# Every text of the grid has its English and German row in the table.
with open(os.path.join(sys.argv[2], "text.csv"), "rb") as f:
    table = list(csv.reader(io.StringIO(f.read().decode("utf-16")), delimiter="\t"))
rows = {tuple(row[:3]): row[3:] for row in table if len(row) >= 5}
listed = [line.split("\t") for line in run("texts").stdout.decode("utf-8").split("\n") if line]
grid_texts = [fields for fields in listed if fields[1] == "ParameterGrid"]
expect(grid_texts, "the probe lists the grid's texts")
for kind, domain, key, english in grid_texts:
    row = rows.get((kind, domain, key))
    expect(row is not None and row[0] == english and row[1] != "",
           f"text.csv has {kind}|{domain}|{key} as {english!r} with a German row: {row!r}")

finish()
