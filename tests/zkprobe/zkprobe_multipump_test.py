"""The multi-pump grid of zkprobe against an independent reading of random pump-group documents."""

import os
import random
import struct
import subprocess
import sys
import tempfile

from parameter_list_file import write_list

PROBE = sys.argv[1]
MODE, FUNCTION, SECOND, COUNT, SOURCE = 0x20008, 0x20063, 0x200D9, 0x200D5, 0x20006
TARGET_P, ACTUAL_P, TARGET_SPEED, OWN_SPEED = 0x6008B, 0x6008A, 0x6004E, 0x6004B
SENSORS = {0: (0x90005, 0x20068, 0x20069), 1: (0x90006, 0x2006B, 0x2006C), 4: (0x90009, 0x200F6, 0x200F7)}
HOURS, STATE, LEADS, FLAG, WORD1, WORD2, SPEED = 0x200001, 0x20000B, 0x200029, 0x200033, 0x20003D, 0x200047, 0x200051
FACTOR = struct.unpack("f", struct.pack("f", 0.01))[0]
LOOKS = {0: "#FF8000", 1: "#FF8000", 6: "#FF8000", 9: "#FF8000", 10: "#FF8000", 11: "#FF8000",
         2: "#98FF98", 4: "#00FFFF", 5: "#FF4040", 8: "#FF4040"}
ERRORS = [1, 2, 31, 32, 33, 62]
WHITE, GREY, ORANGE, DARK = "#FFFFFF", "#C0C0C0", "#FF8000", "#00B050"


def probe(*args):
    result = subprocess.run([PROBE, *args], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"zkprobe {args[0]} failed: {result.stderr}")
    return result.stdout.splitlines()


def clock(seconds):
    hours, rest = divmod(seconds, 3600)
    return f"{hours}:{rest // 60:02d}:{rest % 60:02d}"


class Reading:
    def __init__(self, values, units, states, errors):
        self.values, self.units, self.states, self.errors = values, units, states, errors

    def u(self, pid):
        return int(self.values.get(pid, 0))

    def f(self, pid):
        return float(self.values.get(pid, 0.0))

    def with_unit(self, value, unit):
        return f"{value:.2f} {unit}"

    def mode(self):
        if self.u(MODE) != 4:
            return 'mode text "Not in multipump mode."'
        if self.view() is not None:
            return "mode grid"
        return 'mode text "Configured as slave with emergency mode."' if self.u(SECOND) in (2, 3) \
            else 'mode text "Configured as slave."'

    def view(self):
        if self.u(FUNCTION) == 1:
            return 0
        if self.u(FUNCTION) == 2 and self.u(SECOND) in (1, 3):
            return 1
        return None

    def ack(self):
        count = min(self.u(COUNT), 10)
        return "ack on" if any(self.u(WORD1 + k) or self.u(WORD2 + k) for k in range(count)) else "ack off"

    def error_part(self, k):
        if self.u(FLAG + k) == 0:
            return ""
        w1, w2 = self.u(WORD1 + k), self.u(WORD2 + k)
        if w1 == 0 and w2 == 0:
            return " (1):\\nTimeout"
        text = f" ({bin(w1).count('1') + bin(w2).count('1')}):"
        for word, first in ((w1, 1), (w2, 32)):
            for bit in range(31):
                if word >> bit & 1:
                    text += f"\\n{first + bit}: {self.errors[first + bit]}"
        return text

    def status(self, k, own):
        state = self.u(STATE + k)
        speed = self.f(OWN_SPEED) if own else self.f(SPEED + k)
        if not own and self.u(FLAG + k):
            state = 5
        if state == 3:
            shown, colour = (3, "#00FF00") if speed == 0.0 else (7, DARK)
        elif state in LOOKS:
            shown, colour = state, LOOKS[state]
        else:
            return WHITE, ""
        return colour, self.states[shown] + self.error_part(k)

    def pressures(self):
        p = self.f(TARGET_P)
        if self.u(SOURCE) in SENSORS:
            sensor, low, high = SENSORS[self.u(SOURCE)]
            unit = self.units.get(sensor, "")
            lo, hi = self.f(low), self.f(high)
            return self.with_unit((hi - lo) * p * FACTOR + lo, unit), self.with_unit(self.f(sensor), unit)
        return self.with_unit(p, "%"), self.with_unit(self.f(ACTUAL_P), "%")

    def grid(self):
        cells = [[[WHITE, ""] for _ in range(6)] for _ in range(8)]
        for c in range(6):
            cells[0][c][1] = "Master" if c == 0 else "Slave"
            cells[1][c][1] = str(c + 1)
            if c >= 2:
                cells[6][c][1] = cells[7][c][1] = "-"
        own = self.view()
        if own is None:
            return cells
        unit = self.units.get(TARGET_SPEED, "")
        count = min(self.u(COUNT), 6)
        target, actual = self.pressures()
        leads = self.u(LEADS + own) == 1
        if own == 0 and self.u(SECOND) not in (1, 3):
            cells[0][1] = [WHITE, "Slave"]
            cells[0][0][0] = WHITE
        else:
            cells[0][1][1] = "Secound Master"
            cells[0][own][0] = DARK if leads else ORANGE
            cells[0][1 - own][0] = ORANGE if leads else DARK
        for k in range(6):
            if k != own and k >= count:
                cells[2][k] = [GREY, "Inactive"]
                for row in range(3, 8):
                    cells[row][k][1] = "-"
                continue
            cells[2][k] = list(self.status(k, k == own))
            cells[3][k][1] = self.with_unit(self.f(TARGET_SPEED), unit)
            cells[4][k][1] = self.with_unit(self.f(SPEED + k), unit)
            cells[5][k][1] = clock(self.u(HOURS + k))
            cells[6][k][1], cells[7][k][1] = (target, actual) if k == own else ("-", "-")
        return cells

    def lines(self):
        out = [self.mode(), self.ack()]
        for r, row in enumerate(self.grid()):
            out += [f"{r} {c} {colour} {text}" for c, (colour, text) in enumerate(row)]
        out.append("requests 0x90005 0x90006 0x6008B 0x6008A 0x6004E 0x200000")
        return out


def main():
    states = {n: (probe("dravik-state-text", str(n)) or [""])[0] for n in range(12)}
    errors = {n: (probe("dravik-error-text", str(n)) or [""])[0] for n in ERRORS}
    rng = random.Random(86)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        # Every case is written first and the probe reads them all in one run:
        # each start of a sanitized program costs seconds on a busy machine.
        paths, wanted = [], []
        for case in range(60):
            path = os.path.join(folder, f"pumps-{case}.xml")
            values, units = {}, {}
            values[MODE] = rng.choice([4, 4, 4, 3])
            values[FUNCTION] = rng.choice([0, 1, 1, 2, 2])
            values[SECOND] = rng.choice([0, 1, 2, 3])
            values[COUNT] = rng.choice([0, 1, 3, 6, 10, 20])
            values[SOURCE] = rng.choice([0, 1, 2, 4])
            for pid in (TARGET_P, ACTUAL_P, TARGET_SPEED, OWN_SPEED):
                values[pid] = rng.choice([0.0, 12.5, 50.0, 99.99, 4.256])
            for sensor, low, high in SENSORS.values():
                values[sensor] = rng.choice([0.0, 4.256, 7.5])
                values[low] = rng.choice([0.0, 1.0])
                values[high] = rng.choice([10.0, 16.0, 2.5])
                units[sensor] = rng.choice(["bar", "m", ""])
            units[TARGET_SPEED] = "Hz"
            values[LEADS], values[LEADS + 1] = rng.choice([0, 1]), rng.choice([0, 1])
            for k in range(10):
                values[HOURS + k] = rng.choice([0, 59, 3661, 360000])
                values[STATE + k] = rng.choice([0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])
                values[FLAG + k] = rng.choice([0, 0, 1])
                bits = lambda first: sum(1 << (n - first) for n in ERRORS if first <= n < first + 31 and rng.random() < 0.3)
                values[WORD1 + k] = rng.choice([0, bits(1), bits(1) | 0x80000000])
                values[WORD2 + k] = rng.choice([0, bits(32)])
            for k in range(6):
                values[SPEED + k] = rng.choice([0.0, 25.0, 38.5])
            parameters = []
            for pid, value in values.items():
                kind = "double" if isinstance(value, float) else "ulong"
                props = {"value": (kind, value)}
                if pid in units:
                    props["unit"] = ("string", units[pid])
                parameters.append((pid, props))
            write_list(path, parameters)
            paths.append(path)
            wanted.append(Reading(values, units, states, errors).lines())
        lines = probe("multipump", *paths)
        for case, want in enumerate(wanted):
            got, lines = lines[:len(want)], lines[len(want):]
            if got != want:
                failures += 1
                diff = [(g, w) for g, w in zip(got, want) if g != w][:3]
                print(f"case {case}: {len(got)} lines, {len(want)} wanted; first differences {diff}")
        if lines:
            failures += 1
            print(f"{len(lines)} lines more than the cases make")
    if failures:
        sys.exit(f"{failures} mismatches")
    print("multi-pump grid agrees with the independent reading")


main()
