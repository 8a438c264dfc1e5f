#!/usr/bin/env python3
"""Checks the Solvane description tables and the emulator's default drives:
headers, encoding, row types, the numbering of both variants, the fixtures'
records against the tables, the drive ids, and that the generator reproduces
the committed files."""

import csv
import filecmp
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "tools" / "content" / "make-solvane-tables.py"
HEADER = ["Key", "Index", "Value", "English (United States)|en_US", "Deutsch (Deutschland)|de_DE"]
KNOWN_KEYS = {"group", "parameter", "pvalue", "actvalue", "actvalint", "input", "output", "eoldata", "control",
              "actstate", "apperror"}
GROUPS = {"parameter": 2, "actvalue": 6, "actvalint": 7, "input": 3, "output": 8, "eoldata": 5, "control": 13}
# The packed parameters of the standard variant: their fields' masks by sub-field.
PACKED = {30: {1: 0x00FF, 2: 0x0F00, 3: 0xF000}, 32: {1: 0x00FF, 2: 0xFF00}, 36: {1: 0x00FF, 2: 0x0F00, 3: 0xF000},
          40: {1: 0x3FFF, 2: 0xC000}, 60: {1: 0x000F, 2: 0x00F0}}
# The E menus: how many parameters each holds.
E_MENUS = {1: 26, 2: 41, 3: 21, 4: 21, 5: 21, 6: 31, 7: 21, 8: 21, 9: 44}
INSTANCE_VALUES = {13, 15, 16, 17, 18, 47}
VARIANTS = {
    "standard": ("resources/solvane.devicetexts2.csv", "tools/solvane-emu/fixtures/default-standard.fixture"),
    "e": ("resources/solvane.devicetexts3.csv", "tools/solvane-emu/fixtures/default-e.fixture"),
}
GENERATED = [path for pair in VARIANTS.values() for path in pair]


def read_rows(relative):
    with open(ROOT / relative, encoding="utf-8", newline="") as f:
        return list(csv.reader(f, delimiter=";"))


def read_fixture(relative):
    """(drive id, {(a, b, c): words}, access words) of a fixture without includes."""
    drive_id, params, access = None, {}, []
    for line in (ROOT / relative).read_text(encoding="utf-8").splitlines():
        if line.startswith("drive-id "):
            drive_id = int(line.split()[1], 0)
        elif line.startswith("param "):
            address, words = line[len("param "):].split("=")
            params[tuple(int(n) for n in address.split())] = [int(w, 0) for w in words.split()]
        elif line.startswith("access = "):
            access = [int(w) for w in line.split("=")[1].split()]
    return drive_id, params, access


def is_standard(drive_id):
    return drive_id & 0xF0FF == 0x0002


def is_e(drive_id):
    return drive_id & 0xF000 == 0x1000


def split(index):
    """n, k and the E menu m of an index, as the program splits it."""
    s = index - 0x10000 if index >= 0x8000 else index
    n = abs(s) % 100 * (1 if s >= 0 else -1)
    k = int(s / 1000)
    return n, k, int(s / 100) - 10 * k


class Tables(unittest.TestCase):
    def rows(self, variant):
        return read_rows(VARIANTS[variant][0])

    def test_header_encoding_and_keys(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                raw = (ROOT / VARIANTS[variant][0]).read_bytes()
                raw.decode("utf-8")
                self.assertFalse(raw.startswith(b"\xef\xbb\xbf"))
                rows = self.rows(variant)
                self.assertEqual(rows[0], HEADER)
                for row in rows[1:]:
                    self.assertEqual(len(row), 5, row)
                    self.assertIn(row[0], KNOWN_KEYS, row)
                    self.assertTrue(row[1].isdigit(), row)
                    if row[0] != "pvalue":
                        self.assertTrue(row[3] and row[4], row)
                labelled = [(GROUPS[r[0]], int(r[1])) for r in rows[1:] if r[0] in GROUPS]
                self.assertEqual(len(labelled), len(set(labelled)), "an id labelled twice")

    def test_state_error_and_group_texts(self):
        for variant, groups in (("standard", list(range(3))), ("e", list(range(10)))):
            with self.subTest(variant=variant):
                rows = self.rows(variant)[1:]
                self.assertEqual([int(r[1]) for r in rows if r[0] == "actstate"], list(range(9)))
                self.assertEqual([int(r[1]) for r in rows if r[0] == "apperror"], list(range(1, 81)))
                self.assertEqual([int(r[1]) for r in rows if r[0] == "group"], groups)

    def test_standard_numbering(self):
        rows = self.rows("standard")[1:]
        parameters = {int(r[1]) for r in rows if r[0] == "parameter"}
        expected = set(range(1, 61)) | {1000 * k + n for n, fields in PACKED.items() for k in fields}
        self.assertEqual(parameters, expected)

    def test_e_numbering(self):
        rows = self.rows("e")[1:]
        parameters = sorted(int(r[1]) for r in rows if r[0] == "parameter")
        expected = sorted(100 * m + n for m, count in E_MENUS.items() for n in range(1, count + 1))
        self.assertEqual(parameters, expected)
        for index in (608, 508, 110, 314):
            self.assertIn(index, parameters)

    def test_actual_values(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                rows = self.rows(variant)[1:]
                values = {int(r[1]) for r in rows if r[0] == "actvalue"}
                for index in values:
                    n, k, _ = split(index)
                    self.assertTrue(0 <= n <= 99 and 0 <= k <= 4, index)
                for n in INSTANCE_VALUES:
                    self.assertTrue({1000 * k + n for k in range(1, 5)} <= values, n)
                words = {21, 22} if variant == "standard" else {51, 52}
                for n in words:
                    self.assertTrue({1000 * k + n for k in range(1, 5)} <= values, n)
                self.assertIn(30, values)  # the serial number
                self.assertEqual({int(r[1]) for r in rows if r[0] == "actvalint"}, {0x58, 0x77, 0x101, 0x102})
                self.assertEqual({int(r[1]) for r in rows if r[0] == "control"}, {0x5C, 0x5D, 0x5E})
                self.assertEqual({int(r[1]) for r in rows if r[0] == "eoldata"}, {6, 0x20} | set(range(0x32, 0x3D)))

    def test_value_tables_belong_to_parameters(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                rows = self.rows(variant)[1:]
                parameters = {r[1] for r in rows if r[0] == "parameter"}
                entries = {}
                for r in rows:
                    if r[0] == "pvalue":
                        self.assertIn(r[1], parameters)
                        entries.setdefault(r[1], []).append(int(r[2]))
                for index, values in entries.items():
                    self.assertEqual(len(values), len(set(values)), index)


class Fixtures(unittest.TestCase):
    def test_drive_ids_pass_their_own_variant_only(self):
        for variant, (_, fixture) in VARIANTS.items():
            with self.subTest(variant=variant):
                drive_id, _, _ = read_fixture(fixture)
                self.assertEqual(is_standard(drive_id), variant == "standard")
                self.assertEqual(is_e(drive_id), variant == "e")

    def test_records_match_the_tables(self):
        for variant, (table, fixture) in VARIANTS.items():
            with self.subTest(variant=variant):
                rows = read_rows(table)[1:]
                parameters = {int(r[1]) for r in rows if r[0] == "parameter"}
                values = {int(r[1]) for r in rows if r[0] == "actvalue"}
                _, params, access = read_fixture(fixture)
                requested = set()
                for (a, b, c), words in params.items():
                    self.assertEqual(len(words), 6)
                    # Parameters have a menu or number first; values start with 0.
                    if a == 0:
                        index = 1000 * c + b
                        # A value's words fill the objects of its sub-fields,
                        # so a record may stand for those alone.
                        self.assertTrue(index in values or any(1000 * k + b in values for k in range(1, 5)),
                                        (a, b, c))
                        requested.add(index)
                        continue
                    index = 100 * a + b if variant == "e" else a
                    self.assertIn(index, parameters, (a, b, c))
                    self.assertTrue(words[2] <= words[0] <= words[1], (a, b, c, words))
                    self.assertTrue(0 <= words[3] <= 4, (a, b, c, words))
                    self.assertTrue(-0x8000 <= words[0] < 0x10000, (a, b, c, words))
                whole = {index for index in parameters if index < 1000}
                self.assertEqual(len([p for p in params if p[0] != 0]), len(whole))
                # Every value is read under its number, the instance values under each instance.
                for index in values:
                    n, k, _ = split(index)
                    self.assertIn(index if n in INSTANCE_VALUES else n, requested, index)
                self.assertEqual(len(access), len(whole) + (1 if variant == "e" else 0))

    def test_packed_words_hold_their_fields(self):
        with open(ROOT / "content/solvane/parameters-standard.csv", encoding="utf-8", newline="") as f:
            source = {int(r["index"]): r for r in csv.DictReader(f, delimiter=";")}
        _, params, _ = read_fixture(VARIANTS["standard"][1])
        for n, fields in PACKED.items():
            word = params[(n, 0, 0)][0]
            for k, mask in fields.items():
                shift = (mask & -mask).bit_length() - 1
                self.assertEqual((word & mask) >> shift, int(source[1000 * k + n]["value"]), (n, k))
                self.assertEqual(int(source[1000 * k + n]["upper"]), mask >> shift, (n, k))

    def test_shipped_drives_include_the_defaults(self):
        for name, default in (("standard.fixture", "default-standard.fixture"), ("e-variant.fixture", "default-e.fixture")):
            text = (ROOT / "tools/solvane-emu/fixtures" / name).read_text(encoding="utf-8")
            self.assertTrue(re.search(r"^include %s$" % re.escape(default), text, re.M), name)


class Generator(unittest.TestCase):
    def test_rerun_is_identical(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, str(GENERATOR), "--out", folder], check=True)
            for relative in GENERATED:
                self.assertTrue(filecmp.cmp(ROOT / relative, Path(folder) / relative, shallow=False), relative)


if __name__ == "__main__":
    unittest.main()
