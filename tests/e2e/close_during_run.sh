#!/usr/bin/env bash
# The real program on a real X server with a window manager: "Run", a close request from the
# window manager, the window stays and the run goes on, "Stop", the program exits with status 0.
set -euo pipefail
program=$1

# Window coordinates of the menu bar's first two items, "Run" and "Stop".
readonly menu_y=8 run_x=19 stop_x=55

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)
[ -n "$window" ] || fail "no window captioned Form1"
sleep 0.5

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
# A run keeps one processor busy; idle, the program uses next to nothing.
busy() {
    local before after
    before=$(cpu_ticks)
    sleep 1
    after=$(cpu_ticks)
    (( after - before > $(getconf CLK_TCK) / 2 ))
}
click_menu() { xdotool mousemove --window "$window" "$1" "$menu_y" click 1; }
mapped() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }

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
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Stop"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: close during a run took effect at Stop, exit status 0"
