"""The device oscilloscope's steps against the tables and rules worked out
here with exact decimals: the time and duration steps, the 0.5-1-2-5-10
series, the interval raised until a duration fits, the clamp and the count."""
from decimal import Decimal
import math

from probe_check import batch, expect, finish

TIME = [(Decimal(s), v, u) for s, v, u in [
    ("0.001", "0.001", "s/"), ("0.01", "0.01", "s/"), ("0.1", "0.1", "s/"), ("0.2", "0.2", "s/"),
    ("0.5", "0.5", "s/"), ("1", "1", "s/"), ("2", "2", "s/"), ("6", "0.1", "min/"), ("12", "0.2", "min/"),
    ("30", "0.5", "min/"), ("60", "1", "min/"), ("120", "2", "min/"), ("180", "3", "min/"), ("360", "0.1", "h/"),
    ("720", "0.2", "h/"), ("1800", "0.5", "h/"), ("3600", "1", "h/"), ("8640", "0.1", "d/"),
    ("17280", "0.2", "d/"), ("43200", "0.5", "d/")]]
DURATION = [(Decimal(s), v, u) for s, v, u in [
    ("1", "1", "s"), ("2", "2", "s"), ("5", "5", "s"), ("10", "10", "s"), ("20", "20", "s"), ("60", "1", "min"),
    ("120", "2", "min"), ("300", "5", "min"), ("600", "10", "min"), ("1200", "20", "min"), ("1800", "30", "min"),
    ("3600", "1", "h"), ("7200", "2", "h"), ("18000", "5", "h"), ("36000", "10", "h"), ("86400", "1", "d"),
    ("172800", "2", "d"), ("259200", "3", "d"), ("345600", "4", "d")]]
UNIT = {"s": 1, "min": 60, "h": 3600, "d": 86400}


def time_up(x):
    return next((t for t in TIME if t[0] * Decimal("0.999") > x), TIME[-1])


def time_down(x, interval):
    if x < Decimal("0.001"):
        return TIME[0]
    return next((TIME[k] for k in range(19, 0, -1)
                 if TIME[k][0] * Decimal("1.001") < 5 * interval or TIME[k][0] * Decimal("1.001") < x), TIME[0])


def duration_up(x):
    if x < 1:
        return DURATION[0]
    return next((d for d in DURATION if d[0] * Decimal("0.999") > x), DURATION[-1])


def duration_down(x):
    if x < 1:
        return DURATION[0]
    return next((DURATION[k] for k in range(18, 0, -1) if DURATION[k][0] * Decimal("1.001") < x), DURATION[0])


def scale_up(v):
    v = Decimal(v)
    b = Decimal(10) ** v.adjusted()
    return next(s * b for s in map(Decimal, ("0.5", "1", "2", "5", "10")) if s > v / b)


def scale_down(v):
    v = Decimal(v)
    b = Decimal(10) ** v.adjusted()
    return next((s * b for s in map(Decimal, ("10", "5", "2", "1")) if s < v / b), Decimal("0.5") * b)


def count(duration, interval):
    return int(duration / interval + 1)


def shown(d):
    return format(d.normalize(), "f")


cases = []
for value, unit in [("1", "s/div"), ("2", "s/div"), ("0.5", "d/div"), ("0.1", "min/div"), ("7", "s/div"),
                    ("0", "s/div"), ("1", "h/div")]:
    x = Decimal(value) * UNIT[unit[:-4]]
    for interval in ("0.02", "1"):
        cases.append((["time-down", value, unit, "--interval", interval], time_down(x, Decimal(interval)), True))
    cases.append((["time-up", value, unit], time_up(x), True))
for value, unit in [("1", "s"), ("60", "s"), ("2", "min"), ("4", "d"), ("0.5", "s"), ("7", "h")]:
    x = Decimal(value) * UNIT[unit]
    cases.append((["duration-up", value, unit], duration_up(x), False))
    cases.append((["duration-down", value, unit], duration_down(x), False))

answers = batch([["scope-steps", *args] for args, _, _ in cases])
for (args, (_, value, unit), per_div), (status, out) in zip(cases, answers):
    want = f"{value} {unit}{'div' if per_div else ''}"
    expect(status == 0 and out == want, f"{' '.join(args)}: {out!r}, expected {want!r}")

values = ["1", "2", "5", "10", "0.5", "3", "0.02", "0.05", "0.2", "1000", "7.5", "0.001"]
answers = batch([["scope-steps", "scale-up", v] for v in values] + [["scope-steps", "scale-down", v] for v in values])
for v, (status, out) in zip(values, answers[: len(values)]):
    expect(out == shown(scale_up(v)), f"scale-up {v}: {out!r}")
for v, (status, out) in zip(values, answers[len(values):]):
    expect(out == shown(scale_down(v)), f"scale-down {v}: {out!r}")

# 4 d at 0.02 s: the interval rises along the series until the samples fit.
interval = Decimal("0.02")
while count(Decimal(345600), interval) > 393216:
    interval = scale_up(interval)
(status, out), = batch([["scope-steps", "fit", "4", "d", "--interval", "0.02"]])
expect(out == f"{shown(interval)} s", f"fit 4 d: {out!r}")
(status, out), = batch([["scope-steps", "fit", "60", "s", "--interval", "0", "--capacity", "1000"]])
expect(status == 0 and out == "1 s", f"fit from a stored interval of 0 ends: {out!r}")

for args, want in [(["time-fit", "60", "s"], "0.1 min/div"), (["time-fit", "4", "d"], "0.5 d/div"),
                   (["clamp", "-1000", "--duration", "100", "--time-per-div", "1"], "-90 div"),
                   (["clamp", "5"], "0 div"),
                   (["count", "60", "s", "--interval", "0.02"], f"{count(Decimal(60), Decimal('0.02'))} Samples"),
                   (["count", "0", "s"], "1 Samples")]:
    (status, out), = batch([["scope-steps", *args]])
    expect(status == 0 and out == want, f"{' '.join(args)}: {out!r}, expected {want!r}")

for bad in (["scope-steps"], ["scope-steps", "time-up"], ["scope-steps", "time-up", "x"],
            ["scope-steps", "jump", "1"], ["scope-steps", "fit", "1", "s", "--interval"],
            ["scope-steps", "fit", "1", "s", "--capacity", "-1"]):
    expect(batch([bad])[0][0] == 2, f"{' '.join(bad)} is a usage error")

finish()
