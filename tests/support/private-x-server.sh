# A private X server (Xvfb) for the tests that show windows, sourced by their
# scripts.

# Starts Xvfb with one screen of WIDTHxHEIGHT ($2), its files in folder $1,
# in the background ($server), and sets $x_display (":N") once it listens:
# the server picks a free display itself and names it then. When it does
# not start, prints its log and fails the test. It keeps its settings (a
# keyboard layout) while clients come and go.
start_private_x_server() {
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset \
        3>"$1/display" 2>"$1/xvfb.log" &
    server=$!
    for _ in $(seq 200); do
        [ -s "$1/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$1/display" ]; then
        cat "$1/xvfb.log"
        echo "FAIL: Xvfb did not start"
        exit 1
    fi
    x_display=:$(head -n 1 "$1/display")
}
