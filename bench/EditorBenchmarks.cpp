#include <benchmark/benchmark.h>

#include "EditorHarness.h"

#if __has_include("ui/TuneIndicator.h")
 #include "ui/TuneIndicator.h"
 #define MIRL_BENCH_HAS_TUNE_INDICATOR 1
#else
 #define MIRL_BENCH_HAS_TUNE_INDICATOR 0
#endif

// Painting the editor into an image, as its window's peer does (the whole hierarchy,
// clipped to what needs repainting): once in full at the editor's default size, and once
// for the area of the tune indicator, which the display loop repaints with every detection.

namespace
{
struct OpenEditor
{
    OpenEditor()
    {
        harness.processor->prepareToPlay (44100.0, 512);
        editor = harness.openEditor();

        if (editor != nullptr)
            image = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    }

    void paint (juce::Rectangle<int> area)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        editor->paintEntireComponent (g, true);
    }

    EditorHarness harness;
    juce::AudioProcessorEditor* editor = nullptr;
    juce::Image image;
};

juce::Component* findTuneIndicator ([[maybe_unused]] juce::Component& parent)
{
   #if MIRL_BENCH_HAS_TUNE_INDICATOR
    for (auto* child : parent.getChildren())
    {
        if (dynamic_cast<TuneIndicator*> (child) != nullptr)
            return child;

        if (auto* found = findTuneIndicator (*child))
            return found;
    }
   #endif

    return nullptr;
}

void paintArea (benchmark::State& state, OpenEditor& open, juce::Rectangle<int> area)
{
    state.SetLabel ((juce::String (area.getWidth()) + "x" + juce::String (area.getHeight()) + " px").toStdString());
    open.paint (area); // the first paint also loads and caches the pictures

    for (auto _ : state)
    {
        open.paint (area);
        benchmark::ClobberMemory();
    }
}

void fullPaint (benchmark::State& state)
{
    OpenEditor open;

    if (open.editor == nullptr)
    {
        state.SkipWithError ("no editor");
        return;
    }

    paintArea (state, open, open.editor->getLocalBounds());
}

void tuneIndicatorRepaint (benchmark::State& state)
{
    OpenEditor open;
    auto* indicator = open.editor != nullptr ? findTuneIndicator (*open.editor) : nullptr;

    if (indicator == nullptr)
    {
        state.SkipWithError ("skipped: the editor has no TuneIndicator child yet");
        return;
    }

    paintArea (state, open, open.editor->getLocalArea (indicator, indicator->getLocalBounds()));
}
} // namespace

BENCHMARK (fullPaint)->Name ("EditorPaint/full")->Unit (benchmark::kMicrosecond);
BENCHMARK (tuneIndicatorRepaint)->Name ("EditorPaint/tune_indicator")->Unit (benchmark::kMicrosecond);
