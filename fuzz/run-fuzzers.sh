#!/bin/sh
# Builds the fuzzers with clang in a build folder of their own and runs each
# one for at most SECONDS (default 20) from its seed corpus, all three at
# once, so that two cores are kept busy. Inputs found go to the build folder,
# never into the repository; a crash leaves its input there as crash-* and
# ends the script with failure.
#   fuzz/run-fuzzers.sh [SECONDS] [BUILD_FOLDER]
# More libFuzzer options can be given in FUZZ_OPTIONS (-runs=N, -jobs=N...).
# With --build in place of SECONDS it only builds them.
set -eu
seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}
cc=$(command -v clang || command -v clang-14) || { echo "clang is needed for the fuzzers" >&2; exit 1; }
cxx=$(command -v clang++ || command -v clang++-14)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DQUINTELLE_FUZZ=ON -DQUINTELLE_TESTS=OFF -DQUINTELLE_WERROR=OFF -DQUINTELLE_LINKER=lld >/dev/null
cmake --build "$build" --target quintelle_fuzzers -j "$jobs"
[ "$seconds" = "--build" ] && exit 0

# name, longest input tried: a word file long enough to reach the records
# scrambled with the second series.
fuzzers="word-file:8192 settings-file:4096 word-text:4096"
for entry in $fuzzers; do
  name=${entry%%:*}
  max_len=${entry##*:}
  binary=$build/fuzz/fuzz_$(echo "$name" | tr - _)
  rm -f "$build/fuzz/$name.status"
  [ -x "$binary" ] || continue
  found=$build/fuzz/found/$name
  artifacts=$build/fuzz/artifacts/$name
  mkdir -p "$found" "$artifacts"
  # shellcheck disable=SC2086
  (
    started=$(date +%s)
    result=0
    "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" ${FUZZ_OPTIONS:-} \
      "$found" "$root/fuzz/corpus/$name" 2>"$build/fuzz/$name.log" || result=$?
    echo "$result $(($(date +%s) - started))" >"$build/fuzz/$name.status"
  ) &
done
wait

# Each fuzzer's figures, in turn; a failed one shows the end of its log.
status=0
for entry in $fuzzers; do
  name=${entry%%:*}
  [ -x "$build/fuzz/fuzz_$(echo "$name" | tr - _)" ] || continue
  result=1 took="?"
  [ -f "$build/fuzz/$name.status" ] && read -r result took <"$build/fuzz/$name.status"
  echo "== $name: $took s"
  if [ "$result" != 0 ]; then
    status=1
    tail -n 40 "$build/fuzz/$name.log"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
    "$build/fuzz/$name.log" || true
done
exit $status
