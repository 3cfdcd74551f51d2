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
