#include <gtest/gtest.h>

#include "ui/Theme.h"
#include "ui/TuneIndicator.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Counts the repaints a component requests: a visible component hands every repaint of
// its whole area to its cached image first.
struct RepaintCounter final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return false; }
    void releaseResources() override {}

    int count = 0;
};

struct CountedIndicator
{
    CountedIndicator()
    {
        indicator.setVisible (true);
        indicator.setBounds (0, 0, 1120, 84);
        auto owned = std::make_unique<RepaintCounter>();
        counter = owned.get();
        indicator.setCachedComponentImage (owned.release());
        counter->count = 0;
    }

    TuneIndicator indicator;
    RepaintCounter* counter = nullptr;
};

// Single-precision frequencies whose distance from 440 Hz comes out as an exact half
// semitone, so the rounding of halves is exercised.
constexpr float halfBelowFourAndAHalf = 0x1.53495p+8f; // 339.286377 Hz: x = -4.5
constexpr float halfAboveSixAndAHalf = 0x1.403e64p+9f; // 640.487427 Hz: x = +6.5

float semitonesFrom440 (float f)
{
    return 12.0f * std::log2 (f / 440.0f);
}

float frequencyAt (float reference, double semitones)
{
    return (float) (reference * std::pow (2.0, semitones / 12.0));
}

void expectNear (const juce::Rectangle<float>& actual, float x, float y, float w, float h, const char* what)
{
    constexpr float tolerance = 1.0e-3f;
    EXPECT_NEAR (actual.getX(), x, tolerance) << what;
    EXPECT_NEAR (actual.getY(), y, tolerance) << what;
    EXPECT_NEAR (actual.getWidth(), w, tolerance) << what;
    EXPECT_NEAR (actual.getHeight(), h, tolerance) << what;
}
} // namespace

TEST (TuneIndicator, StartsAtTheCentreWithNoNote)
{
    TuneIndicator indicator;
    EXPECT_FALSE (indicator.isDark);
    EXPECT_EQ (indicator.noteName, "-");
    EXPECT_EQ (indicator.cents, 0);
    EXPECT_EQ (indicator.referenceFrequency, 440.0f);

    const char* expected[] = { "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#" };
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (indicator.noteNames[i], expected[i]) << i;
}

TEST (TuneIndicator, NamesTheNearestNoteAndItsCents)
{
    struct Case
    {
        float reference;
        float frequency;
        const char* note;
        int cents;
    };

    const Case cases[] = {
        { 440.0f, 440.0f, "A", 0 },
        { 440.0f, 261.63f, "C", 0 },   // nine semitones below
        { 440.0f, 329.63f, "E", 0 },   // five below
        { 440.0f, 38.89f, "D#", 0 },   // 42 below
        { 520.0f, 41.0f, "C#", 2 },    // 44 below a high reference
        { 440.0f, 445.0f, "A", 20 },
        { 440.0f, 880.0f, "A", 0 },
        { 432.0f, 432.0f, "A", 0 },    // the reference is always "A"
        { 440.0f, 466.16f, "A#", 0 },
        { 440.0f, 415.30f, "G#", 0 },
        // Just beyond half a semitone the next note is named; just short of it the same one.
        { 440.0f, frequencyAt (440.0f, 2.501), "C", -50 },
        { 440.0f, frequencyAt (440.0f, 2.499), "B", 50 },
        { 440.0f, frequencyAt (440.0f, -2.499), "G", -50 },
        { 440.0f, frequencyAt (440.0f, -2.501), "F#", 50 },
        // Exact halves round away from zero.
        { 440.0f, halfAboveSixAndAHalf, "E", -50 },
        { 440.0f, halfBelowFourAndAHalf, "E", 50 },
    };

    for (const auto& c : cases)
    {
        TuneIndicator indicator;
        indicator.referenceFrequency = c.reference;
        indicator.setFrequency (c.frequency);
        EXPECT_EQ (indicator.noteName, c.note) << c.frequency << " Hz against " << c.reference;
        EXPECT_EQ (indicator.cents, c.cents) << c.frequency << " Hz against " << c.reference;
    }
}

TEST (TuneIndicator, ExactHalfSemitoneInputsAreExact)
{
    // Guards the inputs of the rounding cases above.
    EXPECT_EQ (semitonesFrom440 (halfAboveSixAndAHalf), 6.5f);
    EXPECT_EQ (semitonesFrom440 (halfBelowFourAndAHalf), -4.5f);
}

TEST (TuneIndicator, CentsStayWithinHalfASemitoneAcrossTheRange)
{
    TuneIndicator indicator;
    for (float f = 40.5f; f < 5000.0f; f *= 1.0037f)
    {
        indicator.setFrequency (f);
        ASSERT_GE (indicator.cents, -50) << f;
        ASSERT_LE (indicator.cents, 50) << f;
        ASSERT_NE (indicator.noteName, "-") << f;
    }
}

TEST (TuneIndicator, IgnoresFrequenciesWithoutPitchAndRequestsNoRepaint)
{
    CountedIndicator counted;
    auto& indicator = counted.indicator;

    indicator.setFrequency (445.0f);
    ASSERT_EQ (indicator.noteName, "A");
    ASSERT_EQ (indicator.cents, 20);
    EXPECT_EQ (counted.counter->count, 1);

    for (float f : { -1.0f, 0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity() })
    {
        indicator.setFrequency (f);
        EXPECT_EQ (indicator.noteName, "A") << f;
        EXPECT_EQ (indicator.cents, 20) << f;
    }
    EXPECT_EQ (counted.counter->count, 1);

    indicator.setFrequency (261.63f);
    EXPECT_EQ (indicator.noteName, "C");
    EXPECT_EQ (counted.counter->count, 2);
}

TEST (TuneIndicator, MemberWritesRequestNoRepaint)
{
    CountedIndicator counted;
    counted.indicator.isDark = true;
    counted.indicator.referenceFrequency = 432.0f;
    EXPECT_EQ (counted.counter->count, 0);

    // The new reference applies from the next frequency on.
    EXPECT_EQ (counted.indicator.noteName, "-");
    counted.indicator.setFrequency (432.0f);
    EXPECT_EQ (counted.indicator.noteName, "A");
    EXPECT_EQ (counted.indicator.cents, 0);
}

//==============================================================================
// Geometry at the default editor size, 1120 x 84: S = 58.8.

TEST (TuneIndicatorGeometry, ScaleAndLabelsAtTheDefaultSize)
{
    const auto g = TuneIndicator::computeGeometry (1120.0f, 84.0f, 0, false);

    EXPECT_NEAR (g.cornerSize, 4.116f, 1.0e-4f);
    expectNear (g.centreBar, 557.06f, 4.41f, 5.88f, 49.98f, "centre bar");
    EXPECT_EQ (g.centreBarColour, juce::Colour (0xff424242));
    EXPECT_NEAR (g.labelFontHeight, 14.7f, 1.0e-4f);

    const char* texts[] = { "-.3", "-.15", "0", "+.15", "+.3" };
    const float centres[] = { 224.0f, 392.0f, 560.0f, 728.0f, 896.0f };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ (g.labels[i].text, texts[i]);
        expectNear (g.labels[i].box, centres[i] - 14.7f, 69.3f, 29.4f, 14.7f, texts[i]);
    }
}

TEST (TuneIndicatorGeometry, NeedleLineAndLabelColoursByDeviation)
{
    const auto away = juce::Colour (0xff6d6d6d);
    const auto nearTone = juce::Colour (0xff1b1b1b);
    const auto free = juce::Colour (0xff424242);

    struct Case
    {
        int cents;
        float needle[4];
        juce::Colour needleColour;
        float sideBar[4];
        float leftLineEnd;
        float rightLineStart;
        int nearLabel; // -1: none
    };

    const Case cases[] = {
        // On the centre mark: green, 0.95 S tall, the line split with p = 0.042 W.
        { 0, { 556.472f, 1.47f, 7.056f, 55.86f }, juce::Colour (0xff4caf50),
          { 556.766f, 29.4f, 6.468f, 0.0f }, 516.488f, 603.512f, 2 },
        // In the snap zone of "+.15" (d = 0.02 W): yellow on the mark at a third of 0.7 S,
        // the side bar at 0.68 W with two thirds of 0.5 S.
        { 17, { 724.472f, 22.54f, 7.056f, 13.72f }, juce::Colour (0xffffeb3b),
          { 758.366f, 19.6f, 6.468f, 19.6f }, 697.928f, 758.072f, 3 },
        // In the near zone of "+.15" (d = 0.05 W) only: free tone, 0.5 S, p = 0.012 W.
        { 20, { 780.472f, 14.7f, 7.056f, 29.4f }, free,
          { 780.766f, 29.4f, 6.468f, 0.0f }, 718.088f, 737.912f, 3 },
        // On the "+.3" mark: red, 0.6 S tall, no visible side bar.
        { 30, { 892.472f, 11.76f, 7.056f, 35.28f }, juce::Colour (0xffc62828),
          { 862.766f, 29.4f, 6.468f, 0.0f }, 852.488f, 939.512f, 4 },
        // A third into the snap zone of "-.15", from the right and from the left: on the
        // mark at two thirds of 0.7 S, the side bar on the needle's side at a third of 0.5 S.
        { -14, { 388.472f, 15.68f, 7.056f, 27.44f }, juce::Colour (0xffffeb3b),
          { 422.366f, 24.5f, 6.468f, 9.8f }, 355.208f, 428.792f, 1 },
        { -16, { 388.472f, 15.68f, 7.056f, 27.44f }, juce::Colour (0xffffeb3b),
          { 355.166f, 24.5f, 6.468f, 9.8f }, 355.208f, 428.792f, 1 },
        // Near the edge of the near zone of "-.15" (d = 0.06 W): the gap is almost closed.
        { -21, { 321.272f, 14.7f, 7.056f, 29.4f }, free,
          { 321.566f, 29.4f, 6.468f, 0.0f }, 388.808f, 395.192f, 1 },
        // The edges: the needle's centre on the component's edge, no mark near.
        { -50, { -3.528f, 14.7f, 7.056f, 29.4f }, free,
          { -3.234f, 29.4f, 6.468f, 0.0f }, 56.0f, 56.0f, -1 },
        { 50, { 1116.472f, 14.7f, 7.056f, 29.4f }, free,
          { 1116.766f, 29.4f, 6.468f, 0.0f }, 56.0f, 56.0f, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cents);
        const auto g = TuneIndicator::computeGeometry (1120.0f, 84.0f, c.cents, false);

        expectNear (g.needle, c.needle[0], c.needle[1], c.needle[2], c.needle[3], "needle");
        EXPECT_EQ (g.needleColour, c.needleColour);

        // An invisible side bar may sit anywhere; a visible one is pinned.
        EXPECT_NEAR (g.sideBar.getHeight(), c.sideBar[3], 1.0e-3f);
        if (c.sideBar[3] > 0.0f)
            expectNear (g.sideBar, c.sideBar[0], c.sideBar[1], c.sideBar[2], c.sideBar[3], "side bar");

        EXPECT_EQ (g.lineColour, juce::Colour (0xff1b1b1b));
        expectNear (g.leftLine, 56.0f, 27.636f, c.leftLineEnd - 56.0f, 3.528f, "left line");
        expectNear (g.rightLine, c.rightLineStart, 27.636f, 1064.0f - c.rightLineStart, 3.528f, "right line");

        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (g.labels[(size_t) i].colour, i == c.nearLabel ? nearTone : away) << "label " << i;
    }
}

TEST (TuneIndicatorGeometry, DarkThemeTones)
{
    const auto away = juce::Colour (0xffeeeeee);
    const auto nearTone = juce::Colour (0xfffafafa);
    const auto lineTone = juce::Colour (0xffbdbdbd);

    const auto onCentre = TuneIndicator::computeGeometry (1120.0f, 84.0f, 0, true);
    EXPECT_EQ (onCentre.centreBarColour, juce::Colour (0xff424242));
    EXPECT_EQ (onCentre.lineColour, lineTone);
    EXPECT_EQ (onCentre.needleColour, juce::Colour (0xff4caf50));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (onCentre.labels[i].colour, i == 2 ? nearTone : away) << i;

    const auto free = TuneIndicator::computeGeometry (1120.0f, 84.0f, 20, true);
    EXPECT_EQ (free.needleColour, lineTone);
    EXPECT_EQ (free.labels[3].colour, nearTone);
    EXPECT_EQ (free.labels[2].colour, away);

    // Only the tones change with the theme.
    const auto light = TuneIndicator::computeGeometry (1120.0f, 84.0f, 20, false);
    EXPECT_EQ (free.needle, light.needle);
    EXPECT_EQ (free.leftLine, light.leftLine);
    EXPECT_EQ (free.rightLine, light.rightLine);
}

TEST (TuneIndicatorGeometry, FollowsTheSizeItIsGiven)
{
    // Portrait or tiny sizes scale the same way: S = 0.7 H, marks at fractions of W.
    const auto g = TuneIndicator::computeGeometry (400.0f, 30.0f, 0, false);
    expectNear (g.centreBar, 200.0f - 1.05f, 10.5f - 8.925f, 2.1f, 17.85f, "centre bar");
    expectNear (g.labels[4].box, 320.0f - 5.25f, 30.0f - 5.25f, 10.5f, 5.25f, "label");
    expectNear (g.needle, 200.0f - 1.26f, 10.5f - 9.975f, 2.52f, 19.95f, "needle");
}

//==============================================================================
// paint draws what the geometry says, needle on top.

namespace
{
juce::Image paintIndicator (int cents, bool dark)
{
    TuneIndicator indicator;
    indicator.setBounds (0, 0, 1120, 84);
    indicator.cents = cents;
    indicator.isDark = dark;

    juce::Image image (juce::Image::ARGB, 1120, 84, true);
    juce::Graphics g (image);
    indicator.paint (g);
    return image;
}

// Text is anti-aliased: look for a mostly covered pixel of about the given colour.
bool hasInkOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    const auto close = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 4; };

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (pixel.getAlpha() > 160 && close (pixel.getRed(), colour.getRed())
                && close (pixel.getGreen(), colour.getGreen()) && close (pixel.getBlue(), colour.getBlue()))
                return true;
        }
    return false;
}
} // namespace

TEST (TuneIndicatorPaint, DrawsTheShapesInOrder)
{
    {
        const auto image = paintIndicator (0, false);
        // The needle covers the centre bar.
        EXPECT_EQ (image.getPixelAt (560, 29), juce::Colour (0xff4caf50));
        EXPECT_EQ (image.getPixelAt (560, 3), juce::Colour (0xff4caf50));
        // Line pieces on either side of the gap, nothing in it.
        EXPECT_EQ (image.getPixelAt (300, 29), juce::Colour (0xff1b1b1b));
        EXPECT_EQ (image.getPixelAt (800, 29), juce::Colour (0xff1b1b1b));
        EXPECT_EQ (image.getPixelAt (530, 29).getAlpha(), 0);
        // The labels: "0" in the near tone, the others in the away tone.
        EXPECT_TRUE (hasInkOf (image, { 546, 69, 29, 15 }, juce::Colour (0xff1b1b1b)));
        EXPECT_TRUE (hasInkOf (image, { 210, 69, 29, 15 }, juce::Colour (0xff6d6d6d)));
        EXPECT_EQ (image.getPixelAt (224, 50).getAlpha(), 0);
    }
    {
        const auto image = paintIndicator (17, true);
        EXPECT_EQ (image.getPixelAt (728, 29), juce::Colour (0xffffeb3b));
        EXPECT_EQ (image.getPixelAt (761, 29), juce::Colour (0xffbdbdbd)); // side bar
        EXPECT_EQ (image.getPixelAt (761, 21), juce::Colour (0xffbdbdbd));
        EXPECT_EQ (image.getPixelAt (750, 29).getAlpha(), 0); // inside the gap
        EXPECT_TRUE (hasInkOf (image, { 714, 69, 29, 15 }, juce::Colour (0xfffafafa)));
        // The centre bar, with the line drawn over it.
        EXPECT_EQ (image.getPixelAt (558, 20), juce::Colour (0xff424242));
        EXPECT_EQ (image.getPixelAt (558, 29), juce::Colour (0xffbdbdbd));
    }
}
