#pragma once

#include "processor/QuenixTunerAudioProcessor.h"

// The processor's state as a host saves and loads it.
inline juce::MemoryBlock save (QuenixTunerAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void load (QuenixTunerAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}
