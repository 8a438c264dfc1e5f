"""internal_scope_export_check.py: reads the text export of an internal
oscilloscope recording that dravik-emu's default drive made of its own
signals, and prints "ok" or the first problems.

  internal_scope_export_check.py EXPORT

The recording's channels are the motor current, the DC voltage and the
phase current U, made with the prescaler 1 while the motor ran at 40 Hz:
2000 samples 0.125 ms apart; the motor current I the same in each; the DC
voltage D (1 + 0.009 sin(2 pi 300 t)), D its value at time 0; the phase
current sqrt(2) I cos(2 pi 40 t - phi), phi from its value at time 0.
"""
import math
import sys

from scope_export_reading import channel_texts, export_rows, shape_problems

SAMPLES = 2000
STEP = 0.000125
FREQUENCY = 40.0
RIPPLE = 0.009
RIPPLE_FREQUENCY = 300.0
# What a value loses to single precision and to six decimals, with room: a
# share of the channel's size, and for the times a part of a step.
SHARE = 0.002
TIME_TOLERANCE = 0.000002


def problems_of(rows):
    problems = []
    if len(rows) != SAMPLES:
        problems.append(f"{len(rows)} rows, not {SAMPLES}")
    problems += shape_problems(rows, 3)
    if problems:
        return problems
    times = [float(row[0]) for row in rows]
    values = [[float(text) for text in texts] for texts in channel_texts(rows)]
    current = values[0][0]
    dc_link = values[0][1]
    peak = math.sqrt(2) * current
    if current <= 0 or dc_link <= 0:
        return [f"the motor current {current} A and the DC voltage {dc_link} V at time 0: the motor stands"]
    phi = math.acos(max(-1.0, min(1.0, values[0][2] / peak)))
    for j, (t, (i, d, u)) in enumerate(zip(times, values)):
        wanted = {
            "time": (j * STEP, t, TIME_TOLERANCE),
            "motor current": (current, i, SHARE * current),
            "DC voltage": (dc_link * (1 + RIPPLE * math.sin(2 * math.pi * RIPPLE_FREQUENCY * t)), d, SHARE * dc_link),
            "phase current U": (peak * math.cos(2 * math.pi * FREQUENCY * t - phi), u, SHARE * peak),
        }
        for name, (want, got, tolerance) in wanted.items():
            if abs(want - got) > tolerance:
                problems.append(f"row {j + 1}: {name} {got}, not {want:f}")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = problems_of(export_rows(sys.argv[1]))
    print("ok" if not problems else "\n".join(problems[:5]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
