/*
 * Defines the palette constants, the light and dark colour table for the look-and-feel, and the
 * three theme fonts declared in Theme.h. The colours are plain namespace-scope constants. Each
 * font is a function-local static, built from the embedded font data on its first call and
 * returned by reference after that.
 */
#include "ui/Theme.h"

#include "BinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

const juce::Colour themeLight { 0xffeeeeee };
const juce::Colour themeDark { 0xff424242 };
const juce::Colour themeLightGrey { 0xffbdbdbd };
const juce::Colour themeOffWhite { 0xfffafafa };
const juce::Colour themeMidGrey { 0xff808080 };
const juce::Colour themeDarkGrey { 0xff6d6d6d };
const juce::Colour themeNearBlack { 0xff1b1b1b };
const juce::Colour themeBlue { 0xff42a5f5 };
const juce::Colour themeGreen { 0xff4caf50 };
const juce::Colour themeYellow { 0xffffeb3b };
const juce::Colour themeRed { 0xffc62828 };

// juce::Colours are defined in the header included above, so they are initialised before
// these copies in this file.
const juce::Colour themeWhite { juce::Colours::white };
const juce::Colour themeBlack { juce::Colours::black };

// Defined after the colours it copies: within one file, namespace-scope objects are initialised in
// order of definition, so every entry gets the finished values. The size 8 must agree with the
// extern declaration in the header.
const std::array<ThemeColourPair, 8> lookAndFeelColourSets { {
    { juce::ResizableWindow::backgroundColourId, themeLight, themeDark },
    { juce::Label::textColourId, themeDark, themeLight },
    { juce::ListBox::backgroundColourId, themeLight, themeDark },
    { juce::ListBox::textColourId, themeDark, themeLight },
    { juce::ListBox::outlineColourId, themeDarkGrey, themeLightGrey },
    { juce::ToggleButton::tickColourId, themeDark, themeLight },
    { juce::ToggleButton::tickDisabledColourId, themeDark, themeLight },
    { juce::ScrollBar::thumbColourId, themeDark, themeLight },
} };

const juce::Font& novaFlatFont()
{
    // The language initialises a function-local static only once, on the first call, and makes
    // that thread-safe. The cast turns the embedded size into the size_t the call takes.
    static const juce::Font font (juce::Typeface::createSystemTypefaceFor (BinaryData::nova_flat_regular_ttf,
                                                                          (size_t) BinaryData::nova_flat_regular_ttfSize));
    return font;
}

const juce::Font& rubikLightFont()
{
    static const juce::Font font (juce::Typeface::createSystemTypefaceFor (BinaryData::rubik_light_ttf,
                                                                          (size_t) BinaryData::rubik_light_ttfSize));
    return font;
}

const juce::Font& rubikRegularFont()
{
    static const juce::Font font (juce::Typeface::createSystemTypefaceFor (BinaryData::rubik_regular_ttf,
                                                                          (size_t) BinaryData::rubik_regular_ttfSize));
    return font;
}
