#include <gtest/gtest.h>

#include "McLeodPitchDetectorTestAccess.h"

#include <cmath>
#include <limits>
#include <vector>

using Access = McLeodPitchDetectorTestAccess;

namespace
{
std::vector<float> sine (double frequency, double sampleRate, double amplitude = 0.5)
{
    std::vector<float> frame (2048);
    for (size_t k = 0; k < frame.size(); ++k)
        frame[k] = (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (double) k / sampleRate));
    return frame;
}

// An NSDF that starts at 1, drops below zero at once and stays there, except for the
// lobes that a test writes in: {lag, value} pairs.
std::vector<float> craftedNsdf (std::initializer_list<std::pair<int, float>> points)
{
    std::vector<float> v (2048, -0.1f);
    v[0] = 1.0f;
    for (auto [lag, value] : points)
        v[(size_t) lag] = value;
    return v;
}
} // namespace

TEST (McLeodPitchDetector, StartsWithItsDocumentedConfiguration)
{
    McLeodPitchDetector d;
    EXPECT_EQ (d.bufferSize, 2048);
    EXPECT_EQ (d.sampleRate, 44100.0f);
    ASSERT_EQ (Access::nsdf (d).size(), 2048);
    for (auto v : Access::nsdf (d))
        EXPECT_EQ (v, 0.0f);
}

TEST (McLeodPitchDetector, FramesWithoutPitchGiveMinusOne)
{
    McLeodPitchDetector d;

    std::vector<float> zeros (2048, 0.0f);
    EXPECT_EQ (d.getPitch (zeros.data()), -1.0f);
    EXPECT_TRUE (std::isnan (Access::nsdf (d)[0])); // 0/0 everywhere, never a maximum
    EXPECT_TRUE (Access::peakLags (d).empty());

    std::vector<float> constant (2048, 0.25f);
    EXPECT_EQ (d.getPitch (constant.data()), -1.0f);
    EXPECT_EQ (Access::nsdf (d)[0], 1.0f);
    EXPECT_EQ (Access::nsdf (d)[2047], 1.0f);
}

TEST (McLeodPitchDetector, Sine441HzFindsItsPeriodAtTheFirstKeyMaximum)
{
    McLeodPitchDetector d;
    auto frame = sine (441.0, 44100.0);

    EXPECT_NEAR (d.getPitch (frame.data()), 441.0f, 0.01f);

    auto lags = Access::peakLags (d);
    ASSERT_GE (lags.size(), 3u);
    EXPECT_EQ (lags[0], 100);
    EXPECT_EQ (lags[1], 200);
    EXPECT_EQ (lags[2], 300);
    for (auto c : Access::clarities (d))
        EXPECT_NEAR (c, 1.0f, 0.01f);
}

TEST (McLeodPitchDetector, FrequenciesAtOrBelowFortyHertzAreRejected)
{
    struct Case { double frequency; float expected; float tolerance; };
    const Case cases[] = {
        { 41.0, 41.001f, 0.002f },
        { 39.0, -1.0f, 0.0f },
        { 30.0, -1.0f, 0.0f },
    };

    for (auto c : cases)
    {
        McLeodPitchDetector d;
        auto frame = sine (c.frequency, 44100.0);
        EXPECT_NEAR (d.getPitch (frame.data()), c.expected, c.tolerance) << c.frequency << " Hz";
    }
}

TEST (McLeodPitchDetector, ExactlyFortyHertzIsRejectedButJustAboveIsNot)
{
    // One symmetric lobe at lag 100: the interpolated period stays exactly 100.
    auto nsdf = craftedNsdf ({ { 99, 0.2f }, { 100, 0.9f }, { 101, 0.2f } });
    McLeodPitchDetector d;

    d.sampleRate = 4000.0f;
    EXPECT_EQ (Access::pitchFromNsdf (d, nsdf), -1.0f);

    d.sampleRate = 4001.0f;
    EXPECT_EQ (Access::pitchFromNsdf (d, nsdf), 40.01f);
}

TEST (McLeodPitchDetector, ZeroDenominatorKeepsTheIntegerLagAndItsHeight)
{
    // (r + l) rounds to exactly 2y in single precision, so den is 0: no division by it.
    const auto below = std::nextafter (1.0f, 0.0f);
    auto nsdf = craftedNsdf ({ { 149, below }, { 150, 1.0f }, { 151, 1.0f }, { 152, 0.3f } });

    McLeodPitchDetector d;
    EXPECT_EQ (Access::pitchFromNsdf (d, nsdf), 294.0f); // 44100 / 150
    ASSERT_EQ (Access::periods (d).size(), 1u);
    EXPECT_EQ (Access::periods (d)[0], 150.0f);
    EXPECT_EQ (Access::clarities (d)[0], 1.0f);
}

TEST (McLeodPitchDetector, KeyMaximaAtHalfHeightAreNoCandidates)
{
    auto nsdf = craftedNsdf ({ { 99, 0.2f }, { 100, 0.5f }, { 101, 0.2f }, { 199, 0.1f }, { 200, 0.4f }, { 201, 0.1f } });
    McLeodPitchDetector d;

    EXPECT_EQ (Access::pitchFromNsdf (d, nsdf), -1.0f);
    EXPECT_EQ (Access::peakLags (d), (std::vector<int> { 100, 200 }));
    EXPECT_TRUE (Access::periods (d).empty());
}

TEST (McLeodPitchDetector, EqualHeightsInOneLobeGiveTheEarliestLag)
{
    McLeodPitchDetector d;

    auto twoPeaks = craftedNsdf ({ { 99, 0.2f }, { 100, 0.8f }, { 101, 0.7f }, { 102, 0.8f }, { 103, 0.2f } });
    Access::pitchFromNsdf (d, twoPeaks);
    EXPECT_EQ (Access::peakLags (d), (std::vector<int> { 100 }));

    auto plateau = craftedNsdf ({ { 99, 0.2f }, { 100, 0.8f }, { 101, 0.8f }, { 102, 0.2f } });
    Access::pitchFromNsdf (d, plateau);
    EXPECT_EQ (Access::peakLags (d), (std::vector<int> { 100 }));
}

TEST (McLeodPitchDetector, ChoosesTheEarliestCandidateThatReachesTheCutOff)
{
    struct Case { float first; int expectedPeriod; };
    const Case cases[] = {
        { 0.95f, 100 }, // 0.95 reaches 0.93 of 1.0: the higher frequency wins
        { 0.92f, 200 }, // below the cut-off: the later, higher peak is chosen
    };

    for (auto c : cases)
    {
        auto nsdf = craftedNsdf ({ { 99, 0.1f }, { 100, c.first }, { 101, 0.1f }, { 199, 0.1f }, { 200, 1.0f }, { 201, 0.1f } });
        McLeodPitchDetector d;
        d.sampleRate = 44100.0f;
        EXPECT_EQ (Access::pitchFromNsdf (d, nsdf), 44100.0f / (float) c.expectedPeriod) << c.first;
        EXPECT_EQ (Access::clarities (d), (std::vector<float> { c.first, 1.0f }));
    }
}

TEST (McLeodPitchDetector, InterpolationLeansTowardsTheHigherNeighbour)
{
    auto nsdf = craftedNsdf ({ { 99, 0.6f }, { 100, 0.9f }, { 101, 0.8f } });
    McLeodPitchDetector d;
    Access::pitchFromNsdf (d, nsdf);

    // den = (0.8 + 0.6) - 1.8 = -0.4; offset = -0.2 / -0.8 = +0.25; height = 0.9 + 0.04 / 3.2
    ASSERT_EQ (Access::periods (d).size(), 1u);
    const float den = (0.8f + 0.6f) - (0.9f + 0.9f);
    EXPECT_EQ (Access::periods (d)[0], 100.0f + (0.6f - 0.8f) / (2.0f * den));
    EXPECT_NEAR (Access::periods (d)[0], 100.25f, 1.0e-4f);
    EXPECT_NEAR (Access::clarities (d)[0], 0.9125f, 1.0e-5f);
}

TEST (McLeodPitchDetector, AStronglyOffsetToneIsSearchedFromAThirdOfTheFrame)
{
    // A large constant plus a small tone of period 115 samples: the NSDF never drops below
    // zero, so skipping the first positive lobe stops at lag (N-1)/3 = 682 and the search
    // starts there, inside that lobe. The first key maximum after it is the tone's sixth
    // period, lag 690; skipping the whole lobe would find nothing, and another limit another
    // multiple of 115.
    McLeodPitchDetector d;
    std::vector<float> frame (2048);
    for (size_t k = 0; k < frame.size(); ++k)
        frame[k] = (float) (1.0 + 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * (double) k / 115.0));

    const auto pitch = d.getPitch (frame.data());
    for (auto v : Access::nsdf (d))
        ASSERT_GT (v, 0.0f);
    EXPECT_EQ (Access::peakLags (d), std::vector<int> { 690 });
    EXPECT_NEAR (pitch, 44100.0f / 690.0f, 0.01f);
}

TEST (McLeodPitchDetector, ReusesItsListsAcrossCalls)
{
    McLeodPitchDetector d;
    auto a = sine (441.0, 44100.0);
    auto b = sine (882.0, 44100.0);

    const auto first = d.getPitch (a.data());
    d.getPitch (b.data());
    EXPECT_EQ (d.getPitch (a.data()), first); // nothing but storage carries over
    EXPECT_EQ (Access::nsdf (d).size(), 2048);
}
