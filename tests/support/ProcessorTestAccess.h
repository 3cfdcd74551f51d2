#pragma once

#include "processor/QuenixTunerAudioProcessor.h"

// Reads the processor's private FIFO state for tests.
struct QuenixTunerAudioProcessorTestAccess
{
    static int fifoIndex (const QuenixTunerAudioProcessor& p) { return p.fifoIndex; }
    static int analysisFrameSize (const QuenixTunerAudioProcessor& p) { return p.analysisFrameSize; }
    static float fifoAt (const QuenixTunerAudioProcessor& p, int i) { return p.fifo[i]; }
};
