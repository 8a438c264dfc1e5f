#!/usr/bin/env python3
"""zkprobe schematic-layout against the shipped layouts: every layout reads,
names an existing PNG whose size the picture header gives, lists its
control elements in file order with their places, and a broken layout exits
1 with E1001 at the line xmllint names.

    zkprobe_schematic_test.py ZKPROBE SCHEMATICS_FOLDER
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def probe(zkprobe, *args):
    run = subprocess.run([zkprobe, "schematic-layout", *args], capture_output=True, text=True)
    return run.returncode, run.stdout.strip(), run.stderr.strip()


def fields(line):
    # "read=… name=… background=…": values may hold blanks, keys do not.
    result, key = {}, None
    for part in line.split(" "):
        if "=" in part and part.split("=", 1)[0] in (
                "read", "name", "background", "scaling", "min", "max", "controls"):
            key, value = part.split("=", 1)
            result[key] = value
        elif key:
            result[key] += " " + part
    return result


TYPES = {
    "BarGraph", "Gauge", "ChoiceWithLabel", "EditwithLabel", "ItemWithLed", "ControlItemPushButton",
    "ItemPCOnOff", "Timer", "CtrlItemPCSetpoint", "ItemSetpointController", "ListCtrlError", "TimeGraph",
    "XYGraph", "XYTimeGraph", "Dummy", "Spacer", "Rect", "Image", "Text", "Status", "Tool",
}


def place_number(text):
    """A place as the items read it: the whole text a decimal 32-bit integer, else None."""
    if text is None or not re.fullmatch(r"[+-]?[0-9]+", text):
        return None
    value = int(text)
    return value if -2**31 <= value < 2**31 else None


def expected_elements(root):
    lines = []
    for position, control in enumerate(root.findall("control"), 1):
        kind = control.get("type", "")
        if kind not in TYPES:
            lines.append(f"E1002 {position} {kind}: unknown type")
            continue
        x, y = place_number(control.get("x")), place_number(control.get("y"))
        lines.append(f"{position} {kind} x={-1 if x is None else x} y={-1 if y is None else y}")
    return lines


def xmllint_line(path):
    """The line of xmllint's first error, None when it takes the file."""
    run = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
    if run.returncode == 0:
        return None
    first = run.stderr.split(":", 2)
    return int(first[1])


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    return struct.unpack(">II", head[16:24])


def main():
    zkprobe, folder = sys.argv[1], sys.argv[2]
    failures = []
    layouts = sorted(n for n in os.listdir(folder) if n.endswith(".xml"))
    for name in ("welcome.xml", "welcome.de_DE.xml", "cockpit.xml", "standard.xml"):
        if name not in layouts:
            failures.append(f"{name} is not shipped")
    for name in layouts:
        path = os.path.join(folder, name)
        code, out, err = probe(zkprobe, path)
        if code != 0:
            failures.append(f"{name}: exit {code}: {err}")
            continue
        got = fields(out.splitlines()[0])
        root = ET.parse(path).getroot()
        if out.splitlines()[1:] != expected_elements(root):
            failures.append(f"{name}: elements {out.splitlines()[1:]!r}, expected {expected_elements(root)!r}")
        expected = {
            "read": path,
            "name": root.find("description").get("name"),
            "scaling": "auto" if root.get("scaling") == "auto" else "off",
            "min": "%g" % float(root.get("minscale", "0.5")),
            "max": "%g" % float(root.get("maxscale", "2")),
            "controls": str(len(root.findall("control"))),
        }
        for key, value in expected.items():
            if got.get(key) != value:
                failures.append(f"{name}: {key}={got.get(key)!r}, expected {value!r}")
        picture = got.get("background", "")
        if not os.path.isfile(picture):
            failures.append(f"{name}: no picture {picture!r}")
        elif png_size(picture) != (1000, 600):
            failures.append(f"{name}: picture of {png_size(picture)}")

    code, out, _ = probe(zkprobe, os.path.join(folder, "welcome.xml"), "--lang", "de_DE")
    if code != 0 or fields(out).get("name") != "Willkommen":
        failures.append(f"--lang de_DE read {out!r}")
    code, out, _ = probe(zkprobe, os.path.join(folder, "welcome.xml"), "--lang", "fr_FR")
    if code != 0 or fields(out).get("name") != "Welcome":
        failures.append(f"--lang fr_FR read {out!r}")

    with tempfile.TemporaryDirectory() as scratch:
        broken = os.path.join(scratch, "broken.xml")
        with open(broken, "w") as f:
            f.write("<schematic>\n  <description name=\"x\">\n</schematic>\n")
        code, out, err = probe(zkprobe, broken)
        if code != 1 or not err.startswith("E1001 line 3 column "):
            failures.append(f"broken layout: exit {code}, {err!r}")
        head = "<schematic scaling=\"auto\">\n<description name=\"x\"/>\n<background src=\"p\"/>\n"
        cases = {
            "unclosed element": head + "<control type=\"Rect\">\n\n</schematic>\n",
            "bad quote": head + "<control type=\"Rect\"/>\n<control type=\"Rect\n</schematic>\n",
        }
        have_xmllint = shutil.which("xmllint") is not None
        for case, text in cases.items():
            with open(broken, "w") as f:
                f.write(text)
            code, out, err = probe(zkprobe, broken)
            line = xmllint_line(broken) if have_xmllint else None
            if code != 1 or not err.startswith("E1001 line "):
                failures.append(f"{case}: exit {code}, {err!r}")
            elif line is None or not err.startswith(f"E1001 line {line} column "):
                failures.append(f"{case}: {err!r}, xmllint names line {line}")
        # The parser drops text after the root's end tag, where xmllint
        # refuses the file: the layout still reads.
        with open(broken, "w") as f:
            f.write(head + "</schematic>\n\ntrailing\n")
        code, out, err = probe(zkprobe, broken)
        if code != 0 or fields(out.splitlines()[0]).get("controls") != "0":
            failures.append(f"text after the root: exit {code}, {out!r} {err!r}")
        if not have_xmllint:
            failures.append("xmllint is missing")

        layout = os.path.join(scratch, "scaled.xml")
        with open(layout, "w") as f:
            f.write(head + "<control type=\"Rect\" x=\"120\" y=\"40\"/>\n<control type=\"text\"/>\n"
                    "<control type=\"Text\" x=\"016\" y=\"200000\"/>\n</schematic>\n")
        for sizes, scale in ((["--host", "1020", "620"], "1"), (["--host", "720", "620"], "0.7"),
                             (["--host", "200", "200"], "0.5"), (["--host", "1935", "1200"], "1.9"),
                             (["--host", "720", "620", "--fixed"], "1"), (["--host", "10", "10"], "1")):
            code, out, err = probe(zkprobe, layout, "--picture", "1000", "600", *sizes)
            lines = out.splitlines()
            expected = [f"scale={scale}", "1 Rect x=120 y=40", "E1002 2 text: unknown type", "3 Text x=16 y=100000"]
            if code != 0 or lines[1:] != expected:
                failures.append(f"scaled {sizes}: exit {code}, {lines!r} {err!r}")
        code, _, err = probe(zkprobe, layout, "--picture", "1000", "0", "--host", "10", "10")
        if code != 2:
            failures.append(f"picture of height 0: exit {code}, {err!r}")
        code, _, err = probe(zkprobe, os.path.join(scratch, "none.xml"))
        if code != 1 or "E1001" in err:
            failures.append(f"missing layout: exit {code}, {err!r}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
