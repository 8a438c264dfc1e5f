#!/usr/bin/env python3
"""The payback add-on's files: every XML file of custom1/ and the payback
layout well-formed (xmllint); every choice's document (in the built program's
custom1/) and overlays there with their exact case; every overlay id a
parameter of the Dravik tables with values inside its limits; the text
references and help pages present in English and German.

    payback_content_test.py SOURCE_FOLDER PROGRAM_FOLDER
"""
import csv
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def exact(folder, relative):
    """Whether the relative path exists with exactly this case."""
    for part in relative.split("/"):
        if part not in (os.listdir(folder) if os.path.isdir(folder) else []):
            return False
        folder = os.path.join(folder, part)
    return True


def parameters(root):
    with open(os.path.join(root, "content", "dravik", "parameters.csv"), encoding="utf-8", newline="") as f:
        return {0x20000 | int(row["index"]): row for row in csv.DictReader(f, delimiter=";")}


def texts(root):
    with open(os.path.join(root, "resources", "text.csv"), encoding="utf-16", newline="") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    return {(row[0], row[1], row[2]): row[3:] for row in rows[1:] if len(row) >= 5}


def check_overlay(path, name, known, failures):
    for parameter in ET.parse(path).getroot().iter("parameter"):
        number = int(parameter.get("id").lstrip("#"), 16)
        row = known.get(number)
        if row is None:
            failures.append(f"{name}: 0x{number:X} is no parameter of the tables")
            continue
        for prop in parameter.iter("property"):
            if prop.get("key") in ("value", "value_2"):
                value = float(prop.get("value"))
                if not float(row["limit_lo"]) <= value <= float(row["limit_hi"]):
                    failures.append(f"{name}: 0x{number:X} {prop.get('key')} {value} outside its limits")


def main():
    root, program = sys.argv[1], sys.argv[2]
    custom = os.path.join(root, "custom1")
    failures = []
    xml_files = [os.path.join(d, n) for d, _, names in os.walk(custom) for n in names if n.endswith(".xml")]
    xml_files.append(os.path.join(root, "schematics", "amortisation.xml"))
    for path in xml_files:
        run = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
        if run.returncode != 0:
            failures.append(f"{path}: not well-formed: {run.stderr.strip()}")
    if failures:
        print("\n".join(failures))
        return 1

    known = parameters(root)
    table = texts(root)
    choices = ET.parse(os.path.join(custom, "choices.xml")).getroot().find("Choices").findall("choice")
    loads, machines = set(), set()
    for position, choice in enumerate(choices, 1):
        where = f"choice {position}"
        if not exact(os.path.join(program, "custom1"), choice.get("file")):
            failures.append(f"{where}: no document {choice.get('file')!r} in the built program")
        for key in ("machineparameter", "loadparameter"):
            name = choice.get(key)
            if not exact(custom, name):
                failures.append(f"{where}: no overlay {name!r} (names keep their case)")
            else:
                check_overlay(os.path.join(custom, name), name, known, failures)
        load = choice.get("load")
        if not load.startswith("resource:"):
            failures.append(f"{where}: the load {load!r} is no text reference")
        elif tuple(load[len("resource:"):].split("|")) not in table:
            failures.append(f"{where}: no text for {load!r}")
        loads.add(load)
        machines.add(choice.get("type"))
    if (len(loads), len(machines)) != (3, 2):
        failures.append(f"{len(loads)} loads and {len(machines)} machines, not 3 and 2")
    check_overlay(os.path.join(custom, "customparameter.xml"), "customparameter.xml", known, failures)
    for key in ("title", "load", "machine", "power"):
        if ("Text", "AOpenDlg", key) not in table:
            failures.append(f"no dialog text {key!r}")
    for page in ("amortisation.en.html", "amortisation.de_DE.html"):
        if not exact(custom, "help/" + page):
            failures.append(f"no help page {page}")
    print("\n".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
