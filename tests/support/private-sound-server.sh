# A private PulseAudio for the tests that play sounds, sourced by their
# scripts. The caller defines fail() and sets $work, a new folder of its own.

# The server and its clients see nothing of the machine's own sound set-up,
# and no client starts a server by itself.
enter_private_sound_session() {
    mkdir -m 700 "$work/run" "$work/home" || fail "cannot make the session's folders"
    export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" DBUS_SESSION_BUS_ADDRESS=disabled:
    echo "autospawn = no" >"$work/client.conf"
    export PULSE_CLIENTCONFIG="$work/client.conf"
    unset PULSE_SERVER PULSE_SINK PULSE_RUNTIME_PATH PULSE_STATE_PATH DISPLAY
}

# Whether process $1 has ended (or is a zombie waiting for `wait`).
ended() {
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ -z "$state" ] || [ "$state" = Z ]
}

# Starts the server in the background ($server_pid) and waits until it answers.
start_private_sound_server() {
    pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --realtime=false \
        --high-priority=false --log-target=file:"$work/pulseaudio.log" \
        --load=module-native-protocol-unix >"$work/pulseaudio.out" 2>&1 &
    server_pid=$!
    tries=0
    until pactl info >/dev/null 2>&1; do
        tries=$((tries + 1))
        if ended "$server_pid" || [ "$tries" -gt 100 ]; then
            cat "$work/pulseaudio.out" "$work/pulseaudio.log" >&2 2>/dev/null
            fail "pulseaudio did not start (its output above)"
        fi
        sleep 0.1
    done
}

# Waits until $1 recorders are attached (an idle null sink adds about 2 s of
# latency to every sound, so each sink is recorded while sounds play).
wait_for_recorders() {
    tries=0
    until [ "$(pactl list short source-outputs 2>/dev/null | wc -l)" -ge "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && fail "parecord did not start recording the null sinks"
        sleep 0.1
    done
}
