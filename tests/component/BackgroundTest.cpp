/*
 * Component tests for Background. The first checks that a press with any button or modifier is
 * harmless while onClick is empty, and calls onClick once per press once it is set. The second
 * checks the paint twice: once as the drawing calls a recording context captures, and once as
 * pixels rendered over a white image. pressOn builds the synthetic presses the first test sends.
 */
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "ui/Background.h"

namespace
{
// Builds a plain press at (10, 10) with the given modifier flags. The backdrop is both the event
// and the originating component, with one click and no drag.
juce::MouseEvent pressOn (Background& backdrop, juce::ModifierKeys buttons)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             { 10.0f, 10.0f },
             buttons,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &backdrop,
             &backdrop,
             now,
             { 10.0f, 10.0f },
             now,
             1,
             false };
}
} // namespace

TEST (Background, AnyPressCallsOnClickWhenSet)
{
    Background backdrop;
    backdrop.setSize (100, 100);
    EXPECT_FALSE (backdrop.onClick);
    EXPECT_FALSE (backdrop.isVisible());

    const juce::ModifierKeys presses[] = { juce::ModifierKeys::leftButtonModifier,
                                           juce::ModifierKeys::rightButtonModifier,
                                           juce::ModifierKeys::middleButtonModifier,
                                           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier
                                                               | juce::ModifierKeys::ctrlModifier) };

    // While onClick is empty, every press must pass without throwing.
    for (const auto& buttons : presses)
        EXPECT_NO_THROW (backdrop.mouseDown (pressOn (backdrop, buttons)));

    int calls = 0;
    backdrop.onClick = [&calls] { ++calls; };
    for (const auto& buttons : presses)
        backdrop.mouseDown (pressOn (backdrop, buttons));
    // One call per press, whatever the button or modifier: four presses give four calls.
    EXPECT_EQ (calls, 4);
}

TEST (Background, PaintsTranslucentGreyOverItsWholeArea)
{
    Background backdrop;
    backdrop.setSize (120, 80);

    RecordingContext context (backdrop.getLocalBounds());
    {
        juce::Graphics g (context);
        backdrop.paint (g);
    }
    ASSERT_EQ (context.fills.size(), 1u);
    EXPECT_EQ (context.fills[0].kind, RecordingContext::Kind::rect);
    EXPECT_EQ (context.fills[0].rect, juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 80.0f));
    // An alpha of 0x66 is 102 of 255, which is 0.4.
    EXPECT_EQ (context.fills[0].colour.getARGB(), 0x66808080u);

    // Rendered over a white ground: 0.4 x 0x80 + 0.6 x 0xff = 0xcc.
    juce::Image image (juce::Image::RGB, 120, 80, false);
    image.clear (image.getBounds(), juce::Colours::white);
    {
        juce::Graphics g (image);
        backdrop.paint (g);
    }
    // Both corners and the centre, so the fill must cover the whole image.
    for (auto [x, y] : { std::pair { 0, 0 }, std::pair { 119, 79 }, std::pair { 60, 40 } })
        EXPECT_EQ (image.getPixelAt (x, y).getARGB(), 0xffccccccu) << x << "," << y;
}
