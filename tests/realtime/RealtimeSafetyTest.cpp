#include <gtest/gtest.h>

#include "AudioThreadWatch.h"
#include "EditorHarness.h"
#include "ProcessorTestAccess.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

// processBlock runs on the device's audio thread, which must never wait for the allocator
// or for a lock held by another thread. The one lock it may take is the framework's
// active-editor lock, a member of the processor, for the active-editor query of each block.

namespace
{
using Access = QuenixTunerAudioProcessorTestAccess;

juce::MidiBuffer noMidi;

struct Path
{
    const char* name;
    bool editorOpen;
    bool mute;
    bool mono;
    int blockSize;
};

struct BlockRecord
{
    AudioThreadWatch::Report report;
    bool lockIsTheProcessors;
};

// Plays about three frames' worth of input, alternating silent and loud blocks, and
// records what every processBlock call did. While the editor is open, the first full FIFO
// is handed off, the next one is dropped because the editor has not taken the frame yet,
// and after the editor's side has taken it the next one is handed off again.
struct Run
{
    std::vector<BlockRecord> blocks;
    int handOffs = 0;
    int drops = 0;
};

Run play (QuenixTunerAudioProcessor& p, const Path& path)
{
    const auto channels = path.mono ? 1 : 2;
    juce::AudioBuffer<float> block (channels, path.blockSize);
    Run run;
    run.blocks.reserve (200);

    const auto* begin = reinterpret_cast<const char*> (&p);
    const auto* end = begin + sizeof (p);

    for (int played = 0, index = 0; played < 3 * 4096 + 2 * path.blockSize; played += path.blockSize, ++index)
    {
        const auto loud = index % 2 == 1;
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < path.blockSize; ++i)
                block.setSample (ch, i, loud ? 0.5f * std::sin (0.05f * (float) (played + i)) : 0.0f);

        const auto readyBefore = p.frameReady.load();
        const auto indexBefore = Access::fifoIndex (p);

        AudioThreadWatch::begin();
        p.processBlock (block, noMidi);
        const auto report = AudioThreadWatch::end();

        const auto* lock = static_cast<const char*> (report.lastLock);
        run.blocks.push_back ({ report, lock >= begin && lock < end });

        // A full FIFO is handed off or dropped when the next sample arrives: first after
        // 4097 - indexBefore samples of this block, then after every further 4096.
        const auto firstWrap = 4097 - indexBefore;
        const auto wraps = path.editorOpen && path.blockSize >= firstWrap ? 1 + (path.blockSize - firstWrap) / 4096 : 0;

        if (wraps > 0)
        {
            run.handOffs += readyBefore ? 0 : 1;
            const auto dropped = readyBefore ? wraps : wraps - 1;
            run.drops += dropped;

            if (dropped > 0)
                p.frameReady.store (false); // the editor's side takes the frame
        }
    }

    return run;
}
} // namespace

TEST (RealtimeSafety, TheWatchSeesAllocationsAndLocks)
{
    // Without this, the test below could pass because the hooks were never linked in.
    std::mutex mutex;
    juce::CriticalSection section;

    AudioThreadWatch::begin();
    int* volatile allocated = new int (3); // volatile, so that the pair is not optimised away
    delete allocated;
    {
        const std::lock_guard<std::mutex> guard (mutex);
    }
    {
        const juce::ScopedLock guard (section);
    }
    const auto report = AudioThreadWatch::end();

    EXPECT_EQ (report.allocatorCalls, 2);
    EXPECT_EQ (report.locks, 2);
    EXPECT_NE (report.lastLock, nullptr);
}

TEST (RealtimeSafety, ProcessBlockNeitherAllocatesNorLocksButTheActiveEditorLock)
{
    const Path paths[] = {
        { "editor closed", false, false, false, 256 },
        { "editor closed, muted", false, true, false, 256 },
        { "editor open", true, false, false, 256 },
        { "editor open, muted", true, true, false, 256 },
        { "editor open, mono", true, false, true, 256 },
        { "editor open, muted, mono", true, true, true, 256 },
        { "editor open, one-sample blocks", true, false, false, 1 },
        { "editor open, blocks longer than the FIFO", true, false, false, 4097 },
    };

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.name);

        EditorHarness harness;
        auto& p = *harness.processor;

        if (path.mono)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (juce::AudioChannelSet::mono());
            layout.outputBuses.add (juce::AudioChannelSet::mono());
            ASSERT_TRUE (p.setBusesLayout (layout));
        }

        p.prepareToPlay (48000.0, path.blockSize);
        p.parameters.getParameter ("mute")->setValueNotifyingHost (path.mute ? 1.0f : 0.0f);

        if (path.editorOpen)
        {
            ASSERT_NE (harness.openEditor(), nullptr);
        }

        const auto run = play (p, path);

        for (size_t i = 0; i < run.blocks.size(); ++i)
        {
            const auto& block = run.blocks[i];
            EXPECT_EQ (block.report.allocatorCalls, 0) << "block " << i;
            EXPECT_EQ (block.report.locks, 1) << "block " << i;
            EXPECT_TRUE (block.lockIsTheProcessors) << "block " << i;
        }

        if (path.editorOpen)
        {
            EXPECT_GE (run.handOffs, 2);
            EXPECT_GE (run.drops, 1);
        }
        else
        {
            EXPECT_EQ (run.handOffs + run.drops, 0);
        }
    }
}
