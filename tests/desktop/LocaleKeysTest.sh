#!/bin/sh
# Dead keys in a locale that is not UTF-8: on a private X server under
# openbox with the French keyboard, a faultless game is played by keys in
# each locale below (made with localedef in the test's own folder), and a
# record holder's name is typed with the dead circumflex and diaeresis. The
# settings file must hold the name with its accents, as in a UTF-8 locale.
# Needs Xvfb, openbox, xdotool, setxkbmap and localedef with the locales'
# sources: fails, saying so, without them.
#   LocaleKeysTest.sh QUINTELLE QUINTELLE_MOTS DEFAULT_FILES_FOLDER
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

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool setxkbmap:x11-xkb-utils xev:x11-utils

# The locales, as NAME:SOURCE:CHARACTER_SET.
locales="fr_FR.ISO-8859-1:fr_FR:ISO-8859-1 fr_FR@euro:fr_FR@euro:ISO-8859-15"
mkdir "$work/locales"
for locale in $locales; do
    name=${locale%%:*} rest=${locale#*:}
    if ! localedef -i "${rest%%:*}" -f "${rest#*:}" "$work/locales/$name" >"$work/localedef.log" 2>&1; then
        cat "$work/localedef.log"
        echo "FAIL: localedef cannot make $name: install the Debian package locales"
        exit 1
    fi
done

mkdir -m 700 "$work/runtime"
start_private_x_server "$work" 1024x768
export DISPLAY="$x_display"
start_window_manager openbox "$work"
setxkbmap fr || fail "the French keyboard cannot be set"

# The active window's size, which tells the main window from the game's.
active_size() {
    xdotool getactivewindow getwindowgeometry 2>/dev/null | sed -n 's/.*Geometry: //p'
}

# play LOCALE: a faultless game in a fresh game folder whose only word is
# LIMIT: found once, then missed, and the record's name typed.
play() {
    folder="$work/game-$1"
    mkdir "$folder"
    for file in quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
        cp "$defaults/$file" "$folder/"
    done
    echo LIMIT >"$work/words.txt"
    (cd "$folder" && "$words" import "$work/words.txt" >/dev/null) || fail "$1: no word list"
    (cd "$folder" && exec env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
        LOCPATH="$work/locales" LC_ALL="$1" QT_QPA_PLATFORM=xcb "$game" \
        >"$work/game.log" 2>&1) &
    started=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --name '^Quintelle$' >/dev/null; then
        fail "$1: no main window: $(cat "$work/game.log")"
        return
    fi
    sleep 0.5
    main=$(active_size)
    xdotool key alt+f
    for _ in $(seq 100); do
        size=$(active_size)
        [ -n "$size" ] && [ "$size" != "$main" ] && break
        sleep 0.1
    done
    xdotool key l i m i t
    # The pause after a found word, in which keys are not taken.
    sleep 4
    for _ in 1 2 3 4 5; do
        xdotool key l x x x x
    done
    # On a slow machine the pause may have taken some of the misses: one
    # more at a time until the game ends, none once the name is asked.
    box=""
    for attempt in 1 2 3 4 5 6; do
        box=$(timeout 6 xdotool search --sync --onlyvisible --name '^Meilleur score$') && break
        [ "$attempt" = 6 ] || xdotool key l x x x x
    done
    if [ -n "$box" ]; then
        xdotool windowfocus --sync "$box"
        xdotool key J eacute r dead_circumflex o m e space N o dead_diaeresis e l Return
    else
        fail "$1: no box for the record's name: $(cat "$work/game.log")"
    fi
    expected=$(printf 'J\351r\364me No\353l\r')
    for _ in $(seq 100); do
        [ "$(sed -n 7p "$folder/quintelle.ini")" = "$expected" ] && break
        sleep 0.1
    done
    [ "$(sed -n 7p "$folder/quintelle.ini")" = "$expected" ] ||
        fail "$1: the name saved is '$(sed -n 7p "$folder/quintelle.ini" | tr -d '\r' |
            iconv -f CP1252 -t UTF-8)', not 'Jérôme Noël'"
    kill "$started" 2>/dev/null
    wait "$started" 2>/dev/null
    started=""
}

for locale in $locales; do
    play "${locale%%:*}"
done

finish "dead keys in locales that are not UTF-8: all cases passed"
