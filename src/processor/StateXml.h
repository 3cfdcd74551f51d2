#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Unwraps a saved state as the framework does (juce::AudioProcessor::getXmlFromBinary),
    but refuses, with no element, the texts that the framework's XML reader cannot take
    safely or would read into a state that does not save back as it was loaded: malformed
    or overlong UTF-8, more than 2048 tags (the reader recurses into nested elements),
    processing instructions after the leading declaration, incomplete character
    references or ones that name no Unicode character, and elements that repeat an
    attribute or have more than 256. The framework's own writer produces none of these.
*/
std::unique_ptr<juce::XmlElement> readStateXml (const void* data, int sizeInBytes);

/** Reads an integer attribute's text as the framework does (after leading blanks, an
    optional minus sign and the leading digits, wrapping like a 32-bit integer; 0 without
    digits), but without the framework's overflow on the most negative value.
*/
int readStateInt (const juce::String& text);

/** Reads a number from a saved value's text as the framework does (the C locale's reading
    of its leading number; 0 without one), but without the framework's integer overflow on
    an exponent of many digits: such a number is infinite, or zero for a negative exponent.
*/
double readStateNumber (const juce::String& text);
