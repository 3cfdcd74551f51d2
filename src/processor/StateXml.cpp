#include "StateXml.h"

#include <algorithm>
#include <locale.h>
#include <stdlib.h>
#include <cstring>
#include <set>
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

// Whether a text is UTF-8 as the standard has it: every character in its shortest form, no
// surrogates, nothing above U+10FFFF. The framework's own check lets overlong forms through
// (0xC0 0xAD for "-"), and its strings count such a character as shorter than it is, so a
// name holding one loses a character on every save.
bool isStrictUtf8 (std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = (unsigned char) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra;
        juce::uint32 code, smallest;

        if ((lead & 0xe0) == 0xc0)       { extra = 1; code = lead & 0x1fu; smallest = 0x80; }
        else if ((lead & 0xf0) == 0xe0)  { extra = 2; code = lead & 0x0fu; smallest = 0x800; }
        else if ((lead & 0xf8) == 0xf0)  { extra = 3; code = lead & 0x07u; smallest = 0x10000; }
        else                             return false;

        if (text.size() - i <= extra)
            return false;

        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = (unsigned char) text[i + k];

            if ((next & 0xc0) != 0x80)
                return false;

            code = (code << 6) | (next & 0x3fu);
        }

        if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        i += extra + 1;
    }

    return true;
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
//    at them, which can carry it past the end of the text (and overlong forms, see
//    isStrictUtf8);
//  - a processing instruction ("<?...?>") after the leading XML declaration: one followed
//    by text inside an element makes it loop forever;
//  - elements nested some thousands deep: it reads them recursively, and the stack runs
//    out;
//  - a character reference left open at the end of the text ("&#x4"): it steps past the
//    end; and a character number that is no Unicode character, which it writes into its
//    strings as malformed UTF-8. Only complete references to real characters are let
//    through.
bool isSafeToRead (std::string_view text)
{
    if (! isStrictUtf8 (text))
        return false;

    // Nesting depth: the reader goes one call deeper for each nested element, and no nested
    // element without a "<" of its own, so this bounds its depth. A saved state has four.
    constexpr std::ptrdiff_t mostTags = 2048;

    if (std::count (text.begin(), text.end(), '<') > mostTags)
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

// Whether an element of a document, or of the value tree made from it, repeats an
// attribute name, or has more than 256 attributes. A repeated attribute is not well-formed
// XML, but the framework's reader takes it, and the value tree keeps both values: the
// framework reads the first, a save writes only the last, so the state would not load back
// as it was saved (the same goes for a name given both plainly and with the framework's
// "base64:" prefix). Many attributes cost the framework's writer time by their square on
// every save. The check runs on the value tree, which lists an element's attributes in an
// array rather than the document's linked list.
bool hasUnusualAttributes (const juce::ValueTree& tree)
{
    constexpr int mostAttributes = 256;

    if (tree.getNumProperties() > mostAttributes)
        return true;

    // Identifiers are pooled, so equal names share one address.
    std::set<const void*> names;

    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! names.insert (tree.getPropertyName (i).getCharPointer().getAddress()).second)
            return true;

    for (const auto& child : tree)
        if (hasUnusualAttributes (child))
            return true;

    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes)
{
    if (! isSafeToRead (wrappedText (data, sizeInBytes)))
        return {};

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || hasUnusualAttributes (juce::ValueTree::fromXml (*xml)))
        return {};

    return xml;
}

int readStateInt (const juce::String& text)
{
    auto s = text.getCharPointer().findEndOfWhitespace();
    const auto isNegative = *s == '-';

    if (isNegative)
        ++s;

    juce::uint32 value = 0;

    while (s.isDigit())
        value = value * 10u + (juce::uint32) (s.getAndAdvance() - '0');

    // Negated as unsigned: the most negative value stays itself instead of overflowing.
    return (int) (isNegative ? 0u - value : value);
}

double readStateNumber (const juce::String& text)
{
    const auto utf8 = text.trimStart().toStdString();
    const auto* start = utf8.c_str();

    // The framework reads decimal numbers only: "0x10" is a 0 followed by other text.
    const auto* digits = (*start == '-' || *start == '+') ? start + 1 : start;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        return 0.0;

    static const auto cLocale = newlocale (LC_ALL_MASK, "C", nullptr);
    return strtod_l (start, nullptr, cLocale);
}
