#!/bin/sh
# The game as a Wayland client under a compositor with input: Weston's X11
# backend inside a private Xvfb, whose pointer and keyboard xdotool drives.
# First a message box: its title bar offers no minimise or maximise button
# (Qt 6.4's own title bar always drew both), the box belongs to its window
# (the client tells the compositor so), and it moves when its title bar is
# dragged. Weston's desktop shell places every window itself, a box too, so
# where it opens is not checked. Then the player clicks the maximise button
# of the title bar that Qt draws for the main window, then of the game
# window in the middle of a game: each window takes the whole output and the
# game goes on (a fixed-size window that refused the size ended the program
# with a protocol error).
#   WaylandInputTest.sh QUINTELLE DATA_FOLDER
set -u
# shellcheck source=../support/private-servers.sh
. "$(dirname "$0")/../support/private-servers.sh"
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
    grep -v '^\[' "$runtime/game.log" | tail -n 5
    tail -n 5 "$runtime/weston.log"
    exit 1
}

start_private_x_server "$runtime" 1280x1024
export DISPLAY="$x_display"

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
start_weston "$runtime" "$socket" --backend=x11-backend.so \
    --config="$runtime/weston.ini" --width=1024 --height=768

export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir "$runtime/home"
# The client's requests are logged, for the box's parent.
HOME=$runtime/home XDG_DATA_HOME=$runtime/home XDG_RUNTIME_DIR=$runtime WAYLAND_DEBUG=1 \
    WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$here/../../tools/quintelle-launcher" "$game" "$data" >"$runtime/game.log" 2>&1 &
player=$!

# The window on the output, title bar included, as "WIDTH HEIGHT LEFT TOP":
# whatever is not the output's background, once the pointer is in its top
# left corner, which is left out, and so is the rectangle HIDDEN
# ("LEFT,TOP RIGHT,BOTTOM") if given.
window() {
    xdotool mousemove 1 1
    sleep 0.3
    /usr/bin/import -window root "$runtime/screen.png"
    /usr/bin/convert "$runtime/screen.png" -crop 1024x768+0+0 +repage \
        -fill "#$output_background" -draw "rectangle 0,0 63,63" \
        ${1:+-draw "rectangle $1"} -fill black \
        -fuzz 2% -opaque "#$output_background" -trim -format '%w %h %X %Y' info: 2>/dev/null |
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

# How many pixels of the screenshot's rectangle WIDTH HEIGHT LEFT TOP stand
# out from its mean colour: a button's picture on a title bar.
marks() {
    /usr/bin/convert "$runtime/screen.png" -crop "$1x$2+$3+$4" +repage -colorspace gray \
        -fx 'abs(u-mean)>0.25?1:0' -format '%[fx:round(mean*w*h)]' info:
}

# Drags what lies under the pointer at X Y by DX DY, as a player drags a
# title bar.
drag() {
    xdotool mousemove "$1" "$2" mousedown 1 sleep 0.1 mousemove $(($1 + 10)) $(($2 + 10)) \
        sleep 0.1 mousemove $(($1 + $3)) $(($2 + $4)) sleep 0.1 mouseup 1
    sleep 0.3
}

# The main window, dragged by its title bar to the output's bottom right
# corner, where only its title shows: Weston places each new window at
# random, and the word count box ("Mots", "Nombre Disponible") that it opens
# next is looked at where it lies apart from the main window.
for _ in $(seq 50); do
    set -- $(window)
    [ "$1" -gt 100 ] 2>/dev/null && [ "$3" -gt 63 ] && break
    sleep 0.2
done
[ "$3" -gt 63 ] 2>/dev/null || fail "no main window on the output"
home_left=$3 home_top=$4
drag $(($3 + 60)) $(($4 + 12)) $((904 - $3)) $((728 - $4))
set -- $(window)
main_left=$3 main_top=$4 main_right=$(($3 + $1)) main_bottom=$(($4 + $2))
main="$((main_left - 1)),$((main_top - 1)) $main_right,$main_bottom"
# A box's size, apart from the main window.
apart() {
    [ "$1" -gt 150 ] 2>/dev/null && [ "$1" -lt 400 ] && [ "$2" -gt 60 ] && [ "$2" -lt 250 ] &&
        { [ "$3" -gt $((main_right + 1)) ] || [ $(($3 + $1)) -lt $((main_left - 1)) ] ||
            [ "$4" -gt $((main_bottom + 1)) ] || [ $(($4 + $2)) -lt $((main_top - 1)) ]; }
}
box=""
for _ in $(seq 10); do
    xdotool key alt+m
    sleep 0.3
    xdotool key n
    sleep 0.5
    set -- $(window "$main")
    if apart "$@"; then
        box="$*"
        break
    fi
    xdotool key Escape
    sleep 0.3
done
[ -n "$box" ] || fail "no word count box apart from the main window"
set -- $box
right=$(($3 + $1))
# The buttons of a title bar sit at its right end, the close button last:
# where Qt's own title bar draws minimise and maximise, the bar shows none.
[ "$(marks 26 24 $((right - 28)) $(($4 + 2)))" -gt 10 ] ||
    fail "the box's title bar has no close button (box $box)"
for button in "maximise 18 18 $((right - 49)) $(($4 + 6))" \
    "minimise 18 18 $((right - 72)) $(($4 + 6))"; do
    set -- $button
    [ "$(marks $2 $3 $4 $5)" -le 3 ] ||
        fail "the box's title bar shows a $1 button (box $box)"
done
# The box is the main window's: the toplevel titled "Données" is given the
# toplevel titled "Quintelle" as its parent.
log=$runtime/game.log
child=$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Données")' "$log" | tail -n 1 |
    sed 's/[^@]*@\([0-9]*\).*/\1/')
parent=$(grep -o "xdg_toplevel@$child\.set_parent(xdg_toplevel@[0-9]*)" "$log" | tail -n 1 |
    sed 's/.*(xdg_toplevel@\([0-9]*\))/\1/')
[ -n "$child" ] && [ -n "$parent" ] &&
    grep -q "xdg_toplevel@$parent\.set_title(\"Quintelle\")" "$log" ||
    fail "the box was not given the main window as its parent"
# Dragged by its title bar, the box follows.
for step in "100 100" "-100 100" "100 -100" "-100 -100"; do
    set -- $box $step
    left=$(($3 + $5)) top=$(($4 + $6))
    if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + $1)) -le 1024 ] &&
        [ $((top + $2)) -le 768 ] && apart "$1" "$2" "$left" "$top"; then
        drag $(($3 + 40)) $(($4 + 10)) "$5" "$6"
        moved="$1 $2 $left $top"
        set -- $(window "$main")
        [ "$*" = "$moved" ] || fail "the box dragged by its title bar is at $*, not at $moved"
        break
    fi
done
xdotool key Escape
sleep 0.3
# The main window back where it was.
drag $((main_left + 60)) $((main_top + 12)) $((home_left - main_left)) $((home_top - main_top))

maximise "main window"
xdotool key alt+r  # "Le plus Rapide"
sleep 1
xdotool type --delay 50 zz
maximise "game window"
xdotool type --delay 50 zzz
sleep 1
kill -0 "$player" 2>/dev/null || fail "the game ended while it was played maximised"
echo "PASS: the box had a title bar of its own and its window as parent; both windows took the whole output and the game went on"
