/*
 * Turns the editor's size and the kind of device it runs on into the bounds of each of its
 * components. The device kind comes from the system's device description and the main display's
 * total area: a longest side of 800 pixels or more counts as a large screen. `initialSize` bounds
 * a stored window size by the display's user area. `compute` derives every margin and size from
 * fractions of the editor's width and height, truncated to whole pixels.
 */
#include "EditorLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Casting drops the fraction toward zero, e.g. 0.4 × 999 = 399.6 gives 399.
int trunc (float value) { return (int) value; }

// Points into the desktop's display list, so the pointer is only valid while that list is
// unchanged; nullptr when no display is marked main.
const juce::Displays::Display* mainDisplay()
{
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.isMain)
            return &display;

    return nullptr;
}
} // namespace

bool isIPadDevice() { return juce::SystemStats::getDeviceDescription().toLowerCase().contains ("ipad"); }

bool isIPhoneDevice() { return juce::SystemStats::getDeviceDescription().toLowerCase().contains ("iphone"); }

bool isLargeScreen()
{
    // The empty description leaves only the screen-size test of `deviceKindFor` in play, e.g. a
    // 1024×768 display gives 1024 ≥ 800, a large screen.
    if (auto* display = mainDisplay())
        return deviceKindFor ({}, display->totalArea).largeScreen;

    return false;
}

juce::Rectangle<int> mainDisplayUserArea()
{
    if (auto* display = mainDisplay())
        return display->userArea;

    return {};
}

DeviceKind currentDeviceKind() { return { isIPadDevice(), isIPhoneDevice(), isLargeScreen() }; }

DeviceKind deviceKindFor (const juce::String& deviceDescription, juce::Rectangle<int> mainDisplayTotalArea)
{
    const auto lower = deviceDescription.toLowerCase();
    return { lower.contains ("ipad"),
             lower.contains ("iphone"),
             juce::jmax (mainDisplayTotalArea.getWidth(), mainDisplayTotalArea.getHeight()) >= 800 };
}

// E.g. a width of 1000 gives a height of 400.
int EditorLayout::heightForWidth (int width) { return trunc (0.4f * (float) width); }

juce::Point<int> EditorLayout::initialSize (int storedWidth, int storedHeight, juce::Rectangle<int> userArea)
{
    if (userArea.isEmpty())
        return { storedWidth, storedHeight };

    // With no user area the stored size passes through; otherwise an oversized width gives 80% of
    // both sides, e.g. a 1000×800 area and a stored width of 900 give 800×640.
    const auto maxW = trunc (0.8f * (float) userArea.getWidth());
    const auto maxH = trunc (0.8f * (float) userArea.getHeight());

    // Only the width is compared: the height follows from it anyway.
    if (storedWidth <= maxW)
        return { storedWidth, storedHeight };

    return { maxW, maxH };
}

EditorLayout EditorLayout::compute (int W, int H, DeviceKind device, int yInParent)
{
    EditorLayout l;
    const auto w = (float) W;
    const auto h = (float) H;
    const auto landscape = W > H;
    const auto iPhoneLarge = device.iPhone && device.largeScreen;

    l.paperBackground = { 0, 0, W, H };

    l.logoHeight = device.iPad ? juce::jmin (0.003f * h, 0.003f * w) : juce::jmin (0.05f * h, 0.05f * w);
    l.iconSize = device.iPad ? juce::jmin (0.5f * h, 0.55f * w) : juce::jmin (0.8f * w, 0.75f * h);

    // A large iPhone in portrait at the parent's top edge shifts the logo and the top buttons 40
    // pixels down.
    const auto T = (iPhoneLarge && H > W && yInParent == 0) ? 40 : 0;

    l.logo = { 0, T, W, H - T };

    const auto m = device.iPad ? (landscape ? trunc (0.05f * w) : trunc (0.03f * w))
                               : (landscape ? trunc (w * 0.1f) : trunc (w * 0.03f));
    const auto k = device.iPad ? trunc (juce::jmin (0.09f * w, 0.1f * h)) : trunc (juce::jmin (0.2f * w, 0.15f * h));
    l.tuneIndicator = { m, trunc (0.7f * h), W - 2 * m, k };

    const auto e = trunc (juce::jmin (0.05f * w, 0.05f * h));
    const auto r = trunc (juce::jmin (0.075f * w, 0.07f * h));
    // `c` is the centre line of the bottom row; the mute toggle and the slider are both centred on
    // it.
    const auto c = iPhoneLarge ? (landscape ? H - 2 * e : H - 3 * e)
                               : trunc ((float) (H - e) - 0.5f * (float) r);
    const auto q = device.iPad ? e : r;
    l.muteToggle = { e, trunc ((float) c - 0.5f * (float) q), 3 * q, q };

    const auto s = device.iPad ? trunc (juce::jmin (0.7f * w, 0.05f * h)) : trunc (juce::jmin (0.1f * w, 0.1f * h));
    l.tuningSlider = { W - 2 * s - e, trunc ((float) c - 0.5f * (float) s), 2 * s, s };

    const auto b = device.iPhone ? trunc (juce::jmin (0.055f * h, 0.055f * w)) : trunc (juce::jmin (0.03f * h, 0.03f * w));
    const auto t = trunc (juce::jmin (0.025f * h, 0.025f * w));
    const auto i = trunc (2.3f * (float) b);
    l.infoButton = { W - i - e, t + T, i, b };
    // The theme toggle sits left of the info button, one margin `e` apart.
    l.themeToggle = { W - i - e - b - e, t + T, b, b };

    l.infoBackground = { 0, 0, W, H };

    // The panel: centred, at most 500 pixels either way.
    const auto A = trunc (juce::jmin (0.8f * w, 500.0f));
    const auto B = trunc (juce::jmin (0.8f * h, 500.0f));
    // E.g. a 1000×400 landscape editor: A = 500, B = 320, so the panel is 500×250 at (250, 75).
    const auto panelW = landscape ? A : trunc (juce::jmin (0.8f * w, 0.6f * (float) B));
    const auto panelH = landscape ? trunc (juce::jmin (0.8f * h, 0.5f * (float) A)) : B;
    l.infoPanel = { trunc (0.5f * (float) (W - panelW)), trunc (0.5f * (float) (H - panelH)), panelW, panelH };

    return l;
}
