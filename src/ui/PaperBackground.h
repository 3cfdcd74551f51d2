#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editor's bottom layer: the theme's plain ground with faint dots on it, like the
    grain of paper. The dots are scattered once, when the component is built, and keep
    their places in proportion to its size.
*/
class PaperBackground final : public juce::Component
{
public:
    /** Scatters the dots from the standard library's generator, which is never seeded, so
        the first background of every run shows the same pattern.
    */
    PaperBackground();

    /** Scatters the dots from `draw`, called three times per particle in index order, in
        place of the standard library's generator.
    */
    explicit PaperBackground (const std::function<int()>& draw);

    ~PaperBackground() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    bool isDark = false;

private:
    friend struct PaperBackgroundTestAccess;

    static constexpr int particleCapacity = 1000;

    bool showParticles = true;
    int maxParticles = particleCapacity;
    int numParticles = 700;

    float xPercent[particleCapacity];
    float yPercent[particleCapacity];
    float xPositions[particleCapacity] {};
    float yPositions[particleCapacity] {};
    float particleSizes[particleCapacity];
    float particleAlphas[particleCapacity];

    float sizeScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PaperBackground)
};
