#include <benchmark/benchmark.h>

#include "EditorHarness.h"

#include <random>

// processBlock for one 512-sample stereo block at 44.1 kHz, as the audio thread runs it:
// with no editor, and with an open editor whose frames the display loop keeps taking (the
// benchmark hands each frame back at once, so the audio side keeps gathering and copying
// frames as it does while the tuner is on screen).

namespace
{
constexpr int blockSize = 512;

void fillWithNoise (juce::AudioBuffer<float>& buffer)
{
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> uniform (-0.25f, 0.25f);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, uniform (rng));
}

void processBlock (benchmark::State& state, bool withEditor)
{
    EditorHarness harness;
    auto& processor = harness.processor;
    processor->prepareToPlay (44100.0, blockSize);

    if (withEditor)
    {
        auto* editor = harness.openEditor();

        if (editor == nullptr || processor->getActiveEditor() != editor)
        {
            state.SkipWithError ("no active editor");
            return;
        }
    }

    // Unmuted, the block passes through unchanged, so the same input serves every round.
    juce::AudioBuffer<float> buffer (2, blockSize);
    fillWithNoise (buffer);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor->frameReady.store (false, std::memory_order_release);
        processor->processBlock (buffer, midi);
        benchmark::ClobberMemory();
    }

    harness.closeEditor();
    processor->releaseResources();
}
} // namespace

BENCHMARK_CAPTURE (processBlock, noEditor, false)->Name ("ProcessBlock/no_editor")->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (processBlock, activeEditor, true)->Name ("ProcessBlock/active_editor")->Unit (benchmark::kMicrosecond);
