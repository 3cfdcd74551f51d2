#include "Background.h"

#include "ui/Theme.h"

Background::Background() = default;

Background::~Background() = default;

void Background::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void Background::paint (juce::Graphics& g)
{
    // The same translucent grey in both themes.
    g.fillAll (themeMidGrey.withAlpha (0.4f));
}
