"""scope_file_check.py: reads what the oscilloscope menus write with tools of
their own and prints "ok" or the first problems.

  export FILE tab|comma EXPECTED   the text export, read with csv, against
                                   EXPECTED (UTF-8, TAB-separated: line 1 and
                                   the headings as they must be, then per row
                                   the time and every value as 17 digits,
                                   which the export holds as "%f" writes them)
  resaved UNSCRAMBLE FIRST SECOND  both scope files' file.xml (unscramble.py,
                                   unzip -p) identical, with samples in them
"""
import csv
import io
import re
import subprocess
import sys
import tempfile

SCOPE_KEY = "0x5B"


def check_export(path, delimiter, expected_path):
    with open(path, "rb") as f:
        raw = f.read()
    problems = []
    if not raw.startswith(b"\xff\xfe"):
        problems.append("no UTF-16LE byte-order mark")
    text = raw.decode("utf-16")
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter="\t" if delimiter == "tab" else ","))
    with open(expected_path, encoding="utf-8") as f:
        expected = [line.rstrip("\n").split("\t") for line in f]
    for n in (0, 1):
        if rows[n] != expected[n]:
            problems.append(f"line {n + 1}: {rows[n]!r} != {expected[n]!r}")
    if len(rows) != len(expected):
        problems.append(f"{len(rows)} lines, {len(expected)} expected")
    for n, (row, want) in enumerate(zip(rows[2:], expected[2:]), start=3):
        if len(row) != len(want):
            problems.append(f"line {n}: {len(row)} fields, {len(want)} expected")
            continue
        for field, value in zip(row, want):
            if field != "%f" % float(value):
                problems.append(f"line {n}: {field} is not {value}")
    print("ok" if not problems else "\n".join(problems[:5]))


def file_xml(unscramble, path, folder):
    archive = f"{folder}/{abs(hash(path))}.zip"
    subprocess.run([sys.executable, unscramble, SCOPE_KEY, path, archive], check=True)
    return subprocess.run(["unzip", "-p", archive, "file.xml"], check=True, capture_output=True).stdout


def check_resaved(unscramble, first, second):
    with tempfile.TemporaryDirectory() as folder:
        a = file_xml(unscramble, first, folder)
        b = file_xml(unscramble, second, folder)
    problems = []
    if a != b:
        problems.append("file.xml differs")
    items = re.findall(r'SampleItems="([^"]*)"', a.decode("utf-16"))
    if not items or not all(items):
        problems.append("no samples")
    print("ok" if not problems else "\n".join(problems))


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "export":
        check_export(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) == 5 and sys.argv[1] == "resaved":
        check_resaved(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
