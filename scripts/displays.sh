# Virtual X displays for the window tests, sourced by scripts/test.
#
#   start_displays COUNT FOLDER   starts COUNT Xvfb servers, each with the
#                                 cookie of FOLDER/Xauthority, sets DISPLAY to
#                                 the first and XAUTHORITY for all, lists their
#                                 numbers in DISPLAY_NUMBERS and writes
#                                 FOLDER/displays.json, the ctest resource spec
#                                 that hands each window test one of them and
#                                 lets two journeys run at once
#   write_display_spec FILE FIRST COUNT
#                                 writes the same spec for COUNT of them from
#                                 index FIRST on, so that two ctest runs side
#                                 by side never share a display
#   stop_displays                 ends them
#
# Display numbers are taken as xvfb-run takes them: the first from 99 up
# without a lock file; a server that loses a race for one moves on.
#
# The displays offer no GLX: the program draws nothing with OpenGL, and on a
# display that has it every toolkit start loads and relocates a GL driver and
# its compiler library, about a quarter of a sanitized window process's start.

DISPLAY_NUMBERS=()
display_pids=()

# wait_for_display NUMBER PID: true once the server answers, false when it ended.
wait_for_display() {
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    kill -0 "$2" 2>/dev/null || return 1
    DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

start_displays() {
  local count=$1 folder=$2 number=99 cookie pid
  export XAUTHORITY=$folder/Xauthority
  : >"$XAUTHORITY"
  cookie=$(mcookie)
  while ((${#DISPLAY_NUMBERS[@]} < count && number < 1000)); do
    if [[ ! -e /tmp/.X$number-lock ]]; then
      xauth -q add ":$number" . "$cookie"
      Xvfb ":$number" -auth "$XAUTHORITY" -nolisten tcp -extension GLX -screen 0 1280x1024x24 \
        >"$folder/Xvfb-$number.log" 2>&1 &
      pid=$!
      if wait_for_display "$number" "$pid"; then
        DISPLAY_NUMBERS+=("$number")
        display_pids+=("$pid")
      else
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
      fi
    fi
    number=$((number + 1))
  done
  if ((${#DISPLAY_NUMBERS[@]} < count)); then
    echo "displays: started ${#DISPLAY_NUMBERS[@]} of $count virtual displays" >&2
    return 1
  fi
  export DISPLAY=":${DISPLAY_NUMBERS[0]}"
  write_display_spec "$folder/displays.json" 0 "$count"
}

write_display_spec() {
  local entries="" n
  for n in "${DISPLAY_NUMBERS[@]:$2:$3}"; do
    entries+="${entries:+, }{\"id\": \"$n\", \"slots\": 1}"
  done
  # Two journeys at most run at once (see cmake/Testing.cmake).
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s], "journeys": [{"id": "pair", "slots": 2}]}]}\n' \
    "$entries" >"$1"
}

stop_displays() {
  local pid
  for pid in "${display_pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  display_pids=()
  DISPLAY_NUMBERS=()
}
