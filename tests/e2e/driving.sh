# Sourced by the scripts that drive the real program on an X server (see on_x_server.sh): start
# it, click its menu bar, watch it.

# Window coordinates of the menu bar's first two items, "Run" and "Stop".
readonly menu_y=8 run_x=19 stop_x=55

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the program and waits for its window: sets program_pid and window.
start_program() {
    "$1" &
    program_pid=$!
    trap 'kill "$program_pid" 2>/dev/null || true' EXIT
    window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)
    [ -n "$window" ] || fail "no window captioned Form1"
    sleep 0.5
}

click_menu() { xdotool mousemove --window "$window" "$1" "$menu_y" click 1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
mapped() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Waits up to `seconds` for the program to end and fails unless it ended with status 0.
expect_clean_exit() {
    local seconds=$1 status=0
    for _ in $(seq $((seconds * 10))); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}
