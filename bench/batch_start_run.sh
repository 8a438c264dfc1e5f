#!/bin/sh
# A batch job's start against the toolkit's own start, in alternating rounds
# of one run:
# - batch: "dravikpc -b -q -i COM3 -r" from its launch to the first byte of
#   its first request, read on the far end of a pseudo-terminal that answers
#   nothing (the run is ended there; the rest is link time);
# - bare: bench_bare_wx_start from its launch to the line it prints at its
#   first idle moment (one frame shown).
# Both are launched the same way on the same display with the same settings
# folder. Prints min/median/max of each side and of their ratio per round
# (goal: at most 1.3); then the same for the time the process spent on a
# processor up to that moment (all its threads, read as it arrives there),
# which a loaded machine disturbs less than the wall clock.
# Usage: bench/batch_start_run.sh BUILD_DIR [ROUNDS]
set -eu
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-7}
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export HOME="$work" XDG_CONFIG_HOME="$work/config" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_CONFIG_HOME" "$work/run"

# One display for every round: the virtual server's own start is no part of it.
display=:$((50 + $$ % 400))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp > /dev/null 2>&1 & xvfb=$!
export DISPLAY="$display"
# A loaded machine may take longer than any fixed pause to bring it up.
tries=0
until xdpyinfo > /dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { echo "the virtual display did not start" >&2; exit 1; }
    sleep 0.05
done

cd "$work/run"
python3 - "$build" "$rounds" "$XDG_CONFIG_HOME/Inverter.conf" <<'PY'
import os, pty, select, signal, subprocess, sys, time, tty

build, rounds, settings = sys.argv[1], int(sys.argv[2]), sys.argv[3]
limit = 60.0

def cpu_seconds(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        # A thread that ended meanwhile is left out, on either side; one that
        # is ending as it is read answers "no such process".
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9

def batch_start():
    master, slave = pty.openpty()
    tty.setraw(master)
    with open(settings, "w") as f:
        f.write("[Ports]\nCOM3=%s\n" % os.ttyname(slave))
    started = time.monotonic()
    child = subprocess.Popen([build + "/bin/dravikpc", "-b", "-q", "-i", "COM3", "-r"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ready, _, _ = select.select([master], [], [], limit)
    took = time.monotonic() - started
    cpu = cpu_seconds(child.pid)
    child.send_signal(signal.SIGKILL)
    child.wait()
    os.close(master)
    os.close(slave)
    if not ready:
        sys.exit("no request within %d s" % limit)
    return took, cpu

def bare_start():
    started = time.monotonic()
    child = subprocess.Popen([build + "/bench/bench_bare_wx_start"], stdout=subprocess.PIPE)
    line = child.stdout.readline()
    took = time.monotonic() - started
    cpu = cpu_seconds(child.pid)
    child.wait()
    if not line:
        sys.exit("the bare start printed nothing")
    return took, cpu

def spread(values, unit=""):
    values = sorted(values)
    return "min %.2f%s median %.2f%s max %.2f%s" % (values[0], unit, values[len(values) // 2], unit,
                                                     values[-1], unit)

# A round of each, warm, before timing: the first start reads libraries from disk.
batch_start(); bare_start()
batch, bare = [], []
for _ in range(rounds):
    batch.append(batch_start())
    bare.append(bare_start())
for name, at in (("wall clock", 0), ("on a processor", 1)):
    print(name + ":")
    print("  batch -r start to first request (ms): " + spread([1000 * t[at] for t in batch]))
    print("  bare toolkit start to first idle (ms): " + spread([1000 * t[at] for t in bare]))
    print("  ratio per round (goal <= 1.3): " + spread([a[at] / b[at] for a, b in zip(batch, bare)]))
PY
