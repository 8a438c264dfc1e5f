"""Window visibility, dialog positions and version texts as zkprobe answers
them, against the rules written out again in Python."""

from probe_check import batch, expect, finish


def visible(rect, areas):
    x, y, w, h = rect
    fifth = int(w / 5)
    core = (x + fifth, y, x + w - fifth, y + int(4 * h / 5))
    return any(ax <= core[0] and ay <= core[1] and core[2] <= ax + aw and core[3] <= ay + ah
               for ax, ay, aw, ah in areas)


def position(parent, area, dialog=None):
    px, py, pw, ph = parent
    ax, ay, aw, ah = area
    if aw < 100 or ah < 100:
        return (-1, -1)
    x = max(px + int(pw / 2) - 100, px + 20)
    y = max(py + int(ph / 2) - 100, py + 20)
    x = min(max(x, ax), ax + aw - 101)
    y = min(max(y, ay), ay + ah - 101)
    if dialog:
        w, h = dialog
        if x + w > ax + (aw - 50) - 1:
            x = ax + (aw - 50) - 1 - w
        if y + h > ay + (ah - 50) - 1:
            y = ay + (ah - 50) - 1 - h
        x, y = max(x, ax), max(y, ay)
    return (x, y)


screens = [(0, 0, 1920, 1080), (1920, 0, 1280, 1024)]
rects = [(x, y, w, h) for x in (-300, 0, 20, 1500, 1700, 1900, 2100, 3100)
         for y in (-50, 0, 300, 900) for w in (0, 1, 100, 640, 1921) for h in (0, 50, 480, 1200)]
cases = [[str(v) for v in r + tuple(n for area in s for n in area)]
         for r in rects for s in ((screens[0],), (screens[0], screens[1]))]
# Width 100 at x = 0 is visible exactly when an area covers x 20..79.
cases += [["0", "0", "100", "50", str(ax), "0", str(aw), "40"] for ax in (19, 20, 21) for aw in (59, 60, 61)]
for args, (status, out) in zip(cases, batch([["window-visible", *c] for c in cases])):
    nums = [int(v) for v in args]
    areas = [tuple(nums[i:i + 4]) for i in range(4, len(nums), 4)]
    want = "visible" if visible(tuple(nums[:4]), areas) else "hidden"
    expect(status == 0 and out == want, f"window-visible {' '.join(args)}: {out!r}, expected {want!r}")

work = (0, 0, 1920, 1040)
placements = [((10, 10, 1000, 700), work, None, (410, 260)), ((10, 10, 100, 100), work, None, (30, 30)),
              ((1600, 10, 400, 600), work, (600, 200), (1269, 210)), ((0, 0, 500, 500), (0, 0, 99, 900), None, (-1, -1))]
for parent in [(px, py, 800, 600) for px in (-500, 0, 1500, 1900) for py in (-100, 0, 700, 1000)]:
    for area in (work, (1920, 0, 1280, 1024), (0, 0, 100, 100)):
        for dialog in (None, (300, 200), (2000, 1200)):
            placements.append((parent, area, dialog, position(parent, area, dialog)))
args = [["dialog-position", *map(str, p + a + (d or ()))] for p, a, d, _ in placements]
for (parent, area, dialog, want), (status, out) in zip(placements, batch(args)):
    expect(status == 0 and out == f"{want[0]} {want[1]}",
           f"dialog-position {parent} {area} {dialog}: {out!r}, expected {want}")

versions = [("2, 40, 105, 1234", "version=2.40\u03b15 build=1234"),
            ("2, 40, 0, 1234", "version=2.40 build=1234"),
            ("2, 40", "version=Version not available! build=40"),
            ("2.40.0.1234", "version=Version not available! build=Build number not available!"),
            ("2, 5, 2, 7", "version=2.05b build=7")]
for (text, want), (status, out) in zip(versions, batch([["version-text", v] for v, _ in versions])):
    expect(status == 0 and out == want, f"version-text {text!r}: {out!r}, expected {want!r}")

for bad in (["window-visible", "0", "0", "1"], ["window-visible", "a", "0", "1", "1", "0", "0", "1", "1"],
            ["dialog-position", "1", "2", "3", "4", "5", "6", "7"], ["version-text"]):
    expect(batch([bad])[0][0] == 2, f"{' '.join(bad)} is a usage error")

finish()
