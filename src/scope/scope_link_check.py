"""scope_link_check.py: reads the text export of a recording made from an
emulator against what that emulator's --log says it sent; prints "ok" or the
first problems.

  scope_link_check.py dravik|solvane EXPORT LOG MIN MAX CHANNEL=SLOPE:OFFSET...

EXPORT must hold MIN to MAX rows after its two heading lines, times rising
from 0, and per row one value per CHANNEL, in order: the value the emulator
sent times SLOPE plus OFFSET, as "%f" writes it. A Dravik CHANNEL is a
table number: the rows are the oscilloscope's reads in order, each read's
wave values (`wave TABLE=VALUE` before its answer). A Solvane CHANNEL is a
parameter A.B.C: each row is a run of READ answers of the channels in
order, found in the log after the previous row's (other reads of the same
values may lie between), the value their w0.
"""
import sys

from scope_export_reading import channel_texts, export_rows, exported, shape_problems, single


def dravik_samples(log_path, tables):
    samples = []
    reading = None
    with open(log_path, encoding="latin-1") as log:
        for line in log:
            fields = line.split()
            if len(fields) < 3:
                continue
            if fields[1] == ">":
                scope_read = "table=1" in fields and (fields[3] == "RD_TABLE" or "mode=1" in fields)
                reading = {} if scope_read else None
            elif fields[1] == "wave" and reading is not None:
                table, _, value = fields[2].partition("=")
                # Nine digits name the single-precision value the drive sent.
                reading[int(table)] = single(float(value))
            elif fields[1] == "<" and reading is not None:
                if "result=0" in fields:
                    samples.append([reading.get(t) for t in tables])
                reading = None
    return samples


def solvane_reads(log_path):
    reads = []
    with open(log_path, encoding="utf-8") as log:
        for line in log:
            fields = line.split()
            if len(fields) < 4 or fields[1] != "<" or fields[3] != "READ" or "code=0" not in fields:
                continue
            named = dict(f.split("=", 1) for f in fields[4:] if "=" in f)
            w0 = int(named["w"].split(",")[0], 16)
            reads.append((f"{named['a']}.{named['b']}.{named['c']}", w0 - (1 << 32) if w0 >= 1 << 31 else w0))
    return reads


def check(kind, export, log_path, low, high, channels):
    names = [c.partition("=")[0] for c in channels]
    scaling = [tuple(float(x) for x in c.partition("=")[2].split(":")) for c in channels]
    rows = export_rows(export)
    problems = []
    if not low <= len(rows) <= high:
        problems.append(f"{len(rows)} rows, not {low} to {high}")
    problems += shape_problems(rows, len(names))
    values = channel_texts(rows)
    if kind == "dravik":
        sent = dravik_samples(log_path, [int(t) for t in names])
        if len(sent) != len(rows):
            problems.append(f"{len(sent)} oscilloscope reads in the log, {len(rows)} rows")
        for n, (got, want) in enumerate(zip(values, sent), start=1):
            expected = [None if w is None else exported(w * s + o) for w, (s, o) in zip(want, scaling)]
            if got != expected:
                problems.append(f"row {n}: {got} != {expected}")
    else:
        reads = solvane_reads(log_path)
        at = 0
        for n, got in enumerate(values, start=1):
            while at + len(names) <= len(reads):
                run = reads[at:at + len(names)]
                if [r[0] for r in run] == names and \
                        [exported(r[1] * s + o) for r, (s, o) in zip(run, scaling)] == got:
                    break
                at += 1
            else:
                problems.append(f"row {n}: {got} not among the reads the log holds after the previous row")
                break
            at += len(names)
    print("ok" if not problems else "\n".join(problems[:5]))


def main():
    if len(sys.argv) < 7 or sys.argv[1] not in ("dravik", "solvane"):
        print(__doc__, file=sys.stderr)
        return 2
    check(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), sys.argv[6:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
