#!/usr/bin/env bash
# Runs frame_bench on a private Xvfb at the program's own window size and at 1600 x 1200 and
# 3840 x 2160, so that the copy to the X server is part of every frame. The benchmark is pinned to
# one core and the X server to another, so that neither waits for the other's time slice.
# Usage: bench/on_xvfb.sh [build directory] [extra frame_bench flags...]
set -euo pipefail

build=${1:-build}
shift || true
bench="$build/bench/frame_bench"
[ -x "$bench" ] || { echo "no $bench: build the project first" >&2; exit 1; }
core=${BENCH_CORE:-$(($(nproc) - 1))}
server_core=${XVFB_CORE:-$((core - 1))}

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
taskset -c "$server_core" Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

for size in default 1600x1200 3840x2160; do
    echo "=== Xvfb, window $size, benchmark on core $core, X server on core $server_core"
    if [ "$size" = default ]; then
        taskset -c "$core" "$bench" "$@"
    else
        taskset -c "$core" "$bench" "--window=$size" "$@"
    fi
done
