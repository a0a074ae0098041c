#!/bin/sh
# Windows that another program takes off the screen. One destroyed outright
# (`xdotool windowclose` calls XDestroyWindow) is closed as its close box
# would close it. The toolkit alone goes on holding it as shown: a message
# box destroyed that way leaves its modal loop running and the main window
# blocked for good, the help window never shows again, and a destroyed main
# window leaves the game running with no window, which every later start
# only asks forward. One unmapped (`xdotool windowunmap`) comes back when a
# later start asks the game forward. On a private X server under openbox.
# Needs Xvfb, openbox, xdotool and xev: fails, saying so, without them.
#   WindowsTakenAwayTest.sh QUINTELLE DEFAULT_FILES_FOLDER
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
require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xev:x11-utils

mkdir -m 700 "$work/runtime" "$work/game"
start_private_x_server "$work" 1024x768
export DISPLAY="$x_display"
start_window_manager openbox "$work"
for file in mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
    cp "$defaults/$file" "$work/game/"
done

# Starts the game in its folder, its output added to LOG ($1).
play() {
    cd "$work/game" && exec env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
        "$game" >>"$1" 2>&1
}
(play "$work/game.log") &
started=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quintelle$' | head -n 1)
[ -n "$main" ] || fail "no main window: $(cat "$work/game.log")"

# The window named $1 once shown, within 10 s.
shown() {
    timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
# Whether the window $1 goes within 5 s.
goes() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$2" | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

xdotool windowactivate --sync "$main" key alt+m n
box=$(shown '^Données$')
[ -n "$box" ] || fail "no word-count box: $(cat "$work/game.log")"
xdotool windowclose "$box"
goes "$box" '^Données$' || fail "the destroyed box stays"
xdotool windowactivate --sync "$main" key alt+m n
box=$(shown '^Données$')
[ -n "$box" ] || fail "after a destroyed box the main window no longer answers"
xdotool windowactivate --sync "$box" key Return
goes "$box" '^Données$' || fail "Enter does not close the next box"

xdotool windowactivate --sync "$main" key F1
help=$(shown '^Aide de Quintelle$')
[ -n "$help" ] || fail "no help window: $(cat "$work/game.log")"
xdotool windowclose "$help"
goes "$help" '^Aide de Quintelle$' || fail "the destroyed help window stays"
xdotool windowactivate --sync "$main" key F1
[ -n "$(shown '^Aide de Quintelle$')" ] || fail "F1 no longer shows the destroyed help window"

xdotool windowunmap "$main"
goes "$main" '^Quintelle$' || fail "the unmapped main window stays"
(play "$work/second.log") || fail "a second start failed: $(cat "$work/second.log")"
[ "$(shown '^Quintelle$')" = "$main" ] ||
    fail "a second start does not bring the unmapped main window back"

xdotool windowclose "$main"
for _ in $(seq 50); do
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$started" 2>/dev/null && fail "the game runs on without its destroyed main window"
wait "$started"
status=$?
started=""
[ "$status" = 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
echo "windows destroyed from outside close as by their close box: passed"
