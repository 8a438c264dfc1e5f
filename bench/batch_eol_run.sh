#!/bin/sh
# A whole batch run "-b -q -i COM3 -e eol.txt" against dravik-emu at 38400
# baud on a socat pair, start-up included, timed by farm-bench; the link's
# busy time (first request to last answer in the emulator's frame log) is the
# yardstick. The bare toolkit start (bench_bare_wx_start: one frame, gone at
# its first idle moment) on the same display is the floor under any run that
# shows the main window. Usage: bench/batch_eol_run.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-5}
fixtures=$(cd "$(dirname "$0")/../tools/dravik-emu/fixtures" && pwd)
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    [ -n "${emu:-}" ] && kill "$emu" 2>/dev/null
    [ -n "${pair:-}" ] && kill "$pair" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export HOME="$work" XDG_CONFIG_HOME="$work/config" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_CONFIG_HOME" "$work/run"
printf '[Ports]\nCOM3=%s\n' "$work/ttyA" > "$XDG_CONFIG_HOME/Inverter.conf"
socat "pty,raw,echo=0,link=$work/ttyA" "pty,raw,echo=0,link=$work/ttyB" & pair=$!
while [ ! -e "$work/ttyB" ]; do sleep 0.1; done
"$build/bin/dravik-emu" --serial "$work/ttyB" --baud 38400 --log "$work/frames.log" \
    --fixture "$fixtures/m-3.90.fixture" > "$work/emu.out" & emu=$!
sleep 0.5

# One display for every run: the virtual server's own start is no part of it.
display=:$((50 + $$ % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 & xvfb=$!
sleep 1
export DISPLAY="$display"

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
