#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

/** Real instrument notes: 2048-sample frames cut from FluidSynth renders, committed under
    tests/data/ by scripts/make-instrument-frames.py as 16-bit mono WAV files.
*/
struct InstrumentFrames
{
    struct Frame
    {
        juce::String name;
        double sampleRate = 0.0;
        std::vector<float> samples;
    };

    static juce::File dataDirectory()
    {
        // This header sits in tests/support/; the data sits next to it in tests/data/.
        return juce::File (__FILE__).getParentDirectory().getSiblingFile ("data");
    }

    /** Every frame in the data directory, by file name; a file that cannot be read as
        a 2048-sample WAV is left out, so callers check that they got what they expect.
    */
    static std::vector<Frame> load()
    {
        std::vector<Frame> frames;
        juce::WavAudioFormat wav;

        auto files = dataDirectory().findChildFiles (juce::File::findFiles, false, "*.wav");
        files.sort();

        for (const auto& file : files)
        {
            std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

            if (reader == nullptr || reader->lengthInSamples != 2048)
                continue;

            juce::AudioBuffer<float> buffer ((int) reader->numChannels, 2048);
            reader->read (&buffer, 0, 2048, 0, true, true);

            const auto* channel = buffer.getReadPointer (0);
            frames.push_back ({ file.getFileNameWithoutExtension(), reader->sampleRate, { channel, channel + 2048 } });
        }

        return frames;
    }
};
