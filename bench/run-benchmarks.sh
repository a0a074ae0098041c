#!/bin/sh
# Runs the benchmarks and the start-up measurement of a build and keeps their
# output in BUILD/bench/results:
#   bench/run-benchmarks.sh [BUILD_FOLDER]
# The window benchmarks run offscreen, and again under a private Xvfb,
# the sounds through a private PulseAudio server whose null sink is recorded
# meanwhile, and the start-up under the same Xvfb. Nothing of the player's is
# touched: every program runs in a temporary folder.
set -eu

here=$(dirname "$(readlink -f "$0")")
build=$(readlink -f "${1:-build}")
bench="$build/bench"
results="$bench/results"
for program in bench_rules bench_windows bench_sounds bare_window text_window startup_measure; do
    if [ ! -x "$bench/$program" ]; then
        echo "run-benchmarks: $bench/$program is missing; build first" >&2
        exit 1
    fi
done
mkdir -p "$results"

scratch=$(mktemp -d)
chmod 700 "$scratch"
xvfb_pid=
recorder_pid=
cleanup() {
    if [ -n "$recorder_pid" ]; then kill "$recorder_pid" 2>/dev/null || true; fi
    if [ -s "$scratch/runtime/pulse/pid" ]; then
        kill "$(cat "$scratch/runtime/pulse/pid")" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

mkdir -m 700 "$scratch/runtime" "$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home"
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset PULSE_SERVER DISPLAY

repeat="--benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
run() {
    name=$1
    shift
    echo "== $name"
    "$@" --benchmark_out="$results/$name.json" --benchmark_out_format=json
}

run rules "$bench/bench_rules" $repeat
run windows env QT_QPA_PLATFORM=offscreen "$bench/bench_windows" $repeat

# A private X server for the windows under X and for the start-up.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
tries=0
while [ ! -s "$scratch/display" ] && [ $tries -lt 100 ]; do
    sleep 0.05
    tries=$((tries + 1))
done
if [ ! -s "$scratch/display" ]; then
    echo "run-benchmarks: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$(head -n 1 "$scratch/display")"
export DISPLAY
run windows-x11 env QT_QPA_PLATFORM=xcb "$bench/bench_windows"

# A private sound server with a null sink, recorded so that it plays at once.
if pulseaudio -D --exit-idle-time=-1 --system=false --log-target=stderr 2>"$scratch/pulse.log" &&
    pactl load-module module-null-sink sink_name=bench_sink >/dev/null &&
    pactl set-default-sink bench_sink; then
    parecord --latency-msec=20 -d bench_sink.monitor --file-format=wav "$scratch/heard.wav" &
    recorder_pid=$!
    sleep 0.5
    # A fresh null sink takes over a second to play its first sound, whoever
    # plays it: that is the test server's, not the game's.
    paplay "$here/../data/rien.son" || true
    run sounds env QT_QPA_PLATFORM=offscreen "$bench/bench_sounds"
else
    echo "run-benchmarks: no private sound server; the sound benchmarks are skipped" >&2
fi

echo "== start-up"
"$bench/startup_measure" --runs 21 --data "$build/data" \
    bare="$bench/bare_window" text="$bench/text_window" quintelle="$build/quintelle" |
    tee "$results/startup.md"
