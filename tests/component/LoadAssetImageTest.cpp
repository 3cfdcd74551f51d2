/*
 * Checks the editor's static loadAssetImage, which decodes a named embedded picture, scales its
 * alpha by a per-picture factor and stores the result in juce::ImageCache under a key derived from
 * the file name. The tests compare the loaded pixels with a fresh decode of the same BinaryData
 * bytes and inspect the cache through cacheKey. They also plant or release cache entries to show
 * that the cache is consulted before the name, and that an unknown name leaves nothing behind.
 * ImageCache is shared by the whole process, so images loaded in one test can still be cached in
 * the next.
 */
#include <gtest/gtest.h>

#include "BinaryData.h"
#include "ui/QuenixTunerAudioProcessorEditor.h"

namespace
{
juce::Image load (const juce::String& fileName)
{
    return QuenixTunerAudioProcessorEditor::loadAssetImage (fileName);
}

// Must produce the same key that loadAssetImage uses; if the suffix or the hash differed, every
// cache lookup in these tests would find nothing.
juce::int64 cacheKey (const juce::String& fileName)
{
    return (fileName + "@mirl_assets").hashCode64();
}

juce::uint8 alphaAt (const juce::Image::BitmapData& data, int x, int y)
{
    return data.getPixelColour (x, y).getAlpha();
}

struct Picture
{
    const char* fileName;
    const char* data;
    int size;
    int width;
    int height;
    float factor;
    juce::uint8 opaqueAlpha; // what a fully opaque asset pixel becomes
};

const Picture pictures[] = {
    { "fish_icon_2.png", BinaryData::fish_icon_2_png, BinaryData::fish_icon_2_pngSize, 1238, 1178, 0.25f, 63 },
    { "fish_icon_2_dark.png", BinaryData::fish_icon_2_dark_png, BinaryData::fish_icon_2_dark_pngSize, 1238, 1178, 0.25f, 63 },
    { "quenix_logo.png", BinaryData::quenix_logo_png, BinaryData::quenix_logo_pngSize, 700, 104, 0.4f, 102 },
    { "quenix_logo_dark.png", BinaryData::quenix_logo_dark_png, BinaryData::quenix_logo_dark_pngSize, 700, 104, 0.4f, 102 },
};
} // namespace

TEST (LoadAssetImage, DecodesEachPictureAtItsSizeWithItsAlphaScaled)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.fileName);

        const auto image = load (picture.fileName);
        ASSERT_TRUE (image.isValid());
        ASSERT_EQ (image.getWidth(), picture.width);
        ASSERT_EQ (image.getHeight(), picture.height);

        // The reference image is decoded straight from the embedded bytes, with no scaling and no
        // cache.
        const auto source = juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
        const juce::Image::BitmapData scaled (image, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData original (source, juce::Image::BitmapData::readOnly);

        int opaque = 0, transparent = 0, wrong = 0;

        for (int y = 0; y < picture.height; ++y)
        {
            for (int x = 0; x < picture.width; ++x)
            {
                const auto before = alphaAt (original, x, y);
                const auto after = alphaAt (scaled, x, y);

                // Fully opaque and fully clear pixels must match exactly; an alpha in between may
                // differ from factor x before by at most 1, which allows for rounding.
                if (before == 255)
                {
                    ++opaque;
                    wrong += after != picture.opaqueAlpha;
                }
                else if (before == 0)
                {
                    ++transparent;
                    wrong += after != 0;
                }
                else
                {
                    wrong += std::abs ((float) after - picture.factor * (float) before) > 1.0f;
                }
            }
        }

        EXPECT_EQ (wrong, 0);
        EXPECT_GT (opaque, 0);

        // The fish drawing is opaque everywhere; the word mark only in its letters.
        if (picture.factor == 0.25f)
            EXPECT_EQ (opaque, picture.width * picture.height);
        else
            EXPECT_GT (transparent, picture.width * picture.height / 2);
    }
}

TEST (LoadAssetImage, SharesOneCachedImageAndScalesItOnce)
{
    // Two loads of the same name must share pixel data with each other and with the cache entry,
    // which means there was a single decode.
    const auto first = load ("fish_icon_2.png");
    const auto second = load ("fish_icon_2.png");

    ASSERT_TRUE (second.isValid());
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_EQ (juce::ImageCache::getFromHashCode (cacheKey ("fish_icon_2.png")).getPixelData(), first.getPixelData());
    // An alpha of 63 at the corner and at the centre (619, 589) shows the factor was applied once;
    // scaling a second time would give about 15.
    EXPECT_EQ (second.getPixelAt (0, 0).getAlpha(), 63);
    EXPECT_EQ (second.getPixelAt (619, 589).getAlpha(), 63);
}

TEST (LoadAssetImage, DecodesAndScalesAgainOnceTheCacheHasLetGo)
{
    {
        // The inner braces end this image's lifetime, so the cache holds the only remaining
        // reference.
        const auto image = load ("quenix_logo_dark.png");
        ASSERT_TRUE (image.isValid());
    }

    // releaseUnusedImages drops entries that nothing else holds, so the next load must decode
    // again; its peak alpha of 102 (255 x 0.4) shows the new decode is also scaled exactly once.
    juce::ImageCache::releaseUnusedImages();
    ASSERT_TRUE (juce::ImageCache::getFromHashCode (cacheKey ("quenix_logo_dark.png")).isNull());

    const auto image = load ("quenix_logo_dark.png");
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int maxAlpha = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            maxAlpha = std::max (maxAlpha, (int) alphaAt (data, x, y));

    EXPECT_EQ (maxAlpha, 102);
}

TEST (LoadAssetImage, KeepsLightAndDarkVariantsApart)
{
    // The two variants of each picture must sit under separate keys with separate pixel data.
    const struct
    {
        const char* light;
        const char* dark;
        bool lightIsBrighter; // the fish is ink on a ground, the word mark ink alone
    } pairs[] = { { "fish_icon_2.png", "fish_icon_2_dark.png", true },
                  { "quenix_logo.png", "quenix_logo_dark.png", false } };

    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.light);

        const auto light = load (pair.light);
        const auto dark = load (pair.dark);

        ASSERT_TRUE (light.isValid());
        ASSERT_TRUE (dark.isValid());
        EXPECT_NE (light.getPixelData(), dark.getPixelData());
        EXPECT_EQ (juce::ImageCache::getFromHashCode (cacheKey (pair.light)).getPixelData(), light.getPixelData());
        EXPECT_EQ (juce::ImageCache::getFromHashCode (cacheKey (pair.dark)).getPixelData(), dark.getPixelData());

        // Average brightness of the visible pixels tells the variants apart.
        auto averageBrightness = [] (const juce::Image& image)
        {
            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
            double sum = 0;
            int count = 0;

            // Samples every third pixel in each direction and skips fully transparent ones;
            // max(count, 1) stops an image with no visible samples from dividing by zero.
            for (int y = 0; y < image.getHeight(); y += 3)
                for (int x = 0; x < image.getWidth(); x += 3)
                    if (const auto c = data.getPixelColour (x, y); c.getAlpha() > 0)
                        sum += c.getBrightness(), ++count;

            return sum / std::max (count, 1);
        };

        // Brightness runs from 0 to 1, so the 0.5 margin demands a clear difference; for the fish
        // the light variant is brighter, and for the word mark the dark one is.
        if (pair.lightIsBrighter)
            EXPECT_GT (averageBrightness (light), averageBrightness (dark) + 0.5);
        else
            EXPECT_LT (averageBrightness (light) + 0.5, averageBrightness (dark));
    }
}

TEST (LoadAssetImage, AnswersFromTheCacheBeforeLookingAtTheName)
{
    // Whatever sits in the cache under a name's key is returned as it is, unscaled.
    juce::Image planted (juce::Image::ARGB, 3, 2, true);
    // The alpha 0xc8 coming back unchanged proves that a cache hit is not scaled, since either
    // factor would alter it.
    planted.setPixelAt (1, 1, juce::Colour (0xc8102030));
    juce::ImageCache::addImageToCache (planted, cacheKey ("planted.png"));

    const auto image = load ("planted.png");
    EXPECT_EQ (image.getPixelData(), planted.getPixelData());
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0xc8);
}

TEST (LoadAssetImage, GivesNullImagesForOtherNamesAndCachesNothing)
{
    // Names that differ by a missing extension, by letter case or by a trailing space, names of
    // other files, and the empty name all miss.
    const char* names[] = { "fish_icon_2", "Fish_icon_2.png", "fish_icon_2.png ", "sun.svg", "moon.svg", "" };

    for (auto* name : names)
    {
        SCOPED_TRACE ("\"" + std::string (name) + "\"");

        EXPECT_TRUE (load (name).isNull());
        // A failed load leaves no entry under the name's key, so the second load fails in the same
        // way.
        EXPECT_TRUE (juce::ImageCache::getFromHashCode (cacheKey (name)).isNull());
        EXPECT_TRUE (load (name).isNull());
    }
}
