#include "QuenixTunerAudioProcessorEditor.h"

QuenixTunerAudioProcessorEditor::QuenixTunerAudioProcessorEditor (QuenixTunerAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    setSize (audioProcessor.uiWidth, audioProcessor.uiHeight);
}

QuenixTunerAudioProcessorEditor::~QuenixTunerAudioProcessorEditor() = default;

void QuenixTunerAudioProcessorEditor::paint (juce::Graphics&) {}

void QuenixTunerAudioProcessorEditor::resized() {}
