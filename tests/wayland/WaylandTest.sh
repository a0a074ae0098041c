#!/bin/sh
# The windows as a native Wayland client: starts Weston's headless backend in
# a private runtime folder with its own socket, then WaylandWindowsTest on
# Qt's wayland platform. Without weston or Qt's wayland plugin the test fails,
# saying so: they are part of the test set-up.
#   WaylandTest.sh WAYLAND_WINDOWS_TEST
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
program=$1
command -v weston >/dev/null || {
    echo "FAIL: weston is missing: install the Debian package weston"
    exit 1
}
runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=""
trap '[ -n "$compositor" ] && kill "$compositor" 2>/dev/null; wait; rm -rf "$runtime"' EXIT
trap 'exit 1' INT TERM
socket=quintelle-test

unset DISPLAY
export XDG_RUNTIME_DIR="$runtime"
start_weston "$runtime" "$socket" --backend=headless-backend.so --idle-time=0 --no-config

# Under LeakSanitizer: the leaks of Qt's Wayland client itself are not ours.
here=$(dirname "$(readlink -f "$0")")
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The headless compositor has no seat, and Qt 6.4's Wayland text input
# follows the missing seat when a text box takes the focus: the tests type
# through Qt's plain compose input instead, as they do offscreen.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$program"
status=$?
[ "$status" = 0 ] || tail -n 20 "$runtime/weston.log"
exit "$status"
