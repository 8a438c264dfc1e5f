#!/usr/bin/env python3
"""scripts/check-architecture against small source trees: a page whose table
of libraries says other links than the build, a library the page has no row
for, a header whose only users are its tests, a file named for its layer, an
include up into a library not linked, a library in the folder of one below
it, and a family floor's file that includes from a floor above or sits in
none fail the check; the same tree told the truth, a header kept with its
reason, prose rows, libraries of the tests alone and a floor's tests that
drive it from above pass.

    architecture_check_test.py SOURCE_FOLDER
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

PAGE = """# Architecture

| layer | folder | links | holds |
|---|---|---|---|
| `base` | `src/base/` | the C++ standard library | what the rest stands on |
| `top` | `src/top/` | `base` | the program's rules |
| drive libraries | `drivelibs/<name>/` | `base` only | prose that names no library of its own |
"""

# A tree the page tells the truth about.
TREE = {
    "docs/architecture.md": PAGE,
    "src/base/CMakeLists.txt": "add_library(base STATIC base.cpp)\n",
    "src/base/base.h": "int Base();\n",
    "src/base/base.cpp": "#include \"base/base.h\"\nint Base() { return 1; }\n",
    "src/top/CMakeLists.txt":
        "# The rules.\nadd_library(top STATIC top.cpp)\ntarget_link_libraries(top PUBLIC base Threads::Threads)\n"
        "if(ZK_BUILD_TESTS)\n  add_library(probe SHARED probe.cpp)\n  target_link_libraries(probe PRIVATE top)\nendif()\n",
    "src/top/top.h": "int Top();\n",
    "src/top/top.cpp": "#include \"top/top.h\"\n#include \"base/base.h\"\nint Top() { return Base(); }\n",
    "src/top/main.cpp": "#include \"top.h\"\nint main() { return Top(); }\n",
}


def run_check(changes):
    with tempfile.TemporaryDirectory() as folder:
        for path, text in {**TREE, **changes}.items():
            if text is None:
                continue
            full = os.path.join(folder, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, folder], capture_output=True, text=True,
                              cwd=tempfile.gettempdir())
        return done.returncode, done.stdout + done.stderr


def assert_each_fails(test, cases):
    """Each case (what, changes to the tree, a line the check prints) fails the check with that line."""
    for what, changes, said in cases:
        with test.subTest(what):
            code, out = run_check(changes)
            test.assertEqual(code, 1, out)
            test.assertIn(said, out)


class Links(unittest.TestCase):
    def test_the_truth_passes(self):
        code, out = run_check({})
        self.assertEqual(code, 0, out)

    def test_a_page_that_differs_from_the_build_fails_and_names_the_library(self):
        cases = [
            ("the page leaves out a link", {"docs/architecture.md": PAGE.replace("| `src/top/` | `base` |",
                                                                                 "| `src/top/` | nothing |")},
             "top: src/top/CMakeLists.txt links base; the page does not say so"),
            ("the page claims a link the build lacks",
             {"docs/architecture.md": PAGE.replace("| `src/base/` | the C++ standard library |",
                                                   "| `src/base/` | `top` |")},
             "base: the page says it links top"),
            ("the build links more than the page says",
             {"src/base/CMakeLists.txt": "add_library(base STATIC base.cpp)\nadd_library(extra STATIC extra.cpp)\n"
                                         "target_link_libraries(base PRIVATE extra)\n",
              "docs/architecture.md": PAGE + "| `extra` | `src/base/` | | more |\n"},
             "base: src/base/CMakeLists.txt links extra; the page does not say so"),
            ("a library without a row",
             {"src/side/CMakeLists.txt": "add_library(side STATIC side.cpp)\n"},
             "side: built in src/side/CMakeLists.txt, but no table of libraries has a row for it"),
            ("a row that names no library of the build",
             {"docs/architecture.md": PAGE.replace("| `base` |", "| `base`, `gone` |", 1).replace(
                 "| `src/top/` | `base` |", "| `src/top/` | `base`, `gone` |")},
             "`gone` is no library of the build"),
        ]
        assert_each_fails(self, cases)


class Orphans(unittest.TestCase):
    UNUSED = {
        "src/base/unused.h": "int Unused();\n",
        "src/base/unused.cpp": "#include \"base/unused.h\"\nint Unused() { return 2; }\n",
        "src/base/unused_test.cpp": "#include \"base/unused.h\"\n",
    }

    def test_a_header_used_by_its_tests_alone_fails(self):
        code, out = run_check(self.UNUSED)
        self.assertEqual(code, 1, out)
        self.assertIn("src/base/unused.h: no includer in the program but its own source", out)
        self.assertNotIn("src/base/base.h", out)

    def test_a_header_kept_with_its_reason_passes_and_a_stale_entry_fails(self):
        keep = "# Why they stay.\nsrc/base/unused.h: the rule every later window takes\n"
        code, out = run_check({**self.UNUSED, "scripts/architecture_keep.txt": keep})
        self.assertEqual(code, 0, out)
        code, out = run_check({"scripts/architecture_keep.txt": keep})
        self.assertEqual(code, 1, out)
        self.assertIn("src/base/unused.h is kept but is no header of the program", out)

    def test_a_header_named_by_its_bare_name_has_its_includer(self):
        code, out = run_check({"src/top/main.cpp": "#include \"top.h\"\n"})
        self.assertEqual(code, 0, out)


class Floors(unittest.TestCase):
    # A family in two floors: the thread above the wire.
    FAMILY = {
        "src/top/family/CMakeLists.txt": "# The family.\n#\n# Floors, from the wire up: link < commands.\n",
        "src/top/family/link/wire.h": "int Wire();\n",
        "src/top/family/link/wire.cpp": "#include \"top/family/link/wire.h\"\nint Wire() { return 3; }\n",
        "src/top/family/commands/thread.h": "#include \"top/family/link/wire.h\"\nint Thread();\n",
        "src/top/family/commands/thread.cpp": "#include \"top/family/commands/thread.h\"\n",
        "src/top/family/link/wire_test.cpp": "#include \"top/family/commands/thread.h\"\n",
        "src/top/top.cpp": "#include \"top/top.h\"\n#include \"base/base.h\"\n"
                           "#include \"top/family/commands/thread.h\"\n",
    }

    def test_floors_that_include_only_their_own_and_lower_ones_pass(self):
        code, out = run_check(self.FAMILY)
        self.assertEqual(code, 0, out)

    def test_a_floor_that_reaches_up_or_a_file_in_no_floor_fails(self):
        cases = [
            ("the wire includes the thread",
             {"src/top/family/link/wire.cpp": "#include \"top/family/link/wire.h\"\n"
                                              "#include \"top/family/commands/thread.h\"\n"},
             "src/top/family/link/wire.cpp:2: includes src/top/family/commands/thread.h from commands, a floor"
             " above link (link < commands)"),
            ("a file beside the floors",
             {"src/top/family/loose.h": "int Loose();\n", "src/top/top.h": "#include \"family/loose.h\"\n"},
             "src/top/family/loose.h: in no floor of src/top/family (link < commands)"),
            ("a folder the floors do not name",
             {"src/top/family/extra/more.h": "#include \"top/family/link/wire.h\"\n",
              "src/top/top.h": "#include \"top/family/extra/more.h\"\n"},
             "src/top/family/extra/more.h: in no floor of src/top/family"),
        ]
        for what, changes, said in cases:
            with self.subTest(what):
                code, out = run_check({**self.FAMILY, **changes})
                self.assertEqual(code, 1, out)
                self.assertIn(said, out)


class FileNames(unittest.TestCase):
    def test_a_file_named_for_its_layer_fails(self):
        code, out = run_check({"src/top/sheet_ui.cpp": "#include \"top/top.h\"\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("src/top/sheet_ui.cpp: a file named for its layer", out)


class Floors(unittest.TestCase):
    RULES = {"src/top/rules.h": "inline int Rule() { return 3; }\n",
             "src/top/top.cpp": "#include \"top/top.h\"\n#include \"top/rules.h\"\n#include \"base/base.h\"\n"}

    def test_an_include_up_into_a_library_not_linked_fails(self):
        cases = [
            ("a source includes the header of a library above",
             {"src/base/base.cpp": "#include \"base/base.h\"\n#include \"top/top.h\"\n"},
             "src/base/base.cpp: includes top/top.h of top, a library above base"),
            ("a header includes a header without a source of a library above",
             {**Floors.RULES, "src/base/base.h": "#include \"top/rules.h\"\nint Base();\n"},
             "src/base/base.h: includes top/rules.h of top, a library above base"),
        ]
        assert_each_fails(self, cases)
        code, out = run_check(self.RULES)
        self.assertEqual(code, 0, out)

    def test_a_folder_inside_the_folder_of_a_lower_library_fails(self):
        row = "| `inner` | `src/{}/inner/` | `{}` | an inner floor |\n"
        inner = {"src/{}/inner/CMakeLists.txt": "add_library(inner STATIC inner.cpp)\n"
                                                "target_link_libraries(inner PUBLIC base)\n",
                 "src/{}/inner/inner.h": "int Inner();\n",
                 "src/{}/inner/inner.cpp": "#include \"{}/inner/inner.h\"\n"}
        above_base = {k.format("base"): v.format("base") for k, v in inner.items()}
        above_base["src/top/top.h"] = "#include \"base/inner/inner.h\"\nint Top();\n"
        above_base["src/top/CMakeLists.txt"] = TREE["src/top/CMakeLists.txt"].replace("base Threads", "base inner Threads")
        above_base["docs/architecture.md"] = PAGE.replace("| `src/top/` | `base` |", "| `src/top/` | `base`, `inner` |") + \
            row.format("base", "base")
        code, out = run_check(above_base)
        self.assertEqual(code, 1, out)
        self.assertIn("src/base/inner: inner lies inside the folder of base (src/base), which does not link it", out)

        below_top = {k.format("top"): v.format("top") for k, v in inner.items()}
        below_top["src/top/CMakeLists.txt"] = TREE["src/top/CMakeLists.txt"].replace("base Threads", "base inner Threads")
        below_top["docs/architecture.md"] = PAGE.replace("| `src/top/` | `base` |", "| `src/top/` | `base`, `inner` |") + \
            row.format("top", "base")
        below_top["src/top/top.cpp"] = TREE["src/top/top.cpp"] + "#include \"top/inner/inner.h\"\n"
        code, out = run_check(below_top)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    SCRIPT = os.path.join(sys.argv.pop(1), "scripts", "check-architecture")
    unittest.main()
