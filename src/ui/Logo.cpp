/*
 * Paints the word mark and the icon into boxes derived from logoHeight and iconSize, which must be
 * set before the bounds so that resized places the note label from current values. showTitle and
 * fadeOutLabel drive the label's alpha through the desktop animator.
 */
#include "ui/Logo.h"

#include "ui/Theme.h"

Logo::Logo()
{
    addAndMakeVisible (noteLabel);
    noteLabel.setJustificationType (juce::Justification::centred);
    noteLabel.setText ("", juce::dontSendNotification);

    // Present but transparent until its first fade-in.
    noteLabel.setAlpha (0.0f);
}

juce::Rectangle<float> Logo::logoBox (float width, float logoHeight)
{
    // The box is five logo heights wide and centred, with its top at half a logo height. A width
    // of 1000 and logoHeight 40 gives x 400, y 20, 200 x 40.
    return { (width - 5.0f * logoHeight) * 0.5f, 5.0f * logoHeight * 0.1f, 5.0f * logoHeight, logoHeight };
}

juce::Rectangle<float> Logo::iconBox (float width, float iconSize, int iconY)
{
    return { (width - iconSize) * 0.5f, (float) iconY, iconSize, iconSize };
}

void Logo::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();

    // The images carry their translucency already; they are drawn as they are.
    if (logoImage.isValid())
        g.drawImage (logoImage,
                     logoBox (width, logoHeight),
                     juce::RectanglePlacement::xRight | juce::RectanglePlacement::onlyReduceInSize,
                     false);

    if (iconImage.isValid())
        g.drawImage (iconImage, iconBox (width, iconSize, iconY), juce::RectanglePlacement::fillDestination, false);
}

void Logo::resized()
{
    // The icon sits at 32 % of the spare height: a 400-high logo with iconSize 200 gives iconY =
    // (int) 64 = 64.
    iconY = (int) (((float) getHeight() - iconSize) * 0.32f);

    const auto labelHeight = (int) (iconSize * 0.35f);
    // In that example labelHeight = 70 and labelY = (int) (65 + 64) = 129, which centres the label
    // on the icon.
    const auto labelY = (int) ((iconSize - (float) labelHeight) * 0.5f + (float) iconY);

    auto font = novaFlatFont();
    font.setHeight ((float) labelHeight);
    noteLabel.setFont (font);

    // The whole width, centred vertically on the icon.
    noteLabel.setBounds (0, labelY, getWidth(), labelHeight);
}

void Logo::showTitle()
{
    noteLabel.setText ("M I R L", juce::dontSendNotification);
    juce::Desktop::getInstance().getAnimator().fadeIn (&noteLabel, 1000);
}

void Logo::fadeOutLabel()
{
    juce::Desktop::getInstance().getAnimator().fadeOut (&noteLabel, 100);
}
