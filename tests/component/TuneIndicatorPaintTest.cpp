#include <gtest/gtest.h>

#include "ui/TuneIndicator.h"

// The scale's labels are the musician's only reading of the needle: each must be drawn in
// full, centred on its mark, never cut short, even where the desktop's default face makes
// it a little wider than its box ("+.15" at the default size).
TEST (TuneIndicatorPaint, EveryMarkLabelIsDrawnInFullCentredOnItsMark)
{
    TuneIndicator indicator;
    indicator.setSize (1120, 84);

    juce::Image painted (juce::Image::ARGB, 1120, 84, true);
    {
        juce::Graphics g (painted);
        indicator.paint (g);
    }

    const auto geometry = TuneIndicator::computeGeometry (1120.0f, 84.0f, 0, false);
    const juce::Font font (geometry.labelFontHeight);

    for (const auto& label : geometry.labels)
    {
        // The ink of this label alone, in the strip below the scale.
        int left = 1120, right = -1;
        const auto strip = label.box.expanded (25.0f, 0.0f).getSmallestIntegerContainer().getIntersection ({ 0, 69, 1120, 15 });
        for (int y = strip.getY(); y < strip.getBottom(); ++y)
            for (int x = strip.getX(); x < strip.getRight(); ++x)
                if (painted.getPixelAt (x, y).getAlpha() > 0)
                    left = std::min (left, x), right = std::max (right, x);

        ASSERT_GE (right, left) << label.text;
        const auto inkWidth = (float) (right - left + 1);
        const auto fullWidth = font.getStringWidthFloat (label.text);

        // The whole text's advance, less a little side bearing: a dropped last character
        // ("+.1") is narrower by a digit's width.
        EXPECT_GT (inkWidth, fullWidth - 3.0f) << label.text;
        EXPECT_NEAR (0.5f * (float) (left + right + 1), label.box.getCentreX(), 2.0f) << label.text;
    }
}
