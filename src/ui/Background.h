#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The translucent grey layer behind the information panel; any press on it calls
    `onClick`.
*/
class Background final : public juce::Component
{
public:
    Background();
    ~Background() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Background)
};
