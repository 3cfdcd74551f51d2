#!/usr/bin/env bash
# Fuzzes the loading of saved states (setStateInformation) with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, starting from the seeds in tests/fuzz/corpus/state/:
#   bash scripts/fuzz.sh           # for 60 seconds, as CI runs it
#   bash scripts/fuzz.sh 3600      # for an hour
# Builds with clang into build-fuzz/ (or $MIRL_FUZZ_BUILD_DIR), the same build that
# scripts/sanitize.sh tests. Inputs that reach new code are kept in <build>/fuzz-corpus/ and
# used again by the next run; an input that breaks a rule, crashes, hangs or trips a
# sanitizer is written to <build>/fuzz-findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build_dir=${MIRL_FUZZ_BUILD_DIR:-build-fuzz}

mkdir -p "$build_dir"
if ! { CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
           -DMIRL_FUZZ=ON -DMIRL_BUILD_BENCHMARKS=OFF \
       && cmake --build "$build_dir" -j "$(nproc)" --target mirl_state_fuzzer; } >"$build_dir/fuzz-build.log" 2>&1; then
    tail -n 40 "$build_dir/fuzz-build.log" >&2
    echo "fuzz: the build failed (log: $build_dir/fuzz-build.log)" >&2
    exit 1
fi

mkdir -p "$build_dir/fuzz-corpus" "$build_dir/fuzz-findings"
log="$build_dir/fuzz.log"
echo "fuzz: loading saved states for $seconds s (log: $log)"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
"$build_dir/tests/fuzz/mirl_state_fuzzer" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict=tests/fuzz/state.dict \
    -artifact_prefix="$build_dir/fuzz-findings/" \
    "$build_dir/fuzz-corpus" tests/fuzz/corpus/state >"$log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: FAILED after ${runs:-?} executions; the input is in $build_dir/fuzz-findings/" >&2
    exit 1
fi
echo "fuzz: ${runs:-?} executions in $seconds s, nothing found; corpus: $(ls "$build_dir/fuzz-corpus" | wc -l) inputs"
