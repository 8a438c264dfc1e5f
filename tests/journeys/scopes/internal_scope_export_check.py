"""internal_scope_export_check.py: reads the text export of an internal
oscilloscope recording made from dravik-emu's recorder and prints "ok" or
the first problems.

  internal_scope_export_check.py EXPORT SIGNAL...

The recorder holds 2000 samples; the sample of age j (the oldest is 0) of a
channel recording signal s is the single-precision value of
(s + 1) * sin(2 pi j / 250) + s, and the export lists the samples from the
oldest on, one column per SIGNAL as "%f" writes it, times rising from 0.
"""
import math
import sys

from scope_export_reading import channel_texts, export_rows, exported, shape_problems, single

SAMPLES = 2000
WAVE_PERIOD = 250


def check(export, signals):
    rows = export_rows(export)
    problems = []
    if len(rows) != SAMPLES:
        problems.append(f"{len(rows)} rows, not {SAMPLES}")
    problems += shape_problems(rows, len(signals))
    for j, got in enumerate(channel_texts(rows)):
        want = [exported(single((s + 1) * math.sin(2 * math.pi * j / WAVE_PERIOD) + s)) for s in signals]
        if got != want:
            problems.append(f"row {j + 1}: {got} != {want}")
    print("ok" if not problems else "\n".join(problems[:5]))


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    check(sys.argv[1], [int(s) for s in sys.argv[2:]])
    return 0


if __name__ == "__main__":
    sys.exit(main())
