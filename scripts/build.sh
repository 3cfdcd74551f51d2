#!/usr/bin/env bash
# Configures and builds into build/ (Release).
#   bash scripts/build.sh        # everything: the tuner, its tests and benchmarks
#   bash scripts/build.sh app    # only the standalone tuner, which needs no test libraries
# Both share build/, so the tuner's own code is compiled once for either. "app" leaves the
# tests and benchmarks out of a new build folder only: one configured with them keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${MIRL_BUILD_DIR:-build}
case "${1:-all}" in
    app)
        options=()
        [ -f "$build_dir/CMakeCache.txt" ] || options=(-DMIRL_BUILD_TESTS=OFF -DMIRL_BUILD_BENCHMARKS=OFF)
        targets=(--target Mirl_Standalone) ;;
    all) options=(-DMIRL_BUILD_TESTS=ON -DMIRL_BUILD_BENCHMARKS=ON) targets=() ;;
    *) echo "usage: bash scripts/build.sh [all|app]" >&2; exit 2 ;;
esac

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
