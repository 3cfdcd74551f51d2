#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <memory>

// Every test runs with JUCE initialised on this thread as its message thread, as the
// framework's standalone app does. Listing the tests needs no JUCE (and no display).
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    if (! ::testing::GTEST_FLAG (list_tests))
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

    return RUN_ALL_TESTS();
}
