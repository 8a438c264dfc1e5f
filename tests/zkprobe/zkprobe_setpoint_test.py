"""The setpoint a setpoint item writes, as zkprobe answers, against the
rules written out here with Python's own floats: rounding to a decimal
(halves up), the forbidden band around zero, the slider's two segments
around its zero zone of about 20 pixels, and the examples of a range of
-100 to 100 with a band of 5 on a 200-pixel slider."""
import math
import random

from probe_check import expect, finish, run

TOL_REL = 2.0 ** -23
TOL_ABS = 2.0 ** -126


def clamp(x, low, nn, np_, high):
    r = math.floor(x * 10 + 0.5) / 10
    if abs(r) <= TOL_ABS:
        return 0.0
    if r >= 0:
        return np_ if r < np_ else min(r, high)
    return low if r < low else min(r, nn)


def zone(width):
    return (20000 * 20 // width) // 2 if width > 0 else 0


def slider_value(pos, low, nn, np_, high, width):
    z = zone(width)
    pos = max(-10000, min(10000, pos))
    if -z < pos < z:
        return 0.0
    p_lo, p_hi, lo, hi = (z, 10000, np_, high) if pos >= 0 else (-10000, -z, low, nn)
    if p_hi == p_lo:
        return 0.0
    return hi + (pos - p_hi) / (p_hi - p_lo) * (hi - lo)


def answers(*args):
    out = run("setpoint", *args)
    expect(out.returncode == 0, f"{args}: status {out.returncode}")
    return [line.rsplit(" -> ", 1)[1] for line in out.stdout.decode().splitlines()]


band = ["-100", "-5", "5", "100"]
examples = [
    (["set", "3"], "5"), (["set", "-2"], "-5"), (["set", "150"], "100"), (["set", "7.25"], "7.3"),
    (["set", "-0.04"], "0"), (["slider", "999"], "0"), (["slider", "-999"], "0"), (["slider", "1000"], "5"),
    (["slider", "-10000"], "-100"), (["pos", "52.5"], "5500"),
]
for op, expected in examples:
    got = answers(*band, *op)
    expect(got == [expected], f"{op}: {got}, not {expected}")
for start, key, expected in [("0", ["Right"], "5"), ("0", ["Left"], "-5"), ("5", ["Left"], "0"),
                             ("-5", ["Right"], "0"), ("90", ["PageUp", "shift"], "100"),
                             ("10", ["Left", "ctrl"], "9.5"), ("20", ["5"], "50"), ("-20", ["5"], "-50")]:
    got = answers(*band, "--from", start, "key", *key)
    expect(got == [expected], f"key {key} from {start}: {got}, not {expected}")
expect(answers("10", "0", "0", "100", "pos", "50") == ["0"], "limits out of order keep the slider at 0")
expect(run("setpoint", "1", "2", "3").returncode == 2, "three limits are a usage error")

rng = random.Random(65)
for _ in range(150):
    low = -rng.randint(1, 400) / 2
    nn = -rng.randint(0, int(-low * 2)) / 2
    np_ = rng.randint(0, 200) / 2
    high = np_ + rng.randint(0, 400) / 2
    width = rng.choice([50, 120, 200, 333, 1000])
    x = rng.uniform(-300, 300)
    pos = rng.randint(-12000, 12000)
    limits = [repr(low), repr(nn), repr(np_), repr(high)]
    got = answers(*limits, "--slider-width", str(width), "set", repr(x), "slider", str(pos))
    want = [clamp(x, low, nn, np_, high), clamp(slider_value(pos, low, nn, np_, high, width), low, nn, np_, high)]
    expect([float(v) for v in got] == want, f"{limits} w={width} x={x!r} pos={pos}: {got}, not {want}")

finish()
