#!/bin/sh
# A whole batch run "-b -q -i COM3 -e eol.txt" against dravik-emu at 38400
# baud on its pseudo-terminal, start-up included, timed by farm-bench; the link's
# busy time (first request to last answer in the emulator's frame log) is the
# yardstick. The bare toolkit start (bench_bare_wx_start: one frame, gone at
# its first idle moment) on the same display is the floor under any run that
# shows the main window. Usage: bench/batch_eol_run.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-5}
. "$(dirname "$0")/dravik_emu_line.sh"
mkdir -p "$work/run"
start_emulator "$work/emu.out" --log "$work/frames.log" --fixture "$fixtures/m-3.90.fixture"

cd "$work/run"
echo "whole run: dravikpc -b -q -i COM3 -e eol.txt"
farm-bench -n "$runs" --timeout 600 -- \
    sh -c "exec '$build/bin/dravikpc' -b -q -i COM3 -e eol.txt >>'$work/run.out' 2>&1"
echo "bare toolkit start: bench_bare_wx_start"
farm-bench -n "$runs" --timeout 600 -- "$build/bench/bench_bare_wx_start"

# Each run's link time: the frames between one ONLINE request and the next.
awk '/ > 0 ONLINE /{ if (start != "") print last - start; start = $1 } / < /{ last = $1 }
     END { if (start != "") print last - start }' "$work/frames.log" |
    sort -n | awk '{ t[NR] = $1 } END { printf "link busy per run (ms): min %.0f median %.0f max %.0f over %d runs\n", t[1], t[int((NR + 1) / 2)], t[NR], NR }'
