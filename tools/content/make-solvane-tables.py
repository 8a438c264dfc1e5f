#!/usr/bin/env python3
"""Writes the Solvane description tables of both variants and the emulator's
default drives from the authored source in content/solvane.

    make-solvane-tables.py [--out ROOT]

ROOT (default: the repository) receives resources/solvane.devicetexts2.csv
(standard variant), resources/solvane.devicetexts3.csv (E variant) and, in
tools/solvane-emu/fixtures, default-standard.fixture and default-e.fixture:
a drive of each variant whose value records match the tables.
The output depends on the source alone, so a rerun gives identical files.
"""

import argparse
import csv
from decimal import Decimal
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SOURCE = REPO / "content" / "solvane"

TEXT_HEADER = ["Key", "Index", "Value", "English (United States)|en_US", "Deutsch (Deutschland)|de_DE"]
FIXTURES = Path("tools") / "solvane-emu" / "fixtures"
GENERATED_NOTE = "# Written by tools/content/make-solvane-tables.py from content/solvane: do not edit."
# The parameters each variant counts in speed units rather than in decimals
# (docs/drive-support-link.md): maximum and minimum speed, preset and skip
# speeds and, on the E drive, the PID, sleep, clean and frost speeds.
SPEED_PARAMETERS = {
    "standard": {1, 2, 20, 21, 22, 23},
    "e": {101, 102} | set(range(201, 211)) | {314, 810, 817, 818},
}


class Variant:
    def __init__(self, name, table, fixture, title):
        self.name = name
        self.table = table
        self.fixture = fixture
        self.title = title
        self.parameters = read_source("parameters-%s.csv" % name)
        self.values = read_source("actual-values-%s.csv" % name)
        self.speed_parameters = SPEED_PARAMETERS[name]

    def holds(self, row):
        return self.name in row["variants"].split()

    def units_per_hz(self):
        """Speed units to the Hz: 60, on an E drive 30 or 15 for a motor
        rated above 100 or 200 Hz (P1-09)."""
        if self.name != "e":
            return 60
        rated = Decimal(next(p["value"] for p in self.parameters if p["index"] == "109"))
        return 15 if rated > 200 else 30 if rated > 100 else 60

    def address(self, index):
        """The drive's three numbers of a parameter index."""
        if self.name == "e":
            return [index // 100 % 10, index % 100, 0]
        return [index % 100, 0, 0]


def read_source(name):
    with open(SOURCE / name, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def write_table(path, rows):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, delimiter=";", lineterminator="\r\n")
        writer.writerow(TEXT_HEADER)
        writer.writerows(rows)


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def raw(text, decimals):
    """A value as the drive's integer word at its decimal places."""
    value = Decimal(text).scaleb(int(decimals))
    assert value == value.to_integral_value(), text
    return int(value)


def speed_units(text, units_per_hz):
    """A speed in Hz as the drive's whole speed units."""
    value = Decimal(text) * units_per_hz
    assert value == value.to_integral_value(), text
    return int(value)


def value_tables():
    tables = {}
    for row in read_source("value-texts.csv"):
        tables.setdefault(row["table"], []).append(row)
    return tables


def device_texts(variant, tables):
    texts = [t for t in read_source("texts.csv") if variant.holds(t)]
    rows = [["group", t["index"], "", t["en"], t["de"]] for t in texts if t["key"] == "group"]
    rows += [["parameter", p["index"], p["unit"], p["label_en"], p["label_de"]] for p in variant.parameters]
    for p in variant.parameters:
        for entry in tables.get(p["value_texts"], []) if p["value_texts"] else []:
            rows.append(["pvalue", p["index"], entry["value"], entry["en"], entry["de"]])
    rows += [["actvalue", v["index"], v["unit"], v["label_en"], v["label_de"]] for v in variant.values if v["label_en"]]
    rows += [[v["key"], v["index"], v["unit"], v["label_en"], v["label_de"]]
             for v in read_source("drive-values.csv") if variant.holds(v)]
    rows += [[t["key"], t["index"], "", t["en"], t["de"]] for t in texts if t["key"] != "group"]
    return rows


def drive_fixture(variant):
    drive = {row["item"]: row[variant.name] for row in read_source("drives.csv")}
    lines = [
        "# The emulator's default %s: one value record per parameter and" % variant.title,
        "# actual value of the description tables, with their limits and decimals.",
        GENERATED_NOTE,
        "drive-id %s" % drive["drive_id"],
        'serial "%s"' % drive["serial"],
        "status = %s" % drive["status"],
        "variables = %s" % drive["variables"],
        "info = %s" % drive["info"],
        "",
        "# Parameters: value, upper and lower limit, decimal places.",
    ]
    for p in variant.parameters:
        index = int(p["index"])
        if index >= 1000:
            continue  # a field of a packed parameter: the drive has the whole word only
        if index in variant.speed_parameters:
            # A speed counts whole speed units and has no decimal places.
            words = [speed_units(p[key], variant.units_per_hz()) for key in ("value", "upper", "lower")] + [0, 0, 0]
        else:
            decimals = int(p["decimals"])
            words = [raw(p["value"], decimals), raw(p["upper"], decimals), raw(p["lower"], decimals), decimals, 0, 0]
        lines.append("param %s = %s" % (" ".join(map(str, variant.address(index))), " ".join(map(str, words))))
    lines += ["", "# Actual values, each under its number and instance."]
    for v in variant.values:
        if v["words"]:
            index = int(v["index"])
            lines.append("param 0 %d %d = %s" % (index % 1000, index // 1000, v["words"]))
    # The access list: one word per list position; the E list starts with a
    # position no parameter has.
    access = [p["raised"] for p in variant.parameters if int(p["index"]) < 1000]
    if variant.name == "e":
        access = ["0"] + access
    lines += ["", "access = %s" % " ".join(access)]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(REPO), help="root folder of the written files")
    root = Path(parser.parse_args().out)

    tables = value_tables()
    for variant in (Variant("standard", "solvane.devicetexts2.csv", "default-standard.fixture", "standard drive"),
                    Variant("e", "solvane.devicetexts3.csv", "default-e.fixture", "E drive")):
        write_table(root / "resources" / variant.table, device_texts(variant, tables))
        write_text(root / FIXTURES / variant.fixture, drive_fixture(variant))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
