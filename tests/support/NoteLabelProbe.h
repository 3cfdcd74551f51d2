#pragma once

#include "ui/Logo.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Finds the editor's note label (in its logo layer) and tells whether its text is one that
// the display may show: nothing yet, "-" (no pitch), a note name or the product title.
namespace NoteLabelProbe
{
inline juce::Label* find (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* logo = dynamic_cast<Logo*> (child))
            return &logo->noteLabel;

    return nullptr;
}

inline bool isShowable (const juce::String& text)
{
    if (text.isEmpty() || text == "-" || text == "M I R L")
        return true;

    const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return noteNames.contains (text);
}
} // namespace NoteLabelProbe
