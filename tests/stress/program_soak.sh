#!/usr/bin/env bash
# The real program left running: "Run" for SECONDS, "Stop", then the window manager's close; the
# program must exit with status 0 (a sanitizer build fails it on any error or leak at exit).
# Run it on an X server with a window manager (on_x_server.sh).
#
# Usage: program_soak.sh PROGRAM SECONDS
set -euo pipefail
program=$1 seconds=$2

# Window coordinates of the menu bar's first two items, "Run" and "Stop".
readonly menu_y=8 run_x=19 stop_x=55

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$program" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)
[ -n "$window" ] || fail "no window captioned Form1"
sleep 0.5
click_menu() { xdotool mousemove --window "$window" "$1" "$menu_y" click 1; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

click_menu "$run_x"
ticks_before=$(cpu_ticks)
sleep "$seconds"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the run"
(( $(cpu_ticks) - ticks_before > seconds * $(getconf CLK_TCK) / 2 )) || fail "Run did not keep a processor busy"
click_menu "$stop_x"
sleep 0.5
wmctrl -i -c "$window"
for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Stop and a close request"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: ran for $seconds s, stopped and closed, exit status 0"
