#pragma once

#include "processor/QuenixTunerAudioProcessor.h"

#include <memory>

// Opens a real editor on a real processor the way the standalone wrapper does (through
// createEditorIfNeeded, so it becomes the processor's active editor), and closes it the way
// the wrapper does too: the processor is told before the editor is deleted, and the editor
// goes before the processor.
struct EditorHarness
{
    EditorHarness() : processor (std::make_unique<QuenixTunerAudioProcessor>()) {}

    ~EditorHarness() { closeEditor(); }

    juce::AudioProcessorEditor* openEditor()
    {
        editor.reset (processor->createEditorIfNeeded());
        return editor.get();
    }

    void closeEditor()
    {
        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());

        editor.reset();
    }

    std::unique_ptr<QuenixTunerAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
