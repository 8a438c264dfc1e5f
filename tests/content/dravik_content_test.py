#!/usr/bin/env python3
"""Checks the Dravik description tables and the emulator's drives: headers,
encodings, field lengths, the required items and texts, the roles the program
relies on, a plausible drive and motor, and that the generator reproduces the
committed files."""

import collections
import csv
import datetime
import filecmp
import math
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "tools" / "content" / "make-dravik-tables.py"
FIXTURES = ["tools/dravik-emu/fixtures/common-tables.fixture", "tools/dravik-emu/fixtures/default.fixture",
            "tools/dravik-emu/fixtures/factory-settings.fixture", "tools/dravik-emu/fixtures/pc-control.fixture"]
GENERATED = ["resources/dravik.devicetexts.csv", "resources/valueinfo.csv", "resources/EtherCatDataTypes.csv",
             "developer/actualvalues.csv"] + FIXTURES

# The fixed identifier lists of the groups the template check requires.
FIXED_IDS = ([0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30010, 0x30005, 0x30021, 0x30022, 0x30024, 0x30023,
              0x30007, 0x30008, 0x30009]
             + list(range(0x40001, 0x40008))
             + [0x50001, 0x50002, 0x50003, 0x50004, 0x50005, 0x5000A, 0x50006, 0x5000C, 0x50007, 0x50008, 0x50009,
                0x5000B]
             + [0x80001, 0x80002, 0x80007, 0x80003, 0x80004, 0x80005, 0x80006]
             + [0x90001, 0x90002, 0x90007, 0x90003, 0x90004, 0x90005, 0x90006, 0x90009]
             + [0xA0001, 0xA0002, 0xA0003, 0xC0001, 0xC0002, 0xC0003]
             + [0xD0001, 0xD0002, 0xD0003] + list(range(0xD000B, 0xD0011))
             + [0xD0015, 0xD001F, 0xD0020, 0xD0021, 0xD0029, 0xD002A, 0xD005B, 0xD005C, 0xD005D, 0xD005E]
             + [0x150011, 0x150012])
VALUE_KEYS = {"actvalue", "actvalint", "actvalintsigned", "actvalint8", "simvalue"}
GROUPS = {"actvalue": 6, "actvalint": 7, "actvalintsigned": 36, "actvalint8": 20, "input": 3, "output": 8,
          "opdata": 4, "eoldata": 5, "infoanalog": 9, "voltmeasure": 10, "version": 12, "control": 13,
          "nodatasets": 2, "parameter": 2, "mmi": 14, "sto": 21, "custom": 17, "lutheader": 24, "lutdata": 25,
          "pulsmapdata": 28, "macaddress": 29, "iotdata": 30, "inverterpcversion": 31, "simvalue": 34}
SIGNALS = [0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30010, 0x90001, 0x90002, 0x90007, 0x150011, 0x150012]
TWO_TEXT = (list(range(0x46, 0x50)) + list(range(0x90, 0x9A)) + list(range(0x1C2, 0x1C8)) + [0x1CC]
            + list(range(0x1CE, 0x1E0)) + list(range(0x1E4, 0x1F8)))
ETHERCAT_TYPES = {"BOOL", "UINT8", "INT16", "UINT16", "INT32", "UINT32", "REAL32"}


def read_rows(relative):
    with open(ROOT / relative, encoding="utf-8", newline="") as f:
        return list(csv.reader(f, delimiter=";"))


def cp1252_length(text):
    return len(text.encode("cp1252"))


class Tables:
    texts = read_rows("resources/dravik.devicetexts.csv")
    info = read_rows("resources/valueinfo.csv")
    ethercat = read_rows("resources/EtherCatDataTypes.csv")
    actual = read_rows("developer/actualvalues.csv")
    with open(ROOT / "content/dravik/parameters.csv", encoding="utf-8", newline="") as f:
        parameters = {int(r["index"]): r for r in csv.DictReader(f, delimiter=";")}
    with open(ROOT / "content/dravik/panel.csv", encoding="utf-8", newline="") as f:
        panel = list(csv.DictReader(f, delimiter=";"))

    @classmethod
    def labels(cls):
        """(group, index) -> (English, German) of the label rows."""
        labels = {}
        for key, index, _value, en, de in cls.texts[1:]:
            if key in GROUPS:
                labels[(GROUPS[key], int(index))] = (en, de)
        return labels

    @classmethod
    def value_table(cls, index):
        """The pvalue entries of a parameter, following copypvalues."""
        for key, row_index, value, _en, _de in cls.texts[1:]:
            if key == "copypvalues" and int(row_index) == index:
                return cls.value_table(int(value))
        return {int(v): (en, de) for key, i, v, en, de in cls.texts[1:] if key == "pvalue" and int(i) == index}


class Headers(unittest.TestCase):
    def test_headers_and_encoding(self):
        self.assertEqual(Tables.texts[0], ["Key", "Index", "Value", "English (United States)|en_US",
                                           "Deutsch (Deutschland)|de_DE"])
        self.assertEqual(Tables.info[0][:6], ["Key", "Index", "Label", "Unit", "Prec", "GroupIndex"])
        self.assertEqual(len(Tables.info[0]), 10)
        self.assertEqual(Tables.ethercat[0], ["Key", "Value", "Type"])
        self.assertEqual(Tables.actual[0], ["Index", "Label", "Unit", "Prec"])
        for relative in GENERATED:
            (ROOT / relative).read_bytes().decode("utf-8")
        for row in Tables.texts[1:]:
            self.assertEqual(len(row), 5, row)
        for row in Tables.info[1:]:
            self.assertEqual(len(row), 10, row)
            self.assertTrue(row[2], row)


class Labels(unittest.TestCase):
    def test_parameters_and_panel_records(self):
        labels = Tables.labels()
        self.assertEqual(sorted(Tables.parameters), list(range(600)))
        for index, p in Tables.parameters.items():
            en, de = labels[(2, index)]
            for text in (en, de, p["def_name"], p["usr_name"]):
                self.assertLessEqual(cp1252_length(text), 16, text)
            self.assertLessEqual(cp1252_length(p["unit"]), 8, p["unit"])
        self.assertEqual(len(Tables.panel), 40)
        for record in Tables.panel:
            self.assertIn((14, int(record["index"])), labels)
            self.assertIn(int(record["group"]), range(4))
            for text in (record["def_name"], record["usr_name"], record["label_en"], record["label_de"]):
                self.assertLessEqual(cp1252_length(text), 16, text)
        self.assertTrue(Tables.panel[31]["usr_name"])

    def test_required_items_and_every_value_labelled(self):
        labels = Tables.labels()
        self.assertEqual(len(FIXED_IDS), 75)
        for nid in FIXED_IDS:
            self.assertIn((nid >> 16, nid & 0xFFFF), labels, hex(nid))
        for key, index, *_ in Tables.info[1:]:
            self.assertIn((GROUPS[key], int(index)), labels, (key, index))
            self.assertTrue(all(labels[(GROUPS[key], int(index))]))

    def test_drive_texts(self):
        counts = {}
        for key, index, *_ in Tables.texts[1:]:
            if key in ("apperror", "pwrerror", "actstate"):
                counts.setdefault(key, []).append(int(index))
        self.assertEqual(sorted(counts["apperror"]), list(range(1, 32)))
        self.assertEqual(sorted(counts["pwrerror"]), list(range(1, 32)))
        self.assertEqual(sorted(counts["actstate"]), list(range(12)))
        words = {int(i) for key, i, *_ in Tables.texts[1:] if key == "actvalint_tab"}
        # The drive state and the four error words.
        self.assertEqual(words, {0x58, 0x75, 0x76, 0x77, 0x8D})
        states = [(int(v), en) for key, i, v, en, _ in Tables.texts[1:] if key == "actvalint_tab" and i == "88"]
        self.assertEqual(states, [(int(i), en) for key, i, _, en, _ in Tables.texts[1:] if key == "actstate"])


class Values:
    @staticmethod
    def tables():
        """The default drive's single values by table, as numbers."""
        with open(ROOT / "content/dravik/values.csv", encoding="utf-8", newline="") as f:
            rows = [r for r in csv.DictReader(f, delimiter=";") if r["drive"]]
        return {int(r["index"]): float(int(r["drive"], 0) if r["key"].startswith("actvalint") else r["drive"])
                for r in rows}


class Roles(unittest.TestCase):
    def number(self, index, key):
        return float(Tables.parameters[index][key])

    def test_values_within_limits(self):
        for index, p in Tables.parameters.items():
            lo, hi = float(p["limit_lo"]), float(p["limit_hi"])
            self.assertTrue(lo <= float(p["value"]) <= hi, index)
            self.assertTrue(lo <= float(p["value_2"]) <= hi, index)
            if p["no_data_set"] == "1":
                self.assertEqual(p["value"], p["value_2"], index)
            table = Tables.value_table(index)
            if table:
                self.assertIn(int(float(p["value"])), table, index)
        self.assertGreaterEqual(sum(p["no_data_set"] == "1" for p in Tables.parameters.values()), 5)

    def test_filter_groups_are_named(self):
        named = {int(i) for key, i, *_ in Tables.texts[1:] if key == "group"}
        used = {int(p["filter_group"]) for p in Tables.parameters.values()}
        self.assertLessEqual(used, named)
        self.assertGreaterEqual(len(used), 28)
        self.assertTrue({9, 33, 34, 61} <= used)
        by_parameter = {int(float(p["value"])) + 32 * (int(p["filter_group"]) // 32)
                        for p in Tables.parameters.values() if int(p["filter_group"]) in (31, 63)}
        self.assertEqual(used - {31, 63}, by_parameter)

    def test_parameter_numbers_are_unique(self):
        # A parameter's number, group and place in it, is how a person names it.
        numbers = collections.Counter((p["filter_group"], int(p["group_index"])) for p in Tables.parameters.values())
        self.assertEqual([number for number, count in numbers.items() if count > 1], [])

    def test_fixed_roles(self):
        p = Tables.parameters
        self.assertGreater(self.number(0, "value"), 0)
        self.assertGreater(self.number(1, "value"), 0)
        self.assertEqual(self.number(7, "limit_hi"), 15)
        labels = Tables.labels()
        shown = set()
        for index in (5, 7, 0x29, 0x35):
            shown |= set(Tables.value_table(index).values())
        for nid in SIGNALS:
            self.assertIn(labels[(nid >> 16, nid & 0xFFFF)], shown, hex(nid))
        self.assertEqual(p[0x101]["def_name"], "de")
        for index in (0x144, 0x146, 0x147, 0x148, 0x149, 0x14A, 0x173):
            self.assertNotEqual(self.number(index, "value"), 0, hex(index))
        self.assertIn(self.number(0x170, "value"), (1, 2))
        self.assertEqual((self.number(0x170, "limit_lo"), self.number(0x170, "limit_hi")), (0, 2))
        self.assertEqual(sum(r["unit"] == "ipv4" for r in p.values()), 3)
        indexes = {int(p[i]["group_index"]) // 100 for i in range(0x100, 0x1C2)}
        self.assertEqual(indexes, {0, 1, 2})
        for index in TWO_TEXT:
            self.assertTrue(p[index]["def_name"] and p[index]["usr_name"], hex(index))
            self.assertNotEqual(p[index]["def_name"], p[index]["usr_name"], hex(index))
        unit_texts = {en for en, _ in Tables.value_table(0x67).values()}
        self.assertIn("bar", unit_texts)
        self.assertEqual(Tables.value_table(0x19)[2][0], "0-20 mA")
        self.assertTrue(Tables.value_table(0x8A))

    def test_process_data_values_are_typed(self):
        types = {"prozessda in": {}, "prozessda out": {}}
        for key, value, kind in Tables.ethercat[1:]:
            self.assertIn(kind, ETHERCAT_TYPES)
            types[key.lower()][int(value)] = kind
        for index in range(0x86, 0x8A):
            self.assertEqual(set(Tables.value_table(index)), set(types["prozessda in"]), hex(index))
        for index in range(0x70, 0x78):
            self.assertEqual(set(Tables.value_table(index)), set(types["prozessda out"]), hex(index))

    def test_version_windows(self):
        windows = {tuple(bool(c) for c in row[6:10]) for row in Tables.info[1:] if row[0] == "actvalue"}
        for kind in [(True, True, False, False), (False, False, True, True), (True, True, True, True),
                     (False, False, True, False)]:
            self.assertIn(kind, windows)
        actual = {int(r[0]) for r in Tables.actual[1:]}
        self.assertGreaterEqual(len(actual), 18)


ITEM = re.compile(r'^(?:[0-9A-Fa-f]{2}|[0-9a-f]{4,}|u16:(?:\d+|0x[0-9A-F]+)|u32:(?:\d+|0x[0-9A-F]+)|i32:-?\d+'
                  r'|f32:-?[0-9.e+-]+|zeros:\d+|"[^"]*"(?::\d+)?)$')
LINE = re.compile(r"^(?:@2 )?(?:login \S+|motor|table \d+(?: #\d+)? = (.*)|record (?:9|90) \d+ = (.*)"
                  r"|page [01] 0x[0-9A-F]+ = (.*)|internal-scope .*|self-commissioning \S+|utilisation \S+)$")


def item_size(item):
    if item.startswith(("u32:", "i32:", "f32:")):
        return 4
    if item.startswith("u16:"):
        return 2
    if item.startswith("zeros:"):
        return int(item[6:])
    if item.startswith('"'):
        text, _, size = item[1:].rpartition('"')
        return int(size[1:]) if size else cp1252_length(text)
    return len(item) // 2


def split_items(text):
    return re.findall(r'"[^"]*"(?::\d+)?|\S+', text)


def read_fixture(relative):
    """Table number to its size and record kind to its indexes, of one file."""
    sizes = {}
    records = {"9": set(), "90": set()}
    for number, line in enumerate((ROOT / relative).read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#") or line.startswith("include "):
            continue
        match = LINE.match(line)
        assert match, "%s:%d: %s" % (relative, number, line)
        items = match.group(1) or match.group(2) or match.group(3)
        if items is None:
            continue
        for item in split_items(items):
            assert ITEM.match(item), "%s:%d: %s" % (relative, number, item)
        size = sum(item_size(i) for i in split_items(items))
        words = line.split()
        if words[0] == "table":
            sizes[int(words[1])] = size
        elif words[0] == "record":
            assert size == 60, line
            records[words[1]].add(int(words[2]))
    return sizes, records


class Fixture(unittest.TestCase):
    def test_syntax_and_sizes(self):
        common, _ = read_fixture(FIXTURES[0])
        sizes, records = read_fixture(FIXTURES[1])
        self.assertEqual((sizes[2], sizes[89], sizes[230], sizes[179]), (32, 40, 64, 1))
        self.assertEqual(records["9"], set(range(600)))
        self.assertEqual(records["90"], set(range(40)))
        # The whole tables a read decodes, at the size of their longest form.
        self.assertEqual((common[66], common[85], common[115], common[84], common[116]), (24, 28, 24, 12, 64))
        _, factory = read_fixture(FIXTURES[2])
        with open(ROOT / "content/dravik/factory.csv", encoding="utf-8", newline="") as f:
            self.assertEqual(factory["9"], {int(r["index"]) for r in csv.DictReader(f, delimiter=";")})

    def test_every_value_has_a_table_of_its_own(self):
        common, _ = read_fixture(FIXTURES[0])
        identity, _ = read_fixture(FIXTURES[1])
        # Tables the link reads otherwise: the oscilloscope, the commands, the records.
        service = (set(common) | set(identity) | {1, 3, 9, 90}) - set(Values.tables())
        for key, index, *_ in Tables.info[1:]:
            if key in VALUE_KEYS:
                self.assertNotIn(int(index), service, (key, index))
                self.assertIn(int(index), common, (key, index))


class PlausibleDrive(unittest.TestCase):
    """The default drive: a 7.5 kW drive and its induction motor running a
    pump. The motor data agree with each other, the drive's values with them,
    the way the simulator derives its values from the same parameters."""

    @staticmethod
    def parameter(index):
        return float(Tables.parameters[index]["value"])

    def test_motor_data(self):
        voltage, current, power = self.parameter(0x144), self.parameter(0x146), self.parameter(0x147)
        power_factor, speed, frequency = self.parameter(0x148), self.parameter(0x149), self.parameter(0x14A)
        # In watts, so that the torques the simulator derives come out in Nm.
        self.assertEqual(Tables.parameters[0x147]["unit"], "W")
        self.assertTrue(5000 <= power <= 10000 and 14 <= current <= 18 and voltage == 400, (power, current))
        efficiency = power / (math.sqrt(3) * voltage * current * power_factor)
        self.assertTrue(0.8 < efficiency < 0.95, efficiency)
        synchronous = 60 * frequency / self.parameter(0x16E)
        self.assertTrue(0.01 < (synchronous - speed) / synchronous < 0.06, (synchronous, speed))
        self.assertAlmostEqual(self.parameter(0x145), power / (2 * math.pi * speed / 60), delta=0.1)
        self.assertEqual(self.parameter(0x170), 1, "an induction motor, whose speed falls with load")
        self.assertLess(self.parameter(0x172), current)

    def test_values_agree_with_the_motor(self):
        v = Values.tables()
        rated_voltage, rated_current = self.parameter(0x144), self.parameter(0x146)
        # Tables as the simulator answers them.
        frequency, voltage, current, inside, dc_link, setpoint = v[73], v[74], v[75], v[76], v[77], v[78]
        mains, input_power, dc_current, shaft_power, torque, heat_sink = v[96], v[97], v[98], v[100], v[101], v[102]
        self.assertAlmostEqual(dc_link, mains * math.sqrt(2), delta=0.03 * dc_link)
        self.assertTrue(540 <= dc_link <= 600, dc_link)
        self.assertTrue(0 < frequency <= self.parameter(1) and setpoint == frequency == v[104])
        boost = rated_voltage / 100
        self.assertAlmostEqual(voltage, (rated_voltage - boost) * frequency / self.parameter(0x14A) + boost, delta=3)
        self.assertTrue(self.parameter(0x172) < current <= 1.5 * rated_current, current)
        self.assertAlmostEqual(shaft_power, torque * 2 * math.pi * v[228] / 60, delta=0.02 * shaft_power)
        self.assertTrue(0.75 < shaft_power / input_power < 0.95, (shaft_power, input_power))
        self.assertAlmostEqual(dc_current, input_power / dc_link, delta=0.05)
        ambient, motor = v[138], v[139]
        self.assertTrue(15 <= ambient <= inside < heat_sink <= 80 and ambient < motor <= 100, (ambient, heat_sink))


def device_items():
    with open(ROOT / "content/dravik/device.csv", encoding="utf-8", newline="") as f:
        return {r["item"]: r["value"] for r in csv.DictReader(f, delimiter=";")}


def words(items):
    return [int(item[4:]) for item in items.split()]


def profinet_name_problem(name):
    """Why the PROFINET name dialog refuses the name; None when it takes it."""
    if not 0 < len(name) <= 127 or re.search(r"[^a-z0-9.-]", name):
        return "characters"
    if name[0] in "-." or name[-1] in "-.":
        return "first or last character"
    if re.fullmatch(r"port-\d{3}(?:-\d{5})?", name) or re.fullmatch(r"\d{1,3}(?:\.\d{1,3}){3}", name):
        return "a port or an address"
    labels = name.split(".")
    if len(labels) > 4 or any(len(label) > 63 or not label or label[0] == "-" or label[-1] == "-"
                              for label in labels):
        return "labels"
    return None


class PlausibleDevice(unittest.TestCase):
    """The default drive's identity as Device Info shows it, and the names
    its PROFINET and Bluetooth dialogs read, which must pass their checks."""

    def test_identification(self):
        device = device_items()
        digits = device["production_date"].replace(" ", "")
        produced = datetime.date(int(digits[:4]), int(digits[4:6]), int(digits[6:]))
        self.assertEqual(int(device["production_year"].replace(" ", "")), produced.year)
        self.assertEqual(int(device["production_week"]), produced.isocalendar().week)
        self.assertRegex(device["serial_first"], r"^[A-Z]{2}\d{3}$")
        self.assertRegex(device["serial_second"], r"^\d{8}$")
        # The serial number goes on with the year and week of production.
        self.assertEqual(device["serial_second"][:4], "%02d%02d" % (produced.year % 100, produced.isocalendar().week))
        # The firmware the factory settings belong to (files/03.90.default).
        self.assertEqual(device["firmware_word"], "90 03")

    def test_names_pass_the_dialogs_checks(self):
        bluetooth = Tables.parameters[0xBD]["usr_name"]
        self.assertRegex(bluetooth, r"(?i)^[a-z0-9\- _]{0,10}$")
        with open(ROOT / "content/dravik/drive_memory.csv", encoding="utf-8", newline="") as f:
            labels = [r["items"].strip('"') for r in csv.DictReader(f, delimiter=";")
                      if r["holds"].startswith("Network name, ")]
        self.assertEqual(len(labels), 2)
        self.assertIsNone(profinet_name_problem(".".join(labels)), labels)

    def test_utilisation_history_agrees_with_the_running_time(self):
        device = device_items()
        running = 3024000
        self.assertIn("table 85 = u32:4521600 u32:%d " % running,
                      (ROOT / FIXTURES[0]).read_text(encoding="utf-8"))
        temperatures = words(device["temperature_history"])
        self.assertLess(sum(temperatures[:3]), running)
        self.assertLess(sum(temperatures[3:6]), running)
        mean, starts, stops = temperatures[6:]
        self.assertEqual(mean * starts, running)
        self.assertEqual(starts, stops, "the motor stands")
        for name in ("current_load_history", "power_load_history"):
            loads = words(device[name])
            self.assertEqual((sum(loads[:7]), sum(loads[7:])), (running, running), name)


class Generator(unittest.TestCase):
    def test_rerun_gives_the_committed_files(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, str(GENERATOR), "--out", folder], check=True)
            for relative in GENERATED:
                self.assertTrue(filecmp.cmp(ROOT / relative, Path(folder) / relative, shallow=False), relative)


class Pictures(unittest.TestCase):
    # Pictures the program names in its resources folder rather than in a layout.
    NAMED = ["controlstop.png", "mmifaq.png", "parameter.png", "groupdatasetdiff.png", "groupcomparediff.png",
             "sortDown.png", "transparent.png"]

    def test_named_pictures_are_shipped_as_png(self):
        for name in self.NAMED:
            path = ROOT / "resources" / name
            self.assertTrue(path.is_file(), name)
            self.assertEqual(path.read_bytes()[:8], b"\x89PNG\r\n\x1a\n", name)


if __name__ == "__main__":
    unittest.main(verbosity=1)
