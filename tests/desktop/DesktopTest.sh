#!/bin/sh
# A window test on a real X server of its own (Xvfb), as on a player's
# desktop: under the openbox window manager, which frames, places and focuses
# the windows, or bare, where nothing does that but the program.
#   DesktopTest.sh openbox|bare WIDTHxHEIGHT SCALE PROGRAM [ARGUMENTS...]
# Without Xvfb or openbox the test fails, saying so: they are part of the
# test set-up (Debian packages xvfb, openbox and x11-utils).
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
manager=$1 size=$2 scale=$3
shift 3
for tool in Xvfb xprop; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing: install the Debian packages xvfb and x11-utils"
        exit 1
    }
done
if [ "$manager" = openbox ] && ! command -v openbox >/dev/null; then
    echo "FAIL: openbox is missing: install the Debian package openbox"
    exit 1
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
server="" wm=""
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; wait; rm -rf "$runtime"' EXIT
trap 'exit 1' INT TERM

start_private_x_server "$runtime" "$size"
export DISPLAY="$x_display"

if [ "$manager" = openbox ]; then
    HOME=$runtime openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
    wm=$!
    # Ready once it has announced itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        cat "$runtime/openbox.log"
        echo "FAIL: openbox did not start"
        exit 1
    fi
fi

XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
