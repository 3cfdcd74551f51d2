/*
 * Checks the theme's font accessors against a table that pairs each accessor with the family, and
 * optionally the style, it must deliver. Both tests loop over that table. The first expects each
 * accessor to return one shared object at height 14, with default scale and kerning, no underline,
 * and real glyphs. The second expects a copy to take another height while the shared font and its
 * typeface stay as they were.
 */
#include <gtest/gtest.h>

#include "ui/Theme.h"

namespace
{
const struct
{
    const char* name;
    const juce::Font& (*font)();
    const char* family;
    const char* style; // nullptr: not checked
} themeFonts[] = {
    { "novaFlatFont", novaFlatFont, "Nova Flat", nullptr },
    { "rubikLightFont", rubikLightFont, "Rubik", "Light" },
    { "rubikRegularFont", rubikRegularFont, "Rubik", "Regular" },
};
} // namespace

TEST (ThemeFonts, AreTheEmbeddedFacesAtHeightFourteen)
{
    for (const auto& entry : themeFonts)
    {
        SCOPED_TRACE (entry.name);

        const auto& font = entry.font();
        // Comparing addresses, not values, proves a second call hands back the very same object.
        EXPECT_EQ (&font, &entry.font()); // one shared font

        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), entry.family);
        EXPECT_EQ (font.getTypefaceName(), entry.family);

        if (entry.style != nullptr)
            EXPECT_EQ (typeface->getStyle(), entry.style);

        EXPECT_EQ (font.getHeight(), 14.0f);
        EXPECT_EQ (font.getHorizontalScale(), 1.0f);
        EXPECT_EQ (font.getExtraKerningFactor(), 0.0f);
        EXPECT_FALSE (font.isUnderlined());

        // The faces are really there: text has glyphs and width.
        EXPECT_GT (font.getStringWidthFloat ("M I R L"), 10.0f);
    }

    // Light and Regular share the family name, so only distinct typeface pointers show that they
    // are separate faces.
    EXPECT_NE (rubikLightFont().getTypefacePtr(), rubikRegularFont().getTypefacePtr());
}

TEST (ThemeFonts, ACopyWithAnotherHeightLeavesTheSharedFontAlone)
{
    for (const auto& entry : themeFonts)
    {
        SCOPED_TRACE (entry.name);

        auto copy = entry.font();
        copy.setHeight (15.0f);

        EXPECT_EQ (copy.getHeight(), 15.0f);
        EXPECT_EQ (entry.font().getHeight(), 14.0f);
        // The copy still points at the shared typeface object; only its height differs.
        EXPECT_EQ (copy.getTypefacePtr(), entry.font().getTypefacePtr());
    }
}
