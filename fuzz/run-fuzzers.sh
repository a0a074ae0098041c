#!/bin/sh
# Builds the fuzzers with clang in a build folder of their own and runs each
# one for SECONDS (default 20) from its seed corpus. Inputs found go to the
# build folder, never into the repository; a crash leaves its input there as
# crash-* and ends the script with failure.
#   fuzz/run-fuzzers.sh [SECONDS] [BUILD_FOLDER]
# More libFuzzer options can be given in FUZZ_OPTIONS (-runs=N, -jobs=N...).
set -eu
seconds=${1:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}
cc=$(command -v clang || command -v clang-14) || { echo "clang is needed for the fuzzers" >&2; exit 1; }
cxx=$(command -v clang++ || command -v clang++-14)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DQUINTELLE_FUZZ=ON -DQUINTELLE_TESTS=OFF -DQUINTELLE_WERROR=OFF >/dev/null
cmake --build "$build" --target quintelle_fuzzers -j "$jobs"

# name, longest input tried: a word file long enough to reach the records
# scrambled with the second series.
status=0
for entry in word-file:8192 settings-file:4096 word-text:4096; do
  name=${entry%%:*}
  max_len=${entry##*:}
  binary=$build/fuzz/fuzz_$(echo "$name" | tr - _)
  [ -x "$binary" ] || continue
  found=$build/fuzz/found/$name
  artifacts=$build/fuzz/artifacts/$name
  mkdir -p "$found" "$artifacts"
  echo "== $name: $seconds s"
  # shellcheck disable=SC2086
  if ! "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" ${FUZZ_OPTIONS:-} \
      "$found" "$root/fuzz/corpus/$name" 2>"$build/fuzz/$name.log"; then
    status=1
    tail -n 40 "$build/fuzz/$name.log"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
    "$build/fuzz/$name.log" || true
done
exit $status
