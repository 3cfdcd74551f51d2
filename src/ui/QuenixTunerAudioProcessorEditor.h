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

    /** The decoded, alpha-scaled picture for one of the four picture file names, through
        the framework's image cache; a null image for any other name.
    */
    static juce::Image loadAssetImage (juce::String fileName);

private:
    QuenixTunerAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuenixTunerAudioProcessorEditor)
};
