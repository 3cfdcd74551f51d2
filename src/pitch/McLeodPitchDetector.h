#pragma once

#include <juce_core/juce_core.h>

struct McLeodPitchDetectorTestAccess;

/** Finds the fundamental frequency of one frame with the McLeod pitch method.

    The normalised square difference function (NSDF) is computed in the time domain for
    every lag; one key maximum is picked in each positive lobe, the sufficiently high ones
    are refined by parabolic interpolation, and the first refined maximum that reaches
    0.93 of the highest one gives the period.

    Not thread-safe: one thread calls getPitch, and the owner writes sampleRate only
    between calls.
*/
class McLeodPitchDetector final
{
public:
    McLeodPitchDetector();

    /** Reads the first bufferSize samples and returns their fundamental frequency in
        hertz (finite, strictly above 40), or -1 when the frame holds no acceptable pitch.
    */
    float getPitch (const float* samples);

    /** Frame length, and the number of NSDF lags computed. */
    const int bufferSize = 2048;

    /** Turns a period in samples into a frequency; the owner sets it before analysing. */
    float sampleRate = 44100.0f;

private:
    friend struct McLeodPitchDetectorTestAccess;

    void computeNsdf (const float* samples);
    void pickPeaks();

    /** Interpolates the key maxima and chooses the period; -1 when none qualifies. */
    float choosePitch();

    float turningPointX = 0.0f;
    float turningPointY = 0.0f;

    juce::Array<float> nsdfValues;
    juce::Array<int> peakLags;
    juce::Array<float> candidatePeriods;
    juce::Array<float> candidateClarities;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (McLeodPitchDetector)
};
