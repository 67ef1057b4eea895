#!/usr/bin/env bash
# "Run", a close request from the window manager: the window stays and the run goes on; "Stop":
# the program exits with status 0. Run it on an X server with a window manager (on_x_server.sh).
set -euo pipefail
source "$(dirname "$0")/driving.sh"

# A run keeps one processor busy; idle, the program uses next to nothing.
busy() {
    local before
    before=$(cpu_ticks)
    sleep 1
    (( $(cpu_ticks) - before > $(getconf CLK_TCK) / 2 ))
}

start_program "$1"
busy && fail "busy before Run"
click_menu "$run_x"
busy || fail "Run did not start a run"

wmctrl -i -c "$window"
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "the program ended on a close request during a run"
mapped || fail "the window is no longer shown after the close request"
busy || fail "the run stopped after the close request"
wmctrl -i -c "$window"
sleep 0.3
mapped || fail "the window went away after a second close request"

click_menu "$stop_x"
expect_clean_exit 10
echo "PASS: close during a run took effect at Stop, exit status 0"
