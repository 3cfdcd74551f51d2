#include "ui/BaseLookAndFeel.h"

#include "BinaryData.h"
#include "ui/Theme.h"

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

void BaseLookAndFeel::setDark (bool dark)
{
    for (const auto& pair : lookAndFeelColourSets)
        setColour (pair.colourId, dark ? pair.dark : pair.light);

    isDark = dark;
}

juce::Colour BaseLookAndFeel::strongTextColour() const
{
    return isDark ? themeLight : themeDark;
}

juce::Colour BaseLookAndFeel::titleBarTextColour()
{
    // The title bar is filled by this look-and-feel with the colour scheme's widget
    // background, which the tuner's themes leave alone; the theme switch does not repaint
    // the window's frame either, so the colour must not follow the theme. A press keeps it:
    // the theme's blue is too faint on the dark bar under the hover highlight, and the press
    // opens the button's menu at once.
    const auto ground = getCurrentColourScheme().getUIColour (ColourScheme::widgetBackground);
    return ground.getPerceivedBrightness() < 0.5f ? themeLight : themeDark;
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

    if (sitsOnWindowFrame (button))
        g.setColour (titleBarTextColour());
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
