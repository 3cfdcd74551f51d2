#!/usr/bin/env bash
# Runs the tests under the sanitizers, built with clang:
#   address - the unit and component tests and the state fuzzer's seeds with AddressSanitizer
#             and UndefinedBehaviorSanitizer (build-fuzz/, or $MIRL_FUZZ_BUILD_DIR; the build
#             that scripts/fuzz.sh fuzzes)
#   thread  - the audio-thread stress test with ThreadSanitizer: a real audio thread and the
#             editor's display loop side by side (build-tsan/, or $MIRL_TSAN_BUILD_DIR)
#   bash scripts/sanitize.sh              # both
#   bash scripts/sanitize.sh address      # one of them
# Every sanitizer report fails the run. The component and stress tests open windows, so the
# tests run on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(address thread)

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

build() { # build dir, option, targets...
    local dir=$1 option=$2
    shift 2
    mkdir -p "$dir"
    if ! { CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
               -D"$option"=ON -DMIRL_BUILD_BENCHMARKS=OFF \
           && cmake --build "$dir" -j "$(nproc)" --target "$@"; } >"$dir/sanitize-build.log" 2>&1; then
        tail -n 40 "$dir/sanitize-build.log" >&2
        echo "sanitize: the build failed (log: $dir/sanitize-build.log)" >&2
        exit 1
    fi
}

run_ctest() { # build dir, label expression, [command to run ctest under]
    (cd "$1" && ${3:-} xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" -L "$2")
}

# ThreadSanitizer's shadow memory clashes with some kernels' address randomisation; running
# without it avoids that, where the sandbox allows it.
no_aslr=""
if setarch "$(uname -m)" -R true 2>/dev/null; then
    no_aslr="setarch $(uname -m) -R"
fi

for kind in "${kinds[@]}"; do
    case "$kind" in
        address)
            dir=${MIRL_FUZZ_BUILD_DIR:-build-fuzz}
            echo "sanitize: unit and component tests with ASan and UBSan ($dir)"
            build "$dir" MIRL_FUZZ MirlUnitTests MirlComponentTests mirl_state_fuzzer
            run_ctest "$dir" '^(unit|component|fuzz)$'
            ;;
        thread)
            dir=${MIRL_TSAN_BUILD_DIR:-build-tsan}
            echo "sanitize: audio-thread stress test with TSan ($dir)"
            build "$dir" MIRL_TSAN MirlStressTests
            run_ctest "$dir" '^stress$' "$no_aslr"
            ;;
        *)
            echo "sanitize: unknown kind '$kind' (address or thread)" >&2
            exit 2
            ;;
    esac
done
