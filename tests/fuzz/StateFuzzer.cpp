// libFuzzer target: feeds arbitrary bytes to QuenixTunerAudioProcessor::setStateInformation,
// as "Load a saved state..." may, and checks after every input what a load may change:
//  - a blob that is refused (not the framework's wrapping, not XML, or a text that the
//    framework's XML reader cannot take safely) changes nothing: the saves before and
//    after are the same bytes;
//  - otherwise the window state follows the root's attributes, read with the framework's
//    integer and boolean rules and the defaults 1400, 840 and false;
//  - a foreign root leaves the parameters alone;
//  - "tuning" is a whole number of hertz from 370 to 520 and "mute" is 0 or 1;
//  - the next save loads back into a fresh processor with the same state, and that
//    processor saves it again unchanged.
// Any broken rule aborts with a message, which libFuzzer reports as a crash with its input.

#include "StateBlob.h"
#include "processor/StateXml.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
float raw (QuenixTunerAudioProcessor& p, const char* id) { return p.parameters.getRawParameterValue (id)->load(); }

void setParameter (QuenixTunerAudioProcessor& p, const char* id, float value)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

[[noreturn]] void fail (const char* rule, const juce::String& detail)
{
    std::fprintf (stderr, "state rule broken: %s\n%s\n", rule, detail.toRawUTF8());
    std::abort();
}

juce::String describe (QuenixTunerAudioProcessor& p)
{
    return "uiWidth " + juce::String (p.uiWidth) + ", uiHeight " + juce::String (p.uiHeight)
           + ", isDarkTheme " + juce::String ((int) p.isDarkTheme) + ", mute " + std::to_string (raw (p, "mute"))
           + ", tuning " + std::to_string (raw (p, "tuning"));
}

juce::String text (const juce::MemoryBlock& blob)
{
    if (blob.getSize() <= 9)
        return "(" + juce::String ((int) blob.getSize()) + " bytes)";

    return juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
}

// The XML element that the processor takes from a blob, or nothing when it refuses it.
// Whatever the framework's unwrapping refuses, it refuses too: a blob of 8 bytes or fewer,
// one without the magic "VC2!", one whose little-endian length is not above 0 as a signed
// number. Beyond that it refuses the texts that the framework's XML reader cannot take
// safely; those checks run before the reader, so a case they miss shows up here as a
// sanitizer report or a hang.
std::unique_ptr<juce::XmlElement> readBlob (const std::uint8_t* data, std::size_t size)
{
    auto xml = readStateXml (data, (int) size);

    const auto length = size < 8 ? 0 : (std::int32_t) ((std::uint32_t) data[4] | (std::uint32_t) data[5] << 8
                                                       | (std::uint32_t) data[6] << 16 | (std::uint32_t) data[7] << 24);
    if ((size <= 8 || std::memcmp (data, "VC2!", 4) != 0 || length <= 0) && xml != nullptr)
        fail ("a blob that the framework's unwrapping refuses was read", juce::String ((int) size) + " bytes");

    return xml;
}

bool sameState (QuenixTunerAudioProcessor& a, QuenixTunerAudioProcessor& b)
{
    return a.uiWidth == b.uiWidth && a.uiHeight == b.uiHeight && a.isDarkTheme == b.isDarkTheme
           && raw (a, "mute") == raw (b, "mute") && raw (a, "tuning") == raw (b, "tuning");
}

// The state every input is loaded over: nothing in it is a default, so a field that falls
// back to its default, or keeps its value, shows it.
constexpr int startWidth = 1000;
constexpr int startHeight = 400;
constexpr bool startDark = true;
constexpr float startMute = 1.0f;
constexpr float startTuning = 432.0f;

void setStartState (QuenixTunerAudioProcessor& p)
{
    setParameter (p, "mute", startMute);
    setParameter (p, "tuning", startTuning);
    p.uiWidth = startWidth;
    p.uiHeight = startHeight;
    p.isDarkTheme = startDark;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processor's parameter tree runs a timer, which needs the message thread set up.
    // It stays up until the process ends: shutting it down from a static destructor would
    // run after the framework's own statics are gone.
    static auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    QuenixTunerAudioProcessor p;
    setStartState (p);
    const auto before = save (p);

    const auto xml = readBlob (data, size);
    p.setStateInformation (data, (int) size);
    const auto after = save (p);

    if (xml == nullptr)
    {
        if (after != before)
            fail ("a refused blob changed the state", text (before) + "\nbecame\n" + text (after));

        return 0;
    }

    const auto expectedWidth = xml->hasAttribute ("uiWidth") ? readStateInt (xml->getStringAttribute ("uiWidth")) : 1400;
    const auto expectedHeight = xml->hasAttribute ("uiHeight") ? readStateInt (xml->getStringAttribute ("uiHeight")) : 840;

    if (p.uiWidth != expectedWidth
        || p.uiHeight != expectedHeight
        || p.isDarkTheme != xml->getBoolAttribute ("isDarkTheme", false))
        fail ("the window state does not follow the root's attributes", describe (p) + "\n" + xml->toString());

    const auto mute = raw (p, "mute");
    const auto tuning = raw (p, "tuning");

    if (! (mute == 0.0f || mute == 1.0f))
        fail ("\"mute\" is neither 0 nor 1", describe (p) + "\n" + xml->toString());

    if (! (tuning >= 370.0f && tuning <= 520.0f && tuning == std::round (tuning)))
        fail ("\"tuning\" is not a whole number of hertz from 370 to 520", describe (p) + "\n" + xml->toString());

    if (! xml->getTagName().equalsIgnoreCase ("PARAMETERS") && (mute != startMute || tuning != startTuning))
        fail ("a foreign root changed the parameters", describe (p) + "\n" + xml->toString());

    // Loading the saved blob again keeps it as it is.
    load (p, after);
    if (save (p) != after)
        fail ("loading a saved blob into the processor that saved it changed it", text (after) + "\nbecame\n" + text (save (p)));

    // The saved blob carries the whole state into a fresh processor, which saves it again
    // the same way.
    QuenixTunerAudioProcessor fresh;
    load (fresh, after);

    if (! sameState (fresh, p))
        fail ("the saved blob does not load back to the same state", describe (p) + "\nloaded back as\n" + describe (fresh) + "\n" + text (after));

    if (save (fresh) != after)
        fail ("a fresh processor saves a loaded blob differently", text (after) + "\nbecame\n" + text (save (fresh)));

    return 0;
}
