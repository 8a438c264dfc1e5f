"""Definition files that python3's csv module writes, in UTF-8 and in
Windows-1252, imported by zkprobe config-import: the rows it creates and the
report lines; and the payback choices as zkprobe payback-choices lists them."""
import csv
import os
import sys
import tempfile

from probe_check import expect, finish, run

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from parameter_list_file import write_list  # noqa: E402


def row(index, limit_hi="100", name="Name"):
    return [index, "1", "2", "2", "0", "0", "7", name, "User", "V", "0", limit_hi, "1", "2"]


def write_rows(path, rows, encoding):
    with open(path, "w", encoding=encoding, newline="") as f:
        csv.writer(f, delimiter=";", quotechar='"', lineterminator="\r\n").writerows(rows)


def import_lines(path, kind, *more):
    result = run("config-import", path, kind, *more, text=True)
    return result.returncode, result.stdout.splitlines()


CASES = [
    # name, kind, rows, exit status, output lines
    ("short first row is not checked", "para", [["a", "b", "c"], row("3"), row("0"), row("21")], 0,
     ["row 3 index 0 id=0x20000", "row 4 index 21 id=0x20015"]),
    ("no signature", "para", [row("xPLK"), row("0")], 1, ["E601 Invalid file format.", "File '{path}'!"]),
    ("the signature may go on", "para", [row("PLKabc"), row("0 "), row("70000"), row("-1")], 0,
     ["row 2 index 0 id=0x20000", "E602 Invalid index '70000' in row '3'", "E602 Invalid index '-1' in row '4'"]),
    ("no start", "hmi", [row("PLK"), row("5")], 1, ["E603 Unable to detect start of data.", "File '{path}'!"]),
    ("panel integers", "hmi", [row("PLK"), row("0"), row("5", "0X1F"), row("6", "#1f"), row("7", "abc")], 0,
     ["row 2 index 0 id=0xE0000", "row 3 index 5 id=0xE0005", "row 4 index 6 id=0xE0006",
      "row 5 index 7 id=0xE0007", "E604 Error in line '5', column '11', index '7', 'E201  Invalid value!'"]),
]

with tempfile.TemporaryDirectory() as folder:
    for encoding in ("utf-8", "cp1252"):
        for name, kind, rows, status, lines in CASES:
            path = os.path.join(folder, f"import-{encoding}.csv")
            write_rows(path, rows, encoding)
            code, output = import_lines(path, kind)
            expected = [line.replace("{path}", path) for line in lines]
            expect(code == status and output == expected, f"{name} ({encoding}): {code} {output}")

        # Names with umlauts and the euro sign survive either encoding.
        path = os.path.join(folder, f"names-{encoding}.csv")
        write_rows(path, [row("PLK"), row("0", name="Mäx €;\"1\"")], encoding)
        code, output = import_lines(path, "para")
        expect(code == 0 and output == ["row 2 index 0 id=0x20000"], f"names ({encoding}): {output}")

    # An index the document holds already is refused.
    listed = os.path.join(folder, "list.xml")
    write_list(listed, [(0x20015, {"value": ("double", 1)})])
    path = os.path.join(folder, "again.csv")
    write_rows(path, [row("PLK"), row("0"), row("21")], "utf-8")
    code, output = import_lines(path, "para", listed)
    expect(output == ["row 2 index 0 id=0x20000", "E602 Invalid index '21' in row '3'"], f"existing: {output}")

    code, output = import_lines(os.path.join(folder, "none.csv"), "para")
    expect(code == 1 and output == [f"E1003 Can not open '{os.path.join(folder, 'none.csv')}'!"], f"none: {output}")

    choices = os.path.join(folder, "choices.xml")
    with open(choices, "w", encoding="utf-8") as f:
        f.write('<Amortisation><Choices>'
                '<choice load="resource:Text|AOpenDlg|pump" type="Centrifugal" power="5.5" file="pump/a.inv"/>'
                '<choice load="Fan" type="Axial" power="x" file="fan/b.inv"/>'
                '</Choices></Amortisation>')
    result = run("payback-choices", choices, text=True)
    expect(result.stdout.splitlines() == ["Pump|Centrifugal|5.50 kW|pump/a.inv", "Fan|Axial|0.00 kW|fan/b.inv"],
           f"choices: {result.stdout!r}")
    result = run("payback-choices", choices, "--lang", "de_DE", text=True)
    expect(result.stdout.splitlines()[0] == "Pumpe|Centrifugal|5.50 kW|pump/a.inv", f"German: {result.stdout!r}")

finish()
