#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, as a user's desktop would, and
# exits with its status. With --bare first, there is no window manager.
set -euo pipefail
window_manager=true
if [ "${1:-}" = --bare ]; then
    window_manager=false
    shift
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 20 s for `ready` to succeed while process `pid` lives; else fails with its log.
await() {
    local name=$1 pid=$2 ready=$3
    for _ in $(seq 200); do
        eval "$ready" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    eval "$ready" && return 0
    echo "FAIL: $name did not start" >&2
    cat "$work/$name.log" >&2
    exit 1
}

# Without -noreset the server resets whenever its last client leaves, as each probe below does
# while the window manager starts, and turns away the window manager connecting meanwhile.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/Xvfb.log" 2>&1 &
pids+=($!)
await Xvfb $! '[ -s "$work/display" ]'
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
if $window_manager; then
    # Without a window manager nothing passes close requests on, and the tests would wait for them.
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    await openbox $! 'wmctrl -m >/dev/null 2>&1'
fi

status=0
"$@" || status=$?
exit "$status"
