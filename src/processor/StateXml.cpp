#include "StateXml.h"

#include <cstring>
#include <string_view>

namespace
{
// The text that the framework's unwrapping hands to its XML reader: the bytes after the
// 8-byte header, cut to the length field, to the bytes present and to the first zero byte
// (where the reader stops). Empty when the unwrapping refuses the header anyway.
std::string_view wrappedText (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"

    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const auto* text = static_cast<const char*> (data) + 8;
    return { text, ::strnlen (text, (size_t) juce::jmin (sizeInBytes - 8, length)) };
}

// Whether every "&" in a text starts a reference that the framework's XML reader turns
// into a real character: one of the five named ones, or a decimal or hexadecimal character
// number of a Unicode scalar value other than 0.
bool hasOnlyCharacterReferences (std::string_view text)
{
    for (auto ampersand = text.find ('&'); ampersand != std::string_view::npos; ampersand = text.find ('&', ampersand + 1))
    {
        const auto semicolon = text.find (';', ampersand);

        if (semicolon == std::string_view::npos)
            return false;

        const auto name = text.substr (ampersand + 1, semicolon - ampersand - 1);

        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
            continue;

        if (name.size() < 2 || name[0] != '#')
            return false;

        const auto hex = name[1] == 'x' || name[1] == 'X';
        const auto digits = name.substr (hex ? 2 : 1);

        if (digits.empty() || digits.size() > (hex ? 8u : 12u))
            return false;

        juce::uint64 code = 0;

        for (const auto c : digits)
        {
            const auto value = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c)
                                   : (c >= '0' && c <= '9' ? c - '0' : -1);
            if (value < 0)
                return false;

            code = code * (hex ? 16u : 10u) + (juce::uint64) value;
        }

        if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
    }

    return true;
}

// Whether the framework's XML reader can be trusted with a text. It is not safe on some
// things that its own writer never produces:
//  - malformed UTF-8: it steps over the bytes that a lead byte announces without looking
//    at them, which can carry it past the end of the text;
//  - a processing instruction ("<?...?>") after the leading XML declaration: one followed
//    by text inside an element makes it loop forever;
//  - a character reference left open at the end of the text ("&#x4"): it steps past the
//    end; and a character number that is no Unicode character, which it writes into its
//    strings as malformed UTF-8. Only complete references to real characters are let
//    through.
bool isSafeToRead (std::string_view text)
{
    if (! juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()))
        return false;

    if (! hasOnlyCharacterReferences (text))
        return false;

    auto rest = text;
    const auto firstMark = rest.find_first_not_of (" \t\r\n");

    if (firstMark != std::string_view::npos && rest.substr (firstMark, 5) == "<?xml")
    {
        const auto declarationEnd = rest.find ("?>", firstMark);

        if (declarationEnd == std::string_view::npos)
            return true; // the reader refuses an unterminated declaration itself

        rest.remove_prefix (declarationEnd + 2);
    }

    return rest.find ("<?") == std::string_view::npos;
}

// Whether an element, or any element inside it, repeats an attribute name. Such a document
// is not well-formed XML, but the framework's reader takes it: the value tree made from it
// keeps both values, the framework reads the first and a save writes only the last, so the
// state would not load back as it was saved.
bool hasRepeatedAttribute (const juce::XmlElement& element)
{
    for (int i = 1; i < element.getNumAttributes(); ++i)
        for (int j = 0; j < i; ++j)
            if (element.getAttributeName (i) == element.getAttributeName (j))
                return true;

    for (auto* child : element.getChildIterator())
        if (hasRepeatedAttribute (*child))
            return true;

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    if (! isSafeToRead (wrappedText (data, sizeInBytes)))
        return {};

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || hasRepeatedAttribute (*xml))
        return {};

    return xml;
}
