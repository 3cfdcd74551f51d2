#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "pitch/McLeodPitchDetector.h"

#include <atomic>

struct QuenixTunerAudioProcessorTestAccess;

/** The tuner's audio side: passes the input through (or mutes it), flags silence and,
    while an editor is open, gathers input channel 0 into analysis frames for it.

    Hand-off with the message thread: the audio thread writes analysisFrame only while
    frameReady is clear and then sets it (release); the message thread reads the frame
    only after it has seen frameReady set (acquire) and clears it when done.
*/
class QuenixTunerAudioProcessor final : public juce::AudioProcessor
{
public:
    QuenixTunerAudioProcessor();
    ~QuenixTunerAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Runs the detector on channel 0 of analysisFrame. Message thread only, and only
        while frameReady is set.
    */
    float detectPitch();

    juce::AudioProcessorValueTreeState parameters;

private:
    friend struct QuenixTunerAudioProcessorTestAccess;

    void pushNextSampleIntoFifo (float sample) noexcept;

    static constexpr int fifoSize = 4096;

    float fifo[fifoSize];
    int fifoIndex = 0;

public:
    std::atomic<bool> frameReady { false };

private:
    int analysisFrameSize = 2048;

public:
    McLeodPitchDetector pitchDetector;
    juce::AudioBuffer<float> analysisFrame;
    std::atomic<bool> isSilent { true };

    // Window state, saved with the parameters; used on the message thread only.
    int uiWidth = 1400;
    int uiHeight = 840;
    bool isDarkTheme = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuenixTunerAudioProcessor)
};
