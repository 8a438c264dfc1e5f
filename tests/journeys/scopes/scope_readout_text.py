"""scope_readout_text.py: the read-out a recording's diagram shows for one
of its samples, from the recording's text export and the drive's value list.

  scope_readout_text.py EXPORT VALUES TIME_PER_DIVISION SPACING OUT TABLE...

Picks a sample of the middle half of the recording whose neighbours lie at
least SPACING seconds away (so that a pointer near its time finds it and no
other), whose time and values are so far from a rounding step of the
read-out that the export's six decimals round them as the exact ones would,
and whose values are not near zero, prints its row index and time, and writes to OUT the
read-out's text (UTF-8) and to OUT.changed the same text with one digit
changed. TABLE names each exported channel's actual value in VALUES (the
drive's list: "actvalue;TABLE;label;...;unit;prec;..."): its name, unit and
decimals.

The read-out is "Time = " and the sample's time in seconds with three
decimals more than the edge times (one decimal per decade of the time per
division below one second), rounded half up from 100-ns ticks, then per
channel "\\n" name " = " the value with the list's decimals and its unit.
"""
import csv
import decimal
import math
import sys

from scope_export_reading import export_rows

TICKS_PER_SECOND = 10 ** 7
# The export's "%f": six decimals, half a unit of the last away at most.
EXPORT_ROUNDING = decimal.Decimal("0.0000005")
EXPORT_ROUNDING_TICKS = 5


def value_list(path, tables):
    with open(path, encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter=";"))
    found = {int(r["index"]): r for r in rows if r["key"] == "actvalue"}
    return [(found[t]["label_en"], found[t]["unit"], int(found[t]["prec"])) for t in tables]


def time_text(ticks, digits):
    step = 10 ** (7 - digits)
    shown = (ticks + step // 2) // step
    whole, part = divmod(shown, 10 ** digits)
    return f"{whole}.{part:0{digits}d} s" if digits else f"{whole} s"


def value_text(value, unit, decimals):
    text = "%.*f" % (decimals, value)
    return f"{text} {unit}" if unit else text


def pick(rows, spacing, decimals, digits):
    times = [decimal.Decimal(row[0]) for row in rows]
    step = 10 ** (7 - digits)
    for k in range(len(rows) // 4, 3 * len(rows) // 4):
        ticks = int(times[k] * TICKS_PER_SECOND)
        apart = times[k] - times[k - 1] >= spacing and times[k + 1] - times[k] >= spacing
        values = row_values(rows[k])
        # The export's time lies up to 5 ticks off the sample's own.
        clear_of_step = abs(ticks % step - step // 2) > EXPORT_ROUNDING_TICKS + 1 and \
            all(clear_of_half(v, d) for v, d in zip(values, decimals))
        not_near_zero = all(abs(v) >= 10 ** -d for v, d in zip(values, decimals))
        if apart and clear_of_step and not_near_zero:
            return k, ticks
    return None, None


def clear_of_half(value, decimals):
    """The value lies farther than the export's rounding from a half unit of
    its last decimal shown."""
    scaled = abs(decimal.Decimal(value)) * 10 ** decimals
    return abs(scaled % 1 - decimal.Decimal("0.5")) > EXPORT_ROUNDING * 10 ** decimals


def row_values(row):
    return [float(v) for v in row[1:]]


def changed_digit(text):
    at = max(i for i, c in enumerate(text) if c.isdigit())
    return text[:at] + str((int(text[at]) + 1) % 10) + text[at + 1:]


def main():
    if len(sys.argv) < 7:
        print(__doc__, file=sys.stderr)
        return 2
    export, values, per_division, spacing, out = sys.argv[1:6]
    channels = value_list(values, [int(t) for t in sys.argv[6:]])
    digits = min(7, max(0, -math.floor(math.log10(float(per_division))))) + 3
    rows = export_rows(export)
    k, ticks = pick(rows, decimal.Decimal(spacing), [c[2] for c in channels], digits)
    if k is None:
        print("no sample stands apart from its neighbours", file=sys.stderr)
        return 1
    text = "Time = " + time_text(ticks, digits)
    for (name, unit, decimals), value in zip(channels, row_values(rows[k])):
        text += f"\n{name} = {value_text(value, unit, decimals)}"
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    with open(out + ".changed", "w", encoding="utf-8") as f:
        f.write(changed_digit(text))
    print(k, rows[k][0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
