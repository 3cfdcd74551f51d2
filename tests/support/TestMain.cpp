#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "OwnDisplay.h"

#include <cstring>
#include <memory>

// Every test runs with JUCE initialised on this thread as its message thread, as the
// framework's standalone app does. Listing the tests needs no JUCE (and no display).
// With --own-display the process first starts an X server of its own and runs on it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    OwnDisplay ownDisplay;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--own-display") == 0 && ! ownDisplay.start())
        {
            std::fprintf (stderr, "--own-display: could not start Xvfb\n");
            return 1;
        }
    }

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    if (! ::testing::GTEST_FLAG (list_tests))
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

    return RUN_ALL_TESTS();
}
