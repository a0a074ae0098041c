#!/bin/sh
# The game at the shell, in a clean environment: --help and --version answer
# with status 0 and need no display, anything else on the command line is
# refused in French with status 2, no display (none set, or one that does not
# run) gives one French line and status 1 rather than the toolkit's abort,
# and the toolkit's own options still reach it: under a private X server
# named only by -display, the main window opens with the -name given; a
# display of 8 bits per pixel gives one French line and status 1 rather than
# blank windows and a crash. The launcher's error is shown in a box
# "Erreur !" that Enter closes, status 1.
# Needs Xvfb and xdotool: fails, saying so, without them.
#   GameCommandLineTest.sh QUINTELLE VERSION DEFAULT_FILES_FOLDER
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
# shellcheck source=../support/script-test.sh
. "$(dirname "$0")/../support/script-test.sh"
game=$(readlink -f "$1")
version=$2
defaults=$(readlink -f "$3")
work=$(mktemp -d)
server=""
started=""
cleanup() {
    [ -n "$started" ] && kill "$started" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

require_tools Xvfb:xvfb xdotool:xdotool

mkdir -m 700 "$work/runtime"
mkdir "$work/folder"
for file in mots.dat quintelle.ini quintelle.ima quintelle.hlp rouge.son jaune.son rien.son; do
    cp "$defaults/$file" "$work/folder/"
done
cd "$work/folder"

# run [VARIABLE=VALUE...] -- ARGUMENTS...: the game with no display unless
# one is given; its status in $status, its output in out and err.
run() {
    assignments=""
    while [ "$1" != -- ]; do
        assignments="$assignments $1"
        shift
    done
    shift
    # shellcheck disable=SC2086 # the assignments are words
    env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
        DBUS_SESSION_BUS_ADDRESS=disabled: $assignments timeout 20 "$game" "$@" \
        >"$work/out" 2>"$work/err" </dev/null
    status=$?
}
# expect STATUS OUT_START ERR WHAT: stdout begins with OUT_START, stderr is ERR.
expect() {
    [ "$status" = "$1" ] || fail "$4: status $status, not $1; stderr: $(cat "$work/err")"
    [ "$(head -c ${#2} "$work/out")" = "$2" ] || fail "$4: stdout is '$(cat "$work/out")'"
    [ "$(cat "$work/err")" = "$3" ] || fail "$4: stderr is '$(cat "$work/err")', not '$3'"
}

help="Usage : quintelle [OPTION-QT...]"
run -- --help
expect 0 "$help" "" "--help"
grep -q "^Code de sortie : 0" "$work/out" || fail "--help: the exit statuses are not given"
run -- -h
expect 0 "$help" "" "-h"
run -- --version
expect 0 "quintelle $version" "" "--version"
[ "$(cat "$work/out")" = "quintelle $version" ] || fail "--version: stdout is '$(cat "$work/out")'"

usage="Pour l'aide : quintelle --help"
run -- --bogus
expect 2 "" "quintelle : option inconnue : '--bogus'.
$usage" "an unknown option"
run -- -platform offscreen -x
expect 2 "" "quintelle : option inconnue : '-x'.
$usage" "an unknown option after one of Qt's"
run -- mots.dat
expect 2 "" "quintelle : argument inattendu : 'mots.dat' ; le jeu ne prend pas d'argument.
$usage" "an argument"
run -- -style
expect 2 "" "quintelle : l'option '-style' demande une valeur.
$usage" "a Qt option without its value"
run -- --launcher-error
expect 2 "" "quintelle : l'option '--launcher-error' demande une valeur.
$usage" "the launcher's error without its text"

run -- -platform xcb
expect 1 "" "quintelle : pas d'affichage (DISPLAY n'est pas défini) : le jeu ne peut pas ouvrir sa fenêtre." \
    "no DISPLAY"
run --
expect 1 "" "quintelle : pas d'affichage (DISPLAY n'est pas défini) : le jeu ne peut pas ouvrir sa fenêtre." \
    "no DISPLAY, the toolkit's own choice of platform"
# A display number that no server serves.
number=5917
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
run DISPLAY=":$number" --
expect 1 "" "quintelle : l'affichage « :$number » ne répond pas : le jeu ne peut pas ouvrir sa fenêtre." \
    "a DISPLAY that does not run"
run DISPLAY=":$number" -- -display ":$((number + 1))"
expect 1 "" "quintelle : l'affichage « :$((number + 1)) » ne répond pas : le jeu ne peut pas ouvrir sa fenêtre." \
    "a -display that does not run"
run QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=quintelle-absent --
expect 1 "" "quintelle : l'affichage Wayland « quintelle-absent » ne répond pas : le jeu ne peut pas ouvrir sa fenêtre." \
    "a Wayland display that does not run"
ls "$work/folder" | grep -q '^core' && fail "a core file was left"

start_private_x_server "$work" 1024x768
display=$x_display
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$game" -platform xcb -display "$display" \
    -name quintelle-essai -style Fusion >"$work/out" 2>"$work/err" </dev/null &
started=$!
if ! DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --classname '^quintelle-essai$' \
    >/dev/null; then
    fail "Qt's options: no window named quintelle-essai on $display: $(cat "$work/err")"
fi
kill "$started" 2>/dev/null
started=""

# A display of 8 bits per pixel, which the toolkit cannot paint on.
shallow="$work/shallow"
mkdir "$shallow"
Xvfb -displayfd 3 -screen 0 1024x768x8 -nolisten tcp 3>"$shallow/display" 2>"$shallow/xvfb.log" &
shallow_server=$!
if wait_for_server "$shallow_server" -s "$shallow/display" 200 0.05; then
    run DISPLAY=":$(head -n 1 "$shallow/display")" --
    expect 1 "" "quintelle : l'affichage n'a que 8 bits par point, il en faut au moins 15 : le jeu ne peut pas ouvrir sa fenêtre." \
        "a display of 8 bits per pixel"
else
    fail "no Xvfb of 8 bits per pixel: $(cat "$shallow/xvfb.log")"
fi
kill "$shallow_server" 2>/dev/null
wait "$shallow_server" 2>/dev/null

what="the launcher's error"
rm -f "$work/folder/.quintelle.lock"
env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$display" \
    DBUS_SESSION_BUS_ADDRESS=disabled: timeout 20 "$game" \
    --launcher-error "impossible de créer le dossier de jeu /nulle/part" \
    >"$work/out" 2>"$work/err" </dev/null &
started=$!
if box=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Erreur !$'); then
    DISPLAY=$display xdotool windowfocus --sync "$box" key Return
else
    fail "$what: no box 'Erreur !' on $display: $(cat "$work/err")"
fi
wait "$started"
status=$?
started=""
[ "$status" = 1 ] || fail "$what: status $status, not 1: $(cat "$work/err")"
[ ! -e "$work/folder/.quintelle.lock" ] || fail "$what: the game started too"

finish "game command line: all cases passed"
