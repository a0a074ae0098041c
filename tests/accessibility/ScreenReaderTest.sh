#!/bin/sh
# The games as a screen reader gets them: a private X server with the French
# keyboard layout, a private session bus with the accessibility bus on it,
# and a game folder whose word list holds the one word PORTE.
#   ScreenReaderTest.sh GAME QUINTELLE_MOTS DATA_FOLDER
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
game=$1
words=$2
data=$3
here=$(dirname "$(readlink -f "$0")")
for tool in Xvfb openbox setxkbmap xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing: install xvfb, openbox, x11-xkb-utils, xdotool and dbus"
        exit 1
    }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
    echo "FAIL: pyatspi is missing: install python3-pyatspi and at-spi2-core"
    exit 1
}
work=$(mktemp -d)
chmod 700 "$work"
server=""
manager=""
trap '[ -n "$manager" ] && kill "$manager" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; wait; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

mkdir "$work/game" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$data/quintelle.ini" "$data/quintelle.ima" "$data/quintelle.hlp" "$work/game/"
printf 'PORTE\n' >"$work/words.txt"
(cd "$work/game" && "$words" import ../words.txt >/dev/null) || {
    echo "FAIL: the one-word list could not be made"
    exit 1
}

start_private_x_server "$work" 1024x768
export DISPLAY="$x_display"
setxkbmap fr || {
    echo "FAIL: the French layout could not be set"
    exit 1
}
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
# A window manager, as on a player's desktop: a closed window gives the
# keyboard back to the one below it.
openbox --startup "touch $work/manager-ready" >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 100); do
    [ -e "$work/manager-ready" ] && break
    sleep 0.1
done
[ -e "$work/manager-ready" ] || {
    cat "$work/openbox.log"
    echo "FAIL: openbox did not start"
    exit 1
}
unset DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- /usr/bin/python3 "$here/ScreenReaderGames.py" "$game" "$work/game" \
    2> "$work/bus.log"
status=$?
[ "$status" = 0 ] || cat "$work/bus.log"
exit "$status"
