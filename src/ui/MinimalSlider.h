#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider without a text box: the look-and-feel draws it as nothing but its value. */
class MinimalSlider final : public juce::Slider
{
public:
    MinimalSlider();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MinimalSlider)
};
