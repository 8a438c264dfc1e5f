"""The CSV dialect against python3's csv module, both ways: files written by
zkprobe csv-write read by python after iconv, and files written by python read
by zkprobe csv-read."""
import csv
import io
import json
import os
import subprocess
import tempfile

from probe_check import expect, finish, probe


SEPARATORS = {",": ",", ";": ";", "tab": "\t"}


def undo_dialect(field):
    """What the program's reader does to a field python has split: the text
    prefix goes, then the escapes."""
    if field.startswith("\\"):
        field = field[1:]
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\" and i + 1 < len(field) and field[i + 1] in "nt\\":
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[field[i + 1]])
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


def csv_read(path):
    result = subprocess.run([probe, "csv-read", path], capture_output=True, timeout=30)
    records = [json.loads(line) for line in result.stdout.decode().splitlines()]
    return result.returncode, records, result.stderr.decode()


RECORDS = [
    ["Name", "Value", "Unit"],
    ["", "first field empty", "x"],
    [""],
    ["a,b", "a;b", "tab\there"],
    ['say "hi"', "it's", "\"quoted\""],
    ["two\nlines", "three\nlines\nhere", "cr\ralone"],
    ["C:\\new\\table", "\\\\server\\share", "ends with \\"],
    ["  blanks  ", " lead", "trail "],
    ["12.5", "-3", "0x1F"],
    ["\u00e4\u00f6\u00fc", "\U0001F600", "\u20ac"],
]

with tempfile.TemporaryDirectory() as folder:
    for name, separator in SEPARATORS.items():
        # Ours to python.
        path = os.path.join(folder, f"ours-{name}.csv")
        stdin = "".join(json.dumps(r) + "\n" for r in RECORDS).encode()
        result = subprocess.run([probe, "csv-write", path, name], input=stdin, capture_output=True, timeout=30)
        expect(result.returncode == 0, f"csv-write {name}: exit {result.returncode} {result.stderr!r}")
        with open(path, "rb") as f:
            raw = f.read()
        expect(raw.startswith(b"\xff\xfe"), f"{name}: byte-order mark FF FE")
        text = subprocess.run(["iconv", "-f", "UTF-16", "-t", "UTF-8", path], capture_output=True,
                              check=True).stdout.decode()
        expect(text.count("\r\n") >= len(RECORDS), f"{name}: CR LF line ends")
        rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=separator))
        decoded = [[undo_dialect(f) for f in row] for row in rows]
        expect(decoded == RECORDS, f"{name}: python reads {decoded!r}")

        code, back, errors = csv_read(path)
        expect(code == 0, f"csv-read {name}: exit {code}")
        expect(f"separator: {name}" in errors, f"{name}: detected separator, stderr {errors!r}")
        # Inside a file a lone carriage return is a line break.
        normalised = [[f.replace("\r", "\n") for f in r] for r in RECORDS]
        expect(back == normalised, f"{name}: csv-read gives {back!r}")

        # Python to ours: python's dialect has no escapes, so its texts hold no
        # backslash; quoting every field keeps the blanks.
        plain = [r for r in RECORDS if not any("\\" in f or "\t" in f or "\r" in f for f in r)]
        for quoting in (csv.QUOTE_MINIMAL, csv.QUOTE_ALL):
            rows = plain if quoting == csv.QUOTE_ALL else [
                r for r in plain if not any(f != f.strip(" ") for f in r)]
            buffer = io.StringIO(newline="")
            csv.writer(buffer, delimiter=separator, quoting=quoting, lineterminator="\r\n").writerows(rows)
            for encoding, data in (("utf-8", buffer.getvalue().encode("utf-8")),
                                   ("utf-16", buffer.getvalue().encode("utf-16"))):
                path = os.path.join(folder, f"python-{name}-{quoting}-{encoding}.csv")
                with open(path, "wb") as f:
                    f.write(data)
                code, back, errors = csv_read(path)
                expect(code == 0 and back == rows,
                       f"python {name} quoting {quoting} {encoding}: csv-read gives {back!r}")

    path = os.path.join(folder, "open.csv")
    with open(path, "w", newline="") as f:
        f.write('a,b\r\n"never closed,c\r\n')
    code, _, _ = csv_read(path)
    expect(code == 1, "a quoted field left open at the end is an error")

finish()
