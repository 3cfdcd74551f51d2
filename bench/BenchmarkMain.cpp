#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// JUCE is initialised on this thread as the message thread, as in the standalone app: the
// editor benchmarks open real editors (under a virtual display, see scripts/bench.sh).
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
