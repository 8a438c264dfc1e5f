# Processes a test stage left running, sourced by scripts/test.
#
#   stage_marker STAGE           prints a value for ZK_TEST_STAGE unique to
#                                this run and STAGE; the stage's commands get
#                                it in their environment, and every process
#                                they start inherits it
#   end_leftovers STAGE MARKER   ends each process that still carries
#                                ZK_TEST_STAGE=MARKER once the stage is over,
#                                each told as "left running after STAGE: PID
#                                COMMAND LINE"; false when there was one
#
# A child a harness forgot outlives it and is reparented, so it cannot be
# found by its parent; its environment still names the stage that started it.
# The scan reads with shell builtins alone: a command it started would carry
# the marker too when the scanning shell has it.

stage_marker() {
  local run
  run=$(</proc/sys/kernel/random/uuid)
  printf '%s-%s\n' "$run" "$1"
}

# carries_marker PID MARKER: whether the process's environment holds it; a
# process of another user, or one that is gone or a zombie, does not.
carries_marker() {
  local entry
  [[ -r /proc/$1/environ ]] || return 1
  while IFS= read -r -d '' entry; do
    [[ $entry == "ZK_TEST_STAGE=$2" ]] && return 0
  done 2>/dev/null </proc/$1/environ
  return 1
}

# marked_processes MARKER: the ids of the processes carrying it, this shell
# and its subshell aside.
marked_processes() {
  local entry pid
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
    carries_marker "$pid" "$1" && echo "$pid"
  done
}

# still_marked MARKER PID...: whether any of them still carries it.
still_marked() {
  local marker=$1 pid
  shift
  for pid; do
    carries_marker "$pid" "$marker" && return 0
  done
  return 1
}

end_leftovers() {
  local stage=$1 marker=$2 pid words tries
  local left=()
  mapfile -t left < <(marked_processes "$marker")
  ((${#left[@]})) || return 0
  for pid in "${left[@]}"; do
    words=()
    mapfile -d '' -t words 2>/dev/null </proc/"$pid"/cmdline
    echo "left running after $stage: $pid ${words[*]}"
    kill -TERM "$pid" 2>/dev/null
  done
  # A short grace to end on the signal, then SIGKILL for what did not.
  for ((tries = 0; tries < 20; tries++)); do
    still_marked "$marker" "${left[@]}" || return 1
    sleep 0.1
  done
  for pid in "${left[@]}"; do
    carries_marker "$pid" "$marker" && kill -KILL "$pid" 2>/dev/null
  done
  return 1
}
