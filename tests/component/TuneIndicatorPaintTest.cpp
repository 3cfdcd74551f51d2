#include <gtest/gtest.h>

#include "ui/TuneIndicator.h"

// The scale's labels are the musician's only reading of the needle: each must be drawn in
// full, never cut to an ellipsis, even where the desktop's default face makes it a little
// wider than its box.
TEST (TuneIndicatorPaint, EveryMarkLabelIsDrawnInFull)
{
    TuneIndicator indicator;
    indicator.setSize (1120, 84);

    juce::Image painted (juce::Image::ARGB, 1120, 84, true);
    {
        juce::Graphics g (painted);
        indicator.paint (g);
    }

    const auto geometry = TuneIndicator::computeGeometry (1120.0f, 84.0f, 0, false);

    for (const auto& label : geometry.labels)
    {
        juce::Image expected (juce::Image::ARGB, 1120, 84, true);
        {
            juce::Graphics g (expected);
            g.setColour (label.colour);
            g.setFont (geometry.labelFontHeight);
            g.drawText (label.text, label.box, juce::Justification::centred, false);
        }

        // The strip of this label alone, with room either side for an overflow.
        const auto strip = label.box.expanded (20.0f, 0.0f).getSmallestIntegerContainer().getIntersection ({ 0, 69, 1120, 15 });
        for (int y = strip.getY(); y < strip.getBottom(); ++y)
            for (int x = strip.getX(); x < strip.getRight(); ++x)
                ASSERT_EQ (painted.getPixelAt (x, y).getARGB(), expected.getPixelAt (x, y).getARGB())
                    << label.text << " at " << x << ", " << y;
    }
}
