#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/QuenixTunerAudioProcessor.h"
#include "ui/Background.h"
#include "ui/BaseLookAndFeel.h"
#include "ui/InfoPanel.h"
#include "ui/Logo.h"
#include "ui/MinimalSlider.h"
#include "ui/PaperBackground.h"
#include "ui/TuneIndicator.h"

/** The tuner's window: the note name large in the middle, the cents needle below it, the
    tuning slider and the mute toggle at the bottom, the theme toggle and the information
    button at the top right.

    A 60 Hz timer polls the processor: while there is sound it analyses each new frame;
    after a few seconds of silence it fades the note out and shows the title.
*/
class QuenixTunerAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                              private juce::Timer
{
public:
    explicit QuenixTunerAudioProcessorEditor (QuenixTunerAudioProcessor&);
    ~QuenixTunerAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;

    /** The decoded, alpha-scaled picture for one of the four picture file names, through
        the framework's image cache; a null image for any other name.
    */
    static juce::Image loadAssetImage (juce::String fileName);

    /** Applies the light or dark theme to the whole editor and records it in the processor. */
    void setTheme (bool dark, bool initial);

private:
    friend struct EditorTestAccess;

    void applyInitialSize();

    void timerCallback() override;
    void updatePitchIfReady();
    void updateNoteLabel();
    void hideInfoPanel();

    QuenixTunerAudioProcessor& audioProcessor;

    // Declared before every component so that it outlives them all.
    BaseLookAndFeel baseLookAndFeel;

    juce::ToggleButton themeToggle;

    juce::TextButton infoButton;
    InfoPanel infoPanel;
    Background infoBackground;

    PaperBackground paperBackground;

    Logo logo;
    TuneIndicator tuneIndicator;
    MinimalSlider tuningSlider;
    juce::ToggleButton muteToggle;

    // Display loop
    juce::String currentNoteText;
    int refreshRateHz = 60;
    bool idleSequenceDone = true;
    bool lastSilentFlag = true;
    int silentTicks = 0;

    // Declared after the controls they observe, so that they are destroyed first.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> muteAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> tuningAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuenixTunerAudioProcessorEditor)
};
