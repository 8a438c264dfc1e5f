"""The error list's rows and the actual values' columns as zkprobe answers,
against the rules written out here: bits 0 to 30 listed, bit 31 only
counted, a warning-only bit counted and marked, three rows in the side bar,
Reset while an error is stored and none of them is also a warning; two
columns, three beyond 15 rows; pane columns of 500."""
import random

from probe_check import expect, finish, run


def error_rows(e1, w1, e2, w2, solvane, sidebar):
    only1, only2 = w1 & ~e1 & 0xFFFFFFFF, w2 & ~e2 & 0xFFFFFFFF
    if solvane:
        count = 1 if e2 else 0
    else:
        count = sum(bin(word).count("1") for word in (e1, e2, only1, only2))
    reset = (e1 | e2) != 0 and (e1 & w1) == 0 and (e2 & w2) == 0
    rows = []
    if count == 0:
        rows.append("- plain")
    if solvane:
        if e2:
            rows.append(f"{e2} code")
    else:
        for error, warning, only, first in ((e1, w1, only1, 1), (e2, w2, only2, 32)):
            for bit in range(31):
                if (error | only) >> bit & 1:
                    rows.append((f"{first + bit} " + ("bold" if warning >> bit & 1 else "plain"), bool(only >> bit & 1)))
    if sidebar:
        rows = rows[:3]
    return f"count={count} reset={int(reset)}", rows


def frame_columns(n):
    rows = (n + 1) // 2
    columns = 2
    if rows > 15:
        columns, rows = 3, (n + 2) // 3
    sizes, left = [], n
    for column in range(columns):
        size = left if column == columns - 1 else min(rows, left)
        sizes.append(size)
        left -= size
    return sizes


def pane_columns(n):
    return [min(500, n - start) for start in range(0, n, 500)]


def check_rows(words, flags):
    out = run("error-rows", *[hex(w) for w in words], *flags).stdout.decode().splitlines()
    head, rows = error_rows(*words, "--solvane" in flags, "--sidebar" in flags)
    expect(out[:1] == [head], f"{words} {flags}: {out[:1]} not {head}")
    expect(len(out) - 1 == len(rows), f"{words} {flags}: {len(out) - 1} rows, not {len(rows)}")
    for line, row in zip(out[1:], rows):
        if isinstance(row, tuple):
            prefix, warning = row
            expect(line.startswith(prefix + " "), f"{words} {flags}: {line!r} not {prefix!r}")
            expect(line.endswith(" (Warning)") == warning, f"{words} {flags}: warning mark of {line!r}")
        else:
            expect(line == row, f"{words} {flags}: {line!r} not {row!r}")


for words, flags in [((0, 0, 0, 0), []), ((0x5, 0x4, 0, 0), []), ((0, 0x2, 0, 0), []), ((0x1, 0, 0, 0), []),
                     ((0, 0, 0x1, 0), []), ((0, 0, 0x1, 0), ["--solvane"]), ((0x80000000, 0, 0, 0), []),
                     ((0x1F, 0, 0, 0), ["--sidebar"])]:
    check_rows(words, flags)
expect(run("error-rows", "5", "4", "0", "0").stdout.decode().splitlines()[:1] == ["count=2 reset=0"],
       "the example of the list")
rng = random.Random(66)
for _ in range(150):
    words = tuple(rng.choice([0, 0xFFFFFFFF, 1 << rng.randrange(32), rng.getrandbits(32), rng.getrandbits(8)])
                  for _ in range(4))
    flags = [flag for flag in ("--solvane", "--sidebar") if rng.random() < 0.3]
    check_rows(words, flags)
for args in (["error-rows", "1", "2", "3"], ["error-rows", "1", "2", "3", "0x100000000"],
             ["error-rows", "1", "2", "3", "-1"], ["error-rows", "1", "2", "3", "4", "--level", "x"]):
    expect(run(*args).returncode == 2, f"{args} is a usage error")

expect(run("actual-columns", "31").stdout.decode().strip() == "11 11 9", "the example of the frame")
for n in list(range(0, 40)) + [500, 501, 1200, 99999]:
    frame = run("actual-columns", str(n)).stdout.decode().strip()
    expect(frame == " ".join(map(str, frame_columns(n))), f"frame {n}: {frame!r}")
    pane = run("actual-columns", str(n), "--pane").stdout.decode().strip()
    expect(pane == " ".join(map(str, pane_columns(n))), f"pane {n}: {pane!r}")
finish()
