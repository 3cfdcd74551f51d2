/*
 * Scatters dot positions as percentages, with sizes and opacities, once at construction. resized
 * turns the percentages into pixels for the current size and scales the diameters, and paint fills
 * the theme ground and then draws the first numParticles dots.
 */
#include "PaperBackground.h"

#include "ui/Theme.h"

#include <algorithm>
#include <cstdlib>

PaperBackground::PaperBackground()
    : PaperBackground ([] { return std::rand(); })
{
}

PaperBackground::PaperBackground (const std::function<int()>& draw)
{
    for (int i = 0; i < maxParticles; ++i)
    {
        // Each draw gives 0 to 99 when the generator returns non-negative values, as std::rand
        // does.
        xPercent[i] = (float) (draw() % 100);
        yPercent[i] = (float) (draw() % 100);

        // Size and opacity come from the same draw, so larger dots are always more opaque.
        const float t = (float) (draw() % 10) * 0.1f;
        particleSizes[i] = t * 3.0f;
        particleAlphas[i] = t * 0.1f + 0.1f;
    }
}

PaperBackground::~PaperBackground() = default;

void PaperBackground::paint (juce::Graphics& g)
{
    g.fillAll (isDark ? themeBlack : themeWhite);

    if (! showParticles)
        return;

    const auto dotColour = isDark ? themeOffWhite : themeDark;

    // All capacity slots are scattered, but only the first 700 are drawn.
    for (int i = 0; i < numParticles; ++i)
    {
        g.setColour (dotColour.withAlpha (particleAlphas[i]));

        const float diameter = particleSizes[i] * sizeScale;
        g.fillEllipse (xPositions[i], yPositions[i], diameter, diameter);
    }
}

void PaperBackground::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Dots grow with height up to a cap reached at 1250 pixels; at height 400 the scale is 0.8, so
    // size 2.1 draws 1.68 across.
    sizeScale = std::min (2.5f, h * 0.002f);

    for (int i = 0; i < numParticles; ++i)
    {
        xPositions[i] = xPercent[i] * 0.01f * w;
        yPositions[i] = yPercent[i] * 0.01f * h;
    }
}
