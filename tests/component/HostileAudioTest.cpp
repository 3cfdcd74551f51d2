#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "NoteLabelProbe.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

// Whatever the device delivers: non-numbers, infinities, denormals, full-scale squares, a
// large offset, odd block lengths, one or two channels. The audio passes through unchanged
// or muted, silence follows the block's peak, and the display shows "-" or a note name.

namespace
{
juce::MidiBuffer noMidi;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float denormal = std::numeric_limits<float>::denorm_min() * 1000.0f;

struct Signal
{
    const char* name;
    std::function<float (int channel, long long n)> sample;
};

float tone (long long n) { return 0.5f * std::sin (0.0577f * (float) (n % 100000)); } // about 441 Hz at 48 kHz

const Signal signals[] = {
    { "silence", [] (int, long long) { return 0.0f; } },
    { "not a number", [] (int, long long) { return nan; } },
    { "not a number in a tone", [] (int, long long n) { return n % 97 == 5 ? nan : tone (n); } },
    { "plus infinity", [] (int, long long) { return inf; } },
    { "minus infinity on channel 1 only", [] (int ch, long long) { return ch == 1 ? -inf : 0.0f; } },
    { "infinity in a tone", [] (int, long long n) { return n % 501 == 0 ? (n % 2 == 0 ? inf : -inf) : tone (n); } },
    { "denormals", [] (int, long long n) { return n % 2 == 0 ? denormal : -denormal; } },
    { "full-scale square", [] (int, long long n) { return (n / 54) % 2 == 0 ? 1.0f : -1.0f; } },
    { "large offset", [] (int, long long) { return 1000.0f; } },
    { "large offset with a tone", [] (int, long long n) { return 0.9f + 0.05f * tone (n); } },
    { "largest floats", [] (int, long long n) { return (n / 30) % 2 == 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max(); } },
};

const int blockSizes[] = { 0, 1, 4097, 65536 };

struct Layout
{
    const char* name;
    juce::AudioChannelSet set;
};

const Layout layouts[] = { { "mono", juce::AudioChannelSet::mono() }, { "stereo", juce::AudioChannelSet::stereo() } };

void setLayout (QuenixTunerAudioProcessor& p, const Layout& layout)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout.set);
    buses.outputBuses.add (layout.set);
    ASSERT_TRUE (p.setBusesLayout (buses));
}

void fill (juce::AudioBuffer<float>& block, const Signal& signal, long long start)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (ch, i, signal.sample (ch, start + i));
}

bool hasNonNumber (const juce::AudioBuffer<float>& block)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (std::isnan (block.getSample (ch, i)))
                return true;

    return false;
}

// The silence rule: silent unless the block's peak magnitude is above 0.0001. Over a block
// of numbers that is its largest absolute sample. Over a block holding non-numbers the
// rule takes the framework's peak as it comes, which may itself be a non-number, and then
// the block counts as silent however loud its other samples are.
bool silentByTheRule (const juce::AudioBuffer<float>& input)
{
    if (hasNonNumber (input))
        return ! (input.getMagnitude (0, input.getNumSamples()) > 0.0001f);

    float peak = 0.0f;
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            peak = std::max (peak, std::abs (input.getSample (ch, i)));

    return ! (peak > 0.0001f);
}

bool bitwiseEqual (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (a.getNumSamples() > 0
            && std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

bool allZero (const juce::AudioBuffer<float>& block)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (block.getSample (ch, i) != 0.0f)
                return false;

    return true;
}
} // namespace

TEST (HostileAudio, BlocksPassThroughOrAreMutedAndSilenceFollowsTheirPeak)
{
    for (const auto& layout : layouts)
    {
        for (const bool editorOpen : { false, true })
        {
            EditorHarness harness;
            auto& p = *harness.processor;
            setLayout (p, layout);
            p.prepareToPlay (48000.0, 65536);
            if (editorOpen)
            {
                ASSERT_NE (harness.openEditor(), nullptr);
            }

            long long position = 0;

            for (const bool mute : { false, true })
            {
                p.parameters.getParameter ("mute")->setValueNotifyingHost (mute ? 1.0f : 0.0f);

                for (const auto& signal : signals)
                {
                    for (const auto size : blockSizes)
                    {
                        SCOPED_TRACE (juce::String (layout.name) + (editorOpen ? ", editor open, " : ", editor closed, ")
                                      + (mute ? "muted, " : "") + signal.name + ", " + juce::String (size) + " samples");

                        juce::AudioBuffer<float> block (layout.set.size(), size);
                        fill (block, signal, position);
                        position += size;
                        const juce::AudioBuffer<float> input (block);

                        // A silent flag left from the last block must not survive into this one.
                        const auto silent = silentByTheRule (input);
                        p.isSilent.store (! silent);
                        p.processBlock (block, noMidi);

                        EXPECT_EQ (p.isSilent.load(), silent);

                        EXPECT_TRUE (mute ? allZero (block) : bitwiseEqual (block, input));
                    }
                }
            }
        }
    }
}

TEST (HostileAudio, DetectionGivesAPitchAboveFortyHertzOrNone)
{
    QuenixTunerAudioProcessor p;
    p.prepareToPlay (48000.0, 512);

    for (const auto& signal : signals)
    {
        for (int i = 0; i < p.analysisFrame.getNumSamples(); ++i)
            p.analysisFrame.setSample (0, i, signal.sample (0, 2 * i));

        const auto f = p.detectPitch();
        EXPECT_TRUE (f == -1.0f || (std::isfinite (f) && f > 40.0f)) << signal.name << ": " << f;
    }
}

TEST (HostileAudio, TheDisplayShowsADashOrANoteName)
{
    for (const auto& layout : layouts)
    {
        EditorHarness harness;
        auto& p = *harness.processor;
        setLayout (p, layout);
        p.prepareToPlay (48000.0, 4097);
        auto* editor = harness.openEditor();
        ASSERT_NE (editor, nullptr);
        auto* label = NoteLabelProbe::find (*editor);
        ASSERT_NE (label, nullptr);

        long long position = 0;

        for (const auto& signal : signals)
        {
            SCOPED_TRACE (juce::String (layout.name) + ", " + signal.name);

            // Two full FIFOs, so that a frame of this signal is handed to the display loop
            // even when it still held one of the signal before.
            juce::AudioBuffer<float> block (layout.set.size(), 4097);
            for (int round = 0; round < 3; ++round)
            {
                fill (block, signal, position);
                position += block.getNumSamples();
                p.processBlock (block, noMidi);

                // The display loop analyses frames only while there is sound; then it takes
                // the frame within a few of its ticks.
                for (int waited = 0; ! p.isSilent.load() && p.frameReady.load() && waited < 5000; waited += 20)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

                if (! p.isSilent.load())
                {
                    EXPECT_FALSE (p.frameReady.load());
                }
            }

            // Let the label's fades and delayed text settle before reading it.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            EXPECT_TRUE (NoteLabelProbe::isShowable (label->getText())) << label->getText();
        }
    }
}
