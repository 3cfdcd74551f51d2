#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The transparent layer over the whole editor that draws the word mark near the top and
    the fish icon in the middle, and holds the large note label centred over the icon.

    The editor sets logoHeight and iconSize before the bounds, the two images on every theme
    change, and drives noteLabel directly.
*/
class Logo final : public juce::Component
{
public:
    Logo();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Puts the spaced product title into the label and fades it in over a second; a label
        that is already fully visible just takes the new text.
    */
    void showTitle();

    /** Fades the label out over 100 ms and hides it. The label is hidden at once while an
        image of it fades; its own alpha drops to 0 only when the fade ends. A label that is
        not showing is hidden without a fade and keeps its alpha.
    */
    void fadeOutLabel();

    /** The box the word mark is fitted into, for a logo of the given width. */
    static juce::Rectangle<float> logoBox (float width, float logoHeight);

    /** The square the fish icon covers, for a logo of the given width. */
    static juce::Rectangle<float> iconBox (float width, float iconSize, int iconY);

    juce::Label noteLabel;
    int iconY = 0;
    float logoHeight = 0.0f;
    float iconSize = 0.0f;
    juce::Image logoImage;
    juce::Image iconImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Logo)
};
