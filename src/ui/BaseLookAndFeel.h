#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** The tuner's flat, text-only style for every framework widget it draws, in a light and a
    dark variant. Installed as the desktop default, so the standalone shell's own buttons,
    menus and dialogs follow the tuner's theme too.
*/
class BaseLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    BaseLookAndFeel();
    ~BaseLookAndFeel() override;

    /** Switches the colour IDs and the drawing to the dark or the light theme. Nothing is
        repainted: components pick the change up at their next paint.
    */
    void setDark (bool dark);

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           const juce::Slider::SliderStyle, juce::Slider&) override;

    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&,
                             const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent&) override;

    //==============================================================================
    /** Draws a button as its component name. On a ground the theme does not paint (the
        window's frame, like the standalone window's "Options" button, or a parent's own fixed
        colour, like the input notice's bar) the name is drawn to stand out from that ground,
        in every theme and state.
    */
    void drawTextOnlyButton (juce::Graphics&, juce::Button&,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown);

    /** Draws a toggle as its component name, or as "Mute"/"Unmute" for a mute toggle. */
    void drawTextToggleButton (juce::Graphics&, juce::Button&, bool shouldDrawButtonAsHighlighted);

    /** Draws a slider as its value in hertz. */
    void drawSliderValue (juce::Graphics&, int x, int y, int width, int height,
                          float sliderPos, float minSliderPos, float maxSliderPos,
                          const juce::Slider::SliderStyle, juce::Slider&);

private:
    juce::Colour strongTextColour() const;
    std::optional<juce::Colour> groundTheThemeDoesNotPaint (const juce::Component&);

    bool isDark = false;
    std::unique_ptr<juce::Drawable> sunIcon;
    std::unique_ptr<juce::Drawable> moonIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseLookAndFeel)
};
