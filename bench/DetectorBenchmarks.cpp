/*
 * Registers benchmarks that time one pitch detection on a 2048-sample frame of three kinds: sine,
 * seeded noise and a recorded guitar note. Each kind runs through the reference loops, through the
 * production detector on the path it picks, and through the production detector forced onto its
 * baseline path. Each frame is built before the timed loop, so only getPitch is measured.
 */
#include <benchmark/benchmark.h>

#include "InstrumentFrames.h"
#include "McLeodPitchDetectorTestAccess.h"
#include "ReferenceMcLeod.h"

#include <cmath>
#include <random>
#include <vector>

// The detector on one 2048-sample frame: the plain loops against the production detector
// on the path it chooses here, and on the baseline path that every x86-64 machine has.

namespace
{
constexpr int frameLength = 2048;

std::vector<float> sineFrame()
{
    std::vector<float> samples (frameLength);
    for (int k = 0; k < frameLength; ++k)
        samples[(size_t) k] = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * k / 44100.0));
    return samples;
}

std::vector<float> noiseFrame()
{
    // The fixed seed makes every run time the same noise frame.
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> samples (frameLength);
    for (auto& s : samples)
        s = uniform (rng);
    return samples;
}

std::vector<float> instrumentFrame()
{
    for (auto& frame : InstrumentFrames::load())
        if (frame.name == "nylon_guitar_e2_44100")
            return frame.samples;

    // Empty when no loaded frame has that name, so runDetector skips the benchmark.
    return {};
}

std::vector<float> frameNamed (const std::string& kind)
{
    if (kind == "sine")
        return sineFrame();

    if (kind == "noise")
        return noiseFrame();

    // Any other kind, such as "guitar", gets the instrument frame.
    return instrumentFrame();
}

template <typename Detector>
void runDetector (benchmark::State& state, Detector& detector, const std::vector<float>& frame)
{
    // The detectors read frameLength samples, so a frame of another size, such as the empty one
    // from a missing instrument frame, is reported as an error and never read.
    if (frame.size() != (size_t) frameLength)
    {
        state.SkipWithError ("frame not found");
        return;
    }

    for (auto _ : state)
    {
        auto pitch = detector.getPitch (frame.data());
        // Together these keep the result and the memory writes observable, so the compiler cannot
        // drop the getPitch calls.
        benchmark::DoNotOptimize (pitch);
        benchmark::ClobberMemory();
    }
}

void referenceLoops (benchmark::State& state, const std::string& kind)
{
    ReferenceMcLeod detector (frameLength);
    runDetector (state, detector, frameNamed (kind));
}

void productionDetector (benchmark::State& state, const std::string& kind)
{
    McLeodPitchDetector detector;
    using Path = McLeodPitchDetectorTestAccess::NsdfPath;
    const auto path = McLeodPitchDetectorTestAccess::nsdfPath (detector);
    // Reports which path the detector chose by default on this machine, since the timings depend
    // on it.
    state.SetLabel (path == Path::avx512 ? "avx512" : path == Path::avx ? "avx" : "baseline");
    runDetector (state, detector, frameNamed (kind));
}

void baselineDetector (benchmark::State& state, const std::string& kind)
{
    McLeodPitchDetector detector;
    McLeodPitchDetectorTestAccess::useNsdfPath (detector, McLeodPitchDetectorTestAccess::NsdfPath::baseline);
    runDetector (state, detector, frameNamed (kind));
}

// Runs during static initialisation, registering nine benchmarks (three kinds times three
// detectors) before main calls RunSpecifiedBenchmarks.
const bool registered = []
{
    for (std::string kind : { "sine", "noise", "guitar" })
    {
        benchmark::RegisterBenchmark (("Detector/reference/" + kind).c_str(), referenceLoops, kind)->Unit (benchmark::kMicrosecond);
        benchmark::RegisterBenchmark (("Detector/production/" + kind).c_str(), productionDetector, kind)->Unit (benchmark::kMicrosecond);
        benchmark::RegisterBenchmark (("Detector/baseline/" + kind).c_str(), baselineDetector, kind)->Unit (benchmark::kMicrosecond);
    }

    return true;
}();
} // namespace
