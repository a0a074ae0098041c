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
# shellcheck source=../support/private-sound-server.sh
. "$(dirname "$0")/../support/private-sound-server.sh"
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

enter_private_sound_session
export QT_QPA_PLATFORM=offscreen
cd "$work" || fail "cannot enter $work"

start_private_sound_server
pactl load-module module-null-sink sink_name=attack_sink >/dev/null &&
    pactl set-default-sink attack_sink || fail "cannot set up the null sink"
parecord --latency-msec=20 -d attack_sink.monitor --file-format=wav recording.wav &
recorder_pid=$!
wait_for_recorders 1

QUINTELLE_SOUND_SERVER=1 "$test_program" attacks
