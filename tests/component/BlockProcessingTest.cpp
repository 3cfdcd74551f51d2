/*
 * Tests how block processing fills the analysis FIFO, hands a full FIFO over as a frame of every
 * second sample, flags silence and applies mute. Each test pushes blocks through processBlock,
 * then checks the FIFO through the test access class, and checks frameReady and analysisFrame,
 * which the editor side consumes. A handover only happens while frameReady is false, so the tests
 * clear it themselves where the editor would.
 */
#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "ProcessorTestAccess.h"

#include <cmath>

using Access = QuenixTunerAudioProcessorTestAccess;

namespace
{
juce::MidiBuffer noMidi;

// Runs `total` samples of input through processBlock in blocks of `blockSize`, the input
// value of sample n being value (n) on channel 0 and `otherChannel` on channel 1.
template <typename Fn>
void play (QuenixTunerAudioProcessor& p, int total, int blockSize, Fn value, int startAt = 0)
{
    juce::AudioBuffer<float> block (2, blockSize);
    for (int done = 0; done < total; done += blockSize)
    {
        const auto n = std::min (blockSize, total - done);
        // Only the last block of a run is shorter, e.g. 4097 samples in 64-sample blocks end with
        // a 1-sample block; the buffer shrinks without reallocating.
        block.setSize (2, n, false, false, true);
        for (int i = 0; i < n; ++i)
        {
            block.setSample (0, i, value (startAt + done + i));
            block.setSample (1, i, 0.0f);
        }
        p.processBlock (block, noMidi);
    }
}

// SetUp opens an editor because, as WithoutAnEditorNothingEntersTheFifo shows, a closed editor
// keeps the FIFO empty.
struct BlockProcessing : ::testing::Test
{
    void SetUp() override
    {
        harness.processor->prepareToPlay (44100.0, 512);
        harness.openEditor();
    }

    QuenixTunerAudioProcessor& p() { return *harness.processor; }

    EditorHarness harness;
};
} // namespace

TEST_F (BlockProcessing, HandsOffOnTheSampleAfterTheFourThousandNinetySixth)
{
    // Exactly 4096 samples fill the FIFO but do not hand it over; the handover waits for the next
    // sample, which then lands at index 0.
    play (p(), 4096, 512, [] (int n) { return (float) n; });
    EXPECT_FALSE (p().frameReady.load());
    EXPECT_EQ (Access::fifoIndex (p()), 4096);

    play (p(), 1, 1, [] (int) { return 9999.0f; });
    EXPECT_TRUE (p().frameReady.load());
    EXPECT_EQ (Access::fifoIndex (p()), 1);
    EXPECT_EQ (Access::fifoAt (p(), 0), 9999.0f);

    // Every second sample, unfiltered: 0, 2, 4, ..., 4094.
    for (int j = 0; j < 2048; ++j)
        ASSERT_EQ (p().analysisFrame.getSample (0, j), (float) (2 * j)) << j;
}

TEST_F (BlockProcessing, FramesThatFillWhileOneIsPendingAreDropped)
{
    play (p(), 4097, 64, [] (int n) { return (float) n; });
    ASSERT_TRUE (p().frameReady.load());

    // startAt continues the ramp. Sample 4096 sat at index 0, the -1s fill indices 1 to 4095, and
    // the next -1 finds a frame pending, so it is dropped and written at index 0, leaving the
    // index at 1.
    play (p(), 4096, 64, [] (int) { return -1.0f; }, 4097);
    EXPECT_EQ (Access::fifoIndex (p()), 1);
    EXPECT_EQ (p().analysisFrame.getSample (0, 1), 2.0f); // the older frame stays

    // Once the editor's side is done, the next full FIFO is handed over.
    p().frameReady.store (false);
    play (p(), 4096, 64, [] (int) { return 0.5f; });
    EXPECT_TRUE (p().frameReady.load());
    // Frame sample j is FIFO sample 2j, so sample 0 is the leftover -1 and sample 1 is FIFO index
    // 2, already 0.5.
    EXPECT_EQ (p().analysisFrame.getSample (0, 0), -1.0f);
    EXPECT_EQ (p().analysisFrame.getSample (0, 1), 0.5f);
}

TEST_F (BlockProcessing, WithoutAnEditorNothingEntersTheFifo)
{
    harness.closeEditor();
    play (p(), 5000, 500, [] (int) { return 0.5f; });
    EXPECT_EQ (Access::fifoIndex (p()), 0);
    EXPECT_FALSE (p().frameReady.load());
    EXPECT_FALSE (p().isSilent.load());

    p().parameters.getParameter ("mute")->setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> block (2, 16);
    block.applyGain (0.0f);
    // Only channel 1 is loud, yet the block is not silent: silence is judged across channels.
    block.setSample (1, 3, 0.3f);
    p().processBlock (block, noMidi);
    EXPECT_EQ (block.getMagnitude (0, 16), 0.0f);
    EXPECT_FALSE (p().isSilent.load());
}

TEST_F (BlockProcessing, SilenceThresholdCoversAllChannels)
{
    struct Case { float channel0, channel1; bool silent; };
    // The threshold is 0.0001 inclusive: a peak of 0.0001 is silent, 0.0002 is not.
    const Case cases[] = {
        { 0.0001f, 0.0f, true },       // exactly at the threshold counts as silent
        { -0.0001f, 0.0f, true },
        { 0.0002f, 0.0f, false },
        { 0.0f, 0.0f, true },
        { 0.0f, 0.5f, false },          // loud on channel 1 only
    };

    for (auto c : cases)
    {
        juce::AudioBuffer<float> block (2, 32);
        // A new buffer is not guaranteed to be zeroed.
        block.clear();
        block.setSample (0, 10, c.channel0);
        block.setSample (1, 20, c.channel1);
        p().processBlock (block, noMidi);
        EXPECT_EQ (p().isSilent.load(), c.silent) << c.channel0 << ", " << c.channel1;
    }
}

TEST_F (BlockProcessing, MuteSilencesTheOutputButTheTunerStillHears)
{
    p().parameters.getParameter ("mute")->setValueNotifyingHost (1.0f);

    juce::AudioBuffer<float> block (2, 256);
    for (int i = 0; i < 256; ++i)
    {
        block.setSample (0, i, 0.25f);
        block.setSample (1, i, -0.25f);
    }
    p().processBlock (block, noMidi);

    EXPECT_EQ (block.getMagnitude (0, 256), 0.0f);
    EXPECT_FALSE (p().isSilent.load());
    // The FIFO takes channel 0 before mute zeroes the output, so the tuner still gets 0.25.
    EXPECT_EQ (Access::fifoIndex (p()), 256);
    EXPECT_EQ (Access::fifoAt (p(), 255), 0.25f);
}

TEST_F (BlockProcessing, UnmutedAudioPassesThroughUnchanged)
{
    juce::AudioBuffer<float> block (2, 128);
    for (int i = 0; i < 128; ++i)
    {
        block.setSample (0, i, std::sin ((float) i * 0.1f));
        block.setSample (1, i, 0.01f * (float) i);
    }
    juce::AudioBuffer<float> original (block);
    p().processBlock (block, noMidi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 128; ++i)
            ASSERT_EQ (block.getSample (ch, i), original.getSample (ch, i));
}

TEST_F (BlockProcessing, DetectedFrequencyIsTwiceTheInputFundamental)
{
    const double rate = 48000.0;
    p().prepareToPlay (rate, 512);

    struct Case { double hz; };
    for (auto c : { Case { 82.41 }, Case { 110.0 }, Case { 440.0 }, Case { 1046.5 } })
    {
        p().frameReady.store (false);
        // 8193 samples are two FIFO lengths plus one, so a handover happens whatever FIFO index
        // the previous case left.
        play (p(), 4096 * 2 + 1, 512, [&] (int n) { return (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * c.hz * n / rate)); });
        ASSERT_TRUE (p().frameReady.load (std::memory_order_acquire));
        // The tolerance is 0.1% of the expected value, e.g. 440 Hz in gives 880 ± 0.88.
        EXPECT_NEAR (p().detectPitch(), 2.0 * c.hz, 2.0 * c.hz * 0.001) << c.hz;
    }
}
