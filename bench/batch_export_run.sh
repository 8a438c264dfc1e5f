#!/bin/sh
# A whole batch export "-b -q -i COM3 -x ::all.xml" against dravik-emu's
# default drive (600 parameters, panel records) at 38400 baud on its
# pseudo-terminal, timed from the first request to the file written: the
# first request and the last answer from the emulator's frame log, the
# file's write from its modification time after that of the log's last line.
# Both sides of the ratio come from the same run:
# - the emulator's own time: each exchange from its request's first byte to
#   its answer's last byte, its pacing counted as wire time (bursts 2 ms
#   apart, as a USB serial adapter; then with --byte-pace, as a plain line);
# - on the byte-paced line also the true wire time: every frame's bytes at
#   3840 bytes a second.
# The program's share is what the run takes beyond the emulator's time.
# Beside the program, in each round, a bare peer (dravik_request_replay) sends
# the same requests, read back from the program's frame log, to a fresh
# emulator of the same pacing over one line, each as soon as the answer
# before it has come whole, and does nothing else: measured from its
# emulator's frame log as the program's run (first request to last answer;
# it writes no file), it shows the floor the pseudo-terminal's handover and
# the two processes' wake-ups leave to any client. The panel data's second
# connection is opened by the program alone, so its opening stays the
# program's share.
# Rounds alternate between the two pacings; min/median/max over the rounds
# of each. Usage: bench/batch_export_run.sh BUILD_DIR [ROUNDS]
set -eu
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-3}
. "$(dirname "$0")/dravik_emu_line.sh"

# One export against a fresh emulator of the given pacing; its frame log and
# file stay in the round's folder.
export_round() {
    folder=$1
    shift
    mkdir -p "$folder/run"
    start_emulator "$folder/emu.out" "$@" --log "$folder/frames.log" --fixture "$fixtures/default.fixture"
    (cd "$folder/run" && "$build/bin/dravikpc" -b -q -i COM3 -x ::all.xml > "$folder/run.out" 2>&1) ||
        { echo "export failed: $(cat "$folder/run.out")" >&2; exit 1; }
    stop_emulator
}

# The bare peer's replay of the round's frame log against a fresh emulator
# of the same pacing, with a frame log of its own.
peer_round() {
    folder=$1
    shift
    start_emulator "$folder/peer-emu.out" "$@" --log "$folder/peer-frames.log" --fixture "$fixtures/default.fixture"
    "$build/bench/dravik_request_replay" "$work/ttyA" 38400 "$folder/frames.log" > "$folder/peer.out" 2>&1 ||
        { echo "replay failed: $(cat "$folder/peer.out")" >&2; exit 1; }
    stop_emulator
}

i=1
while [ "$i" -le "$rounds" ]; do
    export_round "$work/bursts-$i"
    peer_round "$work/bursts-$i"
    export_round "$work/bytes-$i" --byte-pace
    peer_round "$work/bytes-$i" --byte-pace
    i=$((i + 1))
done

python3 - "$work" "$rounds" <<'EOF'
import collections, os, statistics, sys

work, rounds = sys.argv[1], int(sys.argv[2])
REQUEST_HEADER, ANSWER_HEADER, CHECKSUM = 13, 6, 2
BYTES_PER_SECOND = 3840.0

def exchanges(log):
    first = last = None
    emulator = 0.0
    wire = 0
    started = None
    logins = 0
    reads = collections.Counter()
    for line in open(log):
        words = line.split()
        if len(words) < 4 or words[1] not in "<>":
            continue
        time = float(words[0])
        fields = dict(word.split("=", 1) for word in words[4:] if "=" in word)
        length = int(fields.get("len", 0))
        if words[1] == ">":
            wire += REQUEST_HEADER + length + CHECKSUM
            first = time if first is None else first
            started = time
            if words[3] == "LOGIN":
                logins += 1
            elif words[3] in ("RD_TABLE", "WR_RD_TABLE", "RD_PAGE"):
                reads[words[3] + " " + fields["table"]] += 1
        else:
            wire += ANSWER_HEADER + length + CHECKSUM
            last = time
            if started is not None:
                emulator += time - started
                started = None
    return {"first": first, "last": last, "emulator": emulator, "wire": wire, "logins": logins, "reads": reads}

def measure(folder):
    log = os.path.join(folder, "frames.log")
    run = exchanges(log)
    # The file is written after the last answer: both times are the system's.
    tail = os.stat(os.path.join(folder, "run", "all.xml")).st_mtime - os.stat(log).st_mtime
    run["total"] = run["last"] - run["first"] + max(tail, 0.0) * 1000
    peer = exchanges(os.path.join(folder, "peer-frames.log"))
    peer["total"] = peer["last"] - peer["first"]
    run["peer"] = peer
    return run

def spread(values, unit="", digits=3):
    values = sorted(values)
    return "min %.*f%s median %.*f%s max %.*f%s" % (digits, values[0], unit, digits, statistics.median(values),
                                                    unit, digits, values[-1], unit)

for pacing in ("bursts", "bytes"):
    runs = [measure(os.path.join(work, "%s-%d" % (pacing, i))) for i in range(1, rounds + 1)]
    run = runs[0]
    print("%s: %d wire bytes, %d logins, %d reads in %d rounds" %
          ("bursts 2 ms apart" if pacing == "bursts" else "byte by byte", run["wire"], run["logins"],
           sum(run["reads"].values()), rounds))
    twice = {k: v for k, v in run["reads"].items() if v > 1}
    print("  reads per table over both links: %d tables; more than once: %s" %
          (len(run["reads"]), ", ".join("%s x%d" % item for item in sorted(twice.items())) or "none"))
    print("  first request to file written (ms): " + spread([r["total"] for r in runs], digits=0))
    print("  emulator's time (ms): " + spread([r["emulator"] for r in runs], digits=0))
    print("  over the emulator's time (goal <= 1.01): " + spread([r["total"] / r["emulator"] for r in runs]))
    print("  program's share (goal <= 1 %): " +
          spread([100 * (r["total"] - r["emulator"]) / r["emulator"] for r in runs], " %", 2))
    print("  a bare peer sending the same requests, over the emulator's time: " +
          spread([r["peer"]["total"] / r["peer"]["emulator"] for r in runs]))
    print("  the program over the bare peer's time: " + spread([r["total"] / r["peer"]["total"] for r in runs]))
    if pacing == "bytes":
        wire = [r["wire"] * 1000 / BYTES_PER_SECOND for r in runs]
        print("  true wire time at 38400 baud (ms): " + spread(wire, digits=0))
        print("  over the true wire time (goal <= 1.02): " +
              spread([r["total"] / w for r, w in zip(runs, wire)]))
EOF
