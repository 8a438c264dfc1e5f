#!/usr/bin/env python3
"""scripts/check-drive-numbers against small source folders: a drive number
written bare outside its home, and a drive number that gets a second name in
another file, fail the check; a number named once and used by name, a number
marked as meaning something else, and numbers in tests pass.

    drive_numbers_check_test.py SOURCE_FOLDER
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

# The home of the numbers every case shares, and a feature using them by name.
HOME = {
    "drives/family/family_ids.h":
        "inline constexpr NativeID kDriveStateId = 0x70058;\n"
        "inline constexpr NativeID kWarningWordId = 0x7008D;\n"
        "enum Result : int { kOk = 0, kNoThread = 4205 };\n",
    "features/state_panel.cpp":
        "#include \"drives/family/family_ids.h\"\n"
        "uint32_t State() { return Read(family::kDriveStateId); }\n",
}


def run_check(files):
    with tempfile.TemporaryDirectory() as folder:
        for path, text in {**HOME, **files}.items():
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run(["bash", SCRIPT, folder], capture_output=True, text=True, cwd=tempfile.gettempdir())
        return done.returncode, done.stdout.replace(folder + "/", "")


class SecondNames(unittest.TestCase):
    def test_a_second_name_in_another_file_fails_and_both_names_are_listed(self):
        cases = [
            ("a feature header's own copy", "features/state_ids.h",
             "inline constexpr NativeID kDriveStateTextId = 0x70058;\n", "0x70058 kDriveStateTextId"),
            ("written with a leading zero", "features/state_ids.h",
             "inline constexpr NativeID kStateId = 0x070058;\n", "0x070058 kStateId"),
            ("written in lower case", "features/warning_ids.h",
             "inline constexpr NativeID kWarningId = 0x7008d;\n", "0x7008d kWarningId"),
            ("with an integer suffix", "other/other_ids.h",
             "inline constexpr uint32_t kState = 0x70058u;\n", "0x70058 kState"),
            ("an enumerator", "other/other_result.h",
             "enum OtherResult : int { kOtherOk = 0, kOtherNoThread = 4205, kOtherLast };\n", "4205 kOtherNoThread"),
            ("a file that says it is a home", "features/state_table.cpp",
             "// number-check: home\nconstexpr NativeID kStateRow = 0x70058;\n", "0x70058 kStateRow"),
        ]
        for what, path, text, listed in cases:
            with self.subTest(what):
                code, out = run_check({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:", out)
                self.assertIn(listed, out)
                self.assertIn("drives/family/family_ids.h:", out)

    def test_a_name_used_by_name_or_marked_as_a_second_meaning_passes(self):
        cases = [
            ("the one name taken over", "features/state_ids.h", "using family::kDriveStateId;\n"),
            ("a number that means something else in another family", "drives/other/other_ids.h",
             "// In this family 0x70058 is the heat sink's temperature.\n"
             "inline constexpr NativeID kHeatSinkId = 0x70058; // number-check: second meaning\n"),
            ("a test's own copy", "features/state_panel_test.cpp", "constexpr NativeID kState = 0x70058;\n"),
            ("a longer number that contains it", "features/other_ids.h",
             "inline constexpr uint64_t kWide = 0x700580;\n"),
        ]
        for what, path, text in cases:
            with self.subTest(what):
                code, out = run_check({path: text})
                self.assertEqual(code, 0, out)


class BareNumbers(unittest.TestCase):
    def test_a_bare_number_outside_its_home_fails_with_its_place(self):
        code, out = run_check({"features/state_text.cpp": "bool Tripped(uint32_t id) { return id == 0x70058; }\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("features/state_text.cpp:1:0x70058", out)

    def test_numbers_that_are_no_drive_numbers_pass(self):
        code, out = run_check({
            "features/hash.cpp": "constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL; // number-check: no drive number\n",
            "features/sizes.cpp": "constexpr int kSmall = 0xFFFF; constexpr double kRatio = 4201.5;\n",
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    SCRIPT = os.path.join(os.path.abspath(sys.argv.pop(1)), "scripts", "check-drive-numbers")
    unittest.main()
