#include <gtest/gtest.h>

#include "ui/BaseLookAndFeel.h"
#include "ui/Theme.h"

namespace
{
struct ExpectedColourPair
{
    int colourId;
    juce::uint32 light;
    juce::uint32 dark;
};

// The framework IDs as numbers, so a wrong enumerator cannot slip through unnoticed.
const ExpectedColourPair expectedColourSets[] = {
    { 0x1005700, 0xffeeeeee, 0xff424242 }, // ResizableWindow::backgroundColourId
    { 0x1000281, 0xff424242, 0xffeeeeee }, // Label::textColourId
    { 0x1002800, 0xffeeeeee, 0xff424242 }, // ListBox::backgroundColourId
    { 0x1002820, 0xff424242, 0xffeeeeee }, // ListBox::textColourId
    { 0x1002810, 0xff6d6d6d, 0xffbdbdbd }, // ListBox::outlineColourId
    { 0x1006502, 0xff424242, 0xffeeeeee }, // ToggleButton::tickColourId
    { 0x1006503, 0xff424242, 0xffeeeeee }, // ToggleButton::tickDisabledColourId
    { 0x1000400, 0xff424242, 0xffeeeeee }, // ScrollBar::thumbColourId
};

// Colour IDs the look-and-feel inherits and must leave alone when the theme changes.
const int inheritedColourIds[] = {
    juce::TextButton::buttonColourId,
    juce::TextButton::textColourOffId,
    juce::PopupMenu::backgroundColourId,
    juce::PopupMenu::highlightedBackgroundColourId,
    juce::ComboBox::backgroundColourId,
    juce::Slider::thumbColourId,
    juce::ToggleButton::textColourId,
    juce::Label::backgroundColourId,
    juce::ScrollBar::backgroundColourId,
    juce::AlertWindow::backgroundColourId,
};
} // namespace

TEST (ThemePalette, HoldsTheNamedOpaqueColours)
{
    const struct
    {
        const char* name;
        const juce::Colour& colour;
        juce::uint32 argb;
    } palette[] = {
        { "themeLight", themeLight, 0xffeeeeee },
        { "themeDark", themeDark, 0xff424242 },
        { "themeLightGrey", themeLightGrey, 0xffbdbdbd },
        { "themeOffWhite", themeOffWhite, 0xfffafafa },
        { "themeMidGrey", themeMidGrey, 0xff808080 },
        { "themeDarkGrey", themeDarkGrey, 0xff6d6d6d },
        { "themeNearBlack", themeNearBlack, 0xff1b1b1b },
        { "themeBlue", themeBlue, 0xff42a5f5 },
        { "themeGreen", themeGreen, 0xff4caf50 },
        { "themeYellow", themeYellow, 0xffffeb3b },
        { "themeRed", themeRed, 0xffc62828 },
        { "themeWhite", themeWhite, 0xffffffff },
        { "themeBlack", themeBlack, 0xff000000 },
    };

    for (const auto& entry : palette)
    {
        EXPECT_EQ (entry.colour.getARGB(), entry.argb) << entry.name;
        EXPECT_TRUE (entry.colour.isOpaque()) << entry.name;
    }
}

TEST (ThemePalette, LookAndFeelColourSetsListTheEightIdsInOrder)
{
    ASSERT_EQ (lookAndFeelColourSets.size(), std::size (expectedColourSets));

    for (size_t i = 0; i < lookAndFeelColourSets.size(); ++i)
    {
        const auto& actual = lookAndFeelColourSets[i];
        const auto& expected = expectedColourSets[i];
        EXPECT_EQ (actual.colourId, expected.colourId) << i;
        EXPECT_EQ (actual.light.getARGB(), expected.light) << i;
        EXPECT_EQ (actual.dark.getARGB(), expected.dark) << i;
    }
}

TEST (BaseLookAndFeelColours, StartLightSwitchToDarkAndBackExactly)
{
    BaseLookAndFeel fresh;
    BaseLookAndFeel laf;

    for (const auto& expected : expectedColourSets)
        EXPECT_EQ (laf.findColour (expected.colourId).getARGB(), expected.light) << std::hex << expected.colourId;

    laf.setDark (true);

    for (const auto& expected : expectedColourSets)
        EXPECT_EQ (laf.findColour (expected.colourId).getARGB(), expected.dark) << std::hex << expected.colourId;

    EXPECT_EQ (laf.findColour (juce::ListBox::outlineColourId).getARGB(), 0xffbdbdbdu);
    EXPECT_EQ (laf.findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xff424242u);

    for (auto id : inheritedColourIds)
        EXPECT_EQ (laf.findColour (id), fresh.findColour (id)) << std::hex << id;

    laf.setDark (false);

    for (const auto& expected : expectedColourSets)
        EXPECT_EQ (laf.findColour (expected.colourId), fresh.findColour (expected.colourId)) << std::hex << expected.colourId;

    for (auto id : inheritedColourIds)
        EXPECT_EQ (laf.findColour (id), fresh.findColour (id)) << std::hex << id;
}
