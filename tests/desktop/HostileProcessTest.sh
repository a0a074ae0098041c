#!/bin/sh
# The game started as a careless script or desktop may start it, on a
# private X server under openbox:
# - its standard error a pipe whose reader has gone (a closed terminal, a
#   restarted journal) and XDG_RUNTIME_DIR unset, so that the toolkit warns
#   at once: the warning is lost, the game plays on;
# - a file-size limit (ulimit -f) smaller than the word list: the editor's
#   save fails with the game's message and the old list, the game plays on.
# Needs Xvfb, openbox, xdotool and xev: fails, saying so, without them.
#   HostileProcessTest.sh QUINTELLE DEFAULT_FILES_FOLDER
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
# shellcheck source=../support/script-test.sh
. "$(dirname "$0")/../support/script-test.sh"
game=$(readlink -f "$1")
defaults=$(readlink -f "$2")
work=$(mktemp -d)
stop_servers_at_exit

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xev:x11-utils

mkdir -m 700 "$work/runtime"
start_private_x_server "$work" 1024x768
export DISPLAY="$x_display"
start_window_manager openbox "$work"

# new_folder NAME: a game folder with the default files.
new_folder() {
    folder="$work/$1"
    mkdir "$folder"
    for file in mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
        cp "$defaults/$file" "$folder/"
    done
}

# start FOLDER SHELL_LINE: the game in FOLDER through SHELL_LINE, which ends
# with `exec "$game"`; returns once its main window is shown.
start() {
    (cd "$1" && exec env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb \
        game="$game" sh -c "$2") &
    started=$!
    main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quintelle$' | head -n 1)
    [ -n "$main" ] && kill -0 "$started" 2>/dev/null
}

stop() {
    kill "$started" 2>/dev/null
    wait "$started" 2>/dev/null
    started=""
}

# A pipe with no reader left: the reader opens it and ends at once.
mkfifo "$work/fifo"
sh -c 'exec <"$1"' sh "$work/fifo" &
reader=$!
exec 4>"$work/fifo"
wait "$reader"
new_folder pipe
if start "$work/pipe" 'unset XDG_RUNTIME_DIR && exec "$game" 2>&4'; then
    sleep 1
    kill -0 "$started" 2>/dev/null || fail "a closed standard error ends the game"
else
    fail "with standard error a closed pipe, the game does not start"
fi
exec 4>&-
stop

# 2 KiB: smaller than the default word list, and than the list it saves.
new_folder limit
cp "$work/limit/mots.dat" "$work/words.before"
if start "$work/limit" 'ulimit -f 2 && exec "$game" 2>"../limit.log"'; then
    xdotool windowfocus --sync "$main"
    # The editor, then Tab to its "Sauver..." button, and Enter.
    xdotool key alt+m m
    # The editing view reads the list first; a loaded machine may take a moment.
    sleep 2
    xdotool key Tab Return
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Erreur !$' | head -n 1)
    if ! kill -0 "$started" 2>/dev/null; then
        fail "a save past the file-size limit ends the game: $(cat "$work/limit.log")"
    elif [ -z "$box" ]; then
        fail "a save past the file-size limit shows no message"
    fi
    cmp -s "$work/limit/mots.dat" "$work/words.before" || fail "the word list changed"
else
    fail "under a file-size limit, the game does not start: $(cat "$work/limit.log")"
fi
stop

finish "a closed pipe and a file-size limit: all cases passed"
