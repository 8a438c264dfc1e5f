#!/usr/bin/env python3
"""zkprobe schematic-layout against the shipped layouts: every layout reads,
names an existing PNG whose size the picture header gives, and a broken
layout exits 1 with E1001 at the parser's line and column.

    zkprobe_schematic_test.py ZKPROBE SCHEMATICS_FOLDER
"""

import os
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
        got = fields(out)
        root = ET.parse(path).getroot()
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
        if code != 1 or not err.startswith(f"E1001 Error in line 3, column ") or broken not in err:
            failures.append(f"broken layout: exit {code}, {err!r}")
        code, _, err = probe(zkprobe, os.path.join(scratch, "none.xml"))
        if code != 1 or "E1001" in err:
            failures.append(f"missing layout: exit {code}, {err!r}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
