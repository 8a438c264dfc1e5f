# What the batch runs against dravik-emu share; sourced after "set -eu" with
# $build set. A work folder, removed on exit, holds the settings that map
# COM3 to the emulator's own pseudo-terminal, so no relay between the two
# adds its delays to the program's; one virtual display serves every run, so
# the server's own start is no part of any.

fixtures=$(cd "$(dirname "$0")/../tools/dravik-emu/fixtures" && pwd)
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    [ -n "${emu:-}" ] && kill "$emu" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export HOME="$work" XDG_CONFIG_HOME="$work/config" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$XDG_CONFIG_HOME"
printf '[Ports]\nCOM3=%s\n' "$work/ttyA" > "$XDG_CONFIG_HOME/Inverter.conf"

display=:$((50 + $$ % 400))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp > /dev/null 2>&1 & xvfb=$!
sleep 1
export DISPLAY="$display"

# A fresh dravik-emu at 38400 baud with the options given, its start line
# in the file named first; back once it is up.
start_emulator() {
    started=$1
    shift
    "$build/bin/dravik-emu" --pty "$work/ttyA" --baud 38400 "$@" > "$started" & emu=$!
    while [ ! -s "$started" ]; do sleep 0.05; done
}

stop_emulator() {
    kill "$emu"
    wait "$emu" 2>/dev/null || true
    emu=
}
