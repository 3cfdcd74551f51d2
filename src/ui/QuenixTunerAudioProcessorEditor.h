#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/QuenixTunerAudioProcessor.h"

/** The tuner's window. */
class QuenixTunerAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit QuenixTunerAudioProcessorEditor (QuenixTunerAudioProcessor&);
    ~QuenixTunerAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    QuenixTunerAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuenixTunerAudioProcessorEditor)
};
