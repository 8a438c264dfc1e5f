"""The batch run's headless parts against outside tools: the plan of a
command line, S-record files made by srec_cat and judged by srec_info, and
the CSV conversion's two files opened with unscramble.py, unzip and xmllint."""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from probe_check import expect, finish, run

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unscramble import unscramble  # noqa: E402

# --- plans ---
BATCH = "log Switch to batch mode"
PLANS = [
    (["-b", "-q", "-i", "COM3", "-d", "b.INV", "a.rec", "c.txt"],
     [BATCH, "error E132 Invalid file type. File 'c.txt' not downloaded!", "fail"]),
    (["-i", "COM3", "-r", "-u", "3.90;a.rec", "-m", "de_DE", "-x", "::o.xml", "-e", "e.txt", "-d", "b.INV",
      "c.txt"],
     ["error E132 Invalid file type. File 'c.txt' not downloaded!", "job firmware a.rec version=3.90",
      "job download b.INV", "job reset", "job language de_DE", "job export ::o.xml", "job eol e.txt", "end"]),
    (["-b", "-q", "-c", "sets/M7_0815_Appl.csv", "-r"], [BATCH, "job convert sets/M7_0815_Appl.csv", "close"]),
    (["-b", "-q"], [BATCH, "error E130 Interface argument -i is missing!", "fail"]),
    (["-b", "-q", "-i", "COM3"], [BATCH, "error E131 Batch mode without anything to do!", "fail"]),
]
for args, lines in PLANS:
    result = run("batch-plan", *args)
    got = result.stdout.decode().splitlines()
    expect(result.returncode == 0 and got == lines, f"batch-plan {args}: {got!r} {result.stderr!r}")


# --- S-record files ---
def srec_check(path, level=None):
    args = ["srec-check", path] + (["--level", str(level)] if level is not None else [])
    result = run(*args)
    match = re.fullmatch(r"valid=(\d) lines=(\d+) kind=(\S+)", result.stdout.decode().strip())
    expect(match is not None, f"srec-check {path}: {result.stdout!r} {result.stderr!r}")
    if not match:
        return None
    expect((result.returncode == 0) == (match.group(1) == "1"), f"srec-check {path}: exit {result.returncode}")
    return int(match.group(1)), int(match.group(2)), match.group(3)


def srec_info_accepts(path):
    return subprocess.run(["srec_info", path], capture_output=True).returncode == 0


def make(folder, name, kind, address_bytes, extra=(), terminated=True):
    """A firmware image whose first data byte is the device kind, as srec_cat
    writes it; a start address makes it end with a termination record."""
    image = os.path.join(folder, name + ".bin")
    with open(image, "wb") as f:
        f.write(bytes([kind]) + bytes(range(256)) * 8)
    out = os.path.join(folder, name)
    start = ["-execution-start-address=0x1000"] if terminated else []
    subprocess.run(["srec_cat", image, "-binary", "-offset", "0x1000", *start, "-o", out, "-motorola",
                    f"-address-length={address_bytes}", *extra], check=True)
    return out


def lines_of(path):
    with open(path, "rb") as f:
        return f.read().splitlines(keepends=True)


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write(b"".join(lines))


with tempfile.TemporaryDirectory() as folder:
    for name, width, end in (("s19", 2, b"S9"), ("s28", 3, b"S8"), ("s37", 4, b"S7")):
        path = make(folder, name, 1, width)
        lines = lines_of(path)
        expect(lines[-1].startswith(end), f"srec_cat {name}: ends with {lines[-1]!r}")
        expect(srec_info_accepts(path), f"srec_info refuses {name}")
        expect(srec_check(path) == (1, len(lines), "1"), f"srec-check {name}: {srec_check(path)}")
        # Without the termination record every line is read and the file fails.
        cut = make(folder, name + ".open", 1, width, terminated=False)
        expect(not lines_of(cut)[-1].startswith(end), f"srec_cat {name} without a start address")
        expect(srec_check(cut) == (0, len(lines) - 1, "1"), f"srec-check {name} without termination")
        # A broken checksum on line 3 fails there, as srec_info fails the file.
        broken = path + ".bad"
        bad = list(lines)
        text = bad[2].rstrip(b"\r\n")
        bad[2] = text[:-1] + (b"0" if text[-1:] != b"0" else b"1") + b"\n"
        write_lines(broken, bad)
        expect(not srec_info_accepts(broken), f"srec_info accepts a broken {name}")
        expect(srec_check(broken) == (0, 3, "1"), f"srec-check broken {name}: {srec_check(broken)}")

    # The longest line one read takes: 510 characters and the line feed.
    wide = make(folder, "wide.s37", 1, 4, ["-line-length=510"])
    lines = lines_of(wide)
    longest = max(len(line.rstrip(b"\r\n")) for line in lines)
    expect(longest == 510, f"srec_cat -line-length=510 wrote lines of {longest}")
    expect(srec_info_accepts(wide) and srec_check(wide) == (1, len(lines), "1"), f"srec-check wide: {srec_check(wide)}")
    # A blank after such a record makes the line 511 characters: its line feed
    # is a read of its own, an empty line.
    blank = wide + ".blank"
    padded = list(lines)
    index = next(i for i, line in enumerate(padded) if len(line.rstrip(b"\r\n")) == 510)
    padded[index] = padded[index].rstrip(b"\r\n") + b" \n"
    write_lines(blank, padded)
    expect(srec_check(blank) == (0, index + 2, "1"), f"srec-check 511: {srec_check(blank)}")

    # Kind 2 needs level 4.
    two = make(folder, "kind2.s19", 2, 2)
    total = len(lines_of(two))
    expect(srec_check(two, 3) == (0, 2, "2"), f"kind 2 at level 3: {srec_check(two, 3)}")
    expect(srec_check(two, 4) == (1, total, "2"), f"kind 2 at level 4: {srec_check(two, 4)}")
    expect(srec_check(os.path.join(folder, "absent.rec")) == (0, 0, "-"), "an absent file")


# --- CSV conversion ---
POWER = "257;1;2;2;0;0;2;Mains;User;V;0;1000;400;400\n101;1;2;2;0;0;3;PowerOwn;User;A;0,5;20;2,5;2,5\n"
APPLICATION = ("200;1;2;2;0;0;1;Ramp;Ramp user;s;0,5;100;10,25;10,25\r\n"
               "201;1;2;2;0;0;2;Address;Address;ipv4;1;2;3;42\r\n")
MMI = "5;0;2;2;0;0;1;Panel;Panel;;1Fh;1fH;31;7\n"


def document_xml(path, key):
    with open(path, "rb") as f:
        archive = unscramble(key, f.read())
    zipped = path + ".zip"
    with open(zipped, "wb") as f:
        f.write(archive)
    tested = subprocess.run(["unzip", "-t", zipped], capture_output=True)
    expect(tested.returncode == 0, f"unzip -t {path}: {tested.stdout!r}")
    entry = subprocess.run(["unzip", "-p", zipped, "file.xml"], capture_output=True).stdout
    # Value tables join their items with U+001F, which XML 1.0 does not
    # allow; everything else must be well-formed.
    xml = entry.decode("utf-16").replace("\x1f", "|").encode("utf-8")
    linted = subprocess.run(["xmllint", "--noout", "-"], input=xml, capture_output=True)
    expect(linted.returncode == 0, f"xmllint {path}: {linted.stderr!r}")
    return ET.fromstring(xml)


def property_value(root, pid, key):
    for parameter in root.iter("parameter"):
        if parameter.get("id", "").upper() == f"#{pid:08X}":
            for prop in parameter.iter("property"):
                if prop.get("key") == key:
                    return prop.get("value")
    return None


with tempfile.TemporaryDirectory() as folder:
    sets = os.path.join(folder, "sets")
    os.mkdir(sets)
    for name, text in (("M7_0815_Power.csv", POWER), ("M7_0815_Appl.csv", APPLICATION), ("M7_0815_HMI.csv", MMI)):
        with open(os.path.join(sets, name), "w", encoding="utf-8") as f:
            f.write(text)
    result = run("csv-to-download", "sets/M7_0815_Appl.csv", cwd=folder)
    default = os.path.join(sets, "M7_0815.defaultm7")
    download = os.path.join(sets, "M7_0815.invdownload")
    expect(result.returncode == 0 and result.stdout.decode().strip() == f"default={default} download={download}",
           f"csv-to-download: {result.stdout!r} {result.stderr!r}")
    if result.returncode == 0:
        parameters = document_xml(default, 0xE7)
        expect(property_value(parameters, 0x5000C, "value") == "M7",
               f"*HD*: device type {property_value(parameters, 0x5000C, 'value')!r}")
        expect(property_value(parameters, 0x200C8, "def_name") == "Ramp", "*HD*: row 200")
        updates = document_xml(download, 0xB5)
        expect(property_value(updates, 0x200C9, "limit_hi") not in (None, "2"), "*U2*: the address spans the range")

    # A title row cannot be read: exit 1 with the reason, no file.
    for name in ("M7_0815.defaultm7", "M7_0815.invdownload"):
        os.remove(os.path.join(sets, name))
    with open(os.path.join(sets, "M7_0815_Appl.csv"), "w", encoding="utf-8") as f:
        f.write("Nr;Group;Rd;Wr;Ucsel;Status;Index;Name;User;Unit;Lo;Hi;Def;Value\n" + APPLICATION)
    result = run("csv-to-download", os.path.join(sets, "M7_0815_Appl.csv"))
    expect(result.returncode == 1 and b"E10206" in result.stderr and not os.path.exists(default),
           f"a title row: {result.returncode} {result.stderr!r}")
    result = run("csv-to-download", os.path.join(sets, "M7_0815_appl.csv"))
    expect(result.returncode == 1 and b"E10208 Invalid type." in result.stderr, f"wrong name: {result.stderr!r}")

finish()
