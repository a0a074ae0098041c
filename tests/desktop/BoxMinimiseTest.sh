#!/bin/sh
# A message box that the player minimises comes straight back. Openbox
# offers a minimise button on every box, and takes the box's window down
# with it: the player would be left with the windows that the box blocks
# and no box to answer. On a private X server under openbox: the word-count
# box is minimised as its title-bar button does, then it must be shown, with
# its window, and take the keyboard, so that Enter closes it.
# Needs Xvfb, openbox, xdotool and xprop: fails, saying so, without them.
#   BoxMinimiseTest.sh QUINTELLE DEFAULT_FILES_FOLDER
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
# shellcheck source=../support/script-test.sh
. "$(dirname "$0")/../support/script-test.sh"
game=$(readlink -f "$1")
defaults=$(readlink -f "$2")
work=$(mktemp -d)
stop_servers_at_exit

# Each step builds on the one before: the first failure ends the test.
fail() {
    echo "FAIL: $*"
    exit 1
}
require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils xev:x11-utils

mkdir -m 700 "$work/runtime" "$work/game"
start_private_x_server "$work" 1024x768
export DISPLAY="$x_display"
start_window_manager openbox "$work"
for file in mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
    cp "$defaults/$file" "$work/game/"
done

(cd "$work/game" && exec env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
    "$game" >"$work/game.log" 2>&1) &
started=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quintelle$' | head -n 1)
[ -n "$main" ] || fail "no main window: $(cat "$work/game.log")"
xdotool windowfocus --sync "$main"
xdotool key alt+m n
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Données$' | head -n 1)
[ -n "$box" ] || fail "no word-count box: $(cat "$work/game.log")"

# Minimised as by its title bar's button (a WM_CHANGE_STATE request).
xdotool windowminimize "$box"

# WINDOW's state for the window manager: Normal, Iconic or nothing.
wm_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}
for _ in $(seq 50); do
    [ "$(wm_state "$box")" = Normal ] && [ "$(wm_state "$main")" = Normal ] && break
    sleep 0.1
done
[ "$(wm_state "$box")" = Normal ] || fail "the minimised box stays $(wm_state "$box")"
[ "$(wm_state "$main")" = Normal ] || fail "the main window stays $(wm_state "$main")"

active() {
    xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p'
}
for _ in $(seq 50); do
    [ "$(($(active)))" = "$box" ] && break
    sleep 0.1
done
[ "$(($(active)))" = "$box" ] || fail "the box came back without the keyboard"
xdotool key Return
for _ in $(seq 50); do
    [ -z "$(wm_state "$box")" ] && break
    sleep 0.1
done
[ -z "$(wm_state "$box")" ] || fail "Enter does not close the box that came back"
echo "a minimised box comes back with its window and the keyboard: passed"
