#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The information panel: the product name, the version and the credit for the adapted
    frequency-detection algorithm beside the fish icon, and, one click further, that
    algorithm's licence in a scrolling view.
*/
class InfoPanel final : public juce::Component
{
public:
    InfoPanel();
    ~InfoPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Shows the licence view when `more` is true and the summary view otherwise. */
    void showMore (bool more);

    /** Written by the editor's theme switching; picked up at the next paint. */
    bool isDark = false;

private:
    friend struct InfoPanelTestAccess;

    bool showingMore = false;

    juce::TextButton closeButton;
    juce::Label nameLabel;
    juce::Label creditsLabel;
    juce::TextButton showMoreButton;
    juce::TextButton showLessButton;
    juce::Viewport licenceViewport;
    // Declared after the viewport so that it goes first; the viewport only shows it.
    juce::Label licenceLabel;

public:
    /** The fish icon of the current theme, set by the editor; a null image draws nothing. */
    juce::Image iconImage;

    /** Called by the close button, when set. */
    std::function<void()> onClose;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};
