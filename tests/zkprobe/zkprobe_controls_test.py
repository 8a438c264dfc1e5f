"""zkprobe's display texts, meter scales and pointer steps, checked against
Python's own formatting and a plain recurrence of the pointer's motion."""

import json
import math

from probe_check import failures, finish, run


def text(*args):
    result = run(*args)
    if result.returncode != 0:
        failures.append(f"{' '.join(args)}: exit {result.returncode}")
        return ""
    return result.stdout.decode("utf-8")


# Fixed precisions against Python's own rounding of the same doubles.
for value in ["3.14159", "-2.5", "1234.5678", "0.125", "1e6", "-7.0005"]:
    for prec in range(0, 5):
        expected = f"{float(value):.{prec}f}"
        if float(expected) == 0:
            expected = expected.lstrip("-")
        got = text("display-format", json.dumps({"prec": prec}), value)
        if got != expected + "\n" and not (float(value) != 0 and abs(float(value)) < 10 ** -(prec + 1)):
            failures.append(f"display-format prec {prec} {value}: {got!r}, expected {expected!r}")

cases = [
    ({}, "1234567.4", "1234567"),
    ({"display group separator": " "}, "0.1234567", "0.123 456 7"),
    ({"unit": "1/min", "display unit prefix": " "}, "230", "230 [1/min]"),
    ({"display NAN text": "---", "unit": "V"}, "nan", "---V"),
    ({"prec": 0, "display double width": 6}, "42.7", "    43"),
]
for props, value, expected in cases:
    got = text("display-format", json.dumps(props), value)
    if got != expected + "\n":
        failures.append(f"display-format {props} {value}: {got!r}, expected {expected!r}")

scales = [
    (("0", "1500", "300", "10"), "start=0 end=1500 increment=100 thin=1 medium=5 thick=10 text_factor=2 text_precision=0"),
    (("-20", "80", "300", "10"), "start=-80 end=80 increment=2 thin=1 medium=0 thick=5 text_factor=10 text_precision=0"),
    (("0", "0", "300", "10"), "start=0 end=0 increment=0 thin=0 medium=0 thick=0 text_factor=0 text_precision=0"),
    (("10", "-10", "300", "10"), "start=0 end=0 increment=0 thin=0 medium=0 thick=0 text_factor=0 text_precision=0"),
]
for args, expected in scales:
    got = text("meter-scale", *args)
    if got != expected + "\n":
        failures.append(f"meter-scale {args}: {got!r}, expected {expected!r}")

# The pointer: 40 % of the rest per tick until within 0.1 % of the span.
for start, target in [(0, 100), (100, 0), (0, -50), (0, 1e15)]:
    lines = text("meter-steps", repr(start), repr(target)).splitlines()
    current, expected = float(start), []
    span = abs(target - start)
    for _ in range(100):
        current += (target - current) * 0.4
        if abs(current - target) <= 0.001 * max(abs(target), span):
            break
        expected.append(current)
    expected.append(target)
    values = [float(v) for v in lines[:-1]]
    if len(values) != len(expected) or any(not math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-9)
                                           for a, b in zip(values, expected)):
        failures.append(f"meter-steps {start} {target}: {values[:5]}..., expected {expected[:5]}...")
    if lines[-1] != f"rest after {len(expected)} ticks":
        failures.append(f"meter-steps {start} {target}: {lines[-1]!r}")

nan_steps = text("meter-steps", "0", "nan").splitlines()
if nan_steps != ["nan", "rest after 1 ticks"]:
    failures.append(f"meter-steps 0 nan: {nan_steps}")

for args in [("display-format", "[1]", "1"), ("display-format", "{}", "x"), ("meter-scale", "0", "1"),
             ("meter-steps", "a", "1")]:
    if run(*args).returncode != 2:
        failures.append(f"{' '.join(args)}: not a usage error")

finish()
