"""The simulator's parameter file: the one the build placed beside the
program and one made here from the emulator's default drive, read back by the
file-kind check, the Dravik document and, independently, by unpacking its
file.xml and comparing it with the fixture's records and value tables; the
factory-settings file beside it, the parameter records of the drive at its
factory settings; then the failures."""
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from probe_check import expect, finish, run

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unscramble import unscramble  # noqa: E402

built_folder = sys.argv[2]
fixtures = sys.argv[3]
resources = sys.argv[4]
built_file = os.path.join(built_folder, "@SIMULATOR@.inv")
# The default drive is an "M" at firmware 3.90: its factory settings carry no type suffix.
built_factory_file = os.path.join(built_folder, "03.90.default")
DEFAULT = os.path.join(fixtures, "default.fixture")
FACTORY = os.path.join(fixtures, "factory-settings.fixture")
# The values a side bar shows first on a Dravik drive: two inputs and three actual values.
SIDE_BAR_DEFAULTS = {0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B}
# Identification and firmware, which find the factory settings.
IDENTITY = {0x50006, 0xC0001}
# The groups a drive's read fills from whole tables, and from single-value tables.
WHOLE_TABLE_GROUPS = {3, 5, 10, 12}
VALUE_GROUPS = WHOLE_TABLE_GROUPS | {6, 7, 20, 34, 36}
PARAMETER_KEY = 0xE7


def fixture_records(path, records=None):
    """Table and record index to the line's items, includes first where they
    stand; a later line of the same index replaces an earlier one."""
    records = {} if records is None else records
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["include"]:
                fixture_records(os.path.join(os.path.dirname(path), words[1]), records)
            elif words[:1] == ["record"]:
                records[(int(words[1]), int(words[2], 0))] = line.split("=", 1)[1].split()
    return records


def fixture_tables(path, tables=None):
    """Numbers of the tables the fixture answers, includes first."""
    tables = set() if tables is None else tables
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["include"]:
                fixture_tables(os.path.join(os.path.dirname(path), words[1]), tables)
            elif words[:1] == ["table"]:
                tables.add(int(words[1], 0))
    return tables


def authored(records, table):
    """Object index (the low ten bits of the record's first word) to the
    record's value, or None when its value is no float."""
    values = {}
    for (number, _), items in records.items():
        if number != table:
            continue
        index = int(items[0].split(":")[1], 0) & 0x3FF
        last = items[-1]
        values[index] = struct.unpack("<f", struct.pack("<f", float(last[4:])))[0] if last.startswith("f32:") else None
    return values


def stored_objects(path):
    """file.xml of a parameter file: id to its "value" property text."""
    with open(path, "rb") as f:
        archive = unscramble(PARAMETER_KEY, f.read())
    zipped = path + ".zip"
    with open(zipped, "wb") as f:
        f.write(archive)
    text = subprocess.run(["unzip", "-p", zipped, "file.xml"], capture_output=True, check=True).stdout
    objects = {}
    # Value tables separate their entries with U+001F, which XML 1.0 parsers refuse.
    text = text.decode("utf-16").replace("\x1f", " ")
    for parameter in ElementTree.fromstring(text).iter("parameter"):
        value = None
        for prop in parameter.iter("property"):
            if prop.get("key") == "value":
                value = prop.get("value")
        objects[int(parameter.get("id").lstrip("#"), 16)] = value
    return objects


records = fixture_records(DEFAULT)
parameters = authored(records, 9)
panel = authored(records, 90)
tables = fixture_tables(DEFAULT)

with tempfile.TemporaryDirectory() as folder:
    made = os.path.join(folder, "@SIMULATOR@.inv")
    result = run("dravik-simulator-file", "--resources", resources, DEFAULT, made)
    expect(result.returncode == 0 and not result.stderr, f"made from the default drive: {result.stderr!r}")
    counts = re.fullmatch(rf"parameters={len(parameters)} mmi={len(panel)} values=(\d+)", result.stdout.decode().strip())
    expect(counts is not None, f"the counts name the fixture's objects: {result.stdout!r}")

    for name, path in (("built", built_file), ("made", made)):
        result = run("file-kind", path)
        expect(result.returncode == 0 and result.stdout.decode().startswith("Dravik *HD* "),
               f"{name}: a Dravik parameter file: {result.stdout!r}")
        result = run("dravik-file-read", path)
        line = result.stdout.decode().strip()
        found = re.fullmatch(r"kind=Dravik state=10 objects=(\d+) scope=0 internal=0", line)
        expect(found is not None, f"{name}: read as a ready document: {line!r} {result.stderr!r}")
        objects = stored_objects(path)
        stored_parameters = {i & 0xFFFF: v for i, v in objects.items() if i >> 16 == 2}
        stored_panel = {i & 0xFFFF for i in objects if i >> 16 == 14}
        expect(set(stored_parameters) == set(parameters), f"{name}: the parameter records are stored")
        expect(stored_panel == set(panel), f"{name}: the panel records are stored")
        expect(SIDE_BAR_DEFAULTS | IDENTITY <= set(objects), f"{name}: the side bar's first values are stored")
        values = {i for i in objects if i >> 16 in VALUE_GROUPS}
        # Single values come from the table of their index.
        unanswered = [hex(i) for i in values if i >> 16 not in WHOLE_TABLE_GROUPS and i & 0xFFFF not in tables]
        expect(not unanswered, f"{name}: only values the drive answers: {unanswered[:5]}")
        expect(all(objects.get(i) is not None for i in SIDE_BAR_DEFAULTS), f"{name}: they hold a value")
        if name == "made" and counts:
            expect(len(values) == int(counts.group(1)), f"made: the count names the values: {len(values)}")
        # Besides records and values only the writer's own objects: the
        # program's version, the user stamp and the drive's feature block.
        others = set(objects) - {0x20000 | i for i in parameters} - {0xE0000 | i for i in panel} - values
        expect(others == {0x1F0001, 0xF0001, 0x230002}, f"{name}: nothing else stored: {sorted(map(hex, others))}")
        if found:
            expect(int(found.group(1)) >= len(parameters) + len(panel),
                   f"{name}: the document holds every record: {line!r}")
        wrong = [f"{index}: {stored_parameters[index]} for {value}" for index, value in parameters.items()
                 if value is not None and index in stored_parameters
                 and abs(float(stored_parameters[index]) - value) > 1e-6 * max(1.0, abs(value))]
        expect(not wrong, f"{name}: the authored values are stored: {wrong[:5]}")
    # The motor data the simulated motor runs from: rated voltage, current,
    # power (W), power factor, speed and frequency.
    motor = [parameters.get(i) for i in (0x144, 0x146, 0x147, 0x148, 0x149, 0x14A)]
    expect(motor == [400.0, struct.unpack("<f", struct.pack("<f", 15.2))[0], 7500.0,
                     struct.unpack("<f", struct.pack("<f", 0.82))[0], 1460.0, 50.0],
           f"the fixture still authors the motor: {motor}")

    # The factory settings: the parameter records alone, the factory values
    # where the drive's commissioning changed them.
    factory = authored(fixture_records(FACTORY), 9)
    made_factory = os.path.join(folder, "03.90.default")
    result = run("dravik-simulator-file", "--resources", resources, "--parameters-only", FACTORY, made_factory)
    expect(result.returncode == 0 and result.stdout.decode().strip() == f"parameters={len(factory)} mmi=0 values=0",
           f"factory settings made: {result.stdout!r} {result.stderr!r}")
    changed = {i for i in factory if factory[i] != parameters.get(i)}
    expect(len(changed) >= 3, f"the factory settings differ from the drive's: {sorted(changed)}")
    for name, path in (("built factory", built_factory_file), ("made factory", made_factory)):
        objects = stored_objects(path)
        stored = {i & 0xFFFF: v for i, v in objects.items() if i >> 16 == 2}
        expect(set(stored) == set(factory), f"{name}: every parameter")
        expect(set(objects) - {0x20000 | i for i in factory} == {0x1F0001, 0xF0001}, f"{name}: nothing else")
        wrong = [i for i in changed if abs(float(stored.get(i, "nan")) - factory[i]) > 1e-6 * max(1.0, factory[i])]
        expect(not wrong, f"{name}: the factory values are stored: {wrong}")

    # Failures: exit 1 with the message, nothing written.
    bad = os.path.join(folder, "bad.fixture")
    with open(bad, "w", encoding="utf-8") as f:
        f.write("login X\nrecord 9 1 = zeros:61\n")
    empty = os.path.join(folder, "empty.fixture")
    with open(empty, "w", encoding="utf-8") as f:
        f.write("login X\n@2 record 9 1 = u16:1\n")
    cases = [
        (os.path.join(folder, "missing.fixture"), os.path.join(folder, "a.inv"), "missing.fixture"),
        (bad, os.path.join(folder, "b.inv"), "bad.fixture:2: a record holds at most 60 bytes"),
        (empty, os.path.join(folder, "c.inv"), "no parameter records"),
        (DEFAULT, os.path.join(folder, "no-such-folder", "d.inv"), "no-such-folder"),
    ]
    for fixture, target, message in cases:
        result = run("dravik-simulator-file", fixture, target)
        expect(result.returncode == 1 and message in result.stderr.decode() and not result.stdout,
               f"{message}: {result.returncode} {result.stdout!r} {result.stderr!r}")
        expect(not os.path.exists(target), f"{message}: nothing written")
    result = run("dravik-simulator-file", DEFAULT)
    expect(result.returncode == 2, f"one argument is a usage error: {result.returncode}")

finish()
