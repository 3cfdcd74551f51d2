#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The needle under the note name: turns a detected frequency into the nearest note name
    and its deviation in cents against the reference pitch, and draws the deviation over a
    scale of five marks.

    The editor reads and writes the members directly.
*/
class TuneIndicator final : public juce::Component
{
public:
    TuneIndicator() = default;

    /** Takes one detection result in hertz (-1 when the frame held no pitch). Anything that
        is not a positive, finite frequency is ignored without a repaint.
    */
    void setFrequency (float frequency);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** One label of the scale, with the box it is centred in and its colour. */
    struct MarkLabel
    {
        juce::String text;
        juce::Rectangle<float> box;
        juce::Colour colour;
    };

    /** Every shape paint draws, in drawing order, for a given size, deviation and theme. */
    struct Geometry
    {
        float cornerSize = 0.0f;

        juce::Rectangle<float> centreBar;
        juce::Colour centreBarColour;

        float labelFontHeight = 0.0f;
        std::array<MarkLabel, 5> labels;

        juce::Colour lineColour; // the two line pieces and the side bar
        juce::Rectangle<float> leftLine;
        juce::Rectangle<float> rightLine;
        juce::Rectangle<float> sideBar;

        juce::Rectangle<float> needle;
        juce::Colour needleColour;
    };

    /** The shapes of the scale, labels and needle; paint draws exactly these. */
    static Geometry computeGeometry (float width, float height, int centsShown, bool dark);

    bool isDark = false;
    juce::String noteName { "-" };
    int cents = 0;
    juce::String noteNames[12] { "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#" };
    float referenceFrequency = 440.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TuneIndicator)
};
