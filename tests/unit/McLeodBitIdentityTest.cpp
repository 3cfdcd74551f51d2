#include <gtest/gtest.h>

#include "InstrumentFrames.h"
#include "McLeodPitchDetectorTestAccess.h"
#include "ReferenceMcLeod.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The detector computes its NSDF many lags at a time in vector lanes; every lane must still
// add its terms in the plain loops' order, so the NSDF and the pitch must equal the
// reference loops' bit for bit, NaN payloads and signs of zero included. Each instruction
// set is forced in turn, so a machine without AVX still checks the baseline and vice versa.

using Access = McLeodPitchDetectorTestAccess;
using Path = Access::NsdfPath;

namespace
{
constexpr int frameLength = 2048;

struct Frame
{
    std::string name;
    float sampleRate;
    std::vector<float> samples;

    // Where two NaNs with different bits meet in one sum, the result is either of them:
    // IEEE 754 leaves the choice open, the processor takes the first operand, and the
    // compiler orders the operands of a commutative addition as it likes (it even does
    // so differently for neighbouring k in the reference loops). Such values need only
    // both be NaN; everything else still matches bit for bit.
    bool differentNaNsMeet = false;
};

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

std::vector<float> sine (double frequency, double sampleRate, double amplitude, double phase = 0.3)
{
    std::vector<float> samples (frameLength);
    for (int k = 0; k < frameLength; ++k)
        samples[(size_t) k] = (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * k / sampleRate + phase));
    return samples;
}

std::vector<float> noise (unsigned seed, float scale)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> samples (frameLength);
    for (auto& s : samples)
        s = uniform (rng) * scale;
    return samples;
}

class McLeodBitIdentity : public ::testing::TestWithParam<Path>
{
protected:
    void SetUp() override
    {
        if (! Access::canRun (GetParam()))
            GTEST_SKIP() << "this processor cannot run the path";

        Access::useNsdfPath (detector, GetParam());
    }

    // One detector for all frames of a test: nothing from an earlier frame may leak into
    // a later one.
    void expectSameBitsAsReference (const Frame& frame, int sampleOffset = 0)
    {
        SCOPED_TRACE (frame.name);
        ASSERT_EQ (frame.samples.size(), (size_t) (frameLength + sampleOffset));

        const auto* samples = frame.samples.data() + sampleOffset;
        detector.sampleRate = frame.sampleRate;
        reference.sampleRate = frame.sampleRate;

        const auto expected = reference.getPitch (samples);
        const auto actual = detector.getPitch (samples);
        EXPECT_EQ (bitsOf (actual), bitsOf (expected)) << "pitch " << actual << ", reference " << expected;

        const auto& nsdf = Access::nsdf (detector);
        ASSERT_EQ (nsdf.size(), frameLength);

        if (std::memcmp (nsdf.begin(), reference.nsdf.data(), sizeof (float) * frameLength) != 0)
        {
            auto same = [&] (int t)
            {
                const auto a = nsdf[t];
                const auto b = reference.nsdf[(size_t) t];
                return bitsOf (a) == bitsOf (b) || (frame.differentNaNsMeet && std::isnan (a) && std::isnan (b));
            };

            int lag = 0;
            int differing = 0;
            for (int t = frameLength - 1; t >= 0; --t)
            {
                if (! same (t))
                {
                    lag = t;
                    ++differing;
                }
            }

            if (differing == 0)
                return;

            ADD_FAILURE() << differing << " NSDF values differ; the first at lag " << lag << ": "
                          << nsdf[lag] << " (0x" << std::hex << bitsOf (nsdf[lag]) << "), reference "
                          << reference.nsdf[(size_t) lag] << " (0x" << bitsOf (reference.nsdf[(size_t) lag]) << ")";
        }
    }

    void expectSameBitsAsReference (const std::vector<Frame>& frames)
    {
        for (const auto& frame : frames)
            expectSameBitsAsReference (frame);
    }

    McLeodPitchDetector detector;
    ReferenceMcLeod reference { frameLength };
};

TEST_P (McLeodBitIdentity, RandomFramesAtEveryScale)
{
    // From squares that underflow to zero (NaN everywhere), through squares that are
    // denormal, to sums and squares that overflow to infinity.
    const float scales[] = { 1.0e-30f, 1.0e-20f, 1.0e-3f, 1.0f, 1.0e3f, 1.0e17f, 1.0e19f, 3.0e38f };

    for (unsigned seed = 1; seed <= 4; ++seed)
        for (auto scale : scales)
            expectSameBitsAsReference ({ "noise seed " + std::to_string (seed) + " scale " + std::to_string (scale),
                                         44100.0f, noise (seed, scale) });
}

TEST_P (McLeodBitIdentity, FramesAnywhereInMemory)
{
    // The caller's frame need not be aligned to anything.
    for (int offset : { 1, 2, 3, 5, 7 })
    {
        auto samples = noise (100u + (unsigned) offset, 0.5f);
        samples.insert (samples.begin(), (size_t) offset, 9.0f);
        expectSameBitsAsReference ({ "offset " + std::to_string (offset), 44100.0f, samples }, offset);
    }
}

TEST_P (McLeodBitIdentity, SinesAcrossTheRange)
{
    const double frequencies[] = { 20.0, 27.5, 39.0, 41.0, 55.0, 82.41, 110.0, 196.0, 261.63, 440.0,
                                   441.0, 880.0, 1318.5, 2093.0, 3520.0, 4186.0, 5000.0 };

    for (double rate : { 44100.0, 48000.0 })
        for (auto f : frequencies)
            expectSameBitsAsReference ({ std::to_string (f) + " Hz at " + std::to_string (rate), (float) rate, sine (f, rate, 0.7) });
}

TEST_P (McLeodBitIdentity, SilentConstantAndImpulseFrames)
{
    auto impulseAt = [] (int k)
    {
        std::vector<float> samples (frameLength, 0.0f);
        samples[(size_t) k] = 0.5f;
        return samples;
    };

    expectSameBitsAsReference ({
        { "zeros", 44100.0f, std::vector<float> (frameLength, 0.0f) },
        { "negative zeros", 44100.0f, std::vector<float> (frameLength, -0.0f) },
        { "constant 0.25", 44100.0f, std::vector<float> (frameLength, 0.25f) },
        { "constant -1", 48000.0f, std::vector<float> (frameLength, -1.0f) },
        { "constant 1e20", 44100.0f, std::vector<float> (frameLength, 1.0e20f) },
        { "impulse at 0", 44100.0f, impulseAt (0) },
        { "impulse at 1000", 44100.0f, impulseAt (1000) },
        { "impulse at 2047", 44100.0f, impulseAt (2047) },
    });
}

TEST_P (McLeodBitIdentity, FramesWithNaNAndInfinities)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    const auto quietNaN = std::numeric_limits<float>::quiet_NaN();
    const auto negativeNaN = std::copysign (quietNaN, -1.0f);
    const auto signallingNaN = std::numeric_limits<float>::signaling_NaN();

    // First and last lanes of the vectors and blocks, and the ragged end.
    const int positions[] = { 0, 1, 3, 4, 7, 8, 15, 16, 31, 32, 1023, 2015, 2016, 2040, 2046, 2047 };
    const float values[] = { quietNaN, negativeNaN, signallingNaN, inf, -inf };

    const auto background = sine (440.0, 44100.0, 0.5);

    for (auto value : values)
    {
        for (auto k : positions)
        {
            auto samples = background;
            samples[(size_t) k] = value;
            expectSameBitsAsReference ({ std::to_string (value) + " at " + std::to_string (k), 44100.0f, samples });
        }
    }

    // Infinities of both signs (their sum is the processor's own NaN) together with NaNs
    // of other bits.
    auto mixed = background;
    mixed[10] = inf;
    mixed[20] = -inf;
    mixed[700] = quietNaN;
    mixed[1500] = signallingNaN;
    mixed[2047] = inf;

    expectSameBitsAsReference ({
        { "mixed NaNs and infinities", 44100.0f, mixed, true },
        { "all +inf", 44100.0f, std::vector<float> (frameLength, inf) },
        { "all NaN", 44100.0f, std::vector<float> (frameLength, negativeNaN) },
    });
}

TEST_P (McLeodBitIdentity, DenormalSamples)
{
    constexpr auto smallest = std::numeric_limits<float>::denorm_min();
    auto alternating = std::vector<float> (frameLength, smallest);
    for (size_t k = 1; k < alternating.size(); k += 2)
        alternating[k] = -smallest;

    auto sineWithDenormalTail = sine (220.0, 44100.0, 0.5);
    for (size_t k = 1500; k < sineWithDenormalTail.size(); ++k)
        sineWithDenormalTail[k] *= 1.0e-38f;

    expectSameBitsAsReference ({
        { "constant 1e-40", 44100.0f, std::vector<float> (frameLength, 1.0e-40f) },
        { "noise of denormals", 44100.0f, noise (7, 1.0e-39f) },
        { "sine around the smallest normal", 44100.0f, sine (300.0, 44100.0, 2.0e-38) },
        { "sine with a denormal tail", 44100.0f, sineWithDenormalTail },
        { "alternating smallest denormals", 44100.0f, alternating },
    });
}

TEST_P (McLeodBitIdentity, RealInstrumentNotes)
{
    const auto recorded = InstrumentFrames::load();
    ASSERT_GE (recorded.size(), 5u) << "missing frames in " << InstrumentFrames::dataDirectory().getFullPathName();

    for (const auto& frame : recorded)
    {
        expectSameBitsAsReference ({ frame.name.toStdString(), (float) frame.sampleRate, frame.samples });

        // The same notes much quieter and much louder.
        auto quiet = frame.samples;
        auto loud = frame.samples;
        for (auto& s : quiet) s *= 1.0e-6f;
        for (auto& s : loud) s *= 1.0e6f;

        expectSameBitsAsReference ({ frame.name.toStdString() + " quiet", (float) frame.sampleRate, quiet });
        expectSameBitsAsReference ({ frame.name.toStdString() + " loud", (float) frame.sampleRate, loud });
    }
}

std::string pathName (const ::testing::TestParamInfo<Path>& path)
{
    return path.param == Path::avx512 ? "Avx512" : path.param == Path::avx ? "Avx" : "Baseline";
}

INSTANTIATE_TEST_SUITE_P (NsdfPaths, McLeodBitIdentity, ::testing::Values (Path::baseline, Path::avx, Path::avx512), pathName);

} // namespace

TEST (McLeodNsdfPaths, TheDetectorRunsTheWidestPathThisProcessorHas)
{
    McLeodPitchDetector detector;
    EXPECT_TRUE (Access::canRun (Path::baseline));
    const auto widest = Access::canRun (Path::avx512) ? Path::avx512 : Access::canRun (Path::avx) ? Path::avx : Path::baseline;
    EXPECT_EQ (Access::nsdfPath (detector), widest);
}
