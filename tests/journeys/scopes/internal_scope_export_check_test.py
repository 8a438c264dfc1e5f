#!/usr/bin/env python3
"""internal_scope_export_check.py against exports written here: the
recording the default drive makes passes, and each way a recording can
differ from it (another motor frequency, sample step or ripple, a current
that changes, a sample missing) is reported.

    internal_scope_export_check_test.py
"""

import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "src", "scope"))

import internal_scope_export_check as check  # noqa: E402
from scope_export_reading import export_rows, single  # noqa: E402

CURRENT = 9.8
DC_LINK = 565.0
COS_PHI = 0.84


def recording(samples=2000, step=0.000125, frequency=40.0, ripple=0.009, current_drift=0.0):
    """The rows of a recording as the drive's model makes it, in single precision."""
    peak = math.sqrt(2) * CURRENT
    phi = math.acos(COS_PHI)
    rows = []
    for j in range(samples):
        t = single(step * j)
        current = CURRENT + current_drift * j
        dc = DC_LINK * (1 + ripple * math.sin(2 * math.pi * 300 * t))
        phase = peak * math.cos(2 * math.pi * frequency * t - phi)
        rows.append([t, single(current), single(dc), single(phase)])
    return rows


def problems(rows):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "export.csv")
        lines = ["Time\tmotor_current\tdc_voltage\tphase_current_u", "s\tA\tV\tA"]
        lines += ["\t".join("%f" % value for value in row) for row in rows]
        with open(path, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-16"))
        return check.problems_of(export_rows(path))


class InternalScopeExportCheck(unittest.TestCase):
    def test_the_default_drives_recording_passes(self):
        self.assertEqual(problems(recording()), [])

    def test_each_difference_from_the_drive_is_reported(self):
        cases = {
            "a motor at 50 Hz": (recording(frequency=50.0), "phase current U"),
            "a sample every 0.1 ms": (recording(step=0.0001), "time"),
            "a DC voltage without its ripple": (recording(ripple=0.0), "DC voltage"),
            "a motor current that grows": (recording(current_drift=0.001), "motor current"),
            "a sample missing": (recording(samples=1999), "1999 rows"),
        }
        for case, (rows, named) in cases.items():
            with self.subTest(case):
                found = problems(rows)
                self.assertTrue(found, "passed")
                self.assertIn(named, found[0])

    def test_a_standing_motor_is_named(self):
        rows = [[row[0], 0.0, row[2], 0.0] for row in recording()]
        self.assertIn("the motor stands", problems(rows)[0])


if __name__ == "__main__":
    unittest.main()
