#pragma once

#include "processor/QuenixTunerAudioProcessor.h"

#include <memory>

// Opens a real editor on a real processor the way the standalone wrapper does (through
// createEditorIfNeeded, so it becomes the processor's active editor) and deletes it first.
struct EditorHarness
{
    EditorHarness() : processor (std::make_unique<QuenixTunerAudioProcessor>()) {}

    ~EditorHarness() { closeEditor(); }

    juce::AudioProcessorEditor* openEditor()
    {
        editor.reset (processor->createEditorIfNeeded());
        return editor.get();
    }

    void closeEditor() { editor.reset(); }

    std::unique_ptr<QuenixTunerAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
