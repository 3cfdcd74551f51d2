/*
 * Implements juce::LowLevelGraphicsContext as a recorder. fillRect, fillRectList, fillPath and
 * drawImage each append a Fill to the public fills vector, tagged with the colour last given to
 * setFill. Clip requests report success and leave the clip bounds at the construction area. Origin
 * and transform changes are ignored, so rectangles and paths are recorded in the coordinates
 * passed to this context. saveState and restoreState keep a stack of colours and nothing else.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A graphics context that draws nothing and records every fill a component's paint makes:
// its kind, the colour in force, and the rectangle, path or image transform. Lets tests
// check the exact geometry and colours that paint asks for, free of rasterisation.
class RecordingContext final : public juce::LowLevelGraphicsContext
{
public:
    // Says which one of rect, path or image carries the data; the other two stay
    // default-constructed.
    enum class Kind { rect, path, image };

    struct Fill
    {
        Kind kind;
        juce::Colour colour;
        juce::Rectangle<float> rect; // for rect
        juce::Path path;             // for path
        juce::Image image;           // for image
        juce::AffineTransform transform;
    };

    explicit RecordingContext (juce::Rectangle<int> area) : clip (area) {}

    std::vector<Fill> fills;

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override {}
    void addTransform (const juce::AffineTransform&) override {}
    float getPhysicalPixelScaleFactor() override { return 1.0f; }

    // Returning true reports a non-empty clip, so the drawing calls that follow are not skipped.
    bool clipToRectangle (const juce::Rectangle<int>&) override { return true; }
    bool clipToRectangleList (const juce::RectangleList<int>&) override { return true; }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects (const juce::Rectangle<int>&) override { return true; }
    // Stays the rectangle given at construction whatever clipping is requested, so a paint routine
    // that asks for its clip bounds sees the whole area.
    juce::Rectangle<int> getClipBounds() const override { return clip; }
    bool isClipEmpty() const override { return clip.isEmpty(); }

    void saveState() override { savedColours.push_back (colour); }
    // Must follow a matching saveState, since it reads and pops the back of the stack.
    void restoreState() override
    {
        colour = savedColours.back();
        savedColours.pop_back();
    }

    void beginTransparencyLayer (float) override {}
    void endTransparencyLayer() override {}

    // Only the FillType's colour is kept; the other parts of a fill leave no record.
    void setFill (const juce::FillType& f) override { colour = f.colour; }
    void setOpacity (float) override {}
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}

    // The integer overload converts to float, so rectangles from both overloads are recorded in
    // one form.
    void fillRect (const juce::Rectangle<int>& r, bool) override { fillRect (r.toFloat()); }
    void fillRect (const juce::Rectangle<float>& r) override
    {
        fills.push_back ({ Kind::rect, colour, r, {}, {}, {} });
    }
    void fillRectList (const juce::RectangleList<float>& list) override
    {
        // Each rectangle of the list becomes its own Fill with the same colour.
        for (auto& r : list)
            fillRect (r);
    }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        // The transform is stored beside the path rather than applied to it, so tests see the path
        // in its own coordinates.
        fills.push_back ({ Kind::path, colour, {}, p, {}, t });
    }
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        fills.push_back ({ Kind::image, colour, {}, {}, image, t });
    }
    // Lines, glyphs and transparency layers are accepted and leave no record.
    void drawLine (const juce::Line<float>&) override {}

    // The font is kept only so that getFont returns what was last set.
    void setFont (const juce::Font& f) override { font = f; }
    const juce::Font& getFont() override { return font; }
    void drawGlyph (int, const juce::AffineTransform&) override {}

private:
    juce::Rectangle<int> clip;
    juce::Colour colour;
    std::vector<juce::Colour> savedColours;
    juce::Font font;
};
