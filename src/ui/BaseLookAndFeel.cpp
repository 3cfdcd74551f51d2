#include "ui/BaseLookAndFeel.h"

#include "BinaryData.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// The shared theme fonts stay at their own height; every user sizes a copy.
juce::Font sized (const juce::Font& shared, float height)
{
    auto font = shared;
    font.setHeight (height);
    return font;
}

void fillHoverHighlight (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    g.setColour (themeMidGrey.withAlpha ((juce::uint8) 0x33));
    g.fillRoundedRectangle (area, cornerSize);
}

// A button placed straight on a window, not in its content, sits on the window's frame: the
// standalone wrapper puts its "Options" button on the title bar that way.
bool sitsOnWindowFrame (const juce::Component& component)
{
    return dynamic_cast<const juce::DocumentWindow*> (component.getParentComponent()) != nullptr;
}

// Contrast of two opaque colours as the web's accessibility guidelines define it: from 1
// (the same luminance) to 21 (black on white). Body text needs 4.5.
constexpr float minimumTextContrast = 4.5f;

float relativeLuminance (juce::Colour c)
{
    const auto linear = [] (juce::uint8 channel) {
        const auto v = (float) channel / 255.0f;
        return v <= 0.04045f ? v / 12.92f : std::pow ((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear (c.getRed()) + 0.7152f * linear (c.getGreen()) + 0.0722f * linear (c.getBlue());
}

float contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance (a);
    const auto lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05f) / (std::min (la, lb) + 0.05f);
}

juce::Colour textColourStandingOutFrom (juce::Colour ground)
{
    return contrastRatio (themeLight, ground) >= contrastRatio (themeDark, ground) ? themeLight : themeDark;
}

// What an opaque parent paints beneath a component, its own drawing only (no children): the
// colour most of the component's area shows. Nothing when the parent is not opaque, since
// then the ground comes from further up.
std::optional<juce::Colour> groundPaintedUnder (const juce::Component& component)
{
    auto* parent = component.getParentComponent();

    if (parent == nullptr || ! parent->isOpaque() || component.getWidth() <= 0 || component.getHeight() <= 0)
        return {};

    juce::Image ground (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    {
        juce::Graphics g (ground);
        g.setOrigin (-component.getPosition());
        parent->paint (g);
    }

    std::map<juce::uint32, int> counts;
    const juce::Image::BitmapData pixels (ground, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < ground.getHeight(); ++y)
        for (int x = 0; x < ground.getWidth(); ++x)
            if (const auto c = pixels.getPixelColour (x, y); c.isOpaque())
                ++counts[c.getARGB()];

    if (counts.empty())
        return {};

    const auto mostCommon = std::max_element (counts.begin(), counts.end(),
                                              [] (const auto& a, const auto& b) { return a.second < b.second; });
    return juce::Colour (mostCommon->first);
}

// The framework's colour scheme in the tuner's palette: the grounds and texts that the
// framework's own windows take from it.
juce::LookAndFeel_V4::ColourScheme themeColourScheme (bool dark)
{
    using Scheme = juce::LookAndFeel_V4::ColourScheme;

    if (dark)
        return Scheme (themeDark, themeDark, themeDark, themeLightGrey, themeLight,
                       themeBlue, themeOffWhite, themeNearBlack, themeLight);

    return Scheme (themeLight, themeLight, themeLight, themeDarkGrey, themeDark,
                   themeBlue, themeNearBlack, themeBlue, themeDark);
}

// What the window frame and the popup menu take from the framework's scheme: they keep it.
const int frameworkColourIds[] {
    juce::DocumentWindow::textColourId,
    juce::PopupMenu::backgroundColourId,
    juce::PopupMenu::textColourId,
    juce::PopupMenu::headerTextColourId,
    juce::PopupMenu::highlightedTextColourId,
    juce::PopupMenu::highlightedBackgroundColourId,
};
} // namespace

BaseLookAndFeel::BaseLookAndFeel()
{
    sunIcon = juce::Drawable::createFromImageData (BinaryData::sun_svg, (size_t) BinaryData::sun_svgSize);
    moonIcon = juce::Drawable::createFromImageData (BinaryData::moon_svg, (size_t) BinaryData::moon_svgSize);

    setDark (false);

    // The icons fill in the default black, so replacing black makes each one flat colour.
    if (sunIcon != nullptr)
        sunIcon->replaceColour (themeBlack, themeDarkGrey);

    if (moonIcon != nullptr)
        moonIcon->replaceColour (themeBlack, themeLightGrey);
}

BaseLookAndFeel::~BaseLookAndFeel() = default;

// As the desktop default, this look-and-feel colours the framework's own windows too: alerts,
// file choosers, the audio settings dialog, the standalone window's notice and frame. Text
// must read on whatever ground it lands on there, so one rule serves them all:
// - Grounds follow the theme. The framework derives every colour ID from its colour scheme,
//   so the scheme is swapped for one in the theme's palette and the theme's own colour pairs
//   are set over it. The window frame (title bar) and the popup menu's frame keep the
//   framework's scheme: the frame is not the theme's, and the menu's items are drawn here
//   over a ground that has always been the framework's.
// - Text takes the theme's colours, which read on those grounds; so do the file list's size
//   and date columns, which the framework draws in a fixed dark grey. A text button on a ground
//   the theme does not paint - the window frame, or a parent that paints its own fixed
//   colour, like the standalone's input notice - takes themeLight or themeDark, whichever
//   stands out from that ground, in every state.
void BaseLookAndFeel::setDark (bool dark)
{
    const auto frameScheme = getCurrentColourScheme();
    setColourScheme (themeColourScheme (dark));
    getCurrentColourScheme() = frameScheme; // the title bar reads the scheme itself

    const juce::LookAndFeel_V4 framework (frameScheme);

    for (const auto id : frameworkColourIds)
        setColour (id, framework.findColour (id));

    for (const auto& pair : lookAndFeelColourSets)
        setColour (pair.colourId, dark ? pair.dark : pair.light);

    isDark = dark;
}

juce::Colour BaseLookAndFeel::strongTextColour() const
{
    return isDark ? themeLight : themeDark;
}

std::optional<juce::Colour> BaseLookAndFeel::groundTheThemeDoesNotPaint (const juce::Component& component)
{
    // The title bar is filled with the frame's scheme's widget background. The theme switch
    // does not repaint the frame, so its text must not follow the theme in any state: the
    // theme's blue is too faint on the dark bar under the hover highlight anyway.
    if (sitsOnWindowFrame (component))
        return getCurrentColourScheme().getUIColour (ColourScheme::widgetBackground);

    // A parent's own ground that the theme's text reads on is the theme's, or as good.
    if (const auto ground = groundPaintedUnder (component);
        ground.has_value() && contrastRatio (strongTextColour(), *ground) < minimumTextContrast)
        return ground;

    return {};
}

//==============================================================================
void BaseLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    if (! button.getName().contains ("_noText"))
    {
        drawTextOnlyButton (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        return;
    }

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto u = w / 10.0f;
    const auto v = h / 10.0f;

    if (shouldDrawButtonAsHighlighted)
        fillHoverHighlight (g, { 0.0f, 0.0f, w, h }, 0.2f * h);

    g.setColour (shouldDrawButtonAsDown ? themeBlue : strongTextColour());
    g.drawLine (u, v, 9.0f * u, 9.0f * v, 1.0f);
    g.drawLine (u, 9.0f * v, 9.0f * u, v, 1.0f);
}

juce::Font BaseLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return sized (rubikRegularFont(), 0.7f * (float) buttonHeight);
}

void BaseLookAndFeel::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
    // The whole button, its text included, is drawn by drawButtonBackground.
}

void BaseLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle,
                                        bool shouldDrawButtonAsHighlighted, bool)
{
    if (toggle.getName() != "theme")
    {
        drawTextToggleButton (g, toggle, shouldDrawButtonAsHighlighted);
        return;
    }

    const auto w = (float) toggle.getWidth();
    const auto h = (float) toggle.getHeight();
    const auto inset = 0.15f * h;

    if (auto* icon = toggle.getToggleState() ? moonIcon.get() : sunIcon.get())
        icon->drawWithin (g, { inset, inset, w - 0.3f * h, h - 0.3f * h },
                          juce::RectanglePlacement::onlyReduceInSize, 1.0f);
}

void BaseLookAndFeel::drawTextOnlyButton (juce::Graphics& g, juce::Button& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    if (shouldDrawButtonAsHighlighted)
        fillHoverHighlight (g, { 0.0f, 0.0f, w, h }, 0.2f * h);

    if (const auto ground = groundTheThemeDoesNotPaint (button))
        g.setColour (textColourStandingOutFrom (*ground));
    else
        g.setColour (shouldDrawButtonAsDown ? themeBlue : strongTextColour());

    g.setFont (sized (rubikLightFont(), 0.7f * h));
    g.drawText (button.getName(), juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, true);
}

void BaseLookAndFeel::drawTextToggleButton (juce::Graphics& g, juce::Button& button, bool shouldDrawButtonAsHighlighted)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto isOn = button.getToggleState();

    if (shouldDrawButtonAsHighlighted)
        fillHoverHighlight (g, { 0.0f, 0.0f, w, h }, 0.2f * h);

    g.setColour (isOn ? themeBlue : themeMidGrey);
    g.setFont (sized (rubikLightFont(), 0.7f * h));

    // A mute toggle says what clicking it will do.
    auto text = button.getName();

    if (text.contains ("Mute"))
        text = isOn ? "Unmute" : "Mute";

    g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, true);
}

//==============================================================================
void BaseLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                         bool, bool, bool isHighlighted, bool isTicked, bool,
                                         const juce::String& text, const juce::String&,
                                         const juce::Drawable*, const juce::Colour*)
{
    g.setColour (isDark ? themeDark : themeLight);
    g.fillRect (area);

    if (isTicked)
        g.setColour (themeBlue);
    else if (isHighlighted)
        g.setColour (strongTextColour());
    else
        g.setColour (isDark ? themeLightGrey : themeDarkGrey);

    g.setFont (sized (rubikRegularFont(), 0.7f * (float) area.getHeight()));
    g.drawText (text, area.reduced (2), juce::Justification::centred, true);
}

juce::Font BaseLookAndFeel::getPopupMenuFont()
{
    return sized (rubikRegularFont(), 15.0f);
}

//==============================================================================
void BaseLookAndFeel::drawComboBox (juce::Graphics& g, int, int, bool isButtonDown,
                                    int, int, int, int, juce::ComboBox& box)
{
    const auto w = (float) box.getWidth();
    const auto h = (float) box.getHeight();
    const auto text = box.getText();

    if (box.isMouseOver (false) || isButtonDown)
        fillHoverHighlight (g, { 0.0f, 0.0f, w, h }, 0.2f * h);

    g.setColour (strongTextColour());
    g.setFont (sized (rubikLightFont(), 0.65f * h));
    g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, true);
}

juce::Font BaseLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return sized (rubikRegularFont(), 0.5f * (float) box.getHeight());
}

void BaseLookAndFeel::positionComboBoxText (juce::ComboBox&, juce::Label& label)
{
    // The box draws its own text; the framework's label would draw it a second time.
    label.setVisible (false);
}

//==============================================================================
void BaseLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int, int,
                                        float sliderPos, float minSliderPos, float maxSliderPos,
                                        const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    drawSliderValue (g, x, y, slider.getWidth(), slider.getHeight(),
                     sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void BaseLookAndFeel::drawSliderValue (juce::Graphics& g, int, int, int width, int height,
                                       float, float, float, const juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto isDragged = slider.isMouseButtonDown();

    g.setFont (sized (rubikRegularFont(), 0.4f * h));

    if (slider.isMouseOver (false) || isDragged)
        fillHoverHighlight (g, { 0.1f * w, 0.1f * h, w - 0.1f * w, 0.8f * h }, 0.2f * h);

    if (isDragged)
        g.setColour (isDark ? themeOffWhite : themeNearBlack);
    else
        g.setColour (isDark ? themeLight : themeDarkGrey);

    g.drawText (juce::String (slider.getValue()) + "   H z",
                juce::Rectangle<float> (0.0f, (h - 0.4f * h) / 2.0f, w - 0.1f * w, 0.4f * h),
                juce::Justification::right, true);
}

//==============================================================================
void BaseLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file,
                                          const juce::String& filename, juce::Image* icon,
                                          const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                                          bool isDirectory, bool isItemSelected, int itemIndex,
                                          juce::DirectoryContentsDisplayComponent& list)
{
    // The framework draws the row with the file's name in the list's text colour; its size
    // and date follow here, in the same colour and at the framework's places.
    LookAndFeel_V4::drawFileBrowserRow (g, width, height, file, filename, icon, {}, {},
                                        isDirectory, isItemSelected, itemIndex, list);

    if (width <= 450 || isDirectory)
        return;

    using Ids = juce::DirectoryContentsDisplayComponent::ColourIds;
    const auto colourId = isItemSelected ? Ids::highlightedTextColourId : Ids::textColourId;
    const auto* listComponent = dynamic_cast<const juce::Component*> (&list);

    const auto sizeX = juce::roundToInt ((float) width * 0.7f);
    const auto dateX = juce::roundToInt ((float) width * 0.8f);

    g.setColour (listComponent != nullptr ? listComponent->findColour (colourId) : findColour (colourId));
    g.setFont ((float) height * 0.5f);
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
}
