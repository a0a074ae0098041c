#!/bin/sh
# A window test on a real X server of its own (Xvfb), as on a player's
# desktop: under a window manager (openbox, or GNOME's metacity), which
# frames, places and focuses the windows, or bare, where nothing does that
# but the program.
#   DesktopTest.sh openbox|metacity|bare WIDTHxHEIGHT SCALE PROGRAM [ARGUMENTS...]
# Without Xvfb or the window manager the test fails, saying so: they are
# part of the test set-up (Debian packages xvfb, x11-utils and the manager's).
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
manager=$1 size=$2 scale=$3
shift 3
for tool in Xvfb xev; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing: install the Debian packages xvfb and x11-utils"
        exit 1
    }
done
if [ "$manager" != bare ] && ! command -v "$manager" >/dev/null; then
    echo "FAIL: $manager is missing: install the Debian package $manager"
    exit 1
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
server="" wm=""
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; wait; rm -rf "$runtime"' EXIT
trap 'exit 1' INT TERM

start_private_x_server "$runtime" "$size"
export DISPLAY="$x_display"

if [ "$manager" != bare ]; then
    start_window_manager "$manager" "$runtime"
fi

XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
