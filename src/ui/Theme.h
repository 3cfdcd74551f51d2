#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The palette every part of the user interface draws with. All colours are opaque;
// translucent variants are made where they are used.
extern const juce::Colour themeLight;     // 0xffeeeeee
extern const juce::Colour themeDark;      // 0xff424242
extern const juce::Colour themeLightGrey; // 0xffbdbdbd
extern const juce::Colour themeOffWhite;  // 0xfffafafa
extern const juce::Colour themeMidGrey;   // 0xff808080
extern const juce::Colour themeDarkGrey;  // 0xff6d6d6d
extern const juce::Colour themeNearBlack; // 0xff1b1b1b
extern const juce::Colour themeBlue;      // 0xff42a5f5
extern const juce::Colour themeGreen;     // 0xff4caf50
extern const juce::Colour themeYellow;    // 0xffffeb3b
extern const juce::Colour themeRed;       // 0xffc62828

extern const juce::Colour themeWhite; // juce::Colours::white
extern const juce::Colour themeBlack; // juce::Colours::black

/** One framework colour ID that the look-and-feel sets, with its value in each theme. */
struct ThemeColourPair
{
    int colourId;
    juce::Colour light;
    juce::Colour dark;
};

/** The look-and-feel's colour sets, in the order they are applied. */
extern const std::array<ThemeColourPair, 8> lookAndFeelColourSets;

/** The theme fonts, made from the embedded font data at height 14. They are shared and
    never changed: take a copy and set the height on the copy (copies share the typeface).

    They are built on first use rather than during static initialisation, because making a
    typeface needs the framework's font machinery, which is not ready before JUCE itself.
*/
const juce::Font& novaFlatFont();
const juce::Font& rubikLightFont();
const juce::Font& rubikRegularFont();
