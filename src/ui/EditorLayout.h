#pragma once

#include <juce_graphics/juce_graphics.h>

/** The devices whose proportions differ from the desktop's. */
struct DeviceKind
{
    bool iPad = false;
    bool iPhone = false;
    bool largeScreen = false;
};

/** True when the device description, lower-cased, contains "ipad". */
bool isIPadDevice();
/** True when the device description, lower-cased, contains "iphone". */
bool isIPhoneDevice();
/** True when the main display's total area is at least 800 pixels in its larger extent;
    false when the desktop reports no main display.
*/
bool isLargeScreen();

/** The usable area of the main display; empty when the desktop reports none. */
juce::Rectangle<int> mainDisplayUserArea();

/** Reads the three device tests from the running system. */
DeviceKind currentDeviceKind();
/** The device tests for a given device description and main-display size. */
DeviceKind deviceKindFor (const juce::String& deviceDescription, juce::Rectangle<int> mainDisplayTotalArea);

/** Where every child of the editor goes, computed from the editor's size alone.

    Geometry is single-precision and truncated toward zero where it becomes a pixel
    position or size, so the same size always gives the same bounds.
*/
struct EditorLayout
{
    /** The height that the editor forces for a width: 40 % of it. */
    static int heightForWidth (int width);

    /** Lays out an editor of width x height; yInParent is the editor's y within its parent. */
    static EditorLayout compute (int width, int height, DeviceKind device, int yInParent = 0);

    /** The size an editor opens at, given the stored size and the main display's usable
        area (empty when there is no main display: the stored size is used).
    */
    static juce::Point<int> initialSize (int storedWidth, int storedHeight, juce::Rectangle<int> userArea);

    float logoHeight = 0.0f;
    float iconSize = 0.0f;

    juce::Rectangle<int> paperBackground, logo, tuneIndicator, muteToggle, tuningSlider,
        infoButton, themeToggle, infoBackground, infoPanel;
};
