#!/usr/bin/env bash
# Sourced by the scripts that run things on a virtual X display of their own (Xvfb): starts the
# display and the programs beside it, and where the script fails says what became of each of
# them, with its last words.

# The programs started with start_own, each as "name pid log".
own_started=()

# Starts program $2... in the background as this shell's child, its output in file $1; its
# process id lands in $started.
start_own() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  started=$!
  own_started+=("$(basename "$1") $started $log")
}

# Starts Xvfb on the first free display number, with the screen $2 (1280x1024x24 unless given),
# its output kept in folder $1, and exports DISPLAY. Without -noreset the server resets whenever
# its last client leaves, and drops every client still connecting then: a window manager or a
# program that connected as a short-lived client such as xprop ended found no display.
start_x_display() {
  local folder=$1 screen=${2:-1280x1024x24}
  start_own "$folder/xvfb.log" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$folder/display"
  x_display_pid=$started
  for _ in $(seq 300); do
    [ -s "$folder/display" ] && break
    [ -d "/proc/$x_display_pid" ] || break
    sleep 0.1
  done
  [ -s "$folder/display" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$folder/display")"
  export DISPLAY
}

# Says of each program start_own started whether it still runs or how it ended, and its last
# lines: where a display or its window manager went away under a test, this tells why. Xvfb and
# Openbox end with status 0 and say nothing when sent TERM; on a fatal error or a crash Xvfb says
# so, and which process sent the signal.
report_own() {
  local entry name pid log status how words
  for entry in "${own_started[@]}"; do
    read -r name pid log <<<"$entry"
    if [ -d "/proc/$pid" ] && [ "$(ps -o ppid= -p "$pid" | tr -d ' ')" = "$$" ]; then
      how="still runs"
    else
      status=0
      wait "$pid" 2>/dev/null || status=$?
      how="ended with status $status"
      if ((status > 128)); then how+=" (signal $((status - 128)))"; fi
      how+=" before the end"
    fi
    # Not the refusals of the numbers already taken, met on the way to a free one.
    words=$(grep -v '^_XSERVTrans' "$log" 2>/dev/null | tail -n 20 || true)
    if [ -n "$words" ]; then
      printf -- '--- %s, process %s%s, %s; its last lines:\n%s\n' "$name" "$pid" \
        "${DISPLAY:+ on $DISPLAY}" "$how" "$words"
    else
      echo "--- $name, process $pid${DISPLAY:+ on $DISPLAY}, $how; it said nothing"
    fi
  done >&2
}
