/*
 * Checks the info panel's construction, layout, painting and view switching, without ever putting
 * it in a window. InfoPanelTestAccess hands the tests references to the panel's child widgets and
 * its showingMore flag. expectVisibilities compares every child's visibility against either the
 * summary view (name, credits, show-more) or the licence view (viewport, show-less). paintRecorded
 * paints the panel into a RecordingContext and returns the fills it logged. Each test builds its
 * own panel, sizes it with setSize before checking layout or paint, and triggers clicks by calling
 * the buttons' onClick callbacks directly.
 */
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "ui/InfoPanel.h"
#include "ui/Theme.h"

// Static accessors that read the panel's members directly, so the tests observe the same widgets
// and flag that the panel itself changes.
struct InfoPanelTestAccess
{
    static bool showingMore (const InfoPanel& p) { return p.showingMore; }
    static juce::TextButton& closeButton (InfoPanel& p) { return p.closeButton; }
    static juce::Label& nameLabel (InfoPanel& p) { return p.nameLabel; }
    static juce::Label& creditsLabel (InfoPanel& p) { return p.creditsLabel; }
    static juce::TextButton& showMoreButton (InfoPanel& p) { return p.showMoreButton; }
    static juce::TextButton& showLessButton (InfoPanel& p) { return p.showLessButton; }
    static juce::Viewport& licenceViewport (InfoPanel& p) { return p.licenceViewport; }
    static juce::Label& licenceLabel (InfoPanel& p) { return p.licenceLabel; }
};

using Access = InfoPanelTestAccess;
using Rect = juce::Rectangle<int>;

namespace
{
// Paints into a context the size of the panel and returns its logged fills, which the tests read
// by position, with fills[0] as the ground and fills[1] as the icon.
std::vector<RecordingContext::Fill> paintRecorded (InfoPanel& panel)
{
    RecordingContext context (panel.getLocalBounds());
    juce::Graphics g (context);
    panel.paint (g);
    return context.fills;
}

// One flag per child widget's isVisible, taken together so that a single check covers the whole
// view.
struct Visibilities
{
    bool name, credits, viewport, showMore, showLess, close;
};

Visibilities visibilities (InfoPanel& p)
{
    return { Access::nameLabel (p).isVisible(),      Access::creditsLabel (p).isVisible(),
             Access::licenceViewport (p).isVisible(), Access::showMoreButton (p).isVisible(),
             Access::showLessButton (p).isVisible(),  Access::closeButton (p).isVisible() };
}

// The two views are exact complements: with more true only the viewport and the show-less button
// are visible, and with more false only the name, the credits and the show-more button are
// visible; the close button stays visible in both views.
void expectVisibilities (InfoPanel& p, bool more)
{
    const auto v = visibilities (p);
    EXPECT_EQ (Access::showingMore (p), more);
    EXPECT_EQ (v.name, ! more);
    EXPECT_EQ (v.credits, ! more);
    EXPECT_EQ (v.viewport, more);
    EXPECT_EQ (v.showMore, ! more);
    EXPECT_EQ (v.showLess, more);
    EXPECT_TRUE (v.close);
}
} // namespace

// A default-constructed panel is hidden, has empty bounds, no icon image, no close callback and
// the light theme, and it starts in the summary view.
TEST (InfoPanel, IsBuiltInTheSummaryViewWithItsTexts)
{
    InfoPanel panel;

    EXPECT_FALSE (panel.isDark);
    EXPECT_FALSE (panel.iconImage.isValid());
    EXPECT_FALSE (panel.onClose);
    EXPECT_FALSE (panel.isVisible());
    EXPECT_TRUE (panel.getBounds().isEmpty());
    expectVisibilities (panel, false);

    // Only the buttons carry names; all three labels have empty names, so a lookup by name can
    // only find a button.
    EXPECT_EQ (Access::closeButton (panel).getName(), "quit_icon_noText");
    EXPECT_EQ (Access::showMoreButton (panel).getName(), "show more");
    EXPECT_EQ (Access::showLessButton (panel).getName(), "show less");
    for (auto* label : { &Access::nameLabel (panel), &Access::creditsLabel (panel), &Access::licenceLabel (panel) })
        EXPECT_EQ (label->getName(), "");

    // The texts are compared verbatim, including the space before each newline, so any edit to a
    // displayed string must be mirrored here.
    EXPECT_EQ (Access::nameLabel (panel).getText(), "Mirl");
    EXPECT_EQ (Access::creditsLabel (panel).getText(),
               "v 1.0 \n"
               "\n"
               "\n"
               "2021 Quenix \n"
               "\n"
               "Frequency detection algorithm based on Quenix's code via MIT Licence");
    EXPECT_EQ (Access::licenceLabel (panel).getText(),
               "MIT Licence (of the original frequency detection algorithm which has been adapted for this plugin) \n"
               "\n"
               "Copyright (c) 2021 Quenix \n"
               "\n"
               "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
               "associated documentation files (the 'Software'), to deal in the Software without restriction, "
               "including without limitation the rights to use, copy, modify, merge, publish, distribute, "
               "sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is "
               "furnished to do so, subject to the following conditions:\n"
               "\n"
               "The above copyright notice and this permission notice shall be included in all copies or "
               "substantial portions of the Software. \n"
               "\n"
               "THE SOFTWARE IS PROVIDED 'AS IS', WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT "
               "NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
               "NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, "
               "DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT "
               "OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.");
    // The licence label is justified on both sides from construction, before any resize has set
    // its fonts.
    EXPECT_EQ (Access::licenceLabel (panel).getJustificationType(), juce::Justification::horizontallyJustified);

    // Added in this order; the close button lies above the viewport.
    const juce::Component* order[] = { &Access::nameLabel (panel),      &Access::creditsLabel (panel),
                                       &Access::showMoreButton (panel), &Access::showLessButton (panel),
                                       &Access::licenceViewport (panel), &Access::closeButton (panel) };
    // Child indices follow the order of addition, and a later child is drawn above an earlier one,
    // so adding the close button before the viewport would put it under the licence.
    ASSERT_EQ (panel.getNumChildComponents(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (panel.getChildComponent (i), order[i]) << i;

    // The viewport shows the panel's own label, with a vertical scroll bar only.
    auto& viewport = Access::licenceViewport (panel);
    EXPECT_EQ (viewport.getViewedComponent(), &Access::licenceLabel (panel));
    EXPECT_TRUE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
}

// Each case fixes every child's bounds, the three font heights and the name and credits
// justification for one panel size: the landscape 800 x 400 panel left-justifies these texts,
// while the portrait 400 x 600 and square 500 x 500 panels centre them.
TEST (InfoPanel, LaysOutByOrientation)
{
    struct Case
    {
        int width, height;
        Rect close, name, credits;
        int licenceWidth, licenceHeight;
        Rect viewport, more;
        float nameFont, creditsFont, licenceFont;
        juce::Justification justification;
    };

    // The square case has the smallest fonts (name 40 against 48, licence 12 against 22 or 14.4),
    // and the show-more button sits bottom-right in the landscape layout but top-left in the
    // portrait and square ones.
    const Case cases[] = {
        { 800, 400, { 753, 19, 28, 28 }, { 304, 76, 320, 80 }, { 304, 172, 320, 280 }, 713, 540,
          { 20, 40, 736, 312 }, { 669, 353, 112, 28 }, 48.0f, 18.0f, 22.0f, juce::Justification::left },
        { 400, 600, { 353, 19, 28, 28 }, { 40, 204, 320, 60 }, { 40, 276, 320, 210 }, 325, 810,
          { 20, 40, 336, 512 }, { 19, 19, 112, 28 }, 48.0f, 18.0f, 14.4f, juce::Justification::centred },
        { 500, 500, { 441, 24, 35, 35 }, { 50, 170, 400, 50 }, { 50, 230, 400, 175 }, 407, 675,
          { 25, 50, 420, 390 }, { 24, 24, 140, 35 }, 40.0f, 15.0f, 12.0f, juce::Justification::centred },
    };

    // Recorded before any layout, so the end of the test can show that resizing never changes the
    // height of the shared theme font.
    const auto themeHeight = novaFlatFont().getHeight();
    InfoPanel panel;

    // A single panel is resized through all the cases, so each layout must depend only on the
    // current size and not on the previous one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        panel.setSize (c.width, c.height);

        auto& name = Access::nameLabel (panel);
        auto& credits = Access::creditsLabel (panel);
        auto& licence = Access::licenceLabel (panel);

        EXPECT_EQ (Access::closeButton (panel).getBounds(), c.close);
        EXPECT_EQ (name.getBounds(), c.name);
        EXPECT_EQ (credits.getBounds(), c.credits);
        // The licence label sits at the viewport's origin and is sized by the case, larger than
        // the view in height.
        EXPECT_EQ (licence.getBounds(), Rect (0, 0, c.licenceWidth, c.licenceHeight));
        EXPECT_EQ (Access::licenceViewport (panel).getBounds(), c.viewport);
        EXPECT_EQ (Access::showMoreButton (panel).getBounds(), c.more);
        // Both view buttons share one rectangle, since only one of them is visible at a time.
        EXPECT_EQ (Access::showLessButton (panel).getBounds(), c.more);

        EXPECT_FLOAT_EQ (name.getFont().getHeight(), c.nameFont);
        EXPECT_FLOAT_EQ (credits.getFont().getHeight(), c.creditsFont);
        EXPECT_FLOAT_EQ (licence.getFont().getHeight(), c.licenceFont);
        // Each label uses a different theme typeface, one for the title, one for the credits and
        // one for the licence.
        EXPECT_EQ (name.getFont().getTypefaceName(), novaFlatFont().getTypefaceName());
        EXPECT_EQ (credits.getFont().getTypefaceName(), rubikRegularFont().getTypefaceName());
        EXPECT_EQ (licence.getFont().getTypefaceName(), rubikLightFont().getTypefaceName());

        EXPECT_EQ (name.getJustificationType(), c.justification);
        EXPECT_EQ (credits.getJustificationType(), c.justification);
        EXPECT_EQ (licence.getJustificationType(), juce::Justification::horizontallyJustified);

        // The licence is always taller than its view, so it always scrolls vertically.
        EXPECT_GT (licence.getHeight(), c.viewport.getHeight());
    }

    // This fails if setting a label's font height altered the font object that novaFlatFont()
    // returns.
    EXPECT_EQ (novaFlatFont().getHeight(), themeHeight);
}

TEST (InfoPanel, LicenceKeepsItsScrollOffsetWhenResized)
{
    InfoPanel panel;
    panel.setSize (800, 400);
    panel.showMore (true);

    auto& viewport = Access::licenceViewport (panel);
    // Only the vertical bar shows: at 800 x 400 the 713-wide label fits in the 736-wide view,
    // while its height of 540 exceeds the view's 312.
    EXPECT_TRUE (viewport.getVerticalScrollBar().isVisible());
    EXPECT_FALSE (viewport.getHorizontalScrollBar().isVisible());

    viewport.setViewPosition (0, 100);
    panel.setSize (900, 450);
    // At 900 x 450 the label grows to 803 x 607, and its y of -100 shows that the view position of
    // 100 was kept and not reset to the top.
    EXPECT_EQ (Access::licenceLabel (panel).getBounds(), Rect (0, -100, 803, 607));
}

// For each size and theme the panel paints exactly two fills: first the rounded ground, inset by 2
// pixels on every side, then the icon image.
TEST (InfoPanel, PaintsRoundedGroundAndStretchedIconSquare)
{
    struct Case
    {
        int width, height;
        float corner;
        float iconX, iconY, iconEdge;
    };
    // In the portrait and square cases the icon is centred horizontally: (400 - 138) / 2 = 131,
    // and (500 - 125) / 2 = 187.5, which lands on 187.
    const Case cases[] = {
        { 800, 400, 16.0f, 80.0f, 100.0f, 200.0f },
        { 400, 600, 16.0f, 131.0f, 60.0f, 138.0f },
        { 500, 500, 20.0f, 187.0f, 50.0f, 125.0f },
    };

    InfoPanel panel;
    // In the 800 x 400 case the 100 x 50 image is mapped onto a 200 x 200 square at (80, 100),
    // scaling x by 2 and y by 4, so the icon fills a square whatever its aspect ratio.
    panel.iconImage = juce::Image (juce::Image::ARGB, 100, 50, true); // not square: it is stretched

    for (const auto& c : cases)
    {
        for (bool dark : { false, true })
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + (dark ? " dark" : " light"));
            panel.setSize (c.width, c.height);
            // The theme flag is read at paint time, so changing it between paints switches the
            // ground between white and black without any resize.
            panel.isDark = dark;
            const auto fills = paintRecorded (panel);

            ASSERT_EQ (fills.size(), 2u);

            juce::Path rounded;
            rounded.addRoundedRectangle (2.0f, 2.0f, (float) c.width - 4.0f, (float) c.height - 4.0f, c.corner);
            EXPECT_EQ (fills[0].kind, RecordingContext::Kind::path);
            EXPECT_TRUE (fills[0].path == rounded);
            EXPECT_EQ (fills[0].colour.getARGB(), dark ? 0xff000000 : 0xffffffff);

            EXPECT_EQ (fills[1].kind, RecordingContext::Kind::image);
            EXPECT_EQ (fills[1].image, panel.iconImage);
            // Mapping the image's corners through the recorded transform gives the rectangle the
            // icon covers on the panel.
            const auto topLeft = juce::Point<float> (0.0f, 0.0f).transformedBy (fills[1].transform);
            const auto bottomRight = juce::Point<float> (100.0f, 50.0f).transformedBy (fills[1].transform);
            EXPECT_FLOAT_EQ (topLeft.x, c.iconX);
            EXPECT_FLOAT_EQ (topLeft.y, c.iconY);
            EXPECT_FLOAT_EQ (bottomRight.x, c.iconX + c.iconEdge);
            EXPECT_FLOAT_EQ (bottomRight.y, c.iconY + c.iconEdge);
        }
    }
}

// The icon is painted only in the summary view and only once an image has been set; the ground is
// painted in every case.
TEST (InfoPanel, PaintsNoIconInTheLicenceViewOrWithoutImage)
{
    InfoPanel panel;
    panel.setSize (800, 400);

    // No image yet: only the ground.
    EXPECT_EQ (paintRecorded (panel).size(), 1u);

    panel.iconImage = juce::Image (juce::Image::ARGB, 64, 64, true);
    panel.showMore (true);
    const auto fills = paintRecorded (panel);
    ASSERT_EQ (fills.size(), 1u);
    EXPECT_EQ (fills[0].kind, RecordingContext::Kind::path);

    // Returning to the summary view brings the icon back.
    panel.showMore (false);
    EXPECT_EQ (paintRecorded (panel).size(), 2u);
}

TEST (InfoPanel, ButtonsSwitchViewsAndTheViewSurvivesHiding)
{
    InfoPanel panel;
    panel.setSize (800, 400);

    // Plain function pointers to the access helpers let each step name the button it clicks.
    struct Step { juce::TextButton& (*button) (InfoPanel&); bool more; };
    const Step steps[] = {
        { &Access::showMoreButton, true },
        { &Access::showMoreButton, true }, // the same view again changes nothing
        { &Access::showLessButton, false },
        { &Access::showLessButton, false },
        { &Access::showMoreButton, true },
    };

    for (const auto& step : steps)
    {
        // Calls the button's callback directly, the same callback a real click would invoke.
        step.button (panel).onClick();
        expectVisibilities (panel, step.more);
    }

    // Hiding and showing the panel keeps the licence view.
    panel.setVisible (true);
    panel.setVisible (false);
    panel.setVisible (true);
    expectVisibilities (panel, true);
}

// Clicking close only invokes onClose, and the panel stays in the summary view afterwards.
TEST (InfoPanel, CloseButtonCallsOnCloseWhenSet)
{
    InfoPanel panel;
    auto& close = Access::closeButton (panel);

    // With no onClose set, the click must do nothing and must not throw.
    EXPECT_NO_THROW (close.onClick());

    int calls = 0;
    panel.onClose = [&calls] { ++calls; };
    close.onClick();
    close.onClick();
    // Each click calls the callback once, and repeated clicks are not filtered out.
    EXPECT_EQ (calls, 2);
    expectVisibilities (panel, false);
}
