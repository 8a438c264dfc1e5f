"""zkprobe's chart geometry: the value axis and the pie's place and angles,
against the figures of the charts' behaviour and a computation in Python."""
import math
import random

from probe_check import failures, finish, run


def lines(*args):
    result = run(*args)
    if result.returncode != 0:
        failures.append(f"{' '.join(args)}: exit {result.returncode} {result.stderr!r}")
        return []
    return result.stdout.decode("utf-8").splitlines()


cases = [
    (("chart", "axis", "0", "87"), ["0..90 step 10: 0 10 20 30 40 50 60 70 80 90"]),
    (("chart", "axis", "0", "1500000"), ["0..2e+06 step 1e+06: 0 1e+06 2e+06"]),
    (("chart", "axis", "--zero", "3", "7"), ["0..7 step 1: 0 1 2 3 4 5 6 7"]),
    (("chart", "axis", "0", "0.3"), ["0..0.3 step 0.1: 0 0.1 0.2 0.3"]),
    (("chart", "axis", "0", "0.07"), ["0..0.07 step 0.01: 0 0.01 0.02 0.03 0.04 0.05 0.06 0.07"]),
    (("chart", "axis", "0", "0"), ["-1..1 step 1: -1 0 1"]),
    (("chart", "axis", "--zero", "-3", "5"), ["-3..5 step 1: -3 -2 -1 0 1 2 3 4 5"]),
    (("chart", "axis", "nan", "5"), ["4..6 step 1: 4 5 6"]),
    (("chart", "pie", "200", "200", "13"), ["centre 98 98 r 97 inner 0", "0 6.28319"]),
    (("chart", "pie", "201", "200", "--cutout", "50", "1", "1"),
     ["centre 98 98 r 97 inner 48.5", "0 3.14159", "3.14159 6.28319"]),
    (("chart", "pie", "200", "200", "1", "-1", "inf", "1"),
     ["centre 98 98 r 97 inner 0", "0 3.14159", "3.14159 3.14159", "3.14159 3.14159", "3.14159 6.28319"]),
]
for args, expected in cases:
    got = lines(*args)
    if got != expected:
        failures.append(f"{' '.join(args)}: {got!r}, expected {expected!r}")


def python_axis(low, high):
    if high - low <= max(abs(low), abs(high)) * 1e-12:
        half = max(0.5, abs(high) * 1e-6)
        low, high = high - half, high + half
    step = 10.0 ** math.floor(math.log10(high - low))

    def whole(q, rounding):
        return round(q) if abs(q - round(q)) <= 1e-9 * max(1.0, abs(q)) else rounding(q)

    top = whole(high / step, math.ceil) * step
    bottom = whole(low / step, math.floor) * step
    steps = round((top - bottom) / step)
    return bottom, top, step, [k * step + bottom for k in range(steps + 1)]


def close(a, b):
    return math.isclose(a, b, rel_tol=2e-5, abs_tol=1e-12 * max(1.0, abs(b)))


rng = random.Random(31)
for _ in range(25):
    magnitude = 10.0 ** rng.randint(-4, 9)
    values = [round(rng.uniform(-1, 1) * magnitude, 3) for _ in range(rng.randint(1, 5))]
    got = lines("chart", "axis", *[repr(v) for v in values])
    if len(got) != 1:
        continue
    head, labels = got[0].split(": ")
    ends, step = head.split(" step ")
    low, high = ends.split("..")
    bottom, top, pstep, plabels = python_axis(min(values), max(values))
    shown = [float(t) for t in labels.split()]
    scale = max(abs(bottom), abs(top))
    if not (close(float(low), bottom) and close(float(high), top) and close(float(step), pstep)
            and len(shown) == len(plabels) and len(shown) <= 12
            and all(math.isclose(a, b, rel_tol=2e-5, abs_tol=scale * 1e-5) for a, b in zip(shown, plabels))):
        failures.append(f"axis {values}: {got[0]!r}, python {bottom}..{top} step {pstep}")

for _ in range(20):
    width, height = rng.randint(0, 900), rng.randint(0, 900)
    values = [rng.choice([0.0, rng.uniform(0, 1e4), rng.uniform(0, 1e-3)]) for _ in range(rng.randint(1, 8))]
    got = lines("chart", "pie", str(width), str(height), *[repr(v) for v in values])
    if not got:
        continue
    cx, cy = width // 2 - 2, height // 2 - 2
    if got[0] != f"centre {cx} {cy} r {min(cx, cy) - 1} inner 0":
        failures.append(f"pie {width}x{height}: {got[0]!r}")
    total = sum(values)
    running = 0.0
    for value, line in zip(values, got[1:]):
        start, end = (float(t) for t in line.split())
        expected_start = 0.0 if total == 0 else 2 * math.pi * running / total
        running += value
        expected_end = 0.0 if total == 0 else 2 * math.pi * running / total
        if not (math.isclose(start, expected_start, abs_tol=2e-5) and math.isclose(end, expected_end, abs_tol=2e-5)
                and 0 <= start <= end <= 6.28319):
            failures.append(f"pie {values}: {line!r}, python {expected_start} {expected_end}")
    if total > 0 and got[-1].split()[1] != "6.28319":
        failures.append(f"pie {values}: the last slice ends at {got[-1]!r}")

for args in [("chart", "axis"), ("chart", "axis", "x"), ("chart", "pie", "200"), ("chart", "pie", "a", "200", "1"),
             ("chart", "pie", "200", "200", "--cutout")]:
    if run(*args).returncode != 2:
        failures.append(f"{' '.join(args)}: not a usage error")

finish()
