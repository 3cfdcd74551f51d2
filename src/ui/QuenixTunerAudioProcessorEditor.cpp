#include "QuenixTunerAudioProcessorEditor.h"

#include "ui/EditorLayout.h"
#include "ui/Theme.h"

#include "BinaryData.h"

QuenixTunerAudioProcessorEditor::QuenixTunerAudioProcessorEditor (QuenixTunerAudioProcessor& p)
    : juce::AudioProcessorEditor (p), audioProcessor (p)
{
    muteAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (audioProcessor.parameters, "mute", muteToggle);
    tuningAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (audioProcessor.parameters, "tuning", tuningSlider);

    setLookAndFeel (&baseLookAndFeel);

    // Everything without a look-and-feel of its own, the standalone window's menus and
    // dialogs included, draws in the tuner's style while this editor exists.
    juce::LookAndFeel::setDefaultLookAndFeel (&baseLookAndFeel);

    // The stored theme, before any child is shown.
    themeToggle.setToggleState (audioProcessor.isDarkTheme, juce::dontSendNotification);
    setTheme (audioProcessor.isDarkTheme, true);

    // Children from back to front.
    addAndMakeVisible (paperBackground);
    addAndMakeVisible (logo);
    addAndMakeVisible (tuneIndicator);
    addAndMakeVisible (tuningSlider);
    addAndMakeVisible (muteToggle);
    addAndMakeVisible (themeToggle);
    addAndMakeVisible (infoButton);
    addChildComponent (infoBackground);
    addChildComponent (infoPanel);

    tuningSlider.setSliderStyle (juce::Slider::LinearVertical);

    // A press leaves the value alone; a drag moves it relative to where it was, 500 pixels
    // spanning the whole range.
    tuningSlider.setSliderSnapsToMousePosition (false);
    tuningSlider.setMouseDragSensitivity (500);

    tuningSlider.onValueChange = [this]
    {
        // Read from the parameter, not the slider: a change from the host or a loaded
        // state arrives here too. The parameter's own value is used rather than the
        // tree's cached copy, which the framework updates only after this handler has
        // run when the change comes from the host.
        if (auto* tuning = audioProcessor.parameters.getParameter ("tuning"))
            tuneIndicator.referenceFrequency = tuning->convertFrom0to1 (tuning->getValue());
    };

    muteToggle.setName ("M U T E");
    themeToggle.setName ("theme");
    themeToggle.onClick = [this] { setTheme (themeToggle.getToggleState(), false); };

    infoButton.setName ("i n f o");
    infoButton.onClick = [this]
    {
        infoBackground.setVisible (true);
        infoPanel.setVisible (true);
    };
    infoPanel.onClose = [this] { hideInfoPanel(); };
    infoBackground.onClick = [this] { hideInfoPanel(); };

    tuningSlider.onValueChange();

    applyInitialSize();

    startTimerHz (refreshRateHz);

    juce::Timer::callAfterDelay (500, [safeThis = juce::Component::SafePointer<QuenixTunerAudioProcessorEditor> (this)]
    {
        if (safeThis == nullptr)
            return;

        safeThis->logo.showTitle();
        safeThis->setTheme (safeThis->audioProcessor.isDarkTheme, false);
    });
}

QuenixTunerAudioProcessorEditor::~QuenixTunerAudioProcessorEditor()
{
    // No tick may run on a half-destroyed editor.
    stopTimer();

    // The desktop default is left as it is: the framework holds it weakly, so it lapses
    // when baseLookAndFeel goes.
    setLookAndFeel (nullptr);
}

void QuenixTunerAudioProcessorEditor::applyInitialSize()
{
    // Read first: every resize below overwrites the stored size.
    const auto storedWidth = audioProcessor.uiWidth;
    const auto storedHeight = audioProcessor.uiHeight;

    setResizable (true, true);

    const auto target = EditorLayout::initialSize (storedWidth, storedHeight, mainDisplayUserArea());

    // Width and height limits share the editor's 2.5 : 1 shape.
    setResizeLimits (500, 200, 4000, 1600);
    setSize (target.x, target.y);
}

//==============================================================================
void QuenixTunerAudioProcessorEditor::paint (juce::Graphics&) {}

void QuenixTunerAudioProcessorEditor::parentHierarchyChanged()
{
    // JUCE's Linux windows have no icon of their own: the standalone application's window
    // takes the tuner's. A host's window is left as the host made it.
    if (audioProcessor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        return;

    // Set on every change: the window may have been given a new native peer. 128 pixels
    // keep the icon property well inside the X server's request size.
    if (auto* peer = getPeer())
    {
        const auto icon = juce::ImageCache::getFromMemory (BinaryData::app_icon_png, BinaryData::app_icon_pngSize);
        peer->setIcon (icon.rescaled (128, 128, juce::Graphics::highResamplingQuality));
    }
}

void QuenixTunerAudioProcessorEditor::resized()
{
    const auto width = getWidth();

    // The height always follows the width; this may run resized again from inside.
    setBounds (getX(), getY(), width, EditorLayout::heightForWidth (width));
    const auto height = getHeight();

    audioProcessor.uiWidth = width;
    audioProcessor.uiHeight = height;

    const auto layout = EditorLayout::compute (width, height, currentDeviceKind(), getBoundsInParent().getY());

    paperBackground.setBounds (layout.paperBackground);

    // The logo's own layout reads these, so they are set before its bounds.
    logo.logoHeight = layout.logoHeight;
    logo.iconSize = layout.iconSize;
    logo.setBounds (layout.logo);

    tuneIndicator.setBounds (layout.tuneIndicator);
    muteToggle.setBounds (layout.muteToggle);
    tuningSlider.setBounds (layout.tuningSlider);
    infoButton.setBounds (layout.infoButton);
    themeToggle.setBounds (layout.themeToggle);
    infoBackground.setBounds (layout.infoBackground);
    infoPanel.setBounds (layout.infoPanel);
}

//==============================================================================
void QuenixTunerAudioProcessorEditor::timerCallback()
{
    lastSilentFlag = audioProcessor.isSilent.load (std::memory_order_acquire);

    if (! lastSilentFlag)
    {
        updatePitchIfReady();
        idleSequenceDone = false;
        return;
    }

    // Silence before the first sound, and after the title, is not counted.
    if (idleSequenceDone)
        return;

    ++silentTicks;

    if (silentTicks == 4 * refreshRateHz)
        logo.fadeOutLabel();

    if (silentTicks == 5 * refreshRateHz)
    {
        logo.showTitle();
        silentTicks = 0;
        idleSequenceDone = true;
    }
}

void QuenixTunerAudioProcessorEditor::updatePitchIfReady()
{
    if (! audioProcessor.frameReady.load (std::memory_order_acquire))
        return;

    const auto frequency = audioProcessor.detectPitch();
    tuneIndicator.setFrequency (frequency);
    updateNoteLabel();

    // Hands the frame back to the audio thread.
    audioProcessor.frameReady.store (false, std::memory_order_release);
}

void QuenixTunerAudioProcessorEditor::updateNoteLabel()
{
    const auto note = tuneIndicator.noteName;

    if (note != currentNoteText)
    {
        logo.fadeOutLabel();
        currentNoteText = note;
    }

    // A fully opaque label keeps its text; the new name goes in once the fade-out has
    // begun to show, and fades in shortly after.
    if (logo.noteLabel.getAlpha() != 1.0f)
    {
        logo.noteLabel.setText (currentNoteText, juce::dontSendNotification);

        juce::Timer::callAfterDelay (100, [safeEditor = juce::Component::SafePointer<QuenixTunerAudioProcessorEditor> (this)]
        {
            if (safeEditor == nullptr)
                return;

            auto& label = safeEditor->logo.noteLabel;

            // Two detections in a row can each schedule a fade-in. If the note changed
            // after this one was scheduled, its text is no longer the note's: starting the
            // animation would cancel the new note's fade-out and leave the old name opaque,
            // which later detections of the same note would never replace. The new note
            // gets its own fade-in once its fade-out has ended.
            if (label.getText() != safeEditor->currentNoteText)
                return;

            juce::Desktop::getInstance().getAnimator().animateComponent (&label, label.getBounds(), 1.0f, 50, false, 3.0, 0.2);
        });
    }
}

void QuenixTunerAudioProcessorEditor::hideInfoPanel()
{
    infoBackground.setVisible (false);
    infoPanel.setVisible (false);
}

//==============================================================================
void QuenixTunerAudioProcessorEditor::setTheme (bool dark, bool initial)
{
    audioProcessor.isDarkTheme = dark;
    const juce::String suffix = dark ? "_dark" : "";

    paperBackground.isDark = dark;

    // Set on the label itself, so it wins over the look-and-feel's label colour.
    logo.noteLabel.setColour (juce::Label::textColourId, (dark ? themeLightGrey : themeDark).withAlpha ((juce::uint8) 217));

    tuneIndicator.isDark = dark;
    infoPanel.isDark = dark;

    baseLookAndFeel.setDark (dark);

    infoPanel.iconImage = loadAssetImage ("fish_icon_2" + suffix + ".png");
    logo.iconImage = loadAssetImage ("fish_icon_2" + suffix + ".png");
    logo.logoImage = loadAssetImage ("quenix_logo" + suffix + ".png");

    // The standalone window's other children (its notice bar, say) draw through the
    // look-and-feel too, so they are repainted with the new colours.
    if (! initial && audioProcessor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        if (auto* parent = getParentComponent())
            for (auto* child : parent->getChildren())
                child->repaint();

    repaint();
}
