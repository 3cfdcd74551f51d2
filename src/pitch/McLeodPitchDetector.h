#pragma once

#include <juce_core/juce_core.h>

#include <vector>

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

    /** The instruction sets that computeNsdf can run on; all give the same bits. */
    enum class NsdfPath
    {
        baseline, // four lags at a time, in the target's baseline vector unit (SSE2 on x86-64)
        avx,      // eight lags at a time, where the processor and the OS offer AVX
        avx512    // sixteen lags at a time, where they offer AVX-512
    };

    /** The widest path that this processor can run. */
    static NsdfPath fastestNsdfPath();

    static bool canRun (NsdfPath);

    /** Zeros after the frame and after its squares: the last lags' loads reach up to
        fifteen floats past the end.
    */
    static constexpr int nsdfPadding = 16;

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

    /** The frame and its squares, each followed by a few zeros so that the last lags'
        vector loads stay inside; sized once here, so that a call allocates nothing.
    */
    std::vector<float> frameAndSquares;

    NsdfPath nsdfPath = fastestNsdfPath();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (McLeodPitchDetector)
};
