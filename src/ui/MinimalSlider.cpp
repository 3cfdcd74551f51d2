/*
 * Removes the text box entirely, leaving no space for it.
 */
#include "ui/MinimalSlider.h"

MinimalSlider::MinimalSlider()
{
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}
