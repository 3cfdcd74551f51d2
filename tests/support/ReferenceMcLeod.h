/*
 * Computes a pitch in three scalar steps. computeNsdf fills nsdf with the normalised square
 * difference for every lag. pickPeaks keeps the highest local maximum of each positive lobe.
 * choosePitch interpolates the peaks above 0.5 and takes the first one within 93 percent of the
 * highest value seen. getPitch clears the three lists before each frame, so one object serves many
 * frames, and the lists stay public for comparison after a call.
 */
#pragma once

#include <limits>
#include <vector>

/** The McLeod pitch method written as the plain loops, one lag after the other: the
    result that McLeodPitchDetector must reproduce bit for bit, and the speed that its
    vectorised sums are measured against.

    Needs a build without contraction into fused multiply-add (the x86-64 baseline has
    none; the benchmarks also pass -ffp-contract=off).
*/
class ReferenceMcLeod final
{
public:
    /* frameLength fixes both how many samples getPitch reads and the size of nsdf, which is
       allocated once here. */
    explicit ReferenceMcLeod (int frameLength = 2048)
        : bufferSize (frameLength), nsdf ((size_t) frameLength, 0.0f)
    {
    }

    /* x must point at bufferSize samples. Returns -1 when no peak qualifies or the frequency is 40
       Hz or lower. */
    float getPitch (const float* x)
    {
        peakLags.clear();
        candidatePeriods.clear();
        candidateClarities.clear();

        computeNsdf (x);
        pickPeaks();
        return choosePitch();
    }

    void computeNsdf (const float* x)
    {
        const auto n = bufferSize;

        /* Lag t sums the n - t overlapping pairs, so lag 0 sums all n samples and the last lag
           sums one pair. */
        for (int t = 0; t < n; ++t)
        {
            float acf = 0.0f;
            float m = 0.0f;

            for (int k = 0; k < n - t; ++k)
            {
                acf += x[k] * x[k + t];
                /* m adds both squares of each pair, so at lag 0 it equals twice acf and nsdf[0] is
                   1 for any frame whose sums stay finite and non-zero. */
                m += x[k] * x[k] + x[k + t] * x[k + t];
            }

            /* m is not guarded: an all-zero frame gives 0/0, which is NaN, and an infinite m gives
               NaN or zero. */
            nsdf[(size_t) t] = 2.0f * acf / m;
        }
    }

    const int bufferSize;
    float sampleRate = 44100.0f;

    std::vector<float> nsdf;
    std::vector<int> peakLags;
    std::vector<float> candidatePeriods;
    std::vector<float> candidateClarities;

private:
    void pickPeaks()
    {
        const auto n = bufferSize;
        const auto* v = nsdf.data();
        int pos = 0;

        /* Skips the positive lobe around lag 0, but only within the first third of the lags; for
           2048 samples the skip stops at lag 682. */
        while (pos < (n - 1) / 3 && v[pos] > 0.0f)
            ++pos;

        /* Then steps over the non-positive stretch, up to where the next positive lobe starts. */
        while (pos < n - 1 && v[pos] <= 0.0f)
            ++pos;

        /* Keeps pos - 1 in range for the neighbour comparison below. */
        if (pos == 0)
            pos = 1;

        /* Zero marks that the current lobe has no maximum yet, which is also why lag 0 can never
           be recorded. */
        int curMax = 0;

        while (pos < n - 1)
        {
            /* A lag counts as a maximum when it rises from the left and does not fall to the
               right, so on a flat top the first lag wins; within one lobe only a strictly higher
               value replaces it. */
            if (v[pos] > v[pos - 1] && v[pos] >= v[pos + 1] && (curMax == 0 || v[pos] > v[curMax]))
                curMax = pos;

            ++pos;

            /* A non-positive value closes the lobe: its maximum is recorded and the stretch is
               skipped. */
            if (pos < n - 1 && v[pos] <= 0.0f)
            {
                if (curMax > 0)
                {
                    peakLags.push_back (curMax);
                    curMax = 0;
                }

                while (pos < n - 1 && v[pos] <= 0.0f)
                    ++pos;
            }
        }

        /* A lobe still open at the last lag keeps its maximum. */
        if (curMax > 0)
            peakLags.push_back (curMax);
    }

    float choosePitch()
    {
        auto highest = std::numeric_limits<float>::lowest();

        for (auto lag : peakLags)
        {
            const auto y = nsdf[(size_t) lag];

            if (y > highest)
                highest = y;

            /* Only peaks above 0.5 become candidates, but lower peaks have already raised highest
               and so can lift the cutoff. */
            if (y > 0.5f)
            {
                const auto l = nsdf[(size_t) lag - 1];
                const auto r = nsdf[(size_t) lag + 1];
                /* These are the terms of a parabola through the peak and its two neighbours. For
                   example, l 0.8, y 0.9, r 0.6 give den -0.4, x = lag - 0.25 and height 0.9125. */
                const auto den = (r + l) - (y + y);
                float x, height;

                /* When both neighbours sit symmetric and flat to the peak, the formula would
                   divide by zero, so the lag and its value are used. */
                if (den == 0.0f)
                {
                    x = (float) lag;
                    height = y;
                }
                else
                {
                    x = (float) lag + (l - r) / (2.0f * den);
                    height = y - (l - r) * (l - r) / (8.0f * den);
                }

                candidateClarities.push_back (height);
                candidatePeriods.push_back (x);

                if (height > highest)
                    highest = height;
            }
        }

        if (candidatePeriods.empty())
            return -1.0f;

        /* The product is formed in double and rounded to float once, which fixes the exact bits of
           the cutoff. */
        const auto cutoff = (float) ((double) highest * 0.93);
        size_t chosen = 0;

        /* Candidates follow ascending lag, so the earliest one reaching the cutoff wins, even if a
           later one is higher. */
        for (size_t i = 0; i < candidateClarities.size(); ++i)
        {
            if (candidateClarities[i] >= cutoff)
            {
                chosen = i;
                break;
            }
        }

        /* For example, at 44100 Hz a period of 100.25 gives about 439.9 Hz. */
        const auto f = sampleRate / candidatePeriods[chosen];
        return f > 40.0f ? f : -1.0f;
    }
};
