/*
 * Tests Logo on its own. It covers the fresh state, the label bounds and font that a setBounds
 * call lays out, the boxes returned by the static logoBox and iconBox helpers, and what paint
 * draws into a real ARGB image. Each test sets logoHeight and iconSize before setBounds, since the
 * layout reads them when the bounds change. Pixel checks sit a pixel or more inside or outside
 * each expected edge, so antialiasing at the edges does not affect them.
 */
#include <gtest/gtest.h>

#include "ui/Logo.h"
#include "ui/Theme.h"

namespace
{
// The image is not cleared on creation because the clear call that follows sets every pixel.
juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

juce::Image paintLogo (Logo& logo)
{
    // Created cleared to transparent, so any pixel with alpha was drawn by paint.
    juce::Image image (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);
    juce::Graphics g (image);
    // Calls paint directly, with no parent or peer, so only Logo's own drawing lands in the image
    // and the label child is not painted.
    logo.paint (g);
    return image;
}

bool isEmpty (const juce::Image& image)
{
    // Any pixel with non-zero alpha counts as drawn.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}
} // namespace

TEST (Logo, StartsWithAVisibleTransparentEmptyLabel)
{
    Logo logo;

    ASSERT_EQ (logo.getNumChildComponents(), 1);
    EXPECT_EQ (logo.getChildComponent (0), &logo.noteLabel);
    EXPECT_TRUE (logo.noteLabel.isVisible());
    // The label is visible yet fully transparent.
    EXPECT_EQ (logo.noteLabel.getAlpha(), 0.0f);
    EXPECT_EQ (logo.noteLabel.getText(), "");
    EXPECT_EQ (logo.noteLabel.getName(), "");
    EXPECT_EQ (logo.noteLabel.getJustificationType(), juce::Justification (juce::Justification::centred));

    // Both sizes and both images start empty, so nothing is drawn until they are set.
    EXPECT_EQ (logo.iconY, 0);
    EXPECT_EQ (logo.logoHeight, 0.0f);
    EXPECT_EQ (logo.iconSize, 0.0f);
    EXPECT_FALSE (logo.logoImage.isValid());
    EXPECT_FALSE (logo.iconImage.isValid());
}

TEST (Logo, LayoutAtTheDefaultAndMinimumSizes)
{
    struct Case
    {
        int width, height;
        float logoHeight, iconSize;
        int iconY;
        juce::Rectangle<int> label;
        juce::Rectangle<float> logoBox, iconBox;
    };

    // At 1400 the label is 35 percent of the icon, 147 high, centred on the icon square: 44 + (420
    // - 147) / 2 = 180.5, truncated to 180. At 500 the same rule gives 16 + 49 = 65.
    const Case cases[] = {
        { 1400, 560, 28.0f, 420.0f, 44, { 0, 180, 1400, 147 }, { 630.0f, 14.0f, 140.0f, 28.0f }, { 490.0f, 44.0f, 420.0f, 420.0f } },
        { 500, 200, 10.0f, 150.0f, 16, { 0, 65, 500, 52 }, { 225.0f, 5.0f, 50.0f, 10.0f }, { 175.0f, 16.0f, 150.0f, 150.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        Logo logo;
        logo.logoHeight = c.logoHeight;
        logo.iconSize = c.iconSize;
        logo.setBounds (0, 0, c.width, c.height);

        EXPECT_EQ (logo.iconY, c.iconY);
        EXPECT_EQ (logo.noteLabel.getBounds(), c.label);

        // The logo box is five logo heights wide and one high, centred across the width, with its
        // top half a logo height down: 1400 gives (630, 14, 140, 28).
        const auto logoBox = Logo::logoBox ((float) c.width, c.logoHeight);
        const auto iconBox = Logo::iconBox ((float) c.width, c.iconSize, logo.iconY);
        EXPECT_NEAR (logoBox.getX(), c.logoBox.getX(), 1.0e-4f);
        EXPECT_NEAR (logoBox.getY(), c.logoBox.getY(), 1.0e-4f);
        EXPECT_NEAR (logoBox.getWidth(), c.logoBox.getWidth(), 1.0e-4f);
        EXPECT_NEAR (logoBox.getHeight(), c.logoBox.getHeight(), 1.0e-4f);
        EXPECT_EQ (iconBox, c.iconBox);
    }
}

TEST (Logo, LabelUsesTheTitleFaceAtItsHeight)
{
    Logo logo;
    logo.logoHeight = 28.0f;
    logo.iconSize = 420.0f;
    logo.setBounds (0, 0, 1400, 560);

    const auto font = logo.noteLabel.getFont();
    // 147 is 35 percent of the 420 icon.
    EXPECT_EQ (font.getHeight(), 147.0f);
    EXPECT_EQ (font.getTypefaceName(), novaFlatFont().getTypefaceName());
    // The label uses the same typeface object as novaFlatFont, not just a face with the same name.
    EXPECT_EQ (font.getTypefacePtr(), novaFlatFont().getTypefacePtr());

    // The shared font keeps its own height.
    EXPECT_EQ (novaFlatFont().getHeight(), 14.0f);

    // A new size takes effect on the next layout, and the label spans the whole width.
    logo.iconSize = 150.0f;
    // The width changes to 1401 so that the bounds really change; setting the same bounds again
    // would not run the layout.
    logo.setBounds (0, 0, 1401, 560);
    // 150 x 0.35 = 52.5, truncated to 52.
    EXPECT_EQ (logo.noteLabel.getFont().getHeight(), 52.0f);
    EXPECT_EQ (logo.noteLabel.getWidth(), 1401);
}

TEST (Logo, NullImagesDrawNothing)
{
    Logo logo;
    logo.logoHeight = 10.0f;
    logo.iconSize = 150.0f;
    logo.setBounds (0, 0, 500, 200);

    // Both images are still invalid after layout, so every pixel stays transparent.
    EXPECT_TRUE (isEmpty (paintLogo (logo)));
}

TEST (Logo, WordMarkSitsAgainstTheRightOfItsBoxWithoutGrowing)
{
    Logo logo;
    logo.logoHeight = 28.0f;
    logo.iconSize = 420.0f;
    logo.setBounds (0, 0, 1400, 560);

    // Smaller than the 140 x 28 box at (630, 14): kept at its size, right-aligned, centred
    // vertically: (720, 23, 50, 10).
    logo.logoImage = solidImage (50, 10, juce::Colours::red);
    auto image = paintLogo (logo);
    EXPECT_EQ (image.getPixelAt (721, 24), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (768, 31), juce::Colours::red);
    // 718 lies two pixels left of the image, 640 is in the empty left part of the box, and rows 21
    // and 34 lie above and below it.
    EXPECT_EQ (image.getPixelAt (718, 28).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (640, 28).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (745, 21).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (745, 34).getAlpha(), 0);

    // Larger than the box: reduced to fit its height (56 x 28), still right-aligned.
    logo.logoImage = solidImage (200, 100, juce::Colours::red);
    // The 200 x 100 image scales by 28/100 to 56 x 28, filling the box height, so it spans x 714
    // to 770 and y 14 to 42.
    image = paintLogo (logo);
    EXPECT_EQ (image.getPixelAt (716, 15), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (768, 40), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (712, 28).getAlpha(), 0);
}

TEST (Logo, IconCoversItsSquareAndIsCentredOnIt)
{
    Logo logo;
    logo.logoHeight = 28.0f;
    logo.iconSize = 420.0f;
    logo.setBounds (0, 0, 1400, 560);

    // A 2:1 picture covers the 420 square at (490, 44) by spilling sideways: 840 x 420
    // centred on the square, from x 280 to 1120.
    logo.iconImage = solidImage (200, 100, juce::Colours::blue);
    // The scale is the larger ratio, 420/100 = 4.2 rather than 420/200 = 2.1, so the height fits
    // exactly and the width grows to 840; (1400 - 840) / 2 = 280, and the picture runs from y 44
    // to 464.
    const auto image = paintLogo (logo);
    EXPECT_EQ (image.getPixelAt (282, 45), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (1117, 462), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (700, 254), juce::Colours::blue);
    // Each clear pixel lies two or three pixels outside an edge: left at 280, right at 1120, top
    // at 44, bottom at 464.
    EXPECT_EQ (image.getPixelAt (277, 254).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1122, 254).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (700, 42).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (700, 465).getAlpha(), 0);
}

TEST (Logo, ImagesKeepTheirOwnTranslucency)
{
    Logo logo;
    logo.logoHeight = 10.0f;
    logo.iconSize = 150.0f;
    logo.setBounds (0, 0, 500, 200);

    // Pictures arrive with their alpha already scaled; nothing fades them further.
    logo.iconImage = solidImage (150, 150, juce::Colours::black.withAlpha ((juce::uint8) 63));
    // A 150 square drawn in the 150 icon box at (175, 16) keeps a 1:1 scale, so its alpha of 63
    // reaches the image unchanged at (250, 90).
    const auto image = paintLogo (logo);
    EXPECT_EQ (image.getPixelAt (250, 90).getAlpha(), 63);
}
