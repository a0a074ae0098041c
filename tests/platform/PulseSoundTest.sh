#!/bin/sh
# PulseSound on a real sound server. Starts a private PulseAudio with null
# sinks and records their monitors while PulseSoundTest plays three tones: each
# must be heard whole and each call must last its sound; a suspended sink and a
# stopped server must not hold a call. Then stops the server:
# every call must return at once, start no server of its own, and print
# nothing. Broken and missing files must return at once either way. First of
# all, the sound libraries must load, and must not when one of them or one of
# their functions is missing.
#   usage: PulseSoundTest.sh PATH/TO/PulseSoundTest
set -u
test_program=$1
failed=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
check() {
    echo "FAIL: $*" >&2
    failed=1
}

case $test_program in
/*) ;;
*) test_program=$PWD/$test_program ;;
esac
[ -x "$test_program" ] || fail "no test program at $test_program"
for tool in pulseaudio pactl parecord sox; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing: install pulseaudio, pulseaudio-utils and sox (make deps-test)"
done

work=$(mktemp -d) || fail "cannot make a temporary folder"
# shellcheck source=../support/private-sound-server.sh
. "$(dirname "$0")/../support/private-sound-server.sh"
server_pid=
recorder_pid=
timing_recorder_pid=

# Ends the child process $1: TERM, then KILL if it lingers.
stop() {
    kill "$1" 2>/dev/null
    tries=0
    while ! ended "$1" && [ "$tries" -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    [ -n "$recorder_pid" ] && stop "$recorder_pid"
    [ -n "$timing_recorder_pid" ] && stop "$timing_recorder_pid"
    [ -n "$server_pid" ] && stop "$server_pid"
    # A server that a client spawned by itself, should the check below fail.
    [ -f "$work/user/pulse/pid" ] && kill "$(cat "$work/user/pulse/pid")" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# The private server and its clients see nothing of the machine's own sound
# set-up; the tools must not start a server of their own either.
enter_private_sound_session

cd "$work" || fail "cannot enter $work"
# shellcheck disable=SC2015 # any step failing fails
sox -D -n -t wav -r 44100 -c 1 -b 16 silence.son synth 0.2 sine 440 vol 0 &&
    sox -D -n -t wav -r 44100 -c 1 -b 16 rouge.son synth 0.15 sine 440 vol 0.5 &&
    sox -D -n -t wav -r 48000 -c 2 -b 16 jaune.son synth 0.25 sine 660 vol 0.5 &&
    sox -D -n -t wav -r 22050 -c 1 -b 24 rien.son synth 0.35 sine 880 vol 0.5 ||
    fail "sox cannot make the test sounds"
: >empty.son
echo "Ceci n'est pas un son." >garbage.son
head -c 44 rouge.son >truncated.son
broken="absent.son empty.son garbage.son truncated.son"

echo "--- the sound libraries, missing"
"$test_program" libraries 2>stderr.txt || check "the sound libraries did not load as they should"
[ -s stderr.txt ] && check "loading the sound libraries printed on stderr: $(cat stderr.txt)"

# --- With a server ---------------------------------------------------------
start_private_sound_server
# Two null sinks, each with a recorder on its monitor (an idle null sink adds
# about 2 s of latency). A null sink that rewinds, as a sound card's sink does,
# moves the start of a new stream into audio that its monitor has already
# recorded: its recording misses the first 8 to 18 ms of every sound (paplay's
# too), although the sink played them; so the sounds are recorded whole on
# test_sink, which does not rewind. That one renders ahead of its clock, though,
# and a drain on it may end a few milliseconds before the sound has been played
# on a loaded machine; so the calls are timed on timing_sink, which rewinds.
# shellcheck disable=SC2015 # either failing fails
pactl load-module module-null-sink sink_name=test_sink norewinds=1 >/dev/null &&
    pactl load-module module-null-sink sink_name=timing_sink >/dev/null ||
    fail "cannot load the null sinks"
parecord --latency-msec=20 -d test_sink.monitor --file-format=wav recording.wav &
recorder_pid=$!
parecord --latency-msec=20 -d timing_sink.monitor --file-format=wav timing.wav &
timing_recorder_pid=$!
wait_for_recorders 2

echo "--- the sounds, heard whole"
pactl set-default-sink test_sink || fail "cannot make test_sink the default sink"
"$test_program" played silence.son rouge.son jaune.son rien.son 2>stderr.txt ||
    check "the sounds could not be played"
[ -s stderr.txt ] && check "the calls printed on stderr: $(cat stderr.txt)"
sleep 0.3
kill -INT "$recorder_pid"
wait "$recorder_pid"
recorder_pid=
"$test_program" recording recording.wav rouge.son jaune.son rien.son ||
    check "the sounds were not heard whole"

echo "--- the calls, timed"
pactl set-default-sink timing_sink || fail "cannot make timing_sink the default sink"
"$test_program" timed silence.son rouge.son jaune.son rien.son 2>stderr.txt ||
    check "the calls did not last their sounds"
[ -s stderr.txt ] && check "the calls printed on stderr: $(cat stderr.txt)"
stop "$timing_recorder_pid"
timing_recorder_pid=

echo "--- broken files, with the server"
# shellcheck disable=SC2086
"$test_program" quick 20 $broken 2>stderr.txt || check "a broken file did not return at once"
[ -s stderr.txt ] && check "a broken file printed on stderr: $(cat stderr.txt)"

# A sink suspended on purpose (pasuspender, a sound editor) plays nothing
# until it is resumed, and a stopped server answers nothing: neither may hold
# the game.
echo "--- a sink suspended on purpose"
pactl suspend-sink test_sink 1 && pactl set-default-sink test_sink ||
    fail "cannot suspend test_sink"
"$test_program" quick 500 rouge.son 2>stderr.txt ||
    check "a call to a suspended sink did not return at once"
[ -s stderr.txt ] && check "a call to a suspended sink printed on stderr: $(cat stderr.txt)"
pactl suspend-sink test_sink 0 || fail "cannot resume test_sink"

echo "--- a server that does not answer"
kill -STOP "$server_pid"
"$test_program" quick 1000 rouge.son 2>stderr.txt ||
    check "a call to a stopped server did not return within a second"
[ -s stderr.txt ] && check "a call to a stopped server printed on stderr: $(cat stderr.txt)"
kill -CONT "$server_pid"

stop "$server_pid"
server_pid=

# --- Without a server ------------------------------------------------------
echo "--- no server at the default address"
# shellcheck disable=SC2086
"$test_program" quick 20 rouge.son jaune.son rien.son $broken 2>stderr.txt ||
    check "a call without a server did not return at once"
[ -s stderr.txt ] && check "a call without a server printed on stderr: $(cat stderr.txt)"

echo "--- PULSE_SERVER naming a socket that does not exist"
# shellcheck disable=SC2086
PULSE_SERVER="unix:$work/nowhere/native" "$test_program" quick 20 rouge.son $broken \
    2>stderr.txt || check "a call to a missing server did not return at once"
[ -s stderr.txt ] && check "a call to a missing server printed on stderr: $(cat stderr.txt)"

# libpulse starts a server by itself (autospawn) for a user other than root
# when the client configuration allows it: the call must not.
echo "--- no server, autospawn allowed, as a user other than root"
mkdir -m 700 "$work/user"
cp "$test_program" rouge.son "$work/user/"
echo "autospawn = yes" >"$work/user/client.conf"
as_user=
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null 2>&1 || fail "setpriv (util-linux) is missing"
    chmod 711 "$work"
    chmod 644 "$work/user/client.conf" "$work/user/rouge.son"
    chown 65534 "$work/user"
    as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
(cd "$work/user" &&
    XDG_RUNTIME_DIR="$work/user" HOME="$work/user" PULSE_CLIENTCONFIG="$work/user/client.conf" \
        $as_user "./$(basename "$test_program")" quick 20 rouge.son) 2>stderr.txt ||
    check "a call with autospawn allowed did not return at once"
[ -s stderr.txt ] && check "a call with autospawn allowed printed on stderr: $(cat stderr.txt)"
[ -e "$work/user/pulse/pid" ] || [ -S "$work/user/pulse/native" ] &&
    check "a call with no server running started a sound server"

if [ "$failed" = 0 ]; then
    echo "PASS"
else
    echo "--- pulseaudio log"
    cat "$work/pulseaudio.log" 2>/dev/null
fi
exit "$failed"
