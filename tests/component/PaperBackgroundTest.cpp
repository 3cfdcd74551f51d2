/*
 * Checks PaperBackground, which stores a thousand particles drawn from a random source that can be
 * swapped out, and paints 700 of them as faint squares over a theme-coloured ground. The
 * constructor takes three draws per particle, which become the x and y percentages and a size step
 * that also sets the particle's opacity. Resizing converts the percentages to pixel positions and
 * sets a size scale from the height. Paint fills the ground and then one square per painted
 * particle. Sequence feeds known values in place of the random source, and
 * PaperBackgroundTestAccess reads the stored arrays so that each stage can be checked.
 */
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "ui/PaperBackground.h"

#include <cstdlib>
#include <vector>

struct PaperBackgroundTestAccess
{
    static bool showParticles (const PaperBackground& p) { return p.showParticles; }
    static int maxParticles (const PaperBackground& p) { return p.maxParticles; }
    static int numParticles (const PaperBackground& p) { return p.numParticles; }
    static float xPercent (const PaperBackground& p, int i) { return p.xPercent[i]; }
    static float yPercent (const PaperBackground& p, int i) { return p.yPercent[i]; }
    static float xPosition (const PaperBackground& p, int i) { return p.xPositions[i]; }
    static float yPosition (const PaperBackground& p, int i) { return p.yPositions[i]; }
    static float size (const PaperBackground& p, int i) { return p.particleSizes[i]; }
    static float alpha (const PaperBackground& p, int i) { return p.particleAlphas[i]; }
    static float sizeScale (const PaperBackground& p) { return p.sizeScale; }
};

using Access = PaperBackgroundTestAccess;

namespace
{
// Hands out the given values in turn, over and over, counting the calls.
struct Sequence
{
    std::vector<int> values;
    int calls = 0;

    int operator()()
    {
        // Cycling with the modulo lets a short list, such as three values, feed all 3000 draws.
        return values[(size_t) calls++ % values.size()];
    }
};

// Particle i gets x = i % 100, y = (3 i + 1) % 100 and size step i % 10, from draws well
// above 100 so that only the remainders count.
std::vector<int> patternDraws()
{
    std::vector<int> v;
    for (int i = 0; i < 1000; ++i)
    {
        // For i = 5 the draws are 6005, 7716 and 123455, giving x 5, y 16 and size step 5.
        v.push_back (1000 * (i + 1) + i % 100);
        v.push_back (7700 + (3 * i + 1) % 100);
        v.push_back (123450 + i % 10);
    }
    return v;
}

std::vector<RecordingContext::Fill> paintRecorded (PaperBackground& paper)
{
    RecordingContext context (paper.getLocalBounds());
    juce::Graphics g (context);
    paper.paint (g);
    return context.fills;
}
} // namespace

// Draws are taken for all 1000 slots even though only 700 are painted, and percentages are stored
// for the slots past 700 too.
TEST (PaperBackground, ScattersAllThousandParticlesWithThreeDrawsEach)
{
    Sequence draws { patternDraws() };
    // std::ref makes the background call this very Sequence instead of a copy, so draws.calls
    // counts the constructor's calls.
    auto sequence = std::ref (draws);
    PaperBackground paper (sequence);

    EXPECT_EQ (draws.calls, 3000);
    EXPECT_EQ (Access::maxParticles (paper), 1000);
    EXPECT_EQ (Access::numParticles (paper), 700);
    EXPECT_TRUE (Access::showParticles (paper));
    EXPECT_FALSE (paper.isDark);

    for (int i : { 0, 1, 99, 100, 699, 700, 999 })
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (Access::xPercent (paper, i), (float) (i % 100));
        EXPECT_EQ (Access::yPercent (paper, i), (float) ((3 * i + 1) % 100));
    }
}

// For example, the draw 2147483647 has step 7, giving size 2.1 and alpha 0.17, stored as 0.17 x
// 255 = 43.35, which rounds to 43; step 0 gives alpha 0.1, or 25.5, which rounds to 26.
TEST (PaperBackground, ThirdDrawGivesSizeAndOpacityTogether)
{
    // size 0.3 k with opacity 0.1 + 0.01 k, stored in 8 bits as round (alpha x 255)
    struct Case { int draw; float size; float alpha; juce::uint8 alphaByte; };
    const Case cases[] = {
        { 10, 0.0f, 0.10f, 26 },          { 21, 0.3f, 0.11f, 28 },  { 32, 0.6f, 0.12f, 31 },
        { 43, 0.9f, 0.13f, 33 },          { 54, 1.2f, 0.14f, 36 },  { 65, 1.5f, 0.15f, 38 },
        { 76, 1.8f, 0.16f, 41 },          { 87, 2.1f, 0.17f, 43 },  { 98, 2.4f, 0.18f, 46 },
        { 2147483647, 2.1f, 0.17f, 43 }, { 99999, 2.7f, 0.19f, 48 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.draw);
        // The first two draws, 250 and 1234, give x 50 and y 34.
        Sequence draws { { 250, 1234, c.draw } };
        auto sequence = std::ref (draws);
        PaperBackground paper (sequence);

        EXPECT_EQ (Access::xPercent (paper, 0), 50.0f);
        EXPECT_EQ (Access::yPercent (paper, 0), 34.0f);
        EXPECT_FLOAT_EQ (Access::size (paper, 0), c.size);
        EXPECT_FLOAT_EQ (Access::alpha (paper, 0), c.alpha);
        EXPECT_EQ (juce::Colours::black.withAlpha (Access::alpha (paper, 0)).getAlpha(), c.alphaByte);
    }
}

// Seeding rand with 17 twice makes the default constructor and one given rand as a function read
// identical sequences; equal next values show that both took the same number of draws.
TEST (PaperBackground, DefaultConstructionTakesThreeThousandValuesFromRand)
{
    std::srand (17);
    PaperBackground fromRand;
    const int nextAfterDefault = std::rand();

    std::srand (17);
    PaperBackground fromFunction ([] { return std::rand(); });
    const int nextAfterFunction = std::rand();

    EXPECT_EQ (nextAfterDefault, nextAfterFunction);
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_EQ (Access::xPercent (fromRand, i), Access::xPercent (fromFunction, i)) << i;
        ASSERT_EQ (Access::yPercent (fromRand, i), Access::yPercent (fromFunction, i)) << i;
        ASSERT_EQ (Access::size (fromRand, i), Access::size (fromFunction, i)) << i;
    }

    // A second background continues the sequence and so shows another pattern.
    std::srand (17);
    PaperBackground first;
    PaperBackground second;
    int same = 0;
    for (int i = 0; i < 700; ++i)
        same += Access::xPercent (first, i) == Access::xPercent (second, i) ? 1 : 0;
    EXPECT_LT (same, 700);
}

// The scale is height / 500, capped at 2.5: 560 gives 1.12, 1249 gives 2.498, and every height
// from 1250 up gives 2.5.
TEST (PaperBackground, SizeScaleFollowsHeightUpToTwoAndAHalf)
{
    struct Case { int width, height; float scale; float largestDot; };
    const Case cases[] = {
        { 500, 200, 0.4f, 1.08f },
        { 1400, 560, 1.12f, 3.024f },
        { 3122, 1249, 2.498f, 6.7446f },
        { 3125, 1250, 2.5f, 6.75f },
        { 4000, 1600, 2.5f, 6.75f },
    };

    // The draws 0, 0 and 9 give every particle step 9 and so size 2.7, the largest; at height 200
    // that is 2.7 x 0.4 = 1.08 pixels.
    Sequence draws { { 0, 0, 9 } };
    auto sequence = std::ref (draws);
    PaperBackground paper (sequence);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        paper.setSize (c.width, c.height);
        EXPECT_FLOAT_EQ (Access::sizeScale (paper), c.scale);
        EXPECT_NEAR (Access::size (paper, 0) * Access::sizeScale (paper), c.largestDot, 1e-5f);
    }
}

TEST (PaperBackground, PositionsKeepTheirPercentagesAcrossResizes)
{
    Sequence draws { patternDraws() };
    auto sequence = std::ref (draws);
    PaperBackground paper (sequence);

    struct Case { int width, height; };
    // Returning to 500 x 200 after a larger size must give the same positions, because they are
    // recomputed from the stored percentages and not scaled from the previous ones.
    for (const auto c : { Case { 500, 200 }, Case { 1400, 560 }, Case { 500, 200 }, Case { 4000, 1600 } })
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        paper.setSize (c.width, c.height);

        for (int i = 0; i < 700; ++i)
        {
            EXPECT_EQ (Access::xPercent (paper, i), (float) (i % 100));
            EXPECT_FLOAT_EQ (Access::xPosition (paper, i), (float) (i % 100) * 0.01f * (float) c.width);
            EXPECT_FLOAT_EQ (Access::yPosition (paper, i), (float) ((3 * i + 1) % 100) * 0.01f * (float) c.height);
            // No percentage exceeds 99, so no particle starts beyond 99 % of either side.
            EXPECT_LE (Access::xPosition (paper, i), 0.99f * (float) c.width);
            EXPECT_LE (Access::yPosition (paper, i), 0.99f * (float) c.height);
        }
    }

    // Corners of particle 99 (x 99 %, y 98 %) and particle 33 (x 33 %, y 0 %) at 1400 x 560.
    paper.setSize (1400, 560);
    EXPECT_FLOAT_EQ (Access::xPosition (paper, 99), 1386.0f);
    EXPECT_FLOAT_EQ (Access::yPosition (paper, 99), 548.8f);
    EXPECT_FLOAT_EQ (Access::xPosition (paper, 33), 462.0f);
    EXPECT_FLOAT_EQ (Access::yPosition (paper, 33), 0.0f);
}

// One ground rectangle is followed by exactly 700 square paths; dot i takes its alpha from the
// size-step table at i % 10, and its colour without the alpha is the theme's dot colour.
TEST (PaperBackground, PaintsGroundThenSevenHundredDotsInThemeColours)
{
    struct Case { bool dark; juce::uint32 ground; juce::uint32 dot; };
    const Case cases[] = { { false, 0xffffffff, 0xff424242 }, { true, 0xff000000, 0xfffafafa } };
    const juce::uint8 alphaBytes[] = { 26, 28, 31, 33, 36, 38, 41, 43, 46, 48 };

    Sequence draws { patternDraws() };
    auto sequence = std::ref (draws);
    PaperBackground paper (sequence);
    paper.setSize (1400, 560);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dark ? "dark" : "light");
        paper.isDark = c.dark;
        const auto fills = paintRecorded (paper);

        ASSERT_EQ (fills.size(), 701u);
        EXPECT_EQ (fills[0].kind, RecordingContext::Kind::rect);
        EXPECT_EQ (fills[0].rect, juce::Rectangle<float> (0.0f, 0.0f, 1400.0f, 560.0f));
        EXPECT_EQ (fills[0].colour.getARGB(), c.ground);

        for (int i = 0; i < 700; ++i)
        {
            const auto& dot = fills[(size_t) i + 1];
            ASSERT_EQ (dot.kind, RecordingContext::Kind::path) << i;
            EXPECT_EQ (dot.colour.withAlpha ((juce::uint8) 0xff).getARGB(), c.dot) << i;
            EXPECT_EQ (dot.colour.getAlpha(), alphaBytes[i % 10]) << i;

            // The square's corner is the dot's place, its edge the scaled size.
            const auto edge = 0.3f * (float) (i % 10) * 1.12f;
            const auto bounds = dot.path.getBounds();
            EXPECT_NEAR (bounds.getX(), (float) (i % 100) * 14.0f, 1e-3f) << i;
            EXPECT_NEAR (bounds.getY(), (float) ((3 * i + 1) % 100) * 5.6f, 1e-3f) << i;
            EXPECT_NEAR (bounds.getWidth(), edge, 1e-3f) << i;
            EXPECT_NEAR (bounds.getHeight(), edge, 1e-3f) << i;
        }
    }
}

// Rendering into a real image shows that the dot is drawn translucently and that size-0 dots leave
// the ground untouched.
TEST (PaperBackground, RenderedDotIsFaintAndSizeZeroDotsAreInvisible)
{
    // Particle 0 is the largest dot at (50 %, 50 %); all others have size 0 at (20 %, 20 %).
    std::vector<int> values { 50, 50, 9 };
    for (int i = 1; i < 1000; ++i)
        values.insert (values.end(), { 20, 20, 10 });

    struct Case { bool dark; juce::uint32 ground; juce::uint8 centreRed; };
    // 0.188 of the dot colour over the ground: light 0x42 over 0xff, dark 0xfa over 0x00.
    const Case cases[] = { { false, 0xffffffff, 219 }, { true, 0xff000000, 47 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dark ? "dark" : "light");
        Sequence draws { values };
        auto sequence = std::ref (draws);
        PaperBackground paper (sequence);
        paper.isDark = c.dark;
        // Height 1600 caps the scale at 2.5, so the dot's edge is 2.7 x 2.5 = 6.75, and 50 % of
        // the width of 2000 puts the dot at x 1000.
        paper.setSize (2000, 1600); // the dot covers (1000, 800) to (1006.75, 806.75)

        juce::Image image (juce::Image::RGB, 2000, 1600, true);
        juce::Graphics g (image);
        paper.paint (g);

        // (400, 320) is 20 % of each side, where the 999 size-0 particles sit, and (1010, 810)
        // lies just past the dot.
        EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), c.ground);
        EXPECT_EQ (image.getPixelAt (400, 320).getARGB(), c.ground);
        EXPECT_EQ (image.getPixelAt (1010, 810).getARGB(), c.ground);
        // Light gives 255 - 0.188 x (255 - 66), about 219; dark gives 0.188 x 250, about 47; a
        // tolerance of 1 allows for rounding.
        EXPECT_NEAR (image.getPixelAt (1003, 803).getRed(), c.centreRed, 1);
    }
}
