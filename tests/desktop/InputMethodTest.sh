#!/bin/sh
# Letters typed through an input method (IBus and a test engine of ours) on a
# private X server under openbox, read back through the accessibility bus.
#   InputMethodTest.sh GAME DATA_FOLDER
set -u
. "$(dirname "$0")/../support/private-servers.sh"
. "$(dirname "$0")/../support/script-test.sh"
game=$(readlink -f "$1")
data=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
stop_servers_at_exit

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xev:x11-utils \
    dbus-run-session:dbus ibus-daemon:ibus
/usr/bin/python3 -c 'import gi; gi.require_version("IBus", "1.0"); import pyatspi' 2>/dev/null ||
    { fail "IBus's or AT-SPI's Python bindings are missing: install gir1.2-ibus-1.0 and python3-pyatspi"; exit 1; }

mkdir -m 700 "$work/runtime" "$work/home"
mkdir "$work/game"
for file in mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
    cp "$data/$file" "$work/game/"
done
start_private_x_server "$work" 1024x768
export DISPLAY="$x_display" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
start_window_manager openbox "$work"
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- /usr/bin/python3 "$here/InputMethodGame.py" "$game" "$work/game" \
    2>"$work/bus.log" || { cat "$work/bus.log"; fail "input method"; }
finish "input method: all cases passed"
