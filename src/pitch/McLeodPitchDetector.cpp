#include "McLeodPitchDetector.h"

#include <limits>

McLeodPitchDetector::McLeodPitchDetector()
{
    nsdfValues.insertMultiple (0, 0.0f, bufferSize);
}

float McLeodPitchDetector::getPitch (const float* samples)
{
    // Emptied without freeing, so a call allocates nothing once the lists have grown.
    peakLags.clearQuick();
    candidatePeriods.clearQuick();
    candidateClarities.clearQuick();

    computeNsdf (samples);
    pickPeaks();
    return choosePitch();
}

void McLeodPitchDetector::computeNsdf (const float* x)
{
    const auto n = bufferSize;
    auto* nsdf = nsdfValues.getRawDataPointer();

    // Each lag sums in increasing k in single precision: the result is defined to the
    // float, so the order of the additions must not change.
    for (int t = 0; t < n; ++t)
    {
        float acf = 0.0f;
        float m = 0.0f;

        for (int k = 0; k < n - t; ++k)
        {
            acf += x[k] * x[k + t];
            m += x[k] * x[k] + x[k + t] * x[k + t];
        }

        // No guard for m == 0: the NaN it gives is never a maximum and stops the skips.
        nsdf[t] = 2.0f * acf / m;
    }
}

void McLeodPitchDetector::pickPeaks()
{
    const auto n = bufferSize;
    const auto* v = nsdfValues.getRawDataPointer();

    int pos = 0;

    // Skip the initial positive lobe, but give up a third of the way in so that a very
    // low or offset signal still has a lobe left to search.
    while (pos < (n - 1) / 3 && v[pos] > 0.0f)
        ++pos;

    while (pos < n - 1 && v[pos] <= 0.0f)
        ++pos;

    if (pos == 0)
        pos = 1;

    int curMax = 0;

    while (pos < n - 1)
    {
        if (v[pos] > v[pos - 1] && v[pos] >= v[pos + 1] && (curMax == 0 || v[pos] > v[curMax]))
            curMax = pos;

        ++pos;

        if (pos < n - 1 && v[pos] <= 0.0f)
        {
            if (curMax > 0)
            {
                peakLags.add (curMax);
                curMax = 0;
            }

            while (pos < n - 1 && v[pos] <= 0.0f)
                ++pos;
        }
    }

    if (curMax > 0)
        peakLags.add (curMax);
}

float McLeodPitchDetector::choosePitch()
{
    const auto* v = nsdfValues.getRawDataPointer();
    auto highest = std::numeric_limits<float>::lowest();

    for (auto lag : peakLags)
    {
        const auto y = v[lag];

        if (y > highest)
            highest = y;

        if (y > 0.5f)
        {
            const auto l = v[lag - 1];
            const auto r = v[lag + 1];
            const auto den = (r + l) - (y + y);

            if (den == 0.0f)
            {
                turningPointX = (float) lag;
                turningPointY = y;
            }
            else
            {
                const auto d = l - r;
                turningPointX = (float) lag + d / (2.0f * den);
                turningPointY = y - d * d / (8.0f * den);
            }

            candidateClarities.add (turningPointY);
            candidatePeriods.add (turningPointX);

            if (turningPointY > highest)
                highest = turningPointY;
        }
    }

    if (candidatePeriods.isEmpty())
        return -1.0f;

    const auto cutoff = (float) ((double) highest * 0.93);

    int chosen = 0;
    for (int i = 0; i < candidateClarities.size(); ++i)
    {
        if (candidateClarities.getUnchecked (i) >= cutoff)
        {
            chosen = i;
            break;
        }
    }

    const auto f = sampleRate / candidatePeriods.getUnchecked (chosen);
    return f > 40.0f ? f : -1.0f;
}
