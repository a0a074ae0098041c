#!/bin/sh
# Two screens side by side under openbox, by real keys: the game's windows
# open centred on the screen the player has put the main window on, the
# main window comes back there after a game, and when that screen goes
# during a game, the game window and then the main window show whole on
# the one left.
# Needs Xvfb, openbox, xdotool, xrandr, xprop and xwininfo: fails, saying
# so, without them.
#   ScreensTest.sh QUINTELLE QUINTELLE_MOTS DEFAULT_FILES_FOLDER
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
# shellcheck source=../support/script-test.sh
. "$(dirname "$0")/../support/script-test.sh"
game=$(readlink -f "$1")
words=$(readlink -f "$2")
defaults=$(readlink -f "$3")
work=$(mktemp -d)
stop_servers_at_exit

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xrandr:x11-xserver-utils \
    xprop:x11-utils xwininfo:x11-utils

# One X screen shown on two monitors: left 1280x1024, right 1024x768.
mkdir -m 700 "$work/runtime"
start_private_x_server "$work" 2304x1024
export DISPLAY="$x_display"
xrandr --setmonitor left 1280/339x1024/271+0+0 screen >/dev/null &&
    xrandr --setmonitor right 1024/271x768/203+1280+0 none >/dev/null ||
    fail "the two monitors cannot be set"
start_window_manager openbox "$work"

folder="$work/game"
mkdir "$folder"
for file in quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
    cp "$defaults/$file" "$folder/"
done
echo ARBRE >"$work/words.txt"
(cd "$folder" && "$words" import "$work/words.txt" >/dev/null) || fail "no word list"
(cd "$folder" && exec env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
    "$game" >"$work/game.log" 2>&1) &
started=$!

# frame WINDOW: its frame on the X screen as "LEFT TOP WIDTH HEIGHT".
frame() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$extents" ] || extents="0 0 0 0"
    xwininfo -id "$1" | awk -v e="$extents" '
        BEGIN { split(e, f, " ") }
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { print x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4] }'
}

# The game's window with the keyboard once it is another than $1.
active_other_than() {
    for _ in $(seq 100); do
        window=$(xdotool getactivewindow 2>/dev/null)
        [ -n "$window" ] && [ "$window" != "$1" ] && echo "$window" && return 0
        sleep 0.1
    done
    return 1
}

# centred_on WHAT WINDOW LEFT TOP WIDTH HEIGHT: the window's frame centred
# on that part of the screen, within a pixel, once the frame has settled.
centred_on() {
    for _ in $(seq 20); do
        set -- "$1" "$2" "$3" "$4" "$5" "$6" $(frame "$2")
        [ $((2 * $7 + $9 - 2 * $3 - $5)) -le 2 ] && [ $((2 * $3 + $5 - 2 * $7 - $9)) -le 2 ] &&
            [ $((2 * $8 + ${10} - 2 * $4 - $6)) -le 2 ] &&
            [ $((2 * $4 + $6 - 2 * $8 - ${10})) -le 2 ] && return 0
        sleep 0.1
    done
    fail "$1 at $7,$8 (${9}x${10}), not centred on the monitor at $3,$4 (${5}x$6)"
}

# whole_on WHAT WINDOW LEFT TOP WIDTH HEIGHT: the window's frame inside it,
# once it has been moved there.
whole_on() {
    for _ in $(seq 20); do
        set -- "$1" "$2" "$3" "$4" "$5" "$6" $(frame "$2")
        [ "$7" -ge "$3" ] && [ "$8" -ge "$4" ] && [ $(($7 + $9)) -le $(($3 + $5)) ] &&
            [ $(($8 + ${10})) -le $(($4 + $6)) ] && return 0
        sleep 0.1
    done
    fail "$1 at $7,$8 (${9}x${10}), not whole on the monitor at $3,$4 (${5}x$6)"
}

right="1280 0 1024 768" left="0 0 1280 1024"
if ! main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quintelle$' | head -n 1); then
    fail "no main window: $(cat "$work/game.log")"
    exit 1
fi
main=$(active_other_than 0)
# shellcheck disable=SC2086
centred_on "the main window at start" "$main" $left
xdotool windowmove "$main" 1500 200
for _ in $(seq 50); do
    [ "$(frame "$main" | cut -d ' ' -f 1)" -ge 1280 ] && break
    sleep 0.1
done
moved=$(frame "$main")

# A faultless game missed on its first word, without a record.
xdotool key alt+f
if play=$(active_other_than "$main"); then
    # shellcheck disable=SC2086
    centred_on "the game window" "$play" $right
    for _ in 1 2 3 4 5; do
        xdotool key x x x x x
    done
    if sheet=$(timeout 20 xdotool search --sync --onlyvisible --name '^Scores$' | head -n 1); then
        # shellcheck disable=SC2086
        centred_on "the score sheet" "$sheet" $right
        xdotool windowfocus --sync "$sheet" key Return
    else
        fail "no score sheet: $(cat "$work/game.log")"
    fi
else
    fail "no game window"
fi
[ "$(active_other_than 0)" = "$main" ] || fail "the main window is not back"
for _ in $(seq 20); do
    [ "$(frame "$main")" = "$moved" ] && break
    sleep 0.1
done
[ "$(frame "$main")" = "$moved" ] ||
    fail "the main window came back at $(frame "$main"), not where it was: $moved"

# The right screen goes while a game is on.
xdotool key alt+f
if play=$(active_other_than "$main"); then
    xrandr --delmonitor right >/dev/null || fail "the right monitor cannot be taken away"
    # shellcheck disable=SC2086
    whole_on "the game window, its screen gone" "$play" $left
    xdotool windowfocus --sync "$play" key alt+j
    # "&Retour au Menu" once the menu shows.
    for _ in $(seq 50); do
        [ "$(xdotool search --onlyvisible --pid "$started" | wc -l)" -ge 2 ] && break
        sleep 0.1
    done
    xdotool key r
    [ "$(active_other_than "$play")" = "$main" ] || fail "the main window is not back"
    # shellcheck disable=SC2086
    whole_on "the main window, its screen gone" "$main" $left
else
    fail "no second game window"
fi

finish "two screens: all cases passed"
