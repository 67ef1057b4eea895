#!/usr/bin/env bash
# The real program left running: "Run" for SECONDS, "Stop", then the window manager's close; the
# program must exit with status 0 (a sanitizer build fails it on any error or leak at exit).
# Run it on an X server with a window manager (on_x_server.sh).
#
# Usage: program_soak.sh PROGRAM SECONDS
set -euo pipefail
source "$(dirname "$0")/driving.sh"
seconds=$2

start_program "$1"
click_menu "$run_x"
ticks_before=$(cpu_ticks)
sleep "$seconds"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the run"
(( $(cpu_ticks) - ticks_before > seconds * $(getconf CLK_TCK) / 2 )) || fail "Run did not keep a processor busy"
click_menu "$stop_x"
sleep 0.5
wmctrl -i -c "$window"
expect_clean_exit 30
echo "PASS: ran for $seconds s, stopped and closed, exit status 0"
