# Private display servers for the tests that show windows, sourced by their
# scripts: an X server (Xvfb) and the Wayland compositor Weston.

# Waits up to $4 tries of $5 s for `test $2 $3` to hold (-s: a file with
# something in it, -S: a socket) while process $1 lives; fails otherwise.
wait_for_server() {
    for _ in $(seq "$4"); do
        test "$2" "$3" && return 0
        kill -0 "$1" 2>/dev/null || break
        sleep "$5"
    done
    test "$2" "$3"
}

# Starts Xvfb with one screen of WIDTHxHEIGHT ($2), its files in folder $1,
# in the background ($server), and sets $x_display (":N") once it listens:
# the server picks a free display itself and names it then. When it does
# not start, prints its log and fails the test. It keeps its settings (a
# keyboard layout) while clients come and go.
start_private_x_server() {
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset \
        3>"$1/display" 2>"$1/xvfb.log" &
    server=$!
    if ! wait_for_server "$server" -s "$1/display" 200 0.05; then
        cat "$1/xvfb.log"
        echo "FAIL: Xvfb did not start"
        exit 1
    fi
    x_display=:$(head -n 1 "$1/display")
}

# Starts Weston in the background ($compositor) with runtime folder $1 and
# socket $2, passing on the other arguments, its log in $1/weston.log, and
# returns once its socket is open. When it does not open, prints the log
# and fails the test.
start_weston() {
    weston_runtime=$1 weston_socket=$2
    shift 2
    XDG_RUNTIME_DIR=$weston_runtime weston --socket="$weston_socket" "$@" \
        >"$weston_runtime/weston.log" 2>&1 &
    compositor=$!
    if ! wait_for_server "$compositor" -S "$weston_runtime/$weston_socket" 100 0.1; then
        cat "$weston_runtime/weston.log"
        echo "FAIL: weston did not open its socket"
        exit 1
    fi
}

# Starts the window manager $1 (openbox, metacity) on $DISPLAY in the
# background ($wm), with HOME and its log in folder $2, and returns once it
# gives the focus to a new window of its own: it announces itself on the root
# window before it manages windows, and a window mapped in between is never
# focused (seen under load). When it never focuses one, prints its log and
# fails the test.
start_window_manager() {
    HOME=$2 DBUS_SESSION_BUS_ADDRESS=disabled: "$1" --sm-disable >"$2/$1.log" 2>&1 &
    wm=$!
    for _ in $(seq 40); do
        kill -0 "$wm" 2>/dev/null || break
        xev -event focus >"$2/focus-probe.log" 2>&1 &
        probe=$!
        for _ in $(seq 10); do
            grep -q FocusIn "$2/focus-probe.log" && break
            sleep 0.05
        done
        kill "$probe" 2>/dev/null
        wait "$probe" 2>/dev/null
        grep -q FocusIn "$2/focus-probe.log" && return 0
    done
    cat "$2/$1.log"
    echo "FAIL: $1 did not start"
    exit 1
}

# Makes the test, when it exits, stop what it started on its servers (the
# program $started, the window manager $wm, the X server $server) and remove
# its folder $work.
stop_servers_at_exit() {
    server="" wm="" started=""
    trap stop_servers EXIT
    trap 'exit 1' INT TERM
}

stop_servers() {
    [ -n "$started" ] && kill "$started" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait
    rm -rf "$work"
}
