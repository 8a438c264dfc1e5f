"""zkprobe grid-export and compare-load checked with Python's own readers:
the export's bytes (byte-order mark, CR LF), its header with a unit field
after each number, numbers that float() reads back beside their units, both
separators, and a failed export that keeps the old file; a compare file of
the Dravik kind sets the compare values of the parameters both lists hold,
and a file of another kind is refused."""
import csv
import filecmp
import io
import os
import random
import shutil
import stat
import tempfile

from parameter_list_file import write_list
from probe_check import expect, finish, run

rng = random.Random(62)


def read_export(path, delimiter):
    with open(path, "rb") as f:
        data = f.read()
    expect(data.startswith(b"\xff\xfe"), "the export starts with the UTF-16LE byte-order mark")
    text = data[2:].decode("utf-16-le")
    expect(text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), "every line ends with CR LF")
    return list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))


with tempfile.TemporaryDirectory() as folder:
    parameters = []
    values = {}
    for index in range(1, 40):
        pid = 0x20000 + index
        value = round(rng.uniform(-500, 500), 2)
        second = round(rng.uniform(-500, 500), 2)
        props = {"filter_group": ("long", 1), "group_index": ("long", index), "index": ("long", index),
                 "pwl_rd": ("long", 1), "pwl_wr": ("long", 2), "label": ("string", f"P{index}"),
                 "status": ("long", 2), "value": ("double", repr(value)), "value_2": ("double", repr(second)),
                 "unit": ("string", "V" if index % 2 else "Hz"), "prec": ("long", 2),
                 "limit_lo": ("double", "-1000"), "limit_hi": ("double", "1000")}
        parameters.append((pid, props))
        values[pid] = (value, second, props["unit"][1])
    plist = os.path.join(folder, "list.xml")
    write_list(plist, parameters)
    compared_ids = [pid for pid, _ in parameters if pid % 3 == 0]
    compare_list = os.path.join(folder, "compare.xml")
    write_list(compare_list, [(pid, {"value": ("double", repr(values[pid][0] + 1)),
                                     "value_2": ("double", repr(values[pid][1] - 1))}) for pid in compared_ids])

    out = os.path.join(folder, "export.csv")
    result = run("grid-export", plist, out, "values", "--datasets", "--compare", compare_list)
    expect(result.returncode == 0, f"grid-export exits 0: {result.stderr!r}")
    rows = read_export(out, "\t")
    expect("\t".join(rows[0]) == "Number\tName\tValue 1\tUnit\tValue 2\tUnit\tCompare 1\tUnit\tCompare 2\tUnit",
           f"header with data sets and compare values: {rows[0]}")
    # The data-set selection that --datasets adds is listed too.
    listed = [row for row in rows[1:] if row[1].startswith("P")]
    expect(len(listed) == len(parameters) and len(rows) == 2 + len(parameters), f"one line per parameter: {len(rows)}")
    for row, (pid, _) in zip(listed, parameters):
        value, second, unit = values[pid]
        expect(row[1] == f"P{pid & 0xFF}", f"name of #{pid:08X}: {row[1]!r}")
        expect(abs(float(row[2]) - value) < 1e-9 and row[3] == unit, f"value 1 of #{pid:08X}: {row[2:4]}")
        expect(abs(float(row[4]) - second) < 1e-9 and row[5] == unit, f"value 2 of #{pid:08X}: {row[4:6]}")
        if pid in compared_ids:
            expect(abs(float(row[6]) - (value + 1)) < 1e-9 and row[7] == unit, f"compare of #{pid:08X}: {row}")
            expect(abs(float(row[8]) - (second - 1)) < 1e-9, f"compare 2 of #{pid:08X}: {row}")
        else:
            expect(row[6] == "" and row[8] == "", f"no compare value of #{pid:08X}: {row}")

    result = run("grid-export", plist, out, "values", "--comma")
    expect(result.returncode == 0, f"grid-export --comma exits 0: {result.stderr!r}")
    rows = read_export(out, ",")
    expect(rows[0] == ["Number", "Name", "Value", "Unit", "Acceptance"], f"plain header: {rows[0]}")
    expect(all(abs(float(row[2]) - values[pid][0]) < 1e-9 for row, (pid, _) in zip(rows[1:], parameters)),
           "the comma export's numbers read back")

    # A target that may not be replaced: refused, reported, the old file kept.
    kept = os.path.join(folder, "kept.csv")
    shutil.copyfile(out, kept)
    os.chmod(out, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    result = run("grid-export", plist, out, "values")
    expect(result.returncode == 1, f"an export over a read-only file fails: {result.returncode}")
    expect(out in result.stderr.decode("utf-8"), f"the failure names the file: {result.stderr!r}")
    expect(filecmp.cmp(out, kept, shallow=False), "the old export is left as it was")

    # Compare files: a Dravik parameter file of the compare list.
    encoded = os.path.join(folder, "compare.inv")
    saved = run("doc-file-save", compare_list, encoded, "parameter")
    expect(saved.returncode == 0, f"doc-file-save writes the compare file: {saved.stderr!r}")
    loaded = run("compare-load", plist, encoded)
    expect(loaded.returncode == 0, f"compare-load exits 0: {loaded.stderr!r}")
    expect(loaded.stdout.decode("utf-8").strip() == f"compare {len(compared_ids)}",
           f"every parameter of both lists compared: {loaded.stdout!r}")
    scope = os.path.join(folder, "compare.osc")
    saved = run("doc-file-save", compare_list, scope, "scope")
    expect(saved.returncode == 0, f"doc-file-save writes a scope file: {saved.stderr!r}")
    refused = run("compare-load", plist, scope)
    expect(refused.returncode == 1 and "E10208" in refused.stderr.decode("utf-8"),
           f"a scope file is no compare file: {refused.returncode} {refused.stderr!r}")

finish()
