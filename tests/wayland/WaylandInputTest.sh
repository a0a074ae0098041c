#!/bin/sh
# The game as a Wayland client under a compositor with input: Weston's X11
# backend inside a private Xvfb, whose pointer and keyboard xdotool drives.
# The player clicks the maximise button of the title bar that Qt draws for
# the main window, then of the game window in the middle of a game: each
# window takes the whole output and the game goes on (a fixed-size window
# that refused the size ended the program with a protocol error).
#   WaylandInputTest.sh QUINTELLE DATA_FOLDER
set -u
game=$1 data=$2
here=$(dirname "$(readlink -f "$0")")
for tool in Xvfb weston xdotool /usr/bin/convert /usr/bin/import; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing: install the Debian packages xvfb, weston, xdotool and imagemagick"
        exit 1
    }
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
server="" compositor="" player=""
trap 'for p in $player $compositor $server; do kill "$p" 2>/dev/null; done; wait; rm -rf "$runtime"' EXIT
trap 'exit 1' INT TERM
fail() {
    echo "FAIL: $*"
    tail -n 5 "$runtime/game.log" "$runtime/weston.log" 2>/dev/null
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$runtime/display" 2>"$runtime/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$runtime/display" ] && break
    sleep 0.05
done
[ -s "$runtime/display" ] || fail "Xvfb did not start"
DISPLAY=:$(head -n 1 "$runtime/display")
export DISPLAY

# One output of 1024 x 768 in a known colour, with no panel and no
# on-screen keyboard on it.
output_background=008080
cat >"$runtime/weston.ini" <<INI
[core]
shell=desktop-shell.so
idle-time=0
[shell]
panel-position=none
background-color=0xff$output_background
locking=false
[input-method]
path=/bin/true
INI
socket=quintelle-input
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=$socket \
    --config="$runtime/weston.ini" --width=1024 --height=768 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston did not open its socket"

export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir "$runtime/home"
HOME=$runtime/home XDG_DATA_HOME=$runtime/home XDG_RUNTIME_DIR=$runtime \
    WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$here/../../tools/quintelle-launcher" "$game" "$data" >"$runtime/game.log" 2>&1 &
player=$!

# The window on the output, title bar included, as "WIDTH HEIGHT LEFT TOP":
# whatever is not the output's background, once the pointer is in its top
# left corner, which is left out.
window() {
    xdotool mousemove 1 1
    sleep 0.3
    /usr/bin/import -window root "$runtime/screen.png"
    /usr/bin/convert "$runtime/screen.png" -crop 1024x768+0+0 +repage \
        -fill "#$output_background" -draw "rectangle 0,0 63,63" -fill black \
        -fuzz 2% -opaque "#$output_background" -trim -format '%w %h %X %Y' info: |
        tr -d '+'
}
# Waits for a window of the game to show, then clicks its maximise button,
# the second from the right of the title bar Qt draws.
maximise() {
    what=$1
    for _ in $(seq 50); do
        set -- $(window)
        [ "$1" -gt 100 ] 2>/dev/null && [ "$1" -lt 1000 ] && [ "$3" -gt 63 ] && break
        sleep 0.2
    done
    [ "$3" -gt 63 ] 2>/dev/null || fail "no window of the game on the output"
    xdotool mousemove $(($3 + $1 - 40)) $(($4 + 16)) click 1
    sleep 1.5
    kill -0 "$player" 2>/dev/null || fail "the game ended when its $what was maximised"
    set -- $(window)
    [ "$1 $2" = "1024 768" ] || fail "the maximised $what is $1 x $2, not the output's 1024 x 768"
}

maximise "main window"
xdotool key alt+r  # "Le plus Rapide"
sleep 1
xdotool type --delay 50 zz
maximise "game window"
xdotool type --delay 50 zzz
sleep 1
kill -0 "$player" 2>/dev/null || fail "the game ended while it was played maximised"
echo "PASS: both windows took the whole output and the game went on"
