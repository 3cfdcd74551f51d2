/*
 * Checks the theme's named palette constants, the lookAndFeelColourSets table and
 * BaseLookAndFeel's colours against hard-coded numeric colour IDs and ARGB values. Each expected
 * table pairs an ID with its light and dark value, and the tests walk those tables and compare
 * findColour results before and after setDark. The framework-window test also checks that the
 * frame and popup menu IDs stay equal to a plain LookAndFeel_V4's. It then checks that every text
 * colour reaches a contrast of at least 4.5 against its ground, using the local contrast helper
 * rather than any look-and-feel code.
 */
#include <gtest/gtest.h>

#include "ui/BaseLookAndFeel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace
{
// One row per colour ID: the ARGB value findColour must return in the light theme and in the dark
// one.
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

// What the standalone window's frame and the popup menu take from the colour scheme: they
// keep the framework's colours whatever the theme.
const int frameworkColourIds[] = {
    0x1005701, // DocumentWindow::textColourId
    0x1000700, // PopupMenu::backgroundColourId
    0x1000600, // PopupMenu::textColourId
    0x1000601, // PopupMenu::headerTextColourId
    0x1000800, // PopupMenu::highlightedTextColourId
    0x1000900, // PopupMenu::highlightedBackgroundColourId
};

// What the framework's own windows (alerts, file choosers, tooltips) take from the colour
// scheme, which follows the theme.
const ExpectedColourPair schemeColours[] = {
    { 0x1001800, 0xffeeeeee, 0xff424242 }, // AlertWindow::backgroundColourId
    { 0x1001810, 0xff424242, 0xffeeeeee }, // AlertWindow::textColourId
    { 0x1001820, 0xff6d6d6d, 0xffbdbdbd }, // AlertWindow::outlineColourId
    { 0x1000200, 0xffeeeeee, 0xff424242 }, // TextEditor::backgroundColourId
    { 0x1000201, 0xff424242, 0xffeeeeee }, // TextEditor::textColourId
    { 0x1000202, 0x6642a5f5, 0x6642a5f5 }, // TextEditor::highlightColourId
    { 0x1000203, 0xff1b1b1b, 0xfffafafa }, // TextEditor::highlightedTextColourId
    { 0x1000205, 0xff6d6d6d, 0xffbdbdbd }, // TextEditor::outlineColourId
    { 0x1000540, 0xff42a5f5, 0xff1b1b1b }, // DirectoryContentsDisplayComponent::highlightColourId
    { 0x1000541, 0xff424242, 0xffeeeeee }, // DirectoryContentsDisplayComponent::textColourId
    { 0x1000542, 0xff1b1b1b, 0xfffafafa }, // DirectoryContentsDisplayComponent::highlightedTextColourId
    { 0x1000850, 0xff424242, 0xffeeeeee }, // FileChooserDialogBox::titleTextColourId
    { 0x1000640, 0xffeeeeee, 0xff424242 }, // FileBrowserComponent::currentPathBoxBackgroundColourId
    { 0x1000641, 0xff424242, 0xffeeeeee }, // FileBrowserComponent::currentPathBoxTextColourId
    { 0x1000643, 0xffeeeeee, 0xff424242 }, // FileBrowserComponent::filenameBoxBackgroundColourId
    { 0x1000644, 0xff424242, 0xffeeeeee }, // FileBrowserComponent::filenameBoxTextColourId
    { 0x1001b00, 0xff42a5f5, 0xff1b1b1b }, // TooltipWindow::backgroundColourId
    { 0x1001c00, 0xff1b1b1b, 0xfffafafa }, // TooltipWindow::textColourId
    { 0x1000280, 0x00000000, 0x00000000 }, // Label::backgroundColourId
};

// WCAG 2 contrast of two opaque colours, spelled out independently of the look-and-feel.
double contrast (juce::Colour a, juce::Colour b)
{
    // Relative luminance: each channel is linearised from sRGB and weighted by the Rec. 709
    // coefficients. Alpha is ignored, which is why both colours must be opaque.
    const auto luminance = [] (juce::Colour c) {
        const auto linear = [] (juce::uint8 channel) {
            const auto v = channel / 255.0;
            // Channels at or below 0.04045 (about 10 of 255) lie on the linear segment. For 0x42 =
            // 66: v = 0.2588, and ((0.2588 + 0.055) / 1.055)^2.4 gives about 0.0544.
            return v <= 0.04045 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
        };
        // The weights sum to 1, so a grey's luminance equals its channel's linear value: 0x424242
        // gives 0.0544, and 0xeeeeee gives about 0.855.
        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    };
    const auto la = luminance (a), lb = luminance (b);
    // The ratio runs from 1 to 21, and the 0.05 offset keeps pure black from dividing by zero. For
    // 0xeeeeee against 0x424242: (0.855 + 0.05) / (0.0544 + 0.05) is about 8.7.
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}
} // namespace

// Each entry binds a reference to the theme constant itself, so the test reads the global object.
// The streamed name identifies which constant failed.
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
        // Every palette colour must have alpha 0xff, which the contrast helper relies on.
        EXPECT_TRUE (entry.colour.isOpaque()) << entry.name;
    }
}

TEST (ThemePalette, LookAndFeelColourSetsListTheEightIdsInOrder)
{
    // The table must have exactly as many rows as expectedColourSets. ASSERT stops the test here,
    // so the loop below never indexes past a shorter table.
    ASSERT_EQ (lookAndFeelColourSets.size(), std::size (expectedColourSets));

    for (size_t i = 0; i < lookAndFeelColourSets.size(); ++i)
    {
        const auto& actual = lookAndFeelColourSets[i];
        const auto& expected = expectedColourSets[i];
        // The streamed index points at the first row where the order or values diverge.
        EXPECT_EQ (actual.colourId, expected.colourId) << i;
        EXPECT_EQ (actual.light.getARGB(), expected.light) << i;
        EXPECT_EQ (actual.dark.getARGB(), expected.dark) << i;
    }
}

// A new BaseLookAndFeel starts light. Switching to dark and back must leave it identical to an
// untouched instance.
TEST (BaseLookAndFeelColours, StartLightSwitchToDarkAndBackExactly)
{
    // Used only as the reference for the round trip, so that check does not depend on the expected
    // tables.
    BaseLookAndFeel fresh;
    BaseLookAndFeel laf;

    for (const auto& expected : expectedColourSets)
        EXPECT_EQ (laf.findColour (expected.colourId).getARGB(), expected.light) << std::hex << expected.colourId;

    laf.setDark (true);

    for (const auto& expected : expectedColourSets)
        EXPECT_EQ (laf.findColour (expected.colourId).getARGB(), expected.dark) << std::hex << expected.colourId;

    // Spot checks through the framework's enumerators, tying two of the raw IDs (0x1002810,
    // 0x1005700) to their names.
    EXPECT_EQ (laf.findColour (juce::ListBox::outlineColourId).getARGB(), 0xffbdbdbdu);
    EXPECT_EQ (laf.findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xff424242u);

    laf.setDark (false);

    // Compared against the fresh instance rather than the tables. Any value that setDark(false)
    // fails to restore exactly shows up here.
    for (const auto& expected : expectedColourSets)
        EXPECT_EQ (laf.findColour (expected.colourId), fresh.findColour (expected.colourId)) << std::hex << expected.colourId;

    // The scheme colours must come back too, not just the eight listed ones.
    for (const auto& expected : schemeColours)
        EXPECT_EQ (laf.findColour (expected.colourId), fresh.findColour (expected.colourId)) << std::hex << expected.colourId;
}

TEST (BaseLookAndFeelColours, FrameworkWindowsTakeTheThemesGroundsAndTextButTheFrameKeepsItsOwn)
{
    // A default framework look-and-feel, the reference for the IDs the theme must leave alone.
    const juce::LookAndFeel_V4 framework;
    BaseLookAndFeel laf;

    // Both modes run on one instance, switching in place; SCOPED_TRACE labels every failure with
    // the mode.
    for (bool dark : { false, true })
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        laf.setDark (dark);

        for (const auto& expected : schemeColours)
            EXPECT_EQ (laf.findColour (expected.colourId).getARGB(), dark ? expected.dark : expected.light)
                << std::hex << expected.colourId;

        // The title bar reads the scheme itself; the menu's frame and the title read these IDs.
        EXPECT_TRUE (laf.getCurrentColourScheme() == juce::LookAndFeel_V4::getDarkColourScheme());

        // The scheme stays the framework's dark one in both modes, as checked just above. These
        // frame and popup menu IDs must still equal the plain framework instance's values.
        for (auto id : frameworkColourIds)
            EXPECT_EQ (laf.findColour (id), framework.findColour (id)) << std::hex << id;

        // Every text against the ground it is drawn on in those windows.
        const auto selectionGround = laf.findColour (juce::TextEditor::backgroundColourId)
                                         .overlaidWith (laf.findColour (juce::TextEditor::highlightColourId));
        // Each row holds a text colour ID and the ground it is drawn on, resolved now for the
        // current mode. Selected text sits on the editor background with the translucent highlight
        // (alpha 0x66) composited through overlaidWith. This compositing is needed because the
        // contrast helper ignores alpha.
        const struct
        {
            const char* what;
            int text;
            juce::Colour ground;
        } pairs[] = {
            { "alert text", juce::AlertWindow::textColourId, laf.findColour (juce::AlertWindow::backgroundColourId) },
            { "label in an alert or chooser", juce::Label::textColourId, laf.findColour (juce::AlertWindow::backgroundColourId) },
            { "chooser title", juce::FileChooserDialogBox::titleTextColourId, laf.findColour (juce::AlertWindow::backgroundColourId) },
            { "file names", juce::DirectoryContentsDisplayComponent::textColourId, laf.findColour (juce::ListBox::backgroundColourId) },
            { "selected file", juce::DirectoryContentsDisplayComponent::highlightedTextColourId,
              laf.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId) },
            { "file name box", juce::FileBrowserComponent::filenameBoxTextColourId,
              laf.findColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId) },
            { "text box", juce::TextEditor::textColourId, laf.findColour (juce::TextEditor::backgroundColourId) },
            { "selected text", juce::TextEditor::highlightedTextColourId, selectionGround },
            { "tooltip", juce::TooltipWindow::textColourId, laf.findColour (juce::TooltipWindow::backgroundColourId) },
            { "dialog label", juce::Label::textColourId, laf.findColour (juce::ResizableWindow::backgroundColourId) },
        };

        // 4.5 is the WCAG minimum for normal text. In light mode the tooltip text 0xff1b1b1b
        // (luminance about 0.011) on 0xff42a5f5 (about 0.346) gives (0.346 + 0.05) / (0.011 +
        // 0.05), about 6.5.
        for (const auto& pair : pairs)
            EXPECT_GE (contrast (laf.findColour (pair.text), pair.ground), 4.5) << pair.what;
    }
}
