#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Runs the message loop until `done` holds; false if it does not within the limit, which
// only keeps a broken build from hanging. Waiting for the state itself, not for a time,
// keeps the tests right on a loaded machine.
inline bool runUntil (const std::function<bool()>& done, int limitMs = 30000)
{
    const auto start = juce::Time::getMillisecondCounter();

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) limitMs)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
