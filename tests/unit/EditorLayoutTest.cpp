/*
 * Checks EditorLayout's free functions against worked numbers. It covers the width-to-height rule,
 * full layouts for desktop, tablet and phone device kinds in landscape and portrait, the
 * classification of a device description and screen area, and the cap on a stored window size.
 * Each case table pairs inputs with the exact rectangles expected, so a change to any proportion
 * shows up as a rectangle mismatch.
 */
#include <gtest/gtest.h>

#include "ui/EditorLayout.h"

using R = juce::Rectangle<int>;

namespace
{
const DeviceKind desktop { false, false, true };
const DeviceKind iPad { true, false, true };
const DeviceKind iPhoneLarge { false, true, true };
} // namespace

TEST (EditorLayout, HeightIsFortyPercentOfTheWidthTruncated)
{
    struct Case { int width, height; };
    // Truncation shows in 1001 giving 400 (from 400.4) and 1092 giving 436 (from 436.8); a width
    // of 1 gives 0.
    for (auto c : { Case { 1400, 560 }, Case { 1001, 400 }, Case { 500, 200 }, Case { 4000, 1600 }, Case { 1, 0 }, Case { 0, 0 }, Case { 1092, 436 } })
        EXPECT_EQ (EditorLayout::heightForWidth (c.width), c.height) << c.width;
}

TEST (EditorLayout, DesktopBoundsAtDefaultMinimumAndMaximumSizes)
{
    struct Case
    {
        int W, H;
        float logoHeight, iconSize;
        R tuneIndicator, muteToggle, tuningSlider, themeToggle, infoButton, infoPanel;
    };

    // At 1400 x 560 the logo height is 28, 2 percent of the width, and the icon is 420, three
    // quarters of the height. The info panel is 80 percent of each side, capped at 500 x 250 and
    // centred: (1400 - 500) / 2 = 450 and (560 - 250) / 2 = 155.
    const Case cases[] = {
        { 1400, 560, 28.0f, 420.0f, { 140, 392, 1120, 84 }, { 28, 492, 117, 39 }, { 1260, 484, 112, 56 }, { 1292, 14, 16, 16 }, { 1336, 14, 36, 16 }, { 450, 155, 500, 250 } },
        { 500, 200, 10.0f, 150.0f, { 50, 140, 400, 30 }, { 10, 176, 42, 14 }, { 450, 173, 40, 20 }, { 461, 5, 6, 6 }, { 477, 5, 13, 6 }, { 50, 20, 400, 160 } },
        { 4000, 1600, 80.0f, 1200.0f, { 400, 1120, 3200, 240 }, { 80, 1408, 336, 112 }, { 3600, 1384, 320, 160 }, { 3682, 40, 48, 48 }, { 3810, 40, 110, 48 }, { 1750, 675, 500, 250 } },
    };

    for (const auto& c : cases)
    {
        // The desktop kind is used for all three sizes, so only the proportions vary.
        const auto l = EditorLayout::compute (c.W, c.H, desktop);
        SCOPED_TRACE (c.W);
        EXPECT_FLOAT_EQ (l.logoHeight, c.logoHeight);
        EXPECT_FLOAT_EQ (l.iconSize, c.iconSize);
        // The background, the logo layer and the info backdrop each cover the whole editor.
        EXPECT_EQ (l.paperBackground, R (0, 0, c.W, c.H));
        EXPECT_EQ (l.logo, R (0, 0, c.W, c.H));
        EXPECT_EQ (l.tuneIndicator, c.tuneIndicator);
        EXPECT_EQ (l.muteToggle, c.muteToggle);
        EXPECT_EQ (l.tuningSlider, c.tuningSlider);
        EXPECT_EQ (l.themeToggle, c.themeToggle);
        EXPECT_EQ (l.infoButton, c.infoButton);
        EXPECT_EQ (l.infoBackground, R (0, 0, c.W, c.H));
        EXPECT_EQ (l.infoPanel, c.infoPanel);
    }
}

TEST (EditorLayout, TabletAndPhoneProportions)
{
    // Compared with a tolerance because 1.68 has no exact float form. The icon drops to half the
    // height, 280.
    const auto pad = EditorLayout::compute (1400, 560, iPad);
    EXPECT_NEAR (pad.logoHeight, 1.68f, 1.0e-5f);
    EXPECT_FLOAT_EQ (pad.iconSize, 280.0f);
    // The tuning indicator grows to 90 percent of the width, starting at 5 percent, where the
    // desktop uses 80 percent starting at 10.
    EXPECT_EQ (pad.tuneIndicator, R (70, 392, 1260, 56));
    EXPECT_EQ (pad.muteToggle, R (28, 498, 84, 28));
    EXPECT_EQ (pad.tuningSlider, R (1316, 498, 56, 28));
    EXPECT_EQ (pad.themeToggle, R (1292, 14, 16, 16));

    const auto phone = EditorLayout::compute (1400, 560, iPhoneLarge);
    // The large phone lifts the mute toggle and the slider above the desktop row (484 and 476
    // against 492 and 484) and makes the header buttons 30 high.
    EXPECT_EQ (phone.muteToggle, R (28, 484, 117, 39));
    EXPECT_EQ (phone.tuningSlider, R (1260, 476, 112, 56));
    EXPECT_EQ (phone.themeToggle, R (1245, 14, 30, 30));
    EXPECT_EQ (phone.infoButton, R (1303, 14, 69, 30));

    // A phone with a small screen keeps the desktop's row but its larger buttons.
    const auto smallPhone = EditorLayout::compute (1400, 560, { false, true, false });
    EXPECT_EQ (smallPhone.muteToggle, R (28, 492, 117, 39));
    EXPECT_EQ (smallPhone.themeToggle, R (1245, 14, 30, 30));
}

TEST (EditorLayout, PortraitRulesAndTopInset)
{
    // The editor itself is always landscape; the portrait branch and the phone's top inset
    // only apply to a taller-than-wide size.
    const auto phone = EditorLayout::compute (400, 800, iPhoneLarge, 0);
    // A fourth argument of 0 applies the inset: 5 percent of 800 is 40, which moves both the logo
    // and the header buttons down by 40.
    EXPECT_EQ (phone.logo, R (0, 40, 400, 760));
    EXPECT_EQ (phone.tuneIndicator.getX(), 12); // 0.03 w
    EXPECT_EQ (phone.themeToggle.getY(), 10 + 40);

    // With 5 the inset is not applied.
    const auto notAtTop = EditorLayout::compute (400, 800, iPhoneLarge, 5);
    EXPECT_EQ (notAtTop.logo, R (0, 0, 400, 800));

    // A zero size gives the empty rectangle at the origin for every area.
    const auto zero = EditorLayout::compute (0, 0, desktop);
    for (auto r : { zero.logo, zero.tuneIndicator, zero.muteToggle, zero.tuningSlider, zero.themeToggle, zero.infoPanel })
        EXPECT_EQ (r, R());
}

TEST (EditorLayout, PanelReachesItsCapsFromTheGivenWidths)
{
    // 625 gives a height of 250; 80 percent of the width already hits the 500 cap, while the
    // height is 80 percent of 250, which is 200.
    const auto at625 = EditorLayout::compute (625, EditorLayout::heightForWidth (625), desktop);
    EXPECT_EQ (at625.infoPanel.getWidth(), 500);
    EXPECT_EQ (at625.infoPanel.getHeight(), 200);

    // 783 gives a height of 313, and 80 percent of that is 250.4, truncated to the 250 cap.
    const auto at783 = EditorLayout::compute (783, EditorLayout::heightForWidth (783), desktop);
    EXPECT_EQ (at783.infoPanel.getWidth(), 500);
    EXPECT_EQ (at783.infoPanel.getHeight(), 250);
}

TEST (EditorLayout, DeviceTests)
{
    struct Case { const char* description; int w, h; bool iPad, iPhone, large; };
    // 'IPHONE' shows that matching ignores case. A desktop is large at 800 x 600 but not at 799 x
    // 600, and the two iPhone cases split between heights of 700 and 844.
    const Case cases[] = {
        { "Windows (Desktop)", 1920, 1080, false, false, true },
        { "Linux", 640, 480, false, false, false },
        { "Linux", 799, 600, false, false, false },
        { "Linux", 800, 600, false, false, true },
        { "iPad8,1", 1024, 1366, true, false, true },
        { "iPhone14,2", 390, 844, false, true, true },
        { "IPHONE", 390, 700, false, true, false },
    };

    for (auto c : cases)
    {
        const auto kind = deviceKindFor (c.description, { 0, 0, c.w, c.h });
        EXPECT_EQ (kind.iPad, c.iPad) << c.description;
        EXPECT_EQ (kind.iPhone, c.iPhone) << c.description;
        EXPECT_EQ (kind.largeScreen, c.large) << c.w << "x" << c.h;
    }

    // On the machine running these tests, neither device check holds.
    EXPECT_FALSE (isIPadDevice());
    EXPECT_FALSE (isIPhoneDevice());
}

TEST (EditorLayout, InitialSizeIsCappedByTheUsableArea)
{
    struct Case { int storedW, storedH; R userArea; juce::Point<int> expected; };
    // Each side is capped at 80 percent of the usable area on its own: 0.8 x 1366 = 1092.8 and 0.8
    // x 728 = 582.4 truncate to 1092 and 582, so the aspect ratio is not kept.
    const Case cases[] = {
        { 1400, 840, { 0, 0, 1920, 1040 }, { 1400, 840 } },
        { 1400, 840, { 0, 0, 1366, 728 }, { 1092, 582 } },
        { 300, 840, { 0, 0, 1920, 1040 }, { 300, 840 } }, // below the resize minimum, used as it is
        { 1536, 99, { 0, 0, 1920, 1040 }, { 1536, 99 } }, // exactly 80 %: kept
        { 1400, 840, {}, { 1400, 840 } },                  // no main display
    };

    for (auto c : cases)
        EXPECT_EQ (EditorLayout::initialSize (c.storedW, c.storedH, c.userArea), c.expected) << c.storedW;
}
