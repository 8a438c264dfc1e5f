#!/usr/bin/env python3
"""The shipped schematic layouts against what the program and the drive
tables offer: every file is well-formed XML (xmllint), every control names
one of the item types, every bound id is in the Dravik tables, every picture
is there with its exact case, every tool is a row of the tool table and
every schematic(...) and parameter(...) command leads somewhere, the
items bound to drive values stay silent where a document lacks them, and on
the drive's own pages (the cockpit, the overview and the pages they open) a
caption that shows an actual value asks the drive for it.

    schematics_content_test.py SOURCE_FOLDER
"""

import csv
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

TYPES = {
    "BarGraph", "Gauge", "ChoiceWithLabel", "EditwithLabel", "ItemWithLed", "ControlItemPushButton",
    "ItemPCOnOff", "Timer", "CtrlItemPCSetpoint", "ItemSetpointController", "ListCtrlError", "TimeGraph",
    "XYGraph", "XYTimeGraph", "Dummy", "Spacer", "Rect", "Image", "Text", "Status", "Tool",
}
# The value keys of values.csv and the id group each stands for.
VALUE_GROUPS = {"actvalue": 6, "actvalint": 7, "actvalintsigned": 36, "actvalint8": 20, "input": 3, "output": 8,
                "opdata": 4, "eoldata": 5, "infoanalog": 9, "voltmeasure": 10, "version": 12, "control": 13,
                "sto": 21, "simvalue": 34}


def read_csv(root, name):
    with open(os.path.join(root, "content", "dravik", name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def known_ids(root):
    ids = {0x20000 | int(row["index"]) for row in read_csv(root, "parameters.csv")}
    for row in read_csv(root, "values.csv"):
        if row["key"] in VALUE_GROUPS:
            ids.add(VALUE_GROUPS[row["key"]] << 16 | int(row["index"]))
    return ids


def tool_names(root):
    with open(os.path.join(root, "src", "panels", "model", "tools", "tool_table.cpp"), encoding="utf-8") as f:
        return set(re.findall(r'\{L"([^"]+)", ', f.read()))


def command(text):
    """(name, [arguments]) of a command text, None for none."""
    found = re.fullmatch(r"([^(]*)\((.*)\)", text or "")
    return (found.group(1), found.group(2).split(",")) if found else None


def drive_pages(folder):
    """The layouts a drive's document shows: the cockpit, the overview and
    every page their schematic(...) commands open, and so on."""
    pages, waiting = set(), ["cockpit.xml", "standard.xml"]
    while waiting:
        name = waiting.pop()
        if name in pages or not os.path.exists(os.path.join(folder, name)):
            continue
        pages.add(name)
        for control in ET.parse(os.path.join(folder, name)).getroot().findall("control"):
            parsed = command(control.get("command"))
            if parsed and parsed[0] == "schematic" and len(parsed[1]) == 1:
                waiting.append(parsed[1][0])
    return pages


def check_requests(folder, name, failures):
    """A caption only shows its value; it asks the drive for it when it names
    the value as its paramobjid as well, or else it shows what the file held."""
    for position, control in enumerate(ET.parse(os.path.join(folder, name)).getroot().findall("control"), 1):
        label = control.get("label", "")
        if control.get("type") != "Text" or not label.startswith("parameter:"):
            continue
        number = int(label[len("parameter:"):].split(":")[0], 0)
        if number >> 16 == VALUE_GROUPS["actvalue"] and int(control.get("paramobjid", "0"), 0) != number:
            failures.append(f"{name}: control {position}: shows {number:#x} without asking the drive for it")


def check_layout(root, folder, name, ids, tools, groups, failures):
    path = os.path.join(folder, name)
    run = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{name}: not well-formed: {run.stderr.strip()}")
        return
    layout = ET.parse(path).getroot()
    names = set(os.listdir(folder))

    def picture(source, where):
        candidates = [source] if os.path.splitext(source)[1] else [source + ".png", source + ".jpg"]
        if not any(c in names for c in candidates):
            failures.append(f"{name}: {where}: no picture {source!r} (names keep their case)")

    background = layout.find("background")
    if background is None or layout.find("description") is None:
        failures.append(f"{name}: needs a description and a background")
        return
    picture(background.get("src", ""), "background")
    for position, control in enumerate(layout.findall("control"), 1):
        where = f"control {position}"
        kind = control.get("type", "")
        if kind not in TYPES:
            failures.append(f"{name}: {where}: type {kind!r} is no item type")
        for key in ("valueid", "paramobjid"):
            if control.get(key) is not None and int(control.get(key), 0) not in ids:
                failures.append(f"{name}: {where}: {key} {control.get(key)} is in no drive table")
        label = control.get("label", "")
        if label.startswith("parameter:"):
            number = label[len("parameter:"):].split(":")[0]
            if int(number, 0) not in ids:
                failures.append(f"{name}: {where}: label names {number}, in no drive table")
        # Pages show for file documents too, which hold no drive state or
        # actual values: a bound item that cannot be built stays silent.
        bound = kind == "Status" or (kind == "Text" and label.startswith("parameter:"))
        if bound and control.get("quietfail") not in ("1", "true"):
            failures.append(f"{name}: {where}: a {kind} bound to the drive needs quietfail")
        if kind == "Tool" and control.get("tool") not in tools:
            failures.append(f"{name}: {where}: no tool {control.get('tool')!r}")
        if kind == "Image":
            picture(control.get("src", ""), where)
        parsed = command(control.get("command"))
        if parsed and parsed[0] == "schematic":
            if len(parsed[1]) != 1 or parsed[1][0] not in names:
                failures.append(f"{name}: {where}: no layout for {control.get('command')!r}")
        elif parsed and parsed[0] == "parameter":
            if len(parsed[1]) != 1 or int(parsed[1][0], 0) not in groups:
                failures.append(f"{name}: {where}: no filter group for {control.get('command')!r}")


def main():
    root = sys.argv[1]
    folder = os.path.join(root, "schematics")
    if shutil.which("xmllint") is None:
        print("xmllint is missing")
        return 1
    ids = known_ids(root)
    tools = tool_names(root)
    groups = {int(row["filter_group"]) for row in read_csv(root, "groups.csv")}
    failures = []
    layouts = sorted(n for n in os.listdir(folder) if n.endswith(".xml"))
    for required in ("welcome.xml", "welcome.de_DE.xml", "cockpit.xml", "standard.xml"):
        if required not in layouts:
            failures.append(f"{required} is not shipped")
    for name in layouts:
        check_layout(root, folder, name, ids, tools, groups, failures)
    for name in sorted(drive_pages(folder)):
        check_requests(folder, name, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
