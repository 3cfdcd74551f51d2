/*
 * Checks how the processor's state is saved to and loaded from a binary blob, through save and
 * load from StateBlob.h and through setStateInformation directly. The helpers wrap and wrapBytes
 * build blobs in the layout the tests expect: a four-byte magic, a little-endian 32-bit length,
 * the text and a zero byte. The helpers tuning, mute and setTuning read and write the two
 * parameters through the parameter tree. Each test builds fresh processors, changes parameters or
 * window fields, loads a blob, and then compares parameter values, window fields or saved bytes.
 * The round-trip tests rely on save giving the same bytes again after loading its own output.
 */
#include <gtest/gtest.h>

#include "StateBlob.h"

#include <limits>

namespace
{
// Wraps XML text the way the framework does: magic, little-endian length, text, zero byte.
juce::MemoryBlock wrap (const juce::String& xml, juce::int64 lengthField = -1)
{
    // The stream writes straight into block and does not own it, so block keeps the bytes once the
    // stream is gone.
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    const auto text = xml.toStdString();
    // A negative lengthField means the real text size is used. Any other value is written as
    // given, so a test can claim a length that disagrees with the text that follows.
    out.writeInt ((int) (lengthField < 0 ? (juce::int64) text.size() : lengthField));
    out.write (text.data(), text.size());
    // The trailing zero byte follows the text but is not counted in the length field.
    out.writeByte (0);
    // Flushing makes the stream set block's size to the bytes written before block is copied out.
    // The stream itself is destroyed only after the return value is built.
    out.flush();
    return block;
}

// Both helpers read the parameter's raw, unnormalised value: tuning in hertz, and mute as 0 or 1.
float tuning (QuenixTunerAudioProcessor& p) { return p.parameters.getRawParameterValue ("tuning")->load(); }
float mute (QuenixTunerAudioProcessor& p) { return p.parameters.getRawParameterValue ("mute")->load(); }

// The value in hertz is turned into the parameter's 0..1 form, so 432 Hz passes through the
// parameter's own range and snapping just as a host change would.
void setTuning (QuenixTunerAudioProcessor& p, float hz)
{
    auto* param = p.parameters.getParameter ("tuning");
    param->setValueNotifyingHost (param->convertTo0to1 (hz));
}

// The exact text that save writes for a fresh processor, 174 bytes long, with the window
// attributes on the root and one PARAM child per parameter.
const char* defaultXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS uiWidth=\"1400\" uiHeight=\"840\" "
                         "isDarkTheme=\"0\"><PARAM id=\"mute\" value=\"0.0\"/><PARAM id=\"tuning\" value=\"440.0\"/></PARAMETERS>";
} // namespace

TEST (PluginState, DefaultBlobIsExactly183Bytes)
{
    QuenixTunerAudioProcessor p;
    auto blob = save (p);

    // The 183 bytes are 8 header bytes, 174 bytes of text and the terminating zero.
    ASSERT_EQ (blob.getSize(), 183u);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());
    const juce::uint8 header[] = { 0x56, 0x43, 0x32, 0x21, 0xAE, 0x00, 0x00, 0x00 };
    // The header is compared byte by byte, so a failure names the position that differs.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (bytes[i], header[i]) << "byte " << i;

    EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes + 8), 174), std::string (defaultXml));
    EXPECT_EQ (bytes[182], 0);
}

TEST (PluginState, SaveLoadSaveGivesTheSameBytes)
{
    QuenixTunerAudioProcessor p;
    setTuning (p, 432.0f);
    p.parameters.getParameter ("mute")->setValueNotifyingHost (1.0f);
    p.uiWidth = 1000;
    p.uiHeight = 400;
    p.isDarkTheme = true;
    // first holds every field changed from its default, so the checks below show that each one
    // survives a load into a new processor.
    const auto first = save (p);

    QuenixTunerAudioProcessor q;
    load (q, first);
    EXPECT_EQ (tuning (q), 432.0f);
    EXPECT_EQ (mute (q), 1.0f);
    EXPECT_EQ (q.uiWidth, 1000);
    EXPECT_EQ (q.uiHeight, 400);
    EXPECT_TRUE (q.isDarkTheme);
    // Comparing the bytes also shows that the load neither added nor reordered anything.
    EXPECT_EQ (save (q), first);

    // Loading into the processor that saved it keeps the bytes too.
    load (p, first);
    EXPECT_EQ (save (p), first);
}

TEST (PluginState, LowerCaseRootIsAcceptedAndWrittenBackInLowerCase)
{
    QuenixTunerAudioProcessor p;
    load (p, wrap ("<parameters uiWidth=\"900\"><PARAM id=\"tuning\" value=\"450.0\"/></parameters>"));

    EXPECT_EQ (tuning (p), 450.0f);
    EXPECT_EQ (p.uiWidth, 900);
    // The value tree keeps the root type as it was loaded, which is why save writes the lower-case
    // name back.
    EXPECT_EQ (p.parameters.state.getType().toString(), "parameters");

    auto blob = save (p);
    // The text is read from after the 8-byte header, and the trailing zero is dropped, giving size
    // - 9 bytes.
    auto text = juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 9);
    // uiHeight and isDarkTheme were absent from the loaded text, so save writes their defaults.
    EXPECT_TRUE (text.contains ("<parameters uiWidth=\"900\" uiHeight=\"840\" isDarkTheme=\"0\">")) << text;
}

TEST (PluginState, ForeignRootChangesOnlyTheWindowState)
{
    QuenixTunerAudioProcessor p;
    setTuning (p, 432.0f);
    p.uiHeight = 123;
    p.isDarkTheme = true;

    // The root is neither PARAMETERS nor parameters. The window fields are still read, with absent
    // ones reset to defaults (uiHeight goes from 123 back to 840, and the dark theme turns off).
    // The tuning value and the tree type stay as they were.
    load (p, wrap ("<OTHER uiWidth=\"900\"><PARAM id=\"tuning\" value=\"500.0\"/></OTHER>"));

    EXPECT_EQ (p.uiWidth, 900);
    EXPECT_EQ (p.uiHeight, 840);
    EXPECT_FALSE (p.isDarkTheme);
    EXPECT_EQ (tuning (p), 432.0f);
    EXPECT_EQ (mute (p), 0.0f);
    EXPECT_EQ (p.parameters.state.getType().toString(), "PARAMETERS");
}

TEST (PluginState, AttributeReadingFollowsTheFramework)
{
    struct Case { const char* attributes; int width; int height; bool dark; };
    // Each case loads over 1, 1 and the opposite theme, so every expected value shows what the
    // load wrote. An absent attribute gives the default, while one that is present but empty or
    // has no digits gives 0. In the last numeric case, 4294967297 is 2^32 + 1 and wraps to 1.
    const Case cases[] = {
        { "isDarkTheme=\"true\"", 1400, 840, true },
        { "isDarkTheme=\"yes\"", 1400, 840, true },
        { "isDarkTheme=\" Y\"", 1400, 840, true },
        { "isDarkTheme=\"0\"", 1400, 840, false },
        { "isDarkTheme=\"no\"", 1400, 840, false },
        { "isDarkTheme=\"\"", 1400, 840, false },
        { "uiWidth=\" 1234abc\" uiHeight=\"-20\"", 1234, -20, false },
        { "uiWidth=\"wide\" uiHeight=\"\"", 0, 0, false },
        { "uiWidth=\"-2147483648\" uiHeight=\"4294967297\"", std::numeric_limits<int>::min(), 1, false }, // wraps like the framework, without overflow
        { "", 1400, 840, false },
    };

    for (const auto& c : cases)
    {
        QuenixTunerAudioProcessor p;
        p.uiWidth = 1;
        p.uiHeight = 1;
        // The theme starts opposite to the expected one, so a load that left it alone would fail
        // the check.
        p.isDarkTheme = ! c.dark;
        load (p, wrap (juce::String ("<PARAMETERS ") + c.attributes + "/>"));
        EXPECT_EQ (p.uiWidth, c.width) << c.attributes;
        EXPECT_EQ (p.uiHeight, c.height) << c.attributes;
        EXPECT_EQ (p.isDarkTheme, c.dark) << c.attributes;
    }
}

TEST (PluginState, OnlyAMuteParamMutesAndKeepsTuning)
{
    QuenixTunerAudioProcessor p;
    setTuning (p, 415.0f);

    // Only mute appears in the text, so tuning keeps the 415 set above.
    load (p, wrap ("<PARAMETERS><PARAM id=\"mute\" value=\"1\"/></PARAMETERS>"));

    EXPECT_EQ (mute (p), 1.0f);
    EXPECT_EQ (tuning (p), 415.0f);

    // One 64-sample stereo block of constant 0.5 is run through the processor. With mute on, the
    // output magnitude must be exactly zero.
    p.prepareToPlay (44100.0, 64);
    juce::AudioBuffer<float> block (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            block.setSample (ch, i, 0.5f);
    juce::MidiBuffer midi;
    p.processBlock (block, midi);
    EXPECT_EQ (block.getMagnitude (0, 64), 0.0f);
}

TEST (PluginState, AParamWithoutAValueTakesTheParametersDefault)
{
    // Loaded over mute on and 415 Hz; a parameter without a PARAM keeps its value.
    struct Case { const char* children; float mute; float tuning; };
    // A PARAM without a value attribute resets its parameter to the default, mute 0 or tuning 440,
    // even when it carries other attributes. A parameter with no PARAM at all keeps 1 or 415.
    const Case cases[] = {
        { "<PARAM id=\"mute\"/><PARAM id=\"tuning\"/>", 0.0f, 440.0f },
        { "<PARAM id=\"tuning\"/>", 1.0f, 440.0f },
        { "<PARAM id=\"mute\" other=\"1\"/><PARAM id=\"tuning\" value=\"432\"/>", 0.0f, 432.0f },
    };

    for (const auto& c : cases)
    {
        QuenixTunerAudioProcessor p;
        setTuning (p, 415.0f);
        p.parameters.getParameter ("mute")->setValueNotifyingHost (1.0f);

        load (p, wrap (juce::String ("<PARAMETERS>") + c.children + "</PARAMETERS>"));

        EXPECT_EQ (mute (p), c.mute) << c.children;
        EXPECT_EQ (tuning (p), c.tuning) << c.children;
    }
}

TEST (PluginState, UnusableBlobsChangeNothing)
{
    const auto xml = juce::String ("<PARAMETERS uiWidth=\"900\"><PARAM id=\"tuning\" value=\"500.0\"/></PARAMETERS>");

    std::vector<std::pair<const char*, juce::MemoryBlock>> cases;
    // Just the eight header bytes, with no text after them.
    cases.emplace_back ("header only", juce::MemoryBlock ("VC2!\x08\0\0\0", 8));
    cases.emplace_back ("any 8 bytes", juce::MemoryBlock ("abcdefgh", 8));
    cases.emplace_back ("empty", juce::MemoryBlock());
    cases.emplace_back ("garbage", juce::MemoryBlock ("this is not a plug-in state at all", 34));
    cases.emplace_back ("length zero", wrap (xml, 0));
    cases.emplace_back ("length with top bit", wrap (xml, 0x80000010LL));
    // The length is far larger than the 30 bytes of text present, and the text is cut off
    // mid-element.
    cases.emplace_back ("length beyond the bytes, cut text", wrap (xml.substring (0, 30), 100000));
    cases.emplace_back ("not well-formed", wrap ("<PARAMETERS uiWidth=\"900\"><PARAM"));
    {
        auto badMagic = wrap (xml);
        // Changing only the first magic byte turns an otherwise loadable blob into one that must
        // be ignored.
        static_cast<char*> (badMagic.getData())[0] = 'W';
        cases.emplace_back ("wrong magic", badMagic);
    }

    for (auto& [what, blob] : cases)
    {
        QuenixTunerAudioProcessor p;
        // The bytes of a fresh processor are saved first. A blob that is ignored leaves them
        // identical.
        const auto before = save (p);
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (save (p), before) << what;
    }
}

TEST (PluginState, LengthBeyondTheBytesPresentIsCutToThem)
{
    QuenixTunerAudioProcessor p;
    // The length field says 5000 but far fewer bytes follow. The load reads only the bytes present
    // and still applies uiWidth.
    auto blob = wrap ("<PARAMETERS uiWidth=\"900\"/>", 5000);
    load (p, blob);
    EXPECT_EQ (p.uiWidth, 900);
}

TEST (PluginState, ParameterValuesAreSavedAsTheParametersTakeThem)
{
    // Loaded over mute on and 432 Hz; a value that is not a number leaves the parameter as
    // it is, every other value is clamped and snapped to the parameter's range and steps.
    struct Case { const char* mute; const char* tuning; float expectedMute; float expectedTuning; };
    // Worked cases: 432.4 snaps to 432 and 450.5 to 451 on the 1 Hz step. Mute 0.7 reads as on and
    // 0.2 as off. An infinity, 1e30 or an overflowing 1e400 clamps to 520, and -5 or -1e400 clamps
    // to 370. Text with no leading number, such as on or A440, reads as 0, so mute turns off and
    // tuning is clamped up to 370.
    const Case cases[] = {
        { "nan", "nan", 1.0f, 432.0f },
        { "NaN", "-nan", 1.0f, 432.0f },
        { "inf", "inf", 1.0f, 520.0f },
        { "-inf", "-inf", 0.0f, 370.0f },
        { "1e30", "1e30", 1.0f, 520.0f },
        { "-5", "-5", 0.0f, 370.0f },
        { "1e400", "-1e400", 1.0f, 370.0f },
        { "0.7", "432.4", 1.0f, 432.0f },
        { "0.2", "450.5", 0.0f, 451.0f },
        { "on", "A440", 0.0f, 370.0f },
    };

    for (const auto& c : cases)
    {
        const auto what = juce::String (c.mute) + ", " + c.tuning;
        QuenixTunerAudioProcessor p;
        setTuning (p, 432.0f);
        p.parameters.getParameter ("mute")->setValueNotifyingHost (1.0f);

        load (p, wrap (juce::String ("<PARAMETERS><PARAM id=\"mute\" value=\"") + c.mute
                       + "\"/><PARAM id=\"tuning\" value=\"" + c.tuning + "\"/></PARAMETERS>"));

        EXPECT_EQ (mute (p), c.expectedMute) << what;
        EXPECT_EQ (tuning (p), c.expectedTuning) << what;

        // The save holds the values the parameters took, so it loads into a fresh processor
        // with the same state and saves again the same way.
        const auto saved = save (p);
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9);
        // juce::String with one decimal place matches how save writes each value, for example
        // 451.0 or 1.0.
        EXPECT_TRUE (text.contains ("<PARAM id=\"mute\" value=\"" + juce::String (c.expectedMute, 1) + "\"/>")) << what << ": " << text;
        EXPECT_TRUE (text.contains ("<PARAM id=\"tuning\" value=\"" + juce::String (c.expectedTuning, 1) + "\"/>")) << what << ": " << text;

        // A fresh processor starts at mute off and 440 Hz, so matching values here come from the
        // saved text alone.
        QuenixTunerAudioProcessor fresh;
        load (fresh, saved);
        EXPECT_EQ (mute (fresh), c.expectedMute) << what;
        EXPECT_EQ (tuning (fresh), c.expectedTuning) << what;
        EXPECT_EQ (save (fresh), saved) << what;
    }
}

TEST (PluginState, ANonNumberInAnyChildNamingAParameterKeepsItsValue)
{
    // The framework applies any child whose "id" names a parameter, whatever its tag.
    QuenixTunerAudioProcessor p;
    setTuning (p, 432.0f);

    // The nan must leave tuning at 432, just as a nan in a PARAM does.
    load (p, wrap ("<PARAMETERS><OTHER id=\"tuning\" value=\"nan\"/></PARAMETERS>"));

    EXPECT_EQ (tuning (p), 432.0f);
}

namespace
{
// Wraps raw bytes, which need not be valid UTF-8, the way the framework wraps XML text.
juce::MemoryBlock wrapBytes (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    // The length field is always the true byte count, so only the content of the text decides
    // whether the load is ignored.
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    out.flush();
    return block;
}
} // namespace

TEST (PluginState, TextsTheXmlReaderCannotTakeSafelyChangeNothing)
{
    // The framework's XML reader runs past the end of such texts, or never returns.
    const char* texts[] = {
        "<PARAMETERS uiWidth=\"9\xff" "00\"/>",                               // malformed UTF-8
        "<PARAMETERS uiWidth=\"900\"/>\x80",                                  // lone continuation byte
        "<PARAMETERS uiWidth=\"900\">\xe2\x82",                               // sequence cut short
        "<PARAMETERS uiWidth=\"900\"><P\xc0\xad" "AM id=\"x\"/></PARAMETERS>",   // overlong "-": loses a letter per save
        "<PARAMETERS uiWidth=\"900\" a=\"\xed\xa0\x80\"/>",                     // a surrogate
        "<PARAMETERS uiWidth=\"900\"><?x?>text</PARAMETERS>",                 // would loop forever
        "<?xml version=\"1.0\"?> <PARAMETERS uiWidth=\"900\"><?x?></PARAMETERS>",
        "<PARAMETERS uiWidth=\"900\" a=\"&#x",                                // reference left open
        "<PARAMETERS uiWidth=\"900\" a=\"&#x4",
        "<PARAMETERS uiWidth=\"900\" a=\"&#1114112;\"/>",                     // no Unicode character
        "<PARAMETERS uiWidth=\"900\" a=\"&#xD800;\"/>",
        "<PARAMETERS uiWidth=\"900\" a=\"&#0;\"/>",
        "<PARAMETERS uiWidth=\"900\" a=\"&#xFFFFFFFF;\"/>",
        "<PARAMETERS uiWidth=\"900\">&foo;</PARAMETERS>",                      // unknown entity
        "<PARAMETERS uiWidth=\"900\">&<PARAM id=\"mute\" value=\"1\"/>;</PARAMETERS>",
        "<PARAMETERS uiWidth=\"900\" uiWidth=\"901\"/>",                      // repeated attributes
        "<PARAMETERS uiWidth=\"900\"><PARAM id=\"mute\" value=\"1\" value=\"0\"/></PARAMETERS>",
    };

    // The listed texts come first, followed by the three texts built below.
    std::vector<std::string> cases (std::begin (texts), std::end (texts));

    // The same name twice in the value tree: plainly, and as the framework's binary form.
    cases.push_back ("<PARAMETERS uiWidth=\"900\" a=\"1\" base64:a=\""
                     + juce::MemoryBlock ("123", 3).toBase64Encoding().toStdString() + "\"/>");

    // More attributes than any saved state has.
    std::string manyAttributes = "<PARAMETERS uiWidth=\"900\"";
    // This adds 300 extra attributes, a0 to a299, to the root alongside uiWidth.
    for (int i = 0; i < 300; ++i)
        manyAttributes += " a" + std::to_string (i) + "=\"0\"";
    cases.push_back (manyAttributes + "/>");

    // Nested deep enough to run the reader out of stack.
    cases.push_back ("<PARAMETERS uiWidth=\"900\">" + juce::String::repeatedString ("<a>", 100000).toStdString()
                     + juce::String::repeatedString ("</a>", 100000).toStdString() + "</PARAMETERS>");

    for (const auto& text : cases)
    {
        QuenixTunerAudioProcessor p;
        const auto before = save (p);
        load (p, wrapBytes (text));
        // The valid uiWidth of 900 in every text must not be applied, which shows that the whole
        // blob was ignored rather than partly read.
        EXPECT_EQ (p.uiWidth, 1400) << text.substr (0, 100);
        EXPECT_EQ (save (p), before) << text.substr (0, 100);
    }
}

TEST (PluginState, ModeratelyNestedForeignStatesStillLoad)
{
    QuenixTunerAudioProcessor p;
    // The nesting here is 1000 levels, far short of the 100000 above, so this foreign root still
    // loads and sets uiWidth.
    load (p, wrap ("<OTHER uiWidth=\"900\">" + juce::String::repeatedString ("<a>", 1000)
                   + juce::String::repeatedString ("</a>", 1000) + "</OTHER>"));
    EXPECT_EQ (p.uiWidth, 900);
}

TEST (PluginState, CharacterReferencesStillLoad)
{
    QuenixTunerAudioProcessor p;
    // The character references must combine with the literal 0 to give uiWidth 900, and the five
    // named entities must come back out in the saved text.
    load (p, wrap ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS uiWidth=\"&#57;&#x30;0\" note=\"&amp;&lt;&gt;&quot;&apos;\"/>"));

    EXPECT_EQ (p.uiWidth, 900);
    const auto saved = save (p);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9);
    EXPECT_TRUE (text.contains ("note=\"&amp;&lt;&gt;&quot;'\"")) << text; // the framework writes the apostrophe as it is
}

TEST (PluginState, NumbersWithHugeExponentsAreInfiniteOrZero)
{
    // The framework's reader would overflow an int on these exponents.
    struct Case { const char* value; float tuning; };
    // A positive exponent too large for a float gives infinity, which clamps to 520, and the huge
    // negative-signed value clamps to 370. A huge negative exponent gives zero, clamped up to 370,
    // and a leading space is skipped.
    const Case cases[] = {
        { "432.00000000000000001e30000000000001", 520.0f },
        { "-4e99999999999999999", 370.0f },
        { "4e-99999999999999999", 370.0f },
        { " 450.0", 450.0f },
        { "0x1F4", 370.0f }, // decimal only: a 0 followed by other text
    };

    for (auto c : cases)
    {
        QuenixTunerAudioProcessor p;
        load (p, wrap (juce::String ("<PARAMETERS><PARAM id=\"tuning\" value=\"") + c.value + "\"/></PARAMETERS>"));
        EXPECT_EQ (tuning (p), c.tuning) << c.value;
    }
}
