#!/usr/bin/env bash
# Builds everything and runs every test layer: on a full run first the sanitizer builds
# (scripts/sanitize.sh) and a minute of fuzzing (scripts/fuzz.sh), then the unit,
# component (on a virtual X display) and real-app tests (which start their own X and JACK
# servers), whose summary closes the run.
# Pass ctest arguments to run only the main build's tests, e.g.: bash scripts/test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh

if [ $# -eq 0 ]; then
    bash scripts/sanitize.sh
    bash scripts/fuzz.sh 60
fi

cd build
exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" "$@"
