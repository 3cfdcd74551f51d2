/*
 * Checks Logo's two label transitions, showTitle and fadeOutLabel, through the desktop's shared
 * ComponentAnimator. LaidOutLogo gives each test a sized logo; on destruction it cancels any
 * animation on the label and takes the logo off the desktop. Tests that need a real fade first
 * call putOnScreen so that the label is showing. They then call runUntil with a predicate that
 * turns true once the animator reports the label idle.
 */
#include <gtest/gtest.h>

#include "RunUntil.h"
#include "XErrors.h"

#include "ui/Logo.h"

namespace
{
// The animator belongs to the Desktop singleton, so an animation left running would carry over
// into the next test.
juce::ComponentAnimator& animator()
{
    return juce::Desktop::getInstance().getAnimator();
}

struct LaidOutLogo
{
    LaidOutLogo()
    {
        logo.logoHeight = 10.0f;
        logo.iconSize = 150.0f;
        logo.setBounds (0, 0, 500, 200);
    }

    ~LaidOutLogo()
    {
        // Cancelling before the Logo member is destroyed keeps the animator from holding a pointer
        // to a deleted label.
        animator().cancelAnimation (&logo.noteLabel, false);
        if (logo.isOnDesktop())
            logo.removeFromDesktop();
    }

    // A real window under the display, so the label is showing.
    void putOnScreen()
    {
        // The check expects ignoreXErrors to succeed before the native window is created.
        EXPECT_TRUE (ignoreXErrors());
        logo.setVisible (true);
        // addToDesktop gives the logo a native window, which makes a visible label report
        // isShowing as true.
        logo.addToDesktop (0);
    }

    Logo logo;
};
} // namespace

// A label that is already visible at full alpha takes the title text directly, and no animation
// starts.
TEST (LogoTitle, OpaqueVisibleLabelTakesTheTitleAtOnce)
{
    LaidOutLogo fixture;
    auto& label = fixture.logo.noteLabel;
    label.setText ("C#", juce::dontSendNotification);
    label.setAlpha (1.0f);

    fixture.logo.showTitle();

    EXPECT_EQ (label.getText(), "M I R L");
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_TRUE (label.isVisible());
    EXPECT_FALSE (animator().isAnimating (&label));
}

// Hidden, fully transparent and half-transparent labels are all reset to alpha 0, made visible and
// faded in where they already stand.
TEST (LogoTitle, HiddenOrTransparentLabelFadesInOverASecond)
{
    struct Start
    {
        bool visible;
        float alpha;
    };

    for (const auto start : { Start { false, 1.0f }, Start { true, 0.0f }, Start { true, 0.5f } })
    {
        SCOPED_TRACE (juce::String (start.visible ? "visible" : "hidden") + " at " + juce::String (start.alpha));
        LaidOutLogo fixture;
        auto& label = fixture.logo.noteLabel;
        label.setVisible (start.visible);
        label.setAlpha (start.alpha);
        const auto bounds = label.getBounds();

        fixture.logo.showTitle();

        EXPECT_EQ (label.getText(), "M I R L");
        EXPECT_EQ (label.getAlpha(), 0.0f);
        EXPECT_TRUE (label.isVisible());
        ASSERT_TRUE (animator().isAnimating (&label));
        // The animation's destination is the label's present bounds, so only the alpha changes.
        EXPECT_EQ (animator().getComponentDestination (&label), bounds);

        // The alpha ends at 1 and the label stays in place.
        ASSERT_TRUE (runUntil ([&] { return ! animator().isAnimating (&label); }));
        EXPECT_EQ (label.getAlpha(), 1.0f);
        EXPECT_TRUE (label.isVisible());
        EXPECT_EQ (label.getBounds(), bounds);
        EXPECT_EQ (label.getText(), "M I R L");
    }
}

// Without a native window, fadeOutLabel only hides the label: its alpha stays as it was and no
// proxy child is added, so the logo keeps its single child.
TEST (LogoFadeOut, LabelNotShowingIsHiddenWithoutAnimation)
{
    // The logo is on no screen, so its label is not showing even while visible.
    for (const float alpha : { 1.0f, 0.4f, 0.0f })
    {
        SCOPED_TRACE (alpha);
        LaidOutLogo fixture;
        auto& label = fixture.logo.noteLabel;
        label.setAlpha (alpha);
        ASSERT_FALSE (label.isShowing());

        fixture.logo.fadeOutLabel();

        EXPECT_FALSE (label.isVisible());
        EXPECT_EQ (label.getAlpha(), alpha);
        EXPECT_FALSE (animator().isAnimating (&label));
        EXPECT_EQ (fixture.logo.getNumChildComponents(), 1);

        // Already hidden: stays so, still without animation.
        fixture.logo.fadeOutLabel();
        EXPECT_FALSE (label.isVisible());
        EXPECT_EQ (label.getAlpha(), alpha);
        EXPECT_FALSE (animator().isAnimating (&label));
    }
}

// On screen, the fade hides the label at once and places a proxy image of it at child index 0,
// with the same bounds.
TEST (LogoFadeOut, ShowingLabelHidesAtOnceAndDropsItsAlphaWhenTheFadeEnds)
{
    LaidOutLogo fixture;
    fixture.putOnScreen();
    auto& label = fixture.logo.noteLabel;
    label.setText ("A", juce::dontSendNotification);
    label.setAlpha (1.0f);
    ASSERT_TRUE (label.isShowing());

    fixture.logo.fadeOutLabel();

    // The label is hidden at once while an image of it fades in its place.
    EXPECT_FALSE (label.isVisible());
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_EQ (label.getText(), "A");
    ASSERT_TRUE (animator().isAnimating (&label));
    ASSERT_EQ (fixture.logo.getNumChildComponents(), 2);
    auto* proxy = fixture.logo.getChildComponent (0); // placed behind the label
    EXPECT_NE (proxy, &label);
    EXPECT_EQ (proxy->getBounds(), label.getBounds());
    EXPECT_TRUE (proxy->isVisible());

    // Until the fade ends the label keeps its alpha; then it drops to 0 and the image goes.
    ASSERT_TRUE (runUntil ([&] {
        if (! animator().isAnimating (&label))
            return true;
        EXPECT_EQ (label.getAlpha(), 1.0f);
        return false;
    }));
    EXPECT_EQ (label.getAlpha(), 0.0f);
    EXPECT_FALSE (label.isVisible());
    EXPECT_EQ (fixture.logo.getNumChildComponents(), 1);
}

// Calling showTitle during a fade-out cancels it, removes its proxy and starts a fresh fade-in
// from alpha 0.
TEST (LogoTitle, ReplacesARunningFadeOut)
{
    LaidOutLogo fixture;
    fixture.putOnScreen();
    auto& label = fixture.logo.noteLabel;
    label.setText ("A", juce::dontSendNotification);
    label.setAlpha (1.0f);

    fixture.logo.fadeOutLabel();
    ASSERT_TRUE (animator().isAnimating (&label));

    fixture.logo.showTitle();

    // One animation, the fade-in, and the faded image is gone.
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getAlpha(), 0.0f);
    EXPECT_EQ (label.getText(), "M I R L");
    EXPECT_EQ (fixture.logo.getNumChildComponents(), 1);

    ASSERT_TRUE (runUntil ([&] { return ! animator().isAnimating (&label); }));
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_TRUE (label.isVisible());
}

// After a completed fade-out the label is hidden at alpha 0, which is the hidden-or-transparent
// case, so showTitle fades it back in.
TEST (LogoTitle, FadeOutThenTitleTheWayTheIdleSequenceUsesThem)
{
    LaidOutLogo fixture;
    fixture.putOnScreen();
    auto& label = fixture.logo.noteLabel;
    label.setText ("G", juce::dontSendNotification);
    label.setAlpha (1.0f);

    fixture.logo.fadeOutLabel();
    ASSERT_TRUE (runUntil ([&] { return ! animator().isAnimating (&label); }));
    ASSERT_FALSE (label.isVisible());
    ASSERT_EQ (label.getAlpha(), 0.0f);

    fixture.logo.showTitle();
    EXPECT_TRUE (label.isVisible());
    ASSERT_TRUE (runUntil ([&] { return ! animator().isAnimating (&label); }));
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_EQ (label.getText(), "M I R L");
}
