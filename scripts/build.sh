#!/usr/bin/env bash
# Configures and builds the tuner, its tests and benchmarks into build/ (Release).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${MIRL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
