#!/usr/bin/env bash
# Builds everything and runs every test layer: unit, component (on a virtual X display)
# and the real app (which starts its own X and JACK servers); then, on a full run, the
# sanitizer builds (scripts/sanitize.sh) and a minute of fuzzing (scripts/fuzz.sh).
# Pass ctest arguments to narrow the run, e.g.: bash scripts/test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh

(cd build && xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" "$@")

if [ $# -eq 0 ]; then
    bash scripts/sanitize.sh
    bash scripts/fuzz.sh 60
fi
