"""Oscilloscope recordings against independent tools: a made recording's
text export read by Python's csv, every time the stamps' difference in
seconds and every value the double of the file's sample words, each as
Python's "%f" writes it, in any locale; the plot points' columns against the plot formulas
computed in Python; a reopened and saved recording unchanged."""
import csv
import io
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

from probe_check import expect, finish, probe, run

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unscramble import unscramble  # noqa: E402

SCOPE_KEY = 0x5B
LIMIT = float(1 << 30)


def file_xml(folder, path):
    archive = os.path.join(folder, os.path.basename(path) + ".zip")
    with open(path, "rb") as f:
        data = f.read()
    with open(archive, "wb") as f:
        f.write(unscramble(SCOPE_KEY, data))
    return subprocess.run(["unzip", "-p", archive, "file.xml"], capture_output=True, check=True).stdout


def recording(xml_bytes, tag):
    """Stamps and used-channel values of a recording, straight from its
    SampleItems words."""
    text = xml_bytes.decode("utf-16")
    start = text.index(f"<{tag} ")
    element = text[start:text.index(f"</{tag}>", start)]
    channels = int(re.search(r'NoOfChannels="(\d+)"', element).group(1))
    invalid = int(re.search(r'InvalidID="(\d+)"', element).group(1))
    ids = [int(v) for v in re.findall(r'<ChannelID ID="(\d+)"', element)]
    used = sum(1 for i in ids if i != invalid)
    words = [int(w, 16) for w in re.search(r'SampleItems="([^"]*)"', element).group(1).split(";") if w]
    width = channels + 1
    stamps, values = [], []
    for n in range(0, len(words), width):
        stamps.append(words[n])
        values.append([struct.unpack("<d", struct.pack("<Q", w))[0] for w in words[n + 1:n + 1 + used]])
    names = re.findall(r'<ChannelInfo name="([^"]*)" unit="([^"]*)"', element)[:used]
    return stamps, values, names


def export(source, target, *options, env_extra=None):
    env = dict(os.environ, TZ="UTC")
    env.update(env_extra or {})
    return run("scope-export", source, target, *options, env=env)


def exported_text(path):
    with open(path, "rb") as f:
        data = f.read()
    expect(data.startswith(b"\xff\xfe"), "the export begins with the UTF-16LE byte-order mark")
    return data[2:].decode("utf-16-le")


def check_export(path, stamps, values, names, separator, comment):
    text = exported_text(path)
    first_end = text.index("\r\n")
    second_end = text.index("\r\n", first_end + 2)
    heading = [name + (f" [{unit}]" if unit else "") for name, unit in names]
    start = list(csv.reader([text[:first_end]], delimiter=separator))[0]
    expect(start == ["2022-01-01 00:00:00", comment], f"first line: {start}")
    expect(text[first_end + 2:second_end] == separator.join(["Timestamp", *heading]),
           f"second line: {text[first_end + 2:second_end]!r}")
    rows_text = text[second_end + 2:]
    expect("\r" not in rows_text, "rows end with a line feed alone")
    rows = list(csv.reader(io.StringIO(rows_text, newline=""), delimiter=separator))
    expect(len(rows) == len(stamps), f"{len(rows)} rows for {len(stamps)} samples")
    bad = 0
    for row, stamp, row_values in zip(rows, stamps, values):
        if row[0] != "%f" % (max(stamp - stamps[0], 0) * 1e-7):
            bad += 1
        for field, value in zip(row[1:], row_values):
            if field != "%f" % value:
                bad += 1
    expect(bad == 0, f"{bad} times or values differ from the recording ({separator!r})")


def plot_columns(stamps, values, width, height, time_per_div, offset):
    """The plot formulas: x from the time, y from the value, per channel
    the first, lowest, highest and last y of every column."""
    k = (width - 1) / (10 * time_per_div)
    x0 = (width - 1) * offset / 10 + 0.5
    ky = (1 - height) / 10.0
    y0 = (height - 1) * 0.5 + 0.5

    def pixel(p):
        return 0 if math.isnan(p) else math.floor(min(max(p, -LIMIT), LIMIT))

    xs = [pixel(max(s - stamps[0], 0) * 1e-7 * k + x0) for s in stamps]
    lines = []
    for c in range(len(values[0]) if values else 0):
        columns = {}
        for x, row in zip(xs, values):
            if 0 <= x < width:
                y = pixel(row[c] * ky + y0)
                if x in columns:
                    first, low, high, _ = columns[x]
                    columns[x] = (first, min(low, y), max(high, y), y)
                else:
                    columns[x] = (y, y, y, y)
        lines += [f"{c} {x} {' '.join(map(str, columns[x]))}" for x in sorted(columns)]
    return lines


with tempfile.TemporaryDirectory() as folder:
    os.chmod(folder, 0o755)
    made = os.path.join(folder, "made.invscope")
    result = run("scope-make", made, "--samples", "6000", "--channels", "4", "--used", "3", "--seed", "7", text=True)
    expect(result.returncode == 0 and result.stdout.strip() == "samples=6000 used=3",
           f"scope-make: {result.stdout!r} {result.stderr!r}")
    again = os.path.join(folder, "again.invscope")
    run("scope-make", again, "--samples", "6000", "--channels", "4", "--used", "3", "--seed", "7")
    expect(file_xml(folder, made) == file_xml(folder, again), "scope-make is deterministic")

    stamps, values, names = recording(file_xml(folder, made), "ScopeRoot")
    expect(len(stamps) == 6000 and len(values[0]) == 3, f"the file holds the recording: {len(stamps)}")

    # TAB and "," exports; the German locale's decimal comma changes no byte.
    for options, separator in (((), ","), (("--tab",), "\t")):
        target = os.path.join(folder, f"made{len(options)}.csv")
        result = export(made, target, *options, "--comment", "run 7, bench")
        expect(result.returncode == 0, f"scope-export {options}: {result.stderr!r}")
        check_export(target, stamps, values, names, separator, "run 7, bench")
        german = os.path.join(folder, f"german{len(options)}.csv")
        result = export(made, german, *options, "--comment", "run 7, bench", env_extra={"LC_ALL": "de_DE.UTF-8"})
        expect(result.returncode == 0 and subprocess.run(["cmp", target, german]).returncode == 0,
               f"the export is byte-identical under de_DE.UTF-8 {options}: {result.stderr!r}")

    result = export(made, os.path.join(folder, "missing", "x.csv"))
    expect(result.returncode == 1 and b"E10202" in result.stderr, f"an export nowhere fails: {result.stderr!r}")

    # The internal recorder's data set, alone in its file.
    internal = os.path.join(folder, "internal.invscope")
    result = run("scope-make", internal, "--samples", "2000", "--channels", "4", "--used", "4", "--internal",
                 "--period-ms", "3", text=True)
    expect(result.returncode == 0 and result.stdout.strip() == "samples=2000 used=4", f"scope-make --internal: {result!r}")
    i_stamps, i_values, i_names = recording(file_xml(folder, internal), "InternalScopeRoot")
    target = os.path.join(folder, "internal.csv")
    result = export(internal, target, "--internal", "--tab", "--comment", "")
    expect(result.returncode == 0, f"scope-export --internal: {result.stderr!r}")
    check_export(target, i_stamps, i_values, i_names, "\t", "")

    # Plot points and columns at a few geometries against Python's.
    for width, height, time_per_div, offset in ((1000, 400, 0.6, 0.0), (301, 97, 0.05, 2.5), (64, 33, 1.0, -1.0)):
        options = ["--time-per-div", repr(time_per_div), "--offset", repr(offset)]
        result = run("scope-plot", made, str(width), str(height), *options, "--columns", text=True)
        lines = result.stdout.splitlines()
        expect(result.returncode == 0 and lines[:1] == ["points=6000 first=0 last=5999"],
               f"scope-plot {width}x{height}: {lines[:1]} {result.stderr!r}")
        expected = plot_columns(stamps, values, width, height, time_per_div, offset)
        expect(lines[1:] == expected, f"scope-plot {width}x{height} columns: {len(lines) - 1} lines, "
                                      f"{len(expected)} expected; first difference "
                                      f"{next((a, b) for a, b in zip(lines[1:] + [''], expected + ['']) if a != b) if lines[1:] != expected else None}")
        rolled = run("scope-plot", made, str(width), str(height), *options, "--roll", "--columns", text=True)
        expect(rolled.stdout == result.stdout, f"the whole recording fits its duration: rolled {rolled.stdout[:80]!r}")

    # Reopened and saved: file.xml unchanged.
    saved = os.path.join(folder, "saved.invscope")
    result = run("dravik-file-save", made, saved, "scope")
    expect(result.returncode == 0, f"dravik-file-save: {result.stderr!r}")
    expect(file_xml(folder, made) == file_xml(folder, saved), "a saved recording keeps file.xml byte for byte")
    result = run("dravik-file-read", saved, text=True)
    expect(result.returncode == 0 and "kind=DravikScope" in result.stdout, f"dravik-file-read: {result.stdout!r}")

finish()
