/*
 * Tests BaseLookAndFeel and MinimalSlider by painting into off-screen ARGB images and comparing
 * the pixels with images drawn independently through plain Graphics calls. Helpers in the
 * anonymous namespace read images back as colour sets, colour counts, ink bounds and exact
 * equality. Other helpers describe the expected output: reference text images and a check of the
 * rounded hover highlight. Each fixture owns a fresh BaseLookAndFeel; tests switch its theme with
 * setDark and several set it on components, clearing it with setLookAndFeel (nullptr) afterwards.
 * Fixtures ending in RealPointerTest use DesktopMouse, which puts a component on the desktop and
 * moves the display's pointer along with synthesised peer events, so hover and drag state are
 * genuine.
 */
#include <gtest/gtest.h>

#include "OwnDisplay.h"
#include "XErrors.h"

#include "BinaryData.h"
#include "ui/BaseLookAndFeel.h"
#include "ui/MinimalSlider.h"
#include "ui/Theme.h"

#include <cmath>
#include <functional>
#include <set>

namespace
{
//==============================================================================
// Painting into images and reading them back.

juce::Image paint (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    // The last argument clears the image, so every pixel the drawing leaves alone has alpha 0;
    // isBlank, inkBounds and the "clear" checks depend on that.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

// Visits the pixels row by row, top to bottom, handing each callback its coordinates and the
// colour read through a read-only bitmap view.
template <typename Fn>
void forEachPixel (const juce::Image& image, Fn fn)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            fn (x, y, data.getPixelColour (x, y));
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes never match, and this also keeps the lookups into b inside its
    // bounds.
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData other (b, juce::Image::BitmapData::readOnly);
    bool same = true;
    // Every pixel is still visited after a mismatch, but the && skips the comparison once same is
    // false.
    forEachPixel (a, [&] (int x, int y, juce::Colour c) { same = same && c == other.getPixelColour (x, y); });
    return same;
}

bool isBlank (const juce::Image& image)
{
    bool blank = true;
    // True only if every pixel has alpha 0, so a single faint anti-aliased pixel makes the image
    // non-blank.
    forEachPixel (image, [&] (int, int, juce::Colour c) { blank = blank && c.getAlpha() == 0; });
    return blank;
}

// The colours of the fully covered pixels: for text and shapes, the colour they were drawn in.
std::set<juce::uint32> opaqueColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    forEachPixel (image, [&] (int, int, juce::Colour c) {
        // Only alpha 255 counts, so anti-aliased edges are left out; a set lets a test assert one
        // flat colour, e.g. { themeDark }, and catch any other opaque colour such as red.
        if (c.getAlpha() == 255)
            colours.insert (c.getARGB());
    });
    return colours;
}

int countColour (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    // An exact ARGB match is required, so partly covered edge pixels of the same hue are not
    // counted; the bool adds 0 or 1.
    forEachPixel (image, [&] (int, int, juce::Colour c) { count += c == colour; });
    return count;
}

// Bounds of every pixel that is not fully transparent.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // The bounds start inverted, so the first inked pixel sets all four of them; right still at -1
    // afterwards means nothing was drawn.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    forEachPixel (image, [&] (int x, int y, juce::Colour c) {
        if (c.getAlpha() > 0)
        {
            left = std::min (left, x);
            top = std::min (top, y);
            right = std::max (right, x);
            bottom = std::max (bottom, y);
        }
    });

    // right and bottom are inclusive pixel indices, hence the +1. For example, ink only at (3, 4)
    // gives a 1 x 1 rectangle at (3, 4), and an image with no ink gives the empty rectangle.
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

//==============================================================================
// What the look-and-feel is expected to draw, spelled out independently.

const juce::Colour hover { 0x33808080 };

// Works on a copy, so the shared font keeps its own height; a later test checks that
// rubikRegularFont() stays at 14.
juce::Font sizedCopy (const juce::Font& shared, float height)
{
    auto font = shared;
    font.setHeight (height);
    return font;
}

// Draws the text with the same drawText call the look-and-feel is expected to make, with ellipsis
// allowed, so sameImage demands identical rasterisation rather than a similar look.
juce::Image expectedText (int width, int height, const juce::String& text, const juce::Font& font,
                          juce::Colour colour, juce::Rectangle<float> area, juce::Justification justification)
{
    return paint (width, height, [&] (juce::Graphics& g) {
        g.setColour (colour);
        g.setFont (font);
        g.drawText (text, area, justification, true);
    });
}

// A hover highlight pixel: 0x33808080, give or take the rounding of premultiplied storage
// and the rasteriser's coverage at the very edge.
bool isHover (juce::Colour c)
{
    // Text pixels drawn in a theme colour fail this test because their alpha is 255, and a tinted
    // pixel fails because its channels differ.
    return c.getAlpha() >= 0x30 && c.getAlpha() <= 0x33 && std::abs (c.getRed() - 0x80) <= 8
           && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
}

// Checks a hover highlight filled over `area` (within an image that may be larger) with
// rounded corners of radius `corner`, on pixels next to its edges and corners, where no
// text is.
void expectHighlight (const juce::Image& image, juce::Rectangle<int> area, float corner)
{
    // The midpoints of the edges are far from the rounded corners, so each must lie wholly inside
    // the fill.
    const auto midX = area.getCentreX();
    const auto midY = area.getCentreY();

    EXPECT_TRUE (isHover (image.getPixelAt (midX, area.getY()))) << "top edge";
    EXPECT_TRUE (isHover (image.getPixelAt (midX, area.getBottom() - 1))) << "bottom edge";
    EXPECT_TRUE (isHover (image.getPixelAt (area.getX(), midY))) << "left edge";
    EXPECT_TRUE (isHover (image.getPixelAt (area.getRight() - 1, midY))) << "right edge";

    // Positions outside the image count as clear, so an area flush with the image, such as { 0, 0,
    // w, h }, passes the outside checks.
    const auto clear = [&] (int x, int y) {
        return ! image.getBounds().contains (x, y) || image.getPixelAt (x, y).getAlpha() == 0;
    };
    EXPECT_TRUE (clear (midX, area.getY() - 1)) << "above";
    EXPECT_TRUE (clear (midX, area.getBottom())) << "below";
    EXPECT_TRUE (clear (area.getX() - 1, midY)) << "left";
    EXPECT_TRUE (clear (area.getRight(), midY)) << "right";

    // On the diagonal into a corner, the pixel centre (d + 0.5, d + 0.5) lies at
    // (corner - d - 0.5) * sqrt 2 from the centre of the corner's arc: the last pixel wholly
    // outside the arc and the first wholly inside it pin the radius.
    const auto outside = (int) std::floor (corner - 0.5f - (corner + 0.75f) / juce::MathConstants<float>::sqrt2);
    const auto inside = (int) std::ceil (corner - 0.5f - (corner - 0.75f) / juce::MathConstants<float>::sqrt2);

    // Only two opposite corners are checked, the top left and the bottom right, each from its own
    // edges.
    EXPECT_TRUE (clear (area.getX() + outside, area.getY() + outside)) << "top left corner";
    EXPECT_TRUE (isHover (image.getPixelAt (area.getX() + inside, area.getY() + inside))) << "top left corner";
    EXPECT_TRUE (clear (area.getRight() - 1 - outside, area.getBottom() - 1 - outside)) << "bottom right corner";
    EXPECT_TRUE (isHover (image.getPixelAt (area.getRight() - 1 - inside, area.getBottom() - 1 - inside))) << "bottom right corner";
}

//==============================================================================

// Drives the framework's main mouse the way a peer does, over a component on the desktop.
// It moves the display's real pointer, so the tests that use it have fixtures named
// "...RealPointerTest", which run each on an X server of its own.
struct DesktopMouse
{
    // Adding the component to the desktop gives it the peer that moveTo dereferences, so a
    // DesktopMouse must exist before any move.
    explicit DesktopMouse (juce::Component& c) : component (c)
    {
        EXPECT_TRUE (OwnDisplay::isInUse()) << "a test that moves the real pointer needs a RealPointer fixture";
        EXPECT_TRUE (ignoreXErrors());
        component.addToDesktop (0);
        component.setVisible (true);
    }

    ~DesktopMouse()
    {
        // Moves to (-50, -50), outside the component, with no button held, so a press still in
        // progress ends and nothing is left under the mouse when the component leaves the desktop.
        moveTo ({ -50.0f, -50.0f }, false);
        component.removeFromDesktop();
    }

    // The framework asks the display where the pointer is when it decides whether the mouse
    // is over a component, so the real pointer moves along with the event.
    void moveTo (juce::Point<float> position, bool buttonDown)
    {
        // localPointToGlobal needs the component on the desktop. The position is rounded, since
        // the display pointer moves in whole pixels.
        juce::Desktop::setMousePosition (component.localPointToGlobal (position.roundToInt()));

        // Only the left button is ever held. No modifiers while a button is down reads as its
        // release.
        const juce::ModifierKeys mods (buttonDown ? juce::ModifierKeys::leftButtonModifier : 0);
        // The event enters through the peer, as a windowing system's would, so the framework's own
        // mouse source works out hover, press and drag for the component.
        component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                               juce::MouseInputSource::defaultPressure,
                                               juce::MouseInputSource::defaultOrientation,
                                               juce::Time::currentTimeMillis());
    }

    // The component must outlive this object, since the destructor moves the mouse off it and
    // removes it from the desktop.
    juce::Component& component;
};

// Each test gets a new look-and-feel, so a setDark or setColourScheme made in one test cannot leak
// into the next.
struct LookAndFeelTest : ::testing::Test
{
    BaseLookAndFeel laf;
};

// No members of its own: the name alone marks tests that move the real pointer, which DesktopMouse
// checks through OwnDisplay::isInUse.
struct LookAndFeelRealPointerTest : LookAndFeelTest
{
};
} // namespace

//==============================================================================
TEST_F (LookAndFeelTest, TextButtonsShowTheirComponentNameInThemeAndStateColours)
{
    // Only the theme and the down state choose the colour: down is blue in either theme, and up is
    // the theme's contrasting text colour.
    const struct
    {
        bool dark, down;
        juce::Colour colour;
    } cases[] = {
        { false, false, themeDark },
        { true, false, themeLight },
        { false, true, themeBlue },
        { true, true, themeBlue },
    };

    constexpr int w = 400, h = 100;
    // The component name "Settings" differs from the button text, and both colour IDs are red. The
    // expected images show the name in theme colours, so reading the button text or its colour IDs
    // fails the test.
    juce::TextButton button ("Settings");
    button.setButtonText ("Something else");
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    button.setSize (w, h);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("dark ") + (c.dark ? "on" : "off") + ", down " + (c.down ? "on" : "off"));
        laf.setDark (c.dark);

        for (bool highlighted : { false, true })
        {
            const auto image = paint (w, h, [&] (juce::Graphics& g) {
                // The red background colour passed here must be ignored as well.
                laf.drawButtonBackground (g, button, juce::Colours::red, highlighted, c.down);
                laf.drawButtonText (g, button, highlighted, c.down);
            });

            // A single opaque colour means neither step paints anything opaque in another colour,
            // red included.
            EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { c.colour.getARGB() });

            if (highlighted)
            {
                // Highlighted images are checked only for a hover fill over the whole button with
                // corners of 0.2 H, here 20 px.
                expectHighlight (image, { 0, 0, w, h }, 0.2f * h);
            }
            else
            {
                // Unhighlighted output must equal the name in Rubik Light at 0.7 H, here 70 px,
                // centred over the whole button.
                EXPECT_TRUE (sameImage (image, expectedText (w, h, "Settings", sizedCopy (rubikLightFont(), 0.7f * h), c.colour,
                                                             { 0.0f, 0.0f, (float) w, (float) h }, juce::Justification::centred)));
            }
        }
    }
}

TEST_F (LookAndFeelTest, TextButtonsOnAWindowFrameContrastWithTheTitleBarInEveryThemeAndState)
{
    // Like the standalone window's "Options" button: a child of the window itself, on its
    // title bar, which this look-and-feel fills with the colour scheme's widget background.
    constexpr int w = 200, h = 60;
    juce::Component content;
    // Declared after content, so it is destroyed first, while the non-owned content still exists.
    juce::DocumentWindow window ("Mirl", juce::Colours::red, 0, false);
    window.setContentNonOwned (&content, false);

    juce::TextButton onFrame ("Options"), inContent ("Options");
    // The qualified call makes the button a direct child of the window itself, on its frame,
    // rather than a child of the content component.
    window.Component::addAndMakeVisible (onFrame);
    content.addAndMakeVisible (inContent);

    for (auto* button : { &onFrame, &inContent })
        button->setSize (w, h);

    // On the frame the fill is themeLight in both themes and in both states; in the content it
    // follows the usual theme and down colours.
    const struct
    {
        juce::TextButton* button;
        bool dark, down;
        juce::Colour colour;
    } cases[] = {
        { &onFrame, false, false, themeLight },
        { &onFrame, true, false, themeLight },
        { &onFrame, false, true, themeLight },
        { &onFrame, true, true, themeLight },
        { &inContent, false, false, themeDark },
        { &inContent, true, false, themeLight },
        { &inContent, false, true, themeBlue },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.button == &onFrame ? "on the frame" : "in the content") + (c.dark ? ", dark" : ", light")
                      + (c.down ? ", down" : ""));
        laf.setDark (c.dark);

        for (bool highlighted : { false, true })
        {
            const auto image = paint (w, h, [&] (juce::Graphics& g) {
                // Only the background step is called, yet the text is drawn in it
                // (ButtonTextStepDrawsNothing shows the text step is empty). The opaque set is
                // therefore the text's colour; the hover fill is translucent.
                laf.drawButtonBackground (g, *c.button, juce::Colours::red, highlighted, c.down);
            });
            EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { c.colour.getARGB() });
        }
    }

    // On a light title bar the text turns dark, whatever the theme.
    laf.setColourScheme (juce::LookAndFeel_V4::getLightColourScheme());

    // Under the light colour scheme the title bar's ground is light, so the text must be themeDark
    // in both themes, even with the highlight on.
    for (bool dark : { false, true })
    {
        laf.setDark (dark);
        const auto image = paint (w, h, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, onFrame, {}, true, false); });
        EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { themeDark.getARGB() }) << (dark ? "dark" : "light");
    }
}

TEST_F (LookAndFeelTest, TextButtonsOnAParentsOwnGroundStandOutFromItUnlessTheThemesTextReadsThere)
{
    // Like the standalone's input notice: an opaque bar that paints its own fixed colour.
    struct Bar final : juce::Component
    {
        // Marked opaque, so its own fill is the ground the button sits on.
        explicit Bar (juce::Colour c) : colour (c) { setOpaque (true); }
        void paint (juce::Graphics& g) override { g.fillAll (colour); }
        juce::Colour colour;
    };

    constexpr int w = 200, h = 60;
    // One pale ground and one dark one: the button's text must switch to themeDark or themeLight
    // to stand out from each, whatever the theme.
    Bar paleYellow (juce::Colours::lightgoldenrodyellow), darkSlate (juce::Colour (0xff263238));
    Bar seeThrough (juce::Colours::lightgoldenrodyellow);
    seeThrough.setOpaque (false); // its ground may come from further up: the theme's colours hold

    // An alert is opaque too, but paints the theme's own ground: the theme's drawing holds.
    ASSERT_TRUE (ignoreXErrors()); // an alert sets window properties that need a window manager
    // An alert parent is opaque like the bars, but paints the theme's own ground, so the expected
    // colours follow the theme as they do elsewhere.
    juce::AlertWindow alert ("Error whilst saving", "Couldn't write to the specified file!", juce::MessageBoxIconType::WarningIcon);
    alert.setLookAndFeel (&laf);

    // Sizes the parent 300 x 120 and places the 200 x 60 button 5 px from its right edge,
    // vertically centred: x = 300 - 200 - 5 = 95, y = (120 - 60) / 2 = 30.
    const auto place = [&] (juce::Component& parent) {
        parent.setSize (300, 120);
        auto button = std::make_unique<juce::TextButton> ("Settings...");
        parent.addAndMakeVisible (*button);
        button->setBounds (parent.getWidth() - w - 5, (parent.getHeight() - h) / 2, w, h);
        return button;
    };
    // The parents do not own the buttons; the unique_ptrs are declared after the parents, so each
    // button is destroyed before its parent.
    const auto onPaleYellow = place (paleYellow), onDarkSlate = place (darkSlate), onSeeThrough = place (seeThrough),
               onAlert = place (alert);

    // On pale yellow the text is themeDark even in the dark theme or when down. On dark slate it
    // is themeLight, except that dark and down together give blue, since blue then reads on that
    // ground.
    const struct
    {
        juce::TextButton* button;
        bool dark, down;
        juce::Colour colour;
    } cases[] = {
        { onPaleYellow.get(), false, false, themeDark },
        { onPaleYellow.get(), true, false, themeDark },
        { onPaleYellow.get(), true, true, themeDark },
        { onDarkSlate.get(), false, false, themeLight },
        { onDarkSlate.get(), false, true, themeLight },
        { onDarkSlate.get(), true, false, themeLight },
        { onDarkSlate.get(), true, true, themeBlue },
        { onSeeThrough.get(), true, false, themeLight },
        { onAlert.get(), false, false, themeDark },
        { onAlert.get(), true, false, themeLight },
        { onAlert.get(), false, true, themeBlue },
        { onAlert.get(), true, true, themeBlue },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.button == onPaleYellow.get()  ? "on pale yellow"
                                    : c.button == onDarkSlate.get() ? "on dark slate"
                                    : c.button == onSeeThrough.get() ? "on a see-through parent"
                                                                     : "on an alert")
                      + (c.dark ? ", dark" : ", light") + (c.down ? ", down" : ""));
        laf.setDark (c.dark);

        for (bool highlighted : { false, true })
        {
            const auto image = paint (w, h, [&] (juce::Graphics& g) {
                laf.drawButtonBackground (g, *c.button, juce::Colours::red, highlighted, c.down);
            });
            EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { c.colour.getARGB() });
        }
    }

    alert.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, FileListRowsShowSizeAndDateInTheNamesColour)
{
    // The thread is never started and the list has no filter; the list component is needed only as
    // the argument that drawFileBrowserRow receives.
    juce::TimeSliceThread thread ("file list");
    juce::DirectoryContentsList contents (nullptr, thread);
    juce::FileListComponent list (contents);
    list.setLookAndFeel (&laf);

    // Wide enough for the size and date columns, which start at 70 % of the width.
    constexpr int w = 600, h = 60;
    // 70 % of 600 is 420, so this clip holds the size and date columns and leaves out the file
    // name.
    const juce::Rectangle<int> columns (420, 0, w - 420, h);

    const struct
    {
        bool dark, selected;
        juce::Colour text;
    } cases[] = {
        { false, false, themeDark },
        { true, false, themeLight },
        { false, true, themeNearBlack },
        { true, true, themeOffWhite },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dark ? "dark" : "light") + (c.selected ? ", selected" : ""));
        laf.setDark (c.dark);
        // Tells the list about the theme change after setDark, before the row is drawn against it.
        list.sendLookAndFeelChange();

        const auto image = paint (w, h, [&] (juce::Graphics& g) {
            // A non-directory row with no icon, a fixed size and date, and row index 0; only the
            // selection flag varies between cases.
            laf.drawFileBrowserRow (g, w, h, {}, "state.xml", nullptr, "2.0 KB", "14 Dec '26 21:16", false, c.selected, 0, list);
        });

        const auto drawn = image.getClippedImage (columns);

        // On the selected row's fill the text's edges blend into it; its cores are the colour.
        if (c.selected)
            EXPECT_GT (countColour (drawn, c.text), 20);
        else
            EXPECT_EQ (opaqueColours (drawn), std::set<juce::uint32> { c.text.getARGB() });
    }

    list.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, ButtonTextStepDrawsNothing)
{
    juce::TextButton button ("Settings");
    button.setSize (200, 60);

    // Even with highlighted and down both true, the text step leaves the image blank.
    EXPECT_TRUE (isBlank (paint (200, 60, [&] (juce::Graphics& g) { laf.drawButtonText (g, button, true, true); })));
}

TEST_F (LookAndFeelTest, NoTextButtonsAreACrossOfTwoThinLines)
{
    // Width and height differ, so the grid of tenths is checked on each axis.
    constexpr int w = 200, h = 100;

    const struct
    {
        bool dark, down;
        juce::Colour colour;
    } cases[] = {
        { false, false, themeDark },
        { true, false, themeLight },
        { false, true, themeBlue },
        { true, true, themeBlue },
    };

    // The "_noText" marker may end the name or sit inside it; either way the button draws a cross
    // instead of text.
    for (const auto* name : { "quit_icon_noText", "a_noText_b" })
    {
        juce::TextButton button (name);
        button.setSize (w, h);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (name) + (c.dark ? " dark" : " light") + (c.down ? " down" : " up"));
            laf.setDark (c.dark);

            const auto image = paint (w, h, [&] (juce::Graphics& g) {
                laf.drawButtonBackground (g, button, juce::Colours::red, false, c.down);
            });

            // Lines from (20, 10) to (180, 90) and from (20, 90) to (180, 10), 1 px thick with
            // flat ends: the ink reaches half a pixel across each line, no further.
            EXPECT_EQ (inkBounds (image), juce::Rectangle<int>::leftTopRightBottom (19, 9, 181, 91));

            // Points on the lines: (40, 20) lies an eighth of the way along the first line (20 +
            // 160 / 8, 10 + 80 / 8), (100, 50) is the crossing, and (40, 79) is next to (40, 80)
            // on the second line.
            for (auto [x, y] : { std::pair { 40, 20 }, { 160, 80 }, { 40, 79 }, { 160, 19 }, { 100, 50 }, { 21, 10 }, { 179, 10 } })
                EXPECT_GE (image.getPixelAt (x, y).getAlpha(), 100) << x << ", " << y;

            // Points between the arms of the cross, away from both lines, must be untouched.
            for (auto [x, y] : { std::pair { 100, 20 }, { 100, 80 }, { 40, 50 }, { 160, 50 } })
                EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

            // Only pixels at least half covered are checked, to within 3 per channel, because
            // faint edge pixels lose colour precision; requiring more than 150 of them keeps the
            // check from passing vacuously.
            int checked = 0;
            forEachPixel (image, [&] (int, int, juce::Colour p) {
                if (p.getAlpha() >= 128)
                {
                    ++checked;
                    EXPECT_NEAR (p.getRed(), c.colour.getRed(), 3);
                    EXPECT_NEAR (p.getGreen(), c.colour.getGreen(), 3);
                    EXPECT_NEAR (p.getBlue(), c.colour.getBlue(), 3);
                }
            });
            EXPECT_GT (checked, 150);
        }

        // The cross shares the highlight of the text buttons: a fill over the whole button with
        // corners of 0.2 H.
        const auto highlighted = paint (w, h, [&] (juce::Graphics& g) {
            laf.drawButtonBackground (g, button, juce::Colours::red, true, false);
        });
        expectHighlight (highlighted, { 0, 0, w, h }, 0.2f * h);
    }

    // The marker is case-sensitive: this one is a text button.
    laf.setDark (false);
    // With a capital N, the name is drawn as ordinary centred text in themeDark by the background
    // step alone.
    juce::TextButton button ("quit_icon_NoText");
    button.setSize (w, h);
    const auto image = paint (w, h, [&] (juce::Graphics& g) { laf.drawButtonBackground (g, button, {}, false, false); });

    EXPECT_TRUE (sameImage (image, expectedText (w, h, "quit_icon_NoText", sizedCopy (rubikLightFont(), 0.7f * h), themeDark,
                                                 { 0.0f, 0.0f, (float) w, (float) h }, juce::Justification::centred)));
}

TEST_F (LookAndFeelTest, ThemeToggleShowsSunWhenOffMoonWhenOnAndNeverAHighlight)
{
    constexpr int w = 200, h = 100;
    juce::ToggleButton toggle ("theme");
    toggle.setSize (w, h);

    for (bool dark : { false, true })
    {
        laf.setDark (dark);

        for (bool on : { false, true })
        {
            SCOPED_TRACE (juce::String (dark ? "dark, " : "light, ") + (on ? "on" : "off"));
            toggle.setToggleState (on, juce::dontSendNotification);

            // The plain image has neither the highlight nor the down flag; every other combination
            // must reproduce it exactly.
            const auto plain = paint (w, h, [&] (juce::Graphics& g) { laf.drawToggleButton (g, toggle, false, false); });

            // One flat colour: the sun in 0xff6d6d6d, the moon in 0xffbdbdbd.
            const auto colour = on ? 0xffbdbdbdu : 0xff6d6d6du;
            EXPECT_EQ (opaqueColours (plain), std::set<juce::uint32> { colour });
            // More than 300 pixels in the flat colour, so a real icon was drawn rather than a
            // speck.
            EXPECT_GT (countColour (plain, juce::Colour (colour)), 300);

            // Fitted into the area inset by 0.15 H, 170 x 70, and centred in it.
            const auto ink = inkBounds (plain);
            // The inset is 0.15 x 100 = 15 px on each side, leaving 200 - 30 = 170 by 100 - 30 =
            // 70. A height of at least 66 means the icon nearly fills that height.
            EXPECT_TRUE (juce::Rectangle<int> (15, 15, 170, 70).contains (ink)) << ink.toString();
            EXPECT_NEAR (ink.getCentreX(), 100, 1);
            EXPECT_NEAR (ink.getCentreY(), 50, 1);
            EXPECT_GE (ink.getHeight(), 66);

            // Highlighted, down, or both: the icon must look exactly the same as the plain one.
            for (auto [highlighted, down] : { std::pair { true, false }, { false, true }, { true, true } })
            {
                // Copies: a lambda may not capture structured bindings by name before C++20 (clang refuses).
                const auto flagged = paint (w, h, [&, highlighted = highlighted, down = down] (juce::Graphics& g) {
                    laf.drawToggleButton (g, toggle, highlighted, down);
                });
                EXPECT_TRUE (sameImage (flagged, plain));
            }
        }
    }
}

TEST_F (LookAndFeelTest, ThemeIconIsNeverEnlarged)
{
    // The embedded sun icon is parsed here only to learn its natural size.
    const auto sun = juce::Drawable::createFromImageData (BinaryData::sun_svg, (size_t) BinaryData::sun_svgSize);
    ASSERT_NE (sun, nullptr);
    const auto natural = sun->getDrawableBounds();

    // The target area, 690 x 590 from (105, 105), is larger than the icon.
    constexpr int w = 900, h = 700;
    juce::ToggleButton toggle ("theme");
    toggle.setSize (w, h);

    // The inset is 0.15 x 700 = 105, leaving 690 x 590. The icon must keep its natural size to
    // within 2 px and sit at the centre, (450, 350).
    const auto image = paint (w, h, [&] (juce::Graphics& g) { laf.drawToggleButton (g, toggle, false, false); });
    const auto ink = inkBounds (image);

    EXPECT_NEAR (ink.getWidth(), natural.getWidth(), 2.0f);
    EXPECT_NEAR (ink.getHeight(), natural.getHeight(), 2.0f);
    EXPECT_NEAR (ink.getCentreX(), 450, 1);
    EXPECT_NEAR (ink.getCentreY(), 350, 1);
}

TEST_F (LookAndFeelTest, TextTogglesShowTheirNameOrMuteAndUnmute)
{
    // "M U T E" and "Theme" show as named. "Mute audio input" shows "Unmute" when on and "Mute"
    // when off; the lower-case name shows unchanged, so that match is case-sensitive. On is blue
    // and off is mid grey, in both themes.
    const struct
    {
        const char* name;
        bool on;
        bool dark;
        const char* text;
        juce::Colour colour;
    } cases[] = {
        { "M U T E", false, false, "M U T E", themeMidGrey },
        { "M U T E", true, false, "M U T E", themeBlue },
        { "M U T E", true, true, "M U T E", themeBlue },
        { "M U T E", false, true, "M U T E", themeMidGrey },
        { "Mute audio input", true, false, "Unmute", themeBlue },
        { "Mute audio input", false, false, "Mute", themeMidGrey },
        { "Mute audio input", true, true, "Unmute", themeBlue },
        { "mute audio input", true, false, "mute audio input", themeBlue },
        { "Theme", false, false, "Theme", themeMidGrey },
    };

    constexpr int w = 600, h = 100;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.on ? " on" : " off") + (c.dark ? " dark" : " light"));
        laf.setDark (c.dark);

        juce::ToggleButton toggle (c.name);
        toggle.setSize (w, h);
        toggle.setToggleState (c.on, juce::dontSendNotification);

        // Down is true but highlighted is false, and no hover fill appears, so only the highlight
        // flag adds it.
        const auto image = paint (w, h, [&] (juce::Graphics& g) { laf.drawToggleButton (g, toggle, false, true); });

        EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { c.colour.getARGB() });
        EXPECT_TRUE (sameImage (image, expectedText (w, h, c.text, sizedCopy (rubikLightFont(), 0.7f * h), c.colour,
                                                     { 0.0f, 0.0f, (float) w, (float) h }, juce::Justification::centred)));
    }

    juce::ToggleButton toggle ("M U T E");
    toggle.setSize (w, h);
    // The highlighted toggle gets the same rounded fill over its whole area as the buttons.
    const auto highlighted = paint (w, h, [&] (juce::Graphics& g) { laf.drawToggleButton (g, toggle, true, false); });
    expectHighlight (highlighted, { 0, 0, w, h }, 0.2f * h);
}

TEST_F (LookAndFeelTest, PopupItemsAreCentredTextOnAFlatFill)
{
    // The fill follows the theme alone. The text is the theme's grey normally, its stronger colour
    // when highlighted, and blue whenever the item is ticked.
    const struct
    {
        bool dark, highlighted, ticked;
        juce::Colour fill, text;
    } cases[] = {
        { false, false, false, themeLight, themeDarkGrey },
        { false, true, false, themeLight, themeDark },
        { false, false, true, themeLight, themeBlue },
        { false, true, true, themeLight, themeBlue },
        { true, false, false, themeDark, themeLightGrey },
        { true, true, false, themeDark, themeLight },
        { true, false, true, themeDark, themeBlue },
        { true, true, true, themeDark, themeBlue },
    };

    // The item sits inside a larger image, away from its origin.
    const juce::Rectangle<int> area (10, 20, 300, 40);
    const juce::Colour red (juce::Colours::red);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.dark ? "dark" : "light") + (c.highlighted ? ", highlighted" : "")
                      + (c.ticked ? ", ticked" : ""));
        laf.setDark (c.dark);

        // Every item carries the shortcut "Ctrl+S" and no icon; the expected image has no shortcut
        // text, so the shortcut must not be drawn.
        auto draw = [&] (bool separator, bool active, bool subMenu, const juce::String& text, const juce::Colour* colour) {
            return paint (320, 80, [&] (juce::Graphics& g) {
                laf.drawPopupMenuItem (g, area, separator, active, c.highlighted, c.ticked, subMenu,
                                       text, "Ctrl+S", nullptr, colour);
            });
        };

        const auto image = draw (false, true, false, "Audio Settings...", nullptr);

        // The ink covers exactly the item's area, so the fill stays inside it and nothing is drawn
        // beyond it.
        EXPECT_TRUE (inkBounds (image) == area);
        EXPECT_EQ (image.getPixelAt (area.getX(), area.getY()), c.fill);
        EXPECT_EQ (image.getPixelAt (area.getRight() - 1, area.getBottom() - 1), c.fill);

        auto expected = [&] (const juce::String& text) {
            return paint (320, 80, [&] (juce::Graphics& g) {
                g.setColour (c.fill);
                g.fillRect (area);
                g.setColour (c.text);
                g.setFont (sizedCopy (rubikRegularFont(), 28.0f));
                // The text area is the item reduced by 2 px on each side: (10 + 2, 20 + 2, 300 -
                // 4, 40 - 4). The font is Rubik Regular at 28 = 0.7 x 40.
                g.drawText (text, juce::Rectangle<int> (12, 22, 296, 36), juce::Justification::centred, true);
            });
        };
        EXPECT_TRUE (sameImage (image, expected ("Audio Settings...")));
        // More than 30 pixels exactly in the text colour, so the text really was drawn and not
        // just the fill.
        EXPECT_GT (countColour (image, c.text), 30);

        // Inactive, with a sub-menu or with a colour of its own, an item looks the same.
        EXPECT_TRUE (sameImage (draw (false, false, true, "Audio Settings...", &red), image));

        // A separator is a blank strip of the fill.
        const auto separator = draw (true, true, false, {}, nullptr);
        EXPECT_EQ (opaqueColours (separator), std::set<juce::uint32> { c.fill.getARGB() });
        // Every pixel of the item, 300 x 40 = 12000, is exactly the fill.
        EXPECT_EQ (countColour (separator, c.fill), area.getWidth() * area.getHeight());

        // Long text stays 2 px inside the item, ending in an ellipsis.
        const auto tooLong = juce::String::repeatedString ("Reset to default state ", 4);
        const auto longText = draw (false, true, false, tooLong, nullptr);
        EXPECT_TRUE (sameImage (longText, expected (tooLong)));
        // The search starts inverted and looks only at pixels that are neither transparent nor the
        // fill, which are the text's pixels.
        int left = area.getRight(), right = area.getX();
        forEachPixel (longText, [&] (int x, int, juce::Colour p) {
            if (p.getAlpha() > 0 && p != c.fill)
            {
                left = std::min (left, x);
                right = std::max (right, x);
            }
        });
        EXPECT_GE (left, area.getX() + 2);
        EXPECT_LT (right, area.getRight() - 2);
        // The text spans more than half the item, so it is cut with an ellipsis rather than being
        // drawn as a short run.
        EXPECT_GT (right - left, area.getWidth() / 2);
    }
}

TEST_F (LookAndFeelTest, ComboBoxIsItsTextCentredWithoutFrame)
{
    constexpr int w = 300, h = 60;
    juce::ComboBox box;
    box.addItem ("First", 1);
    box.addItem ("Second choice", 2);
    box.setSize (w, h);

    for (bool dark : { false, true })
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        laf.setDark (dark);
        const auto colour = dark ? themeLight : themeDark;

        // Id 0 clears the selection; with nothing selected and the box not pressed, nothing is
        // drawn at all.
        box.setSelectedId (0, juce::dontSendNotification);
        EXPECT_TRUE (isBlank (paint (w, h, [&] (juce::Graphics& g) { laf.drawComboBox (g, w, h, false, 250, 0, 50, 60, box); })));

        box.setSelectedId (2, juce::dontSendNotification);
        // The width and height arguments, 7 and 9, are ignored: the text follows the box's own
        // size, in Rubik Light at 0.65 x 60 = 39 px.
        const auto image = paint (w, h, [&] (juce::Graphics& g) { laf.drawComboBox (g, 7, 9, false, 250, 0, 50, 60, box); });
        EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { colour.getARGB() });
        EXPECT_TRUE (sameImage (image, expectedText (w, h, "Second choice", sizedCopy (rubikLightFont(), 0.65f * h), colour,
                                                     { 0.0f, 0.0f, (float) w, (float) h }, juce::Justification::centred)));

        // Pressed adds the hover fill, and the text stays opaque in the theme colour over it.
        const auto pressed = paint (w, h, [&] (juce::Graphics& g) { laf.drawComboBox (g, w, h, true, 250, 0, 50, 60, box); });
        expectHighlight (pressed, { 0, 0, w, h }, 0.2f * h);
        EXPECT_EQ (opaqueColours (pressed), std::set<juce::uint32> { colour.getARGB() });
    }
}

TEST_F (LookAndFeelRealPointerTest, ComboBoxHighlightsWhileTheMouseIsOverIt)
{
    constexpr int w = 300, h = 60;
    juce::ComboBox box;
    box.addItem ("First", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setBounds (40, 40, w, h);
    box.setLookAndFeel (&laf); // hides the label, which would otherwise take the mouse

    DesktopMouse mouse (box);
    auto draw = [&] { return paint (w, h, [&] (juce::Graphics& g) { laf.drawComboBox (g, w, h, false, 0, 0, 0, 0, box); }); };

    // Before the mouse moves, the top edge's midpoint is transparent, so there is no highlight
    // yet.
    EXPECT_EQ (draw().getPixelAt (w / 2, 0).getAlpha(), 0);

    mouse.moveTo ({ 5.0f, 5.0f }, false);
    // The hover check reads the framework's mouse state, which the real pointer move has just
    // updated.
    ASSERT_TRUE (box.isMouseOver (false));
    expectHighlight (draw(), { 0, 0, w, h }, 0.2f * h);
}

TEST_F (LookAndFeelTest, ComboBoxLabelStaysHiddenAfterEveryResize)
{
    juce::ComboBox box;
    box.setLookAndFeel (&laf);
    box.addItem ("First", 1);
    box.setSelectedId (1, juce::dontSendNotification);

    // The box's only child is its label, which the look-and-feel keeps hidden.
    ASSERT_EQ (box.getNumChildComponents(), 1);
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);

    for (auto size : { juce::Point { 300, 60 }, { 120, 30 }, { 500, 90 } })
    {
        // The label is forced visible before each resize, so the test shows that every layout
        // hides it again, not just the first.
        label->setVisible (true);
        box.setSize (size.x, size.y);
        EXPECT_FALSE (label->isVisible()) << size.toString();
    }

    box.setLookAndFeel (nullptr);
}

TEST_F (LookAndFeelTest, FontsForMeasuringAreSizedRubikRegular)
{
    juce::TextButton button;
    juce::ComboBox box;
    box.setSize (200, 50);

    // The heights follow the components: 28 = 0.7 x 40 for the button height passed in, 25 = 0.5 x
    // 50 for the box, and a fixed 15 for the popup menu.
    const struct
    {
        const char* what;
        juce::Font font;
        float height;
    } cases[] = {
        { "text button", laf.getTextButtonFont (button, 40), 28.0f },
        { "popup menu", laf.getPopupMenuFont(), 15.0f },
        { "combo box", laf.getComboBoxFont (box), 25.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (c.font.getTypefacePtr(), rubikRegularFont().getTypefacePtr());
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height);
    }

    // The shared font itself keeps height 14, so the sized fonts are copies of it.
    EXPECT_EQ (rubikRegularFont().getHeight(), 14.0f);
}

//==============================================================================
struct MinimalSliderTest : LookAndFeelTest
{
    static constexpr int w = 400, h = 100;

    // Range 370 to 520 in steps of 1, at value 440, with snapping off, so a press does not move
    // the value to the pointer; the drag test checks that it stays 440.
    MinimalSliderTest()
    {
        slider.setRange (370.0, 520.0, 1.0);
        slider.setValue (440.0, juce::dontSendNotification);
        slider.setSliderSnapsToMousePosition (false);
        slider.setBounds (30, 30, w, h);
    }

    // The look-and-feel is given a slider area that differs from the slider's own size, as
    // the framework does; the text still follows the slider's size.
    juce::Image draw()
    {
        return paint (w, h, [&] (juce::Graphics& g) {
            // The area (3, 5, 7, 9) and the position 0.3 in the range 0 to 1 contradict the
            // slider's real state, but the output must follow the slider's own value and size.
            laf.drawLinearSlider (g, 3, 5, 7, 9, 0.3f, 0.0f, 1.0f, juce::Slider::LinearHorizontal, slider);
        });
    }

    // "440" then three spaces, "H", a space, "z", ending at 0.9 W in a band 0.4 H high.
    juce::Image expectedValue (juce::Colour colour)
    {
        // 0.9 W = 360 is the right edge and 0.4 H = 40 is the band's height, centred vertically at
        // y = (100 - 40) / 2 = 30; the font is also 40 px.
        return expectedText (w, h, "440   H z", sizedCopy (rubikRegularFont(), 40.0f), colour,
                             { 0.0f, 30.0f, 360.0f, 40.0f }, juce::Justification::right);
    }

    MinimalSlider slider;
};

struct MinimalSliderRealPointerTest : MinimalSliderTest
{
};

TEST_F (MinimalSliderTest, HasNoTextBox)
{
    // There is no text box and no child component, yet the editable flag still reads true.
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (slider.getTextBoxWidth(), 0);
    EXPECT_EQ (slider.getTextBoxHeight(), 0);
    EXPECT_TRUE (slider.isTextBoxEditable());
    EXPECT_EQ (slider.getNumChildComponents(), 0);
}

TEST_F (MinimalSliderTest, ShowsItsValueInHertzRightJustified)
{
    for (bool dark : { false, true })
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        laf.setDark (dark);
        const auto colour = dark ? themeLight : themeDarkGrey;

        const auto image = draw();
        EXPECT_EQ (opaqueColours (image), std::set<juce::uint32> { colour.getARGB() });
        EXPECT_TRUE (sameImage (image, expectedValue (colour)));

        const auto ink = inkBounds (image);
        // The right-justified text ends within 10 px of the 360 px edge and stays inside the 30 to
        // 70 band.
        EXPECT_LE (ink.getRight(), 360);
        EXPECT_GE (ink.getRight(), 350);
        EXPECT_GE (ink.getY(), 30);
        EXPECT_LE (ink.getBottom(), 70);
    }

    // Through the slider's own painting, with this look-and-feel.
    laf.setDark (false);
    slider.setLookAndFeel (&laf);
    // Painting through the slider itself must give the same image as calling drawLinearSlider
    // directly.
    const auto painted = paint (w, h, [&] (juce::Graphics& g) { slider.paintEntireComponent (g, false); });
    slider.setLookAndFeel (nullptr);
    EXPECT_TRUE (sameImage (painted, expectedValue (themeDarkGrey)));
}

TEST_F (MinimalSliderRealPointerTest, HighlightsOnHoverAndDarkensWhileDragged)
{
    // Hovered uses the theme's normal slider colour; while dragged, it turns to the near-black or
    // off-white variant.
    const struct
    {
        bool dark;
        juce::Colour hovered, dragged;
    } cases[] = {
        { false, themeDarkGrey, themeNearBlack },
        { true, themeLight, themeOffWhite },
    };

    DesktopMouse mouse (slider);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dark ? "dark" : "light");
        laf.setDark (c.dark);

        // Moves to the slider's middle in local coordinates with no button held: a hover, not a
        // press.
        mouse.moveTo ({ 200.0f, 50.0f }, false);
        ASSERT_TRUE (slider.isMouseOver (false));
        ASSERT_FALSE (slider.isMouseButtonDown());

        const auto hovered = draw();
        // The highlight runs from x 40 to the slider's right edge at 400 and from y 10 to 90, with
        // corners of 20 px.
        expectHighlight (hovered, { 40, 10, 360, 80 }, 20.0f);
        EXPECT_EQ (opaqueColours (hovered), std::set<juce::uint32> { c.hovered.getARGB() });

        mouse.moveTo ({ 200.0f, 50.0f }, true);
        ASSERT_TRUE (slider.isMouseButtonDown());

        // Dragged off the slider, it still counts as held down.
        mouse.moveTo ({ 200.0f, 300.0f }, true);
        ASSERT_FALSE (slider.isMouseOver (false));

        const auto dragged = draw();
        expectHighlight (dragged, { 40, 10, 360, 80 }, 20.0f);
        EXPECT_EQ (opaqueColours (dragged), std::set<juce::uint32> { c.dragged.getARGB() });

        // Releasing off the slider clears both hover and drag, so the drawing returns to the plain
        // value text in the normal colour.
        mouse.moveTo ({ 200.0f, 300.0f }, false);
        ASSERT_FALSE (slider.isMouseButtonDown());
        EXPECT_TRUE (sameImage (draw(), expectedValue (c.hovered)));
    }

    // With snapping off, neither the press at x = 200 nor the vertical drag changed the value.
    EXPECT_EQ (slider.getValue(), 440.0);
}
