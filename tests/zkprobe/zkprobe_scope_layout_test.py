"""The oscilloscope diagram's layout and refresh divider against the same
rules worked out here: the strips cut off the client area one after the
other, with no rectangle ever of negative size."""
import itertools
import random

from probe_check import batch, expect, finish


def split(r, side, amount):
    """Cuts a strip of the amount off one side of r = [x, y, w, h]; an
    amount of 0 or less, or beyond r, gives an empty strip."""
    x, y, w, h = r
    size = w if side in "lr" else h
    if amount <= 0 or amount > size:
        return [x, y, 0, 0]
    if side == "t":
        r[1] += amount
        r[3] -= amount
        return [x, y, w, amount]
    if side == "b":
        r[3] -= amount
        return [x, y + h - amount, w, amount]
    if side == "l":
        r[0] += amount
        r[2] -= amount
        return [x, y, amount, h]
    r[2] -= amount
    return [x + w - amount, y, amount, h]


def cut(r, right, bottom):
    r[2] = max(0, r[2] - right)
    r[3] = max(0, r[3] - bottom)


def layout(w, h, lw, lh, sw, sh, records):
    records = min(max(records, 0), 4)
    legend = (max(12, lw), max(12, lh)) if records else (12, 12)
    scale = (max(12, sw), max(12, sh)) if records else (12, 12)
    r = [10, 10, max(0, w - 20), max(0, h - 20)]
    rng = split(r, "t", 13)
    rng[3] = 8
    marker = split(r, "l", 14)
    cells = []
    if records:
        cw, ch = legend[0] + 10, legend[1] + 5
        per_row = max(1, (r[2] + 10) // cw)
        rows = (records - 1) // per_row + 1
        block = split(r, "b", rows * ch - 5)
        cells = [[block[0] + (i % per_row) * cw, block[1] + (i // per_row) * ch, cw, ch] for i in range(records)]
    cut(r, 0, 5)
    date = split(r, "b", 12)
    cut(r, 0, 5)
    scale_strip = split(r, "r", scale[0])
    cut(r, 5, 0)
    time = split(r, "b", 12)
    cut(r, 5, 5)
    plot = r
    date[2] = max(0, plot[0] + plot[2] - date[0])
    marker[3] = max(0, plot[1] + plot[3] - marker[1])
    scale_strip[3] = max(0, plot[1] + plot[3] - scale_strip[1])
    inset = plot[2] * 25 // 100
    rng[0], rng[2] = plot[0] + inset, plot[2] - 2 * inset
    lines = [("plot", plot), ("time", time), ("marker", marker)] + [("legend", c) for c in cells]
    lines += [("range", rng), ("date", date), ("scale", scale_strip)]
    return "\n".join(f"{n} {' '.join(map(str, v))}" for n, v in lines) + f"\nline {scale[1]}"


worked = batch([["scope-layout", "800", "600", "100", "13", "60", "13", "4"]])[0]
expect(worked == (0, "plot 24 23 696 515\ntime 24 543 701 12\nmarker 10 23 14 515\nlegend 24 577 110 18\n"
                      "legend 134 577 110 18\nlegend 244 577 110 18\nlegend 354 577 110 18\n"
                      "range 198 10 348 8\ndate 24 560 696 12\nscale 730 23 60 515\nline 13"),
       f"the worked example: {worked!r}")

random.seed(5)
cases = [(800, 600, 100, 13, 60, 13, n) for n in range(5)]
cases += [(w, h, 100, 13, 60, 13, 3) for w, h in itertools.product((0, 19, 20, 200, 250, 1920), repeat=2)]
cases += [(random.randint(0, 2500), random.randint(0, 2000), random.randint(0, 600), random.randint(0, 400),
           random.randint(0, 600), random.randint(0, 60), random.randint(0, 4)) for _ in range(300)]
answers = batch([["scope-layout", *map(str, c)] for c in cases])
for case, (status, out) in zip(cases, answers):
    want = layout(*case)
    expect(status == 0 and out == want, f"scope-layout {case}: {out!r}, expected {want!r}")
    for line in out.splitlines()[:-1]:
        expect(all(int(v) >= 0 for v in line.split()[3:]), f"scope-layout {case}: negative size in {line!r}")


def divider(time_per_div, samples):
    if time_per_div <= 60 and samples <= 10000:
        return 0
    if time_per_div <= 600 and samples <= 20000:
        return 2
    return 10 if time_per_div > 3600 else 4


dividers = [(t, n) for t in (1, 60, 60.5, 600, 601, 3600, 3600.5, 7200) for n in (0, 10000, 10001, 20000, 20001)]
for (t, n), (status, out) in zip(dividers, batch([["scope-divider", str(t), str(n)] for t, n in dividers])):
    expect(status == 0 and out == f"m={divider(t, n)}", f"scope-divider {t} {n}: {out!r}")

for bad in (["scope-layout", "800", "600"], ["scope-layout", "a", "600", "1", "1", "1", "1", "1"],
            ["scope-divider", "x", "10"], ["scope-divider", "1", "-1"]):
    expect(batch([bad])[0][0] == 2, f"{' '.join(bad)} is a usage error")

finish()
