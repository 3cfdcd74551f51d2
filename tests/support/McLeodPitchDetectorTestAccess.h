/*
 * Gives tests static entry points into McLeodPitchDetector's private members. They can run peak
 * picking and pitch choice on an NSDF of their own, copy out the peak lags and candidate lists,
 * and read or set the detector's NSDF path. Every helper works on the detector it is given and
 * keeps no state of its own.
 */
#pragma once

#include "pitch/McLeodPitchDetector.h"

#include <vector>

// Reaches the peak picking and the interpolation with a crafted NSDF, reads the working
// lists, and chooses which instruction set computes the NSDF.
struct McLeodPitchDetectorTestAccess
{
    using NsdfPath = McLeodPitchDetector::NsdfPath;

    static float pitchFromNsdf (McLeodPitchDetector& d, const std::vector<float>& nsdf)
    {
        // The three lists are emptied first, so only peaks and candidates from this NSDF are read
        // back afterwards.
        d.peakLags.clearQuick();
        d.candidatePeriods.clearQuick();
        d.candidateClarities.clearQuick();

        // Exactly bufferSize values are copied, so the nsdf vector must hold at least that many.
        for (int i = 0; i < d.bufferSize; ++i)
            d.nsdfValues.set (i, nsdf[(size_t) i]);

        d.pickPeaks();
        return d.choosePitch();
    }

    static std::vector<int> peakLags (const McLeodPitchDetector& d) { return { d.peakLags.begin(), d.peakLags.end() }; }
    static std::vector<float> periods (const McLeodPitchDetector& d) { return { d.candidatePeriods.begin(), d.candidatePeriods.end() }; }
    static std::vector<float> clarities (const McLeodPitchDetector& d) { return { d.candidateClarities.begin(), d.candidateClarities.end() }; }
    static const juce::Array<float>& nsdf (const McLeodPitchDetector& d) { return d.nsdfValues; }

    static bool canRun (NsdfPath path) { return McLeodPitchDetector::canRun (path); }
    static NsdfPath fastestNsdfPath() { return McLeodPitchDetector::fastestNsdfPath(); }
    static NsdfPath nsdfPath (const McLeodPitchDetector& d) { return d.nsdfPath; }
    // This assignment does not check the path, so callers test canRun first, as the bit-identity
    // fixture's SetUp does.
    static void useNsdfPath (McLeodPitchDetector& d, NsdfPath path) { d.nsdfPath = path; }
};
