#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "NoteLabelProbe.h"
#include "ProcessorTestAccess.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// A real audio thread and the editor's real display loop on the message thread, side by
// side for several seconds, the way the standalone app runs them. Built with
// ThreadSanitizer, which reports any access to the shared frame, flags or parameters that
// the hand-off does not order.

namespace
{
using Access = QuenixTunerAudioProcessorTestAccess;
using Clock = std::chrono::steady_clock;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocksPerPhase = 96; // about half a second at the device's pace

// The audio thread's phases, in turn: sound and silence at the device's pace (the editor
// takes every frame while there is sound and none while it is silent, so the FIFO fills
// over a pending frame and drops it), then sound and silence as fast as the thread can go
// (frames fill faster than the display loop takes them, so they are dropped during sound
// too).
struct Phase
{
    bool sound;
    bool paced;
};

constexpr Phase phases[] = { { true, true }, { false, true }, { true, false }, { false, false } };

struct Counts
{
    std::atomic<int> blocks { 0 };
    std::atomic<int> handOffs { 0 };
    std::atomic<int> taken { 0 };
    std::atomic<int> drops { 0 };
};

void runAudioThread (QuenixTunerAudioProcessor& p, const std::atomic<bool>& stop, Counts& counts)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    auto due = Clock::now();
    const auto period = std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
    bool readyAfterLastBlock = false;
    long long sample = 0;

    for (int index = 0; ! stop.load(); ++index)
    {
        const auto phase = phases[(size_t) (index / blocksPerPhase) % std::size (phases)];

        for (int i = 0; i < blockSize; ++i, ++sample)
        {
            const auto value = phase.sound ? (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (double) sample / sampleRate))
                                           : 0.0f;
            block.setSample (0, i, value);
            block.setSample (1, i, value);
        }

        const auto readyBefore = p.frameReady.load (std::memory_order_acquire);
        const auto indexBefore = Access::fifoIndex (p);

        if (readyAfterLastBlock && ! readyBefore)
            counts.taken.fetch_add (1);

        p.processBlock (block, midi);

        const auto readyAfter = p.frameReady.load (std::memory_order_acquire);

        if (Access::fifoIndex (p) < indexBefore)
        {
            // The FIFO was full during this block: handed off if the frame was free, dropped
            // if the editor still had it.
            if (readyBefore)
                counts.drops.fetch_add (1);
            else if (readyAfter)
                counts.handOffs.fetch_add (1);
        }

        readyAfterLastBlock = readyAfter;
        counts.blocks.fetch_add (1);

        if (phase.paced)
        {
            due += period;
            std::this_thread::sleep_until (due);
        }
        else
        {
            due = Clock::now();
        }
    }
}
} // namespace

TEST (AudioThreadStress, AudioThreadAndDisplayLoopShareFramesSafely)
{
    EditorHarness harness;
    auto& p = *harness.processor;
    p.prepareToPlay (sampleRate, blockSize);
    auto* editor = harness.openEditor();
    ASSERT_NE (editor, nullptr);

    std::atomic<bool> stop { false };
    Counts counts;
    std::thread audio ([&] { runAudioThread (p, stop, counts); });

    // The message thread runs the display loop, and the user flips "mute" now and then.
    auto* mute = p.parameters.getParameter ("mute");
    const auto end = Clock::now() + std::chrono::seconds (6);
    for (int round = 0; Clock::now() < end; ++round)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        mute->setValueNotifyingHost (round % 7 == 3 ? 1.0f : 0.0f);
    }

    stop.store (true);
    audio.join();

    std::printf ("blocks %d, frames handed off %d, taken by the display loop %d, dropped %d\n",
                 counts.blocks.load(), counts.handOffs.load(), counts.taken.load(), counts.drops.load());

    EXPECT_GT (counts.handOffs.load(), 0);
    EXPECT_GT (counts.taken.load(), 0);
    EXPECT_GT (counts.drops.load(), 0);

    auto* label = NoteLabelProbe::find (*editor);
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (NoteLabelProbe::isShowable (label->getText())) << label->getText();
}
