#!/usr/bin/env python3
"""Writes the Dravik description tables and the emulator's drives from the
authored source in content/dravik.

    make-dravik-tables.py [--out ROOT]

ROOT (default: the repository) receives resources/dravik.devicetexts.csv,
resources/valueinfo.csv, resources/EtherCatDataTypes.csv,
developer/actualvalues.csv and, in tools/dravik-emu/fixtures, the emulator's
drives: common-tables.fixture (what every shipped drive answers alike),
default.fixture (the default drive), factory-settings.fixture (the
default drive reset to its factory settings) and pc-control.fixture (a small
drive that takes its setpoint and its on/off command from the PC).
The output depends on the source alone, so a rerun gives identical files.
"""

import argparse
import csv
import os
import struct
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SOURCE = REPO / "content" / "dravik"

TEXT_HEADER = ["Key", "Index", "Value", "English (United States)|en_US", "Deutsch (Deutschland)|de_DE"]
VALUE_INFO_HEADER = ["Key", "Index", "Label", "Unit", "Prec", "GroupIndex",
                     "MinMajor", "MinMinor", "MaxMajor", "MaxMinor"]
RECORD_TEXT = 16
RECORD_UNIT = 8
FIXTURES = Path("tools") / "dravik-emu" / "fixtures"
GENERATED_NOTE = "# Written by tools/content/make-dravik-tables.py from content/dravik: do not edit."


def read_source(name):
    with open(SOURCE / name, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def write_table(path, header, rows):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, delimiter=";", lineterminator="\r\n")
        writer.writerow(header)
        writer.writerows(rows)


def value_tables():
    tables = {}
    for row in read_source("value_texts.csv"):
        tables.setdefault(row["table"], []).append(row)
    return tables


def device_texts(parameters, tables):
    rows = []
    for group in read_source("groups.csv"):
        rows.append(["group", group["filter_group"], "", group["en"], group["de"]])
    for p in parameters:
        rows.append(["parameter", p["index"], "", p["label_en"], p["label_de"]])
    for p in parameters:
        if p["copy_value_texts_from"]:
            rows.append(["copypvalues", p["index"], p["copy_value_texts_from"], "", ""])
        elif p["value_texts"]:
            for entry in tables[p["value_texts"]]:
                rows.append(["pvalue", p["index"], entry["value"], entry["en"], entry["de"]])
    for record in read_source("panel.csv"):
        rows.append(["mmi", record["index"], "", record["label_en"], record["label_de"]])
    for value in read_source("values.csv"):
        rows.append([value["key"], value["index"], "", value["label_en"], value["label_de"]])
    for text in read_source("drive_texts.csv"):
        rows.append([text["key"], text["index"], text["value"], text["en"], text["de"]])
    return rows


def value_info(parameters):
    rows = []
    for p in parameters:
        rows.append(["parameter", p["index"], p["label_en"], p["unit"], p["prec"], p["group_index"], "", "", "", ""])
    for p in parameters:
        if p["no_data_set"] == "1":
            rows.append(["nodatasets", p["index"], p["label_en"], "", "", "", "", "", "", ""])
    for v in read_source("values.csv"):
        rows.append([v["key"], v["index"], v["label_en"], v["unit"], v["prec"], v["group_index"],
                     v["min_major"], v["min_minor"], v["max_major"], v["max_minor"]])
    return rows


def fixture_text(text, size):
    """A record text field: quoted, cut to the field's Windows-1252 bytes."""
    encoded = text.encode("cp1252")
    assert len(encoded) <= size and '"' not in text, text
    return '"%s":%d' % (text, size)


def f32(text):
    # The float the drive stores, written so that it reads back exactly.
    value = struct.unpack("<f", struct.pack("<f", float(text)))[0]
    return "f32:" + repr(value)


# How a drive sends the single values of each kind of values.csv.
VALUE_ITEMS = {
    "actvalue": f32,
    "simvalue": f32,
    "actvalint": lambda text: "u32:%d" % int(text, 0),
    "actvalintsigned": lambda text: "i32:%d" % int(text, 0),
    "actvalint8": lambda text: "%02X" % int(text, 0),
}


def record_head(row, group, ucsel):
    word = int(row["index"]) | group << 10 | ucsel << 15
    levels = int(row["pwl_rd"]) | int(row["pwl_wr"]) << 3 | int(row["status"]) << 6
    return ["u16:%d" % word, "%02X" % levels, "%02X" % int(row["group_index"]),
            fixture_text(row["def_name"], RECORD_TEXT), fixture_text(row["usr_name"], RECORD_TEXT),
            fixture_text(row["unit"], RECORD_UNIT)]


def parameter_record(p, value=None, value_2=None):
    group = int(p["filter_group"])
    items = record_head(p, group % 32, group // 32)
    numbers = [p["limit_lo"], p["limit_hi"], value_2 or p["value_2"], value or p["value"]]
    if p["unit"] == "ipv4":
        items += ["u32:%d" % int(float(n)) for n in numbers]
    else:
        items += [f32(n) for n in numbers]
    return "record 9 %s = %s" % (p["index"], " ".join(items))


def panel_record(r):
    items = record_head(r, int(r["group"]), 0)
    items += ["u32:%d" % int(r[k]) for k in ("limit_lo", "limit_hi", "value_def", "value")]
    return "record 90 %s = %s" % (r["index"], " ".join(items))


def single_value_tables():
    """Table number to the items of its single value; one table serves one value."""
    answers = {}
    values = [v for v in read_source("values.csv") if v["key"] in VALUE_ITEMS]
    for v in values:
        # Without a value of its own, the value is another's in another form.
        if not v["drive"]:
            continue
        table = int(v["index"])
        assert table not in answers, "table %d holds two values" % table
        answers[table] = VALUE_ITEMS[v["key"]](v["drive"])
    for v in values:
        assert int(v["index"]) in answers, "%s %s has no value" % (v["key"], v["index"])
    # The developer's values, some of them the same values under other names.
    for v in read_source("actualvalues.csv"):
        items = f32(v["drive"])
        assert answers.setdefault(int(v["index"]), items) == items, "table %s holds two values" % v["index"]
    return answers


def common_tables():
    lines = [
        "# The tables, values and memory every shipped drive answers alike: its",
        "# service and command tables, the values of its motor running at 40 Hz",
        "# on a pump and what its memory holds. The drive fixtures include it and",
        "# add identification, versions, features and records.",
        GENERATED_NOTE,
        "",
    ]
    tables = read_source("drive_tables.csv")
    values = single_value_tables()
    for t in tables:
        assert int(t["table"]) not in values, "table %s is a value too" % t["table"]
        lines += ["# " + t["holds"] + ".", "table %s = %s" % (t["table"], t["items"])]
    lines += ["", "# The single values of values.csv and of the developer's actualvalues.csv."]
    lines += ["table %d = %s" % (table, items) for table, items in sorted(values.items())]
    lines += [""]
    for m in read_source("drive_memory.csv"):
        lines += ["# " + m["holds"] + ".", "page %s %s = %s" % (m["selector"], m["address"], m["items"])]
    return "\n".join(lines) + "\n"


def default_drive(parameters):
    device = {row["item"]: row["value"] for row in read_source("device.csv")}
    identification = " ".join([
        device["hardware_version"], device["boot_version"], device["board_version"], device["test_code"],
        device["production_date"], fixture_text(device["serial_first"], 5),
        fixture_text(device["serial_second"], 8), "zeros:4", device["device_kind"],
        device["production_year"], device["production_week"]])
    versions = " ".join([device["firmware_word"], "zeros:6", device["panel_firmware_word"], "zeros:14",
                         device["power_firmware_word"], "zeros:14"])
    features = device["feature_block"].split()
    lines = [
        "# The emulator's default drive, a 7.5 kW drive and its motor: the records of",
        "# tables 9 and 90 are the authored parameters and panel records. Its actual",
        "# values follow its motor model, from the values of common-tables.fixture on.",
        GENERATED_NOTE,
        "include common-tables.fixture",
        "motor",
        "",
        "login %s" % device["login"],
        "table 2 = %s" % identification,
        "table 89 = %s" % versions,
        "table 230 = %s zeros:%d" % (" ".join(features), 64 - len(features)),
        "table 179 = %s" % device["application_board"],
        "# Its utilisation statistics so far, which grow while the emulator runs it:",
        "# the internal and heat-sink temperature classes 2-4, the mean run time, starts",
        "# and stops; the load classes referred to the rated motor current and the",
        "# inverter rated current; then to the rated motor power and frequency (s).",
        "utilisation %s" % device["utilisation"],
        "table 204 = %s" % device["temperature_history"],
        "table 205 = %s" % device["current_load_history"],
        "table 206 = %s" % device["power_load_history"],
        "# Its recorder takes the drive's own signals; its motor identification takes its time.",
        "internal-scope %s" % device["internal_scope"],
        "self-commissioning %s" % device["self_commissioning"],
    ]
    lines += [parameter_record(p) for p in parameters]
    lines += [panel_record(r) for r in read_source("panel.csv")]
    return "\n".join(lines) + "\n"


def factory_settings(parameters):
    by_index = {p["index"]: p for p in parameters}
    lines = [
        "# The default drive reset to its factory settings: the parameters its",
        "# commissioning changed hold their factory values again.",
        GENERATED_NOTE,
        "include default.fixture",
        "",
    ]
    lines += [parameter_record(by_index[f["index"]], f["value"], f["value_2"]) for f in read_source("factory.csv")]
    return "\n".join(lines) + "\n"


# The enable source's upper limit from which the program gives a drive the
# PC setpoint and the PC on/off instead of the setpoint controller.
PC_CONTROL_ENABLE_SOURCES = 14


def pc_control_drive(parameters):
    by_index = {p["index"]: p for p in parameters}
    assert float(by_index["7"]["limit_hi"]) >= PC_CONTROL_ENABLE_SOURCES, "parameter 7 reaches too few sources"
    lines = [
        "# The \"M\" drive at firmware 3.90 with the authored records of its setpoint",
        "# source (5) and enable source (7): the enable source reaches %d or more," % PC_CONTROL_ENABLE_SOURCES,
        "# so the program gives the drive the PC setpoint and the PC on/off instead",
        "# of the setpoint controller.",
        GENERATED_NOTE,
        "include m-3.90.fixture",
        "",
    ]
    lines += [parameter_record(by_index[index]) for index in ("5", "7")]
    return "\n".join(lines) + "\n"


def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(REPO), help="root folder of the written files")
    root = Path(parser.parse_args().out)

    parameters = read_source("parameters.csv")
    tables = value_tables()
    write_table(root / "resources" / "dravik.devicetexts.csv", TEXT_HEADER, device_texts(parameters, tables))
    write_table(root / "resources" / "valueinfo.csv", VALUE_INFO_HEADER, value_info(parameters))
    write_table(root / "resources" / "EtherCatDataTypes.csv", ["Key", "Value", "Type"],
                [[r["key"], r["value"], r["type"]] for r in read_source("ethercat_types.csv")])
    write_table(root / "developer" / "actualvalues.csv", ["Index", "Label", "Unit", "Prec"],
                [[r["index"], r["label"], r["unit"], r["prec"]] for r in read_source("actualvalues.csv")])
    write_text(root / FIXTURES / "common-tables.fixture", common_tables())
    write_text(root / FIXTURES / "default.fixture", default_drive(parameters))
    write_text(root / FIXTURES / "factory-settings.fixture", factory_settings(parameters))
    write_text(root / FIXTURES / "pc-control.fixture", pc_control_drive(parameters))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
