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
CHECK = re.compile(r"valid=(\d) lines=(\d+) kind=(\S+)(?: records=(\d+) bytes=(\d+) ranges=(\S+) wait=(\d+)| reason=(\S+))")


def srec_check(path, level=None):
    """(valid, lines, kind, reason) and, for a valid file, its records, data
    bytes and ranges."""
    args = ["srec-check", path] + (["--level", str(level)] if level is not None else [])
    result = run(*args)
    match = CHECK.fullmatch(result.stdout.decode().strip())
    expect(match is not None, f"srec-check {path}: {result.stdout!r} {result.stderr!r}")
    if not match:
        return None
    expect((result.returncode == 0) == (match.group(1) == "1"), f"srec-check {path}: exit {result.returncode}")
    return {"valid": int(match.group(1)), "lines": int(match.group(2)), "kind": match.group(3),
            "records": int(match.group(4) or 0), "bytes": int(match.group(5) or 0), "ranges": match.group(6),
            "reason": match.group(8)}


def srec_info(path):
    """srec_info's verdict and its data ranges, written as the probe writes them."""
    result = subprocess.run(["srec_info", path], capture_output=True, text=True)
    ranges = []
    for line in result.stdout.splitlines():
        found = re.search(r"([0-9A-F]+) - ([0-9A-F]+)", line)
        if line.strip().startswith(("Data:", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9")) and found:
            ranges.append(f"0x{int(found.group(1), 16):X}-0x{int(found.group(2), 16):X}")
    return result.returncode == 0, ",".join(ranges)


def checksum_ok(line):
    """An oracle of our own: count, address and data bytes plus the checksum
    make 0xFF modulo 256."""
    digits = line.rstrip(b" \t\r\n")[2:]
    values = bytes.fromhex(digits.decode())
    return len(values) == values[0] + 1 and sum(values) % 256 == 0xFF


def make(folder, name, kind, address_bytes, extra=(), terminated=True, size=2049):
    """A firmware image whose first data byte is the device kind, as srec_cat
    writes it; a start address makes it end with a termination record."""
    image = os.path.join(folder, name + ".bin")
    with open(image, "wb") as f:
        f.write((bytes([kind]) + bytes(range(256)) * 9)[:size])
    out = os.path.join(folder, name)
    start = ["-execution-start-address=0x10000"] if terminated else []
    subprocess.run(["srec_cat", image, "-binary", "-offset", "0x10000", *start, "-o", out, "-motorola",
                    f"-address-length={address_bytes}", *extra], check=True)
    return out


def lines_of(path):
    with open(path, "rb") as f:
        return f.read().splitlines(keepends=True)


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write(b"".join(lines))


def with_checksum(record):
    """The record's text with the checksum our oracle computes."""
    values = bytes.fromhex(record[2:].decode())
    return record + b"%02X" % (0xFF - sum(values) % 256)


with tempfile.TemporaryDirectory() as folder:
    # Files srec_cat writes pass, with srec_info's ranges; S5 counts no data.
    for name, width, extra in (("s28", 3, ["-obs=32"]), ("s19", 2, ["-obs=32"]), ("s37", 4, ["-obs=32"]),
                               ("obs16", 4, ["-obs=16"]), ("obs240", 4, ["-obs=240"])):
        path = make(folder, name, 1, width, extra)
        lines = lines_of(path)
        expect(all(checksum_ok(line) for line in lines), f"srec_cat {name}: the oracle refuses a line")
        accepted, ranges = srec_info(path)
        data = [line for line in lines if line[:2] in (b"S1", b"S2", b"S3")]
        checked = srec_check(path)
        expect(accepted and checked is not None and checked["valid"] == 1 and checked["lines"] == len(lines)
               and checked["kind"] == "1" and checked["records"] == len(data) and checked["bytes"] == 2049
               and checked["ranges"] == ranges, f"srec-check {name}: {checked} srec_info {ranges}")
    # The probe's sample: kind 3 at level 4, 1001 bytes in 32-byte records.
    sample = make(folder, "sample.rec", 3, 3, ["-obs=32"], size=1001)
    checked = srec_check(sample, 4)
    expect(checked is not None and checked["valid"] == 1 and checked["kind"] == "3" and checked["records"] == 32
           and checked["ranges"] == "0x10000-0x103E8", f"srec-check sample: {checked}")
    expect(srec_check(sample, 3)["reason"] == "level", "kind 3 at level 3")

    # Without a start address there is no termination record: the file fails.
    open_file = make(folder, "open.s37", 1, 4, ["-obs=32"], terminated=False)
    checked = srec_check(open_file)
    expect(checked["valid"] == 0 and checked["reason"] == "terminator", f"no start address: {checked}")
    # Over 240 data bytes do not fit one flash write, though srec_info takes
    # them; 250 make the line too long besides.
    for obs, reasons in ((241, ("oversize",)), (250, ("oversize", "length"))):
        wide = make(folder, f"obs{obs}.s37", 1, 4, [f"-obs={obs}"])
        checked = srec_check(wide)
        expect(srec_info(wide)[0] and checked["valid"] == 0 and checked["reason"] in reasons and checked["lines"] == 2,
               f"-obs={obs}: {checked}")

    base = make(folder, "base.s19", 1, 2, ["-obs=32"])
    lines = lines_of(base)
    third = lines[2].rstrip(b"\r\n")
    last = len(lines)

    def flip_nibble(text):
        return text[:-1] + (b"0" if text[-1:] != b"0" else b"1")

    def cut(text):
        return text[:len(text) // 2]

    long_record = b"S0" + b"%02X" % 253 + b"0000" + b"41" * 250
    long_line = with_checksum(long_record)
    faults = [
        ("checksum nibble", 2, lambda t: flip_nibble(t), "checksum", 3),
        ("S and a letter", 2, lambda t: b"SX" + t[2:], "syntax", 3),
        ("cut line", 2, cut, "count", 3),
        ("count 02", 2, lambda t: with_checksum(t[:2] + b"02" + t[4:8]), "count", 3),
        ("a 512-character line", 2, lambda t: long_line + b"  ", "length", 3),
    ]
    for name, index, change, reason, line in faults:
        broken = list(lines)
        broken[index] = change(third) + b"\n"
        path = os.path.join(folder, name.replace(" ", "_"))
        write_lines(path, broken)
        checked = srec_check(path)
        expect(checked["valid"] == 0 and checked["reason"] == reason and checked["lines"] == line,
               f"{name}: {checked}")
    no_end = os.path.join(folder, "no_end")
    write_lines(no_end, lines[:-1])
    expect(srec_check(no_end)["reason"] == "terminator", f"no terminator: {srec_check(no_end)}")
    after = os.path.join(folder, "after_end")
    write_lines(after, lines + [b"\n", lines[2]])
    checked = srec_check(after)
    expect(checked["reason"] == "after-end" and checked["lines"] == last, f"a record after S9: {checked}")

    # Trailing blank and CR LF, lower-case hexadecimal digits: still the file.
    for name, change in (("blank CR LF", lambda t: t + b" \r\n"), ("lower case", lambda t: t[:2] + t[2:].lower() + b"\n")):
        changed = [change(line.rstrip(b"\r\n")) for line in lines]
        path = os.path.join(folder, name.replace(" ", "_"))
        write_lines(path, changed + [b" \r\n"])
        checked = srec_check(path)
        expect(checked["valid"] == 1 and checked["lines"] == last and checked["bytes"] == 2049, f"{name}: {checked}")

    # Kind 2 needs level 4 and raises the wait for good.
    two = make(folder, "kind2.s19", 2, 2, ["-obs=32"])
    total = len(lines_of(two))
    checked = srec_check(two, 3)
    expect((checked["valid"], checked["lines"], checked["kind"], checked["reason"]) == (0, 2, "2", "level"),
           f"kind 2 at level 3: {checked}")
    expect(srec_check(two, 4)["lines"] == total, "kind 2 at level 4")
    result = run("srec-check", two, "--level", "4")
    expect(b"wait=6000" in result.stdout or b"wait=4000" in result.stdout, f"kind 2 wait: {result.stdout!r}")
    checked = srec_check(os.path.join(folder, "absent.rec"))
    expect((checked["valid"], checked["lines"], checked["reason"]) == (0, 0, "unreadable"), f"an absent file: {checked}")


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
