#!/bin/sh
# The attack table on a sound server: starts a private PulseAudio with a null
# sink, records it (an idle null sink adds seconds of latency to each sound)
# and runs the table, sound rows included, then stops the server.
#   usage: AttackTableSounds.sh PATH/TO/AttackTableTest
set -u
test_program=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in pulseaudio pactl parecord; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing: install pulseaudio and pulseaudio-utils (make deps-test)"
done
work=$(mktemp -d) || fail "cannot make a temporary folder"
server_pid=
recorder_pid=
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    [ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null && wait "$recorder_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" DBUS_SESSION_BUS_ADDRESS=disabled: \
    QT_QPA_PLATFORM=offscreen
echo "autospawn = no" >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"
unset PULSE_SERVER PULSE_SINK PULSE_RUNTIME_PATH PULSE_STATE_PATH DISPLAY
cd "$work" || fail "cannot enter $work"

pulseaudio -n --daemonize=no --system=false --exit-idle-time=-1 --realtime=false \
    --high-priority=false --log-target=file:"$work/pulseaudio.log" \
    --load=module-native-protocol-unix >"$work/pulseaudio.out" 2>&1 &
server_pid=$!
tries=0
until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && fail "pulseaudio did not start"
    sleep 0.05
done
pactl load-module module-null-sink sink_name=attack_sink >/dev/null &&
    pactl set-default-sink attack_sink || fail "cannot set up the null sink"
parecord --latency-msec=20 -d attack_sink.monitor --file-format=wav recording.wav &
recorder_pid=$!
tries=0
until [ "$(pactl list short source-outputs 2>/dev/null | wc -l)" -ge 1 ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && fail "parecord did not start recording the null sink"
    sleep 0.05
done

QUINTELLE_SOUND_SERVER=1 "$test_program" attacks
