#!/usr/bin/env bash
# Runs a command in a session bus of its own with the accessibility bus up, as a desktop session
# has it from login, and Qt's accessibility on; exits with the command's status. Run it on an X
# server (on_x_server.sh).
set -euo pipefail
exec dbus-run-session -- bash -c '
    set -euo pipefail
    # The session bus starts the accessibility bus on this first request for its address.
    timeout 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"' bash "$@"
