#!/usr/bin/env bash
# Builds the benchmarks (bench/) and runs them all in one go, then prints every figure
# (the median of the repetitions) with the ratios side by side.
#
#   scripts/bench.sh [build-dir]
#
# Without an argument it builds in build-bench in the repository, without the tests (so
# that a fresh clone needs nothing but the benchmark's own dependencies); a given build
# dir keeps its own settings.
#
# BENCH_REPETITIONS (default 15) sets the repetitions, JOBS (default 4) the build jobs,
# BENCH_JSON a file to keep the raw results in. The repetitions of all benchmarks are
# interleaved in random order, so that a change in the machine's load touches every
# figure alike. The editor benchmarks need a display: the run is under xvfb-run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-bench}"
options=(-DCMAKE_BUILD_TYPE=Release -DMIRL_BUILD_BENCHMARKS=ON)
if [ $# -eq 0 ]; then
    options+=(-DMIRL_BUILD_TESTS=OFF)
fi
repetitions="${BENCH_REPETITIONS:-15}"

for tool in cmake xvfb-run python3; do
    command -v "$tool" >/dev/null || { echo "bench.sh: $tool is missing (see scripts/setup.sh)" >&2; exit 1; }
done

log="$(mktemp)"
trap 'rm -f "$log"' EXIT

# Quiet unless something fails: JUCE's own sources warn a lot.
echo "bench.sh: building MirlBenchmarks in $build" >&2
if ! { cmake -S "$root" -B "$build" "${options[@]}" && cmake --build "$build" -j"${JOBS:-4}" --target MirlBenchmarks; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi

results="${BENCH_JSON:-}"
if [ -z "$results" ]; then
    results="$(mktemp)"
    trap 'rm -f "$log" "$results"' EXIT
fi

echo "bench.sh: running $repetitions repetitions of every benchmark" >&2
if ! xvfb-run -a "$build/bench/MirlBenchmarks" \
        --benchmark_repetitions="$repetitions" \
        --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$results" --benchmark_out_format=json >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi

python3 - "$results" <<'PYTHON'
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

context = report["context"]
medians, spreads, labels, errors = {}, {}, {}, {}
to_us = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

for b in report["benchmarks"]:
    name = b.get("run_name", b["name"])
    if b.get("error_occurred"):
        errors[name] = b.get("error_message", "skipped")
        continue
    scale = to_us[b.get("time_unit", "ns")]
    if b.get("aggregate_name") == "median":
        medians[name] = b["real_time"] * scale
        if b.get("label"):
            labels[name] = b["label"]
    elif b.get("aggregate_name") == "cv":
        spreads[name] = b["real_time"] * 100.0

def figure(name):
    if name in errors:
        return "skipped (%s)" % errors[name]
    if name not in medians:
        return "missing"
    spread = " ±%.0f%%" % spreads[name] if name in spreads else ""
    return "%.2f us%s" % (medians[name], spread)

def ratio(slow, fast):
    if slow in medians and fast in medians and medians[fast] > 0:
        return "%.2fx" % (medians[slow] / medians[fast])
    return "-"

load = context.get("load_avg", [])
print("Mirl benchmarks, %s" % context.get("date", ""))
print("  %d CPUs at %s MHz (each benchmark runs on one thread), load average %s"
      % (context.get("num_cpus", 0), context.get("mhz_per_cpu", "?"),
         " ".join("%.2f" % l for l in load) if load else "?"))
reps = next((b.get("repetitions") for b in report["benchmarks"] if b.get("repetitions")), "?")
print("  medians of %s repetitions, interleaved; ±: coefficient of variation" % reps)
print()

path = labels.get("Detector/production/sine", "?")
print("Detector, one 2048-sample frame (production runs the %s path here)" % path)
print("  %-8s %-18s %-18s %-18s %-16s %s" % ("frame", "plain loops", "production", "baseline path", "loops/production", "loops/baseline"))
for kind in ("sine", "noise", "guitar"):
    ref, prod, base = ("Detector/%s/%s" % (v, kind) for v in ("reference", "production", "baseline"))
    print("  %-8s %-18s %-18s %-18s %-16s %s" % (kind, figure(ref), figure(prod), figure(base), ratio(ref, prod), ratio(ref, base)))
print()

print("processBlock, one 512-sample stereo block")
print("  %-16s %s" % ("no editor", figure("ProcessBlock/no_editor")))
print("  %-16s %-18s %s the time without" % ("active editor", figure("ProcessBlock/active_editor"),
                                         ratio("ProcessBlock/active_editor", "ProcessBlock/no_editor")))
print()

print("Editor painted into an image")
full, indicator = "EditorPaint/full", "EditorPaint/tune_indicator"
print("  %-22s %-13s %s" % ("full, default size", labels.get(full, ""), figure(full)))
print("  %-22s %-13s %-18s %s" % ("tune indicator area", labels.get(indicator, ""), figure(indicator),
                                  ("%s the full paint" % ratio(indicator, full)) if indicator in medians else ""))
PYTHON
