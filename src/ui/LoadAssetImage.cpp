#include "ui/QuenixTunerAudioProcessorEditor.h"

#include "BinaryData.h"

juce::Image QuenixTunerAudioProcessorEditor::loadAssetImage (juce::String fileName)
{
    // The suffix keeps these keys apart from anything else in the shared image cache.
    const auto key = (fileName + "@mirl_assets").hashCode64();

    auto image = juce::ImageCache::getFromHashCode (key);

    if (image.isValid())
        return image; // already scaled when it was cached

    struct Picture
    {
        const char* fileName;
        const char* data;
        int size;
        float alpha;
    };

    // The fish drawing is a faint backdrop; the word mark stays readable.
    const Picture pictures[] = {
        { "fish_icon_2.png", BinaryData::fish_icon_2_png, BinaryData::fish_icon_2_pngSize, 0.25f },
        { "fish_icon_2_dark.png", BinaryData::fish_icon_2_dark_png, BinaryData::fish_icon_2_dark_pngSize, 0.25f },
        { "quenix_logo.png", BinaryData::quenix_logo_png, BinaryData::quenix_logo_pngSize, 0.4f },
        { "quenix_logo_dark.png", BinaryData::quenix_logo_dark_png, BinaryData::quenix_logo_dark_pngSize, 0.4f },
    };

    for (const auto& picture : pictures)
    {
        if (fileName != picture.fileName)
            continue;

        image = juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);

        if (image.isValid())
        {
            image.multiplyAllAlphas (picture.alpha);
            juce::ImageCache::addImageToCache (image, key);
        }

        return image;
    }

    return image;
}
