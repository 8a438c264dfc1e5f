"""scope_export_reading.py: what every check of an oscilloscope's text
export reads from it: its rows of numbers and the problems of their shape.
An export is UTF-16 text, TAB-separated, two heading lines, then per row the
time and one value per channel, each as "%f" writes it.
"""
import csv
import io
import struct


def export_rows(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-16")
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter="\t"))
    return [row for row in rows[2:] if row]


def shape_problems(rows, channels):
    """Times rising from 0 and a value for each of the channels in every row."""
    problems = []
    times = [float(row[0]) for row in rows]
    if times and times[0] != 0:
        problems.append(f"the first time is {times[0]}")
    for n in range(1, len(times)):
        if times[n] <= times[n - 1]:
            problems.append(f"row {n + 1}: time {times[n]} after {times[n - 1]}")
    for n, row in enumerate(rows, start=1):
        if len(row) != 1 + channels:
            problems.append(f"row {n}: {len(row)} fields")
    return problems


def channel_texts(rows):
    return [row[1:] for row in rows]


def exported(value):
    """The text a value has in an export: as "%f" writes it."""
    return "%f" % value


def single(value):
    """The single-precision value a drive holds for a number."""
    return struct.unpack("<f", struct.pack("<f", value))[0]
