/*
 * Checks the processor's fixed answers, its factory, its declared buses and the layouts it
 * accepts, its two parameters and their ranges, the members it starts with, and what prepareToPlay
 * sets. Private members are read through QuenixTunerAudioProcessorTestAccess. Each test builds its
 * own processor, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "ProcessorTestAccess.h"

using Access = QuenixTunerAudioProcessorTestAccess;

TEST (QuenixTunerAudioProcessor, AnswersTheConstantQueries)
{
    QuenixTunerAudioProcessor p;

    EXPECT_EQ (p.getName(), "Mirl");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);

    // The processor has one program: selecting another index is ignored, renaming is ignored, and
    // every name asked for is empty.
    p.setCurrentProgram (5);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (-1), juce::String());
    EXPECT_EQ (p.getProgramName (0), juce::String());
    p.changeProgramName (0, "x");
    EXPECT_EQ (p.getProgramName (0), juce::String());
}

TEST (QuenixTunerAudioProcessor, FactoryMakesANewProcessorEachTime)
{
    std::unique_ptr<juce::AudioProcessor> a (createPluginFilter());
    std::unique_ptr<juce::AudioProcessor> b (createPluginFilter());
    ASSERT_NE (dynamic_cast<QuenixTunerAudioProcessor*> (a.get()), nullptr);
    // Each call returns a distinct object, which its own unique_ptr deletes.
    EXPECT_NE (a.get(), b.get());
}

TEST (QuenixTunerAudioProcessor, DeclaresStereoInputAndOutputBuses)
{
    QuenixTunerAudioProcessor p;

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (p.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (p.getBus (false, 0)->isEnabledByDefault());
}

TEST (QuenixTunerAudioProcessor, HasMuteThenTuningParameters)
{
    QuenixTunerAudioProcessor p;
    const auto& params = p.getParameters();
    // Exactly two parameters exist, with mute at index 0 and tuning at index 1.
    ASSERT_EQ (params.size(), 2);

    auto* mute = dynamic_cast<juce::AudioParameterBool*> (params[0]);
    auto* tuning = dynamic_cast<juce::AudioParameterFloat*> (params[1]);
    ASSERT_NE (mute, nullptr);
    ASSERT_NE (tuning, nullptr);

    EXPECT_EQ (mute->paramID, "mute");
    EXPECT_EQ (mute->getName (100), "Mute");
    EXPECT_FALSE (mute->get());
    EXPECT_EQ (mute->getLabel(), juce::String());

    EXPECT_EQ (tuning->paramID, "tuning");
    EXPECT_EQ (tuning->getName (100), "Tuning");
    EXPECT_EQ (tuning->get(), 440.0f);
    EXPECT_EQ (tuning->getLabel(), juce::String());
    // The default of 440 Hz normalises over 370..520 as (440 - 370) / (520 - 370) = 70 / 150 = 7 /
    // 15.
    EXPECT_FLOAT_EQ (static_cast<juce::AudioProcessorParameter*> (tuning)->getDefaultValue(), 7.0f / 15.0f);
    EXPECT_EQ (tuning->range.start, 370.0f);
    EXPECT_EQ (tuning->range.end, 520.0f);
    EXPECT_EQ (tuning->range.interval, 1.0f);
    EXPECT_EQ (tuning->range.skew, 1.0f);
    EXPECT_EQ (tuning->getCategory(), juce::AudioProcessorParameter::genericParameter);
    EXPECT_EQ (tuning->getCurrentValueAsText(), "440");

    EXPECT_EQ (p.parameters.state.getType().toString(), "PARAMETERS");
    EXPECT_EQ (p.parameters.undoManager, nullptr);
}

TEST (QuenixTunerAudioProcessor, TuningSnapsToWholeHertzAcrossItsRange)
{
    QuenixTunerAudioProcessor p;
    auto* tuning = p.parameters.getParameter ("tuning");

    tuning->setValueNotifyingHost (0.0f);
    EXPECT_EQ (*p.parameters.getRawParameterValue ("tuning"), 370.0f);
    tuning->setValueNotifyingHost (1.0f);
    EXPECT_EQ (*p.parameters.getRawParameterValue ("tuning"), 520.0f);

    // This sweeps 1001 normalised values from 0 to 1 in steps of 0.001. Since the interval is 1,
    // each result must be a whole hertz inside the range.
    for (int i = 0; i <= 1000; ++i)
    {
        tuning->setValueNotifyingHost ((float) i / 1000.0f);
        const auto hz = p.parameters.getRawParameterValue ("tuning")->load();
        EXPECT_EQ (hz, std::round (hz));
        EXPECT_GE (hz, 370.0f);
        EXPECT_LE (hz, 520.0f);
    }
}

TEST (QuenixTunerAudioProcessor, InitialMembers)
{
    QuenixTunerAudioProcessor p;

    // The fifo starts empty, no frame is marked ready, and the processor counts as silent until
    // audio arrives.
    EXPECT_EQ (Access::fifoIndex (p), 0);
    EXPECT_FALSE (p.frameReady.load());
    EXPECT_TRUE (p.isSilent.load());
    EXPECT_EQ (Access::analysisFrameSize (p), 2048);
    // The analysis frame has no channels or samples until prepareToPlay sizes it.
    EXPECT_EQ (p.analysisFrame.getNumChannels(), 0);
    EXPECT_EQ (p.analysisFrame.getNumSamples(), 0);
    EXPECT_EQ (p.pitchDetector.bufferSize, 2048);
    EXPECT_EQ (p.pitchDetector.sampleRate, 44100.0f);
    EXPECT_EQ (p.uiWidth, 1400);
    EXPECT_EQ (p.uiHeight, 840);
    EXPECT_FALSE (p.isDarkTheme);
}

TEST (QuenixTunerAudioProcessor, AcceptsOnlyMatchingMonoOrStereoMainBuses)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set input, output; bool supported; const char* what; };
    // Only main buses that match and are both mono or both stereo pass. Disabled buses, 5.1 and a
    // discrete pair are all refused.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true, "stereo, stereo" },
        { Set::mono(), Set::mono(), true, "mono, mono" },
        { Set::mono(), Set::stereo(), false, "mono, stereo" },
        { Set::stereo(), Set::mono(), false, "stereo, mono" },
        { Set::disabled(), Set::stereo(), false, "disabled input, stereo" },
        { Set::stereo(), Set::disabled(), false, "stereo, disabled output" },
        { Set::create5point1(), Set::create5point1(), false, "5.1, 5.1" },
        { Set::discreteChannels (2), Set::discreteChannels (2), false, "discrete pair" },
    };

    QuenixTunerAudioProcessor p;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.supported) << c.what;
    }

    juce::AudioProcessor::BusesLayout noBuses;
    // A layout with no buses at all is refused too.
    EXPECT_FALSE (p.isBusesLayoutSupported (noBuses));
}

TEST (QuenixTunerAudioProcessor, PrepareToPlaySizesTheFrameAndTruncatesTheRate)
{
    QuenixTunerAudioProcessor p;

    // Preparing sets the detector's rate and gives the analysis frame one channel of 2048 samples,
    // independent of the 512-sample block size.
    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.pitchDetector.sampleRate, 48000.0f);
    ASSERT_EQ (p.analysisFrame.getNumChannels(), 1);
    ASSERT_EQ (p.analysisFrame.getNumSamples(), 2048);

    // A second prepare with the same frame shape keeps the storage and its contents.
    auto* storage = p.analysisFrame.getWritePointer (0);
    storage[7] = 0.75f;
    // Only the rate and the block size differ from the first prepare, so the frame keeps its one
    // channel of 2048 samples.
    p.prepareToPlay (44100.9, 256);
    EXPECT_EQ (p.analysisFrame.getReadPointer (0), storage);
    EXPECT_EQ (p.analysisFrame.getSample (0, 7), 0.75f);
    EXPECT_EQ (p.pitchDetector.sampleRate, 44100.0f); // truncated, never rounded up
}

TEST (QuenixTunerAudioProcessor, DestroyedCleanlyWithoutEverBeingPrepared)
{
    auto p = std::make_unique<QuenixTunerAudioProcessor>();
    // Destruction must work when prepareToPlay was never called and the analysis frame still has
    // no channels.
    p.reset();
    SUCCEED();
}
