/*
 * Builds a two-view information panel: a summary view with the name and credits labels beside a
 * painted icon, and a licence view where a viewport scrolls a tall label. The constructor fills
 * the labels and wires the buttons to showMore and onClose. resized derives every bound and font
 * height from the panel's size and from whether it is wider than tall. showMore swaps which
 * children are visible and records the view in showingMore, which paint reads to decide whether to
 * draw the icon.
 */
#include "InfoPanel.h"

#include "ui/Theme.h"

#include <algorithm>

namespace
{
const char* const nameText = "Mirl";

const char* const creditsText = "v 1.0 "
                                "\n\n\n"
                                "2021 Quenix "
                                "\n\n"
                                "Frequency detection algorithm based on Quenix's code via MIT Licence";

const char* const licenceText =
    "MIT Licence (of the original frequency detection algorithm which has been adapted for this plugin) "
    "\n\n"
    "Copyright (c) 2021 Quenix "
    "\n\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software "
    "and associated documentation files (the 'Software'), to deal in the Software without "
    "restriction, including without limitation the rights to use, copy, modify, merge, publish, "
    "distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the "
    "Software is furnished to do so, subject to the following conditions:"
    "\n\n"
    "The above copyright notice and this permission notice shall be included in all copies or "
    "substantial portions of the Software. "
    "\n\n"
    "THE SOFTWARE IS PROVIDED 'AS IS', WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING "
    "BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
    "NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, "
    "DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, "
    "OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.";

// resized calls this once per label on each layout, so every font height follows the panel's
// current size.
juce::Font withHeight (const juce::Font& themeFont, float height)
{
    // The shared theme fonts stay as they are: only the copy takes the new height.
    auto font = themeFont;
    font.setHeight (height);
    return font;
}
} // namespace

InfoPanel::InfoPanel()
{
    // The order of adding is the z-order: the close button lies above the viewport.
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (creditsLabel);
    addAndMakeVisible (showMoreButton);
    // The panel opens in the summary view, so only the "show more" button starts visible.
    addChildComponent (showLessButton);

    // The panel owns the label; the viewport only shows and scrolls it.
    licenceViewport.setViewedComponent (&licenceLabel, false);
    // Vertical scroll bar only; the label is sized to the viewport's width, so nothing scrolls
    // sideways.
    licenceViewport.setScrollBarsShown (true, false);
    addChildComponent (licenceViewport);

    addAndMakeVisible (closeButton);

    nameLabel.setText (nameText, juce::dontSendNotification);
    licenceLabel.setJustificationType (juce::Justification::horizontallyJustified);
    creditsLabel.setText (creditsText, juce::dontSendNotification);
    licenceLabel.setText (licenceText, juce::dontSendNotification);

    // The look-and-feel draws a "_noText" name as a cross and any other name as the caption.
    closeButton.setName ("quit_icon_noText");
    showMoreButton.setName ("show more");
    showLessButton.setName ("show less");

    // With onClose unset, a click on the close button does nothing.
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    showMoreButton.onClick = [this] { showMore (true); };
    showLessButton.onClick = [this] { showMore (false); };
}

InfoPanel::~InfoPanel() = default;

void InfoPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (isDark ? themeBlack : themeWhite);
    // The ground is inset 2 pixels on every side, and its corner radius is 4 % of the smaller
    // side: a 500 x 300 panel gets min (12, 20) = 12.
    g.fillRoundedRectangle (2.0f, 2.0f, w - 4.0f, h - 4.0f, std::min (0.04f * h, 0.04f * w));

    if (showingMore)
        return;

    // For 500 x 300: edge = max (125, 69) = 125 and margin = max (50, 30) = 50. Being landscape,
    // the icon sits at x = 50, y = (int) 87.5 = 87.
    const float edge = std::max (0.25f * w, 0.23f * h);
    const float margin = std::max (0.1f * w, 0.1f * h);
    const bool landscape = getWidth() > getHeight();

    const int x = landscape ? (int) margin : (int) ((w - edge) * 0.5f);
    const int y = landscape ? (int) ((h - edge) * 0.5f) : (int) margin;

    // Stretched to the square in its own colours; a null image draws nothing.
    g.drawImage (iconImage, juce::Rectangle<float> ((float) x, (float) y, edge, edge),
                 juce::RectanglePlacement::stretchToFit, false);
}

void InfoPanel::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    const auto w = (float) W;
    const auto h = (float) H;
    // A square panel is not landscape, so it takes the portrait layout.
    const bool landscape = W > H;

    const auto textJustification = landscape ? juce::Justification::left : juce::Justification::centred;
    nameLabel.setJustificationType (textJustification);
    creditsLabel.setJustificationType (textJustification);

    // For 500 x 300: spacing = 10, buttonEdge = 21, gap = (int) 14.7 = 14, textWidth = 240,
    // textLeft = 190, nameTop = 45, nameHeight = 50, creditsHeight = 175, margin = 15, moreWidth =
    // 84.
    const float spacing = std::max (0.02f * w, 0.02f * h);
    const int buttonEdge = (int) std::min (0.07f * h, 0.07f * w);
    const int gap = (int) (0.7f * (float) buttonEdge);
    const float textWidth = std::min (0.8f * h, 0.8f * w);
    const int textLeft = landscape ? (int) (0.38f * w) : (int) ((w - textWidth) * 0.5f);
    const int nameTop = landscape ? (int) (0.15f * h) : (int) (0.32f * h);
    const float nameHeight = std::max (0.1f * w, 0.1f * h);
    const float creditsHeight = std::max (0.35f * w, 0.35f * h);
    const float margin = std::min (0.05f * h, 0.05f * w);
    const int moreWidth = (int) (4.0f * (float) buttonEdge);

    // The close button keeps a gap from the top and right edges: x = 500 - 14 - 21 = 465, y = 14
    // in the 500 x 300 example.
    closeButton.setBounds (W - gap - buttonEdge, gap, buttonEdge, buttonEdge);

    nameLabel.setFont (withHeight (novaFlatFont(), landscape ? 0.12f * h : 0.08f * h));
    nameLabel.setBounds (textLeft, (int) ((float) nameTop + spacing),
                         (int) textWidth, (int) nameHeight);

    creditsLabel.setFont (withHeight (rubikRegularFont(), landscape ? 0.045f * h : 0.03f * h));
    // The credits start one spacing below the name: y = (int) (45 + 10 + 50 + 10) = 115 in the
    // example.
    creditsLabel.setBounds (textLeft, (int) ((float) nameTop + spacing + nameHeight + spacing),
                            (int) textWidth, (int) creditsHeight);

    // The viewport leaves one margin on the left, two at the top, and a margin plus one button
    // height at the bottom. In the example that gives x = 15, y = 30, width 452, height 234.
    const int viewportX = (int) margin;
    const int viewportY = (int) (margin + margin);
    const int viewportWidth = (int) (w - 3.2f * margin);
    const int viewportHeight = (int) (h - margin - (float) viewportY - (float) buttonEdge);

    // Only the size changes: the label's position inside the viewport is its scroll offset.
    licenceLabel.setFont (withHeight (rubikLightFont(), landscape ? 0.055f * h : 0.024f * h));
    // In the example the label is 438 wide and 405 tall, which is taller than the 234-pixel
    // viewport, so it scrolls.
    licenceLabel.setSize ((int) (0.97f * (float) viewportWidth), (int) (1.35f * h));

    licenceViewport.setBounds (viewportX, viewportY, viewportWidth, viewportHeight);

    // Landscape puts the pair at the bottom right (402, 265 in the example); portrait puts it at
    // the top left. Both buttons share one box, since only one of them is visible at a time.
    const int moreX = landscape ? W - moreWidth - gap : gap;
    const int moreY = landscape ? H - gap - buttonEdge : gap;
    showMoreButton.setBounds (moreX, moreY, moreWidth, buttonEdge);
    showLessButton.setBounds (moreX, moreY, moreWidth, buttonEdge);
}

void InfoPanel::showMore (bool more)
{
    // paint skips the icon while this is true.
    showingMore = more;

    nameLabel.setVisible (! more);
    creditsLabel.setVisible (! more);
    licenceViewport.setVisible (more);
    showMoreButton.setVisible (! more);
    showLessButton.setVisible (more);

    // The icon is drawn only in the summary view.
    repaint();
}
