#include <gtest/gtest.h>

#include "EditorHarness.h"
#include "RunUntil.h"
#include "XErrors.h"
#include "ui/EditorLayout.h"
#include "ui/QuenixTunerAudioProcessorEditor.h"
#include "ui/Theme.h"

#include <cmath>

// Reaches the editor's children and its display loop.
struct EditorTestAccess
{
    using Editor = QuenixTunerAudioProcessorEditor;

    static Logo& logo (Editor& e) { return e.logo; }
    static TuneIndicator& indicator (Editor& e) { return e.tuneIndicator; }
    static MinimalSlider& slider (Editor& e) { return e.tuningSlider; }
    static juce::ToggleButton& muteToggle (Editor& e) { return e.muteToggle; }
    static juce::ToggleButton& themeToggle (Editor& e) { return e.themeToggle; }
    static juce::TextButton& infoButton (Editor& e) { return e.infoButton; }
    static InfoPanel& infoPanel (Editor& e) { return e.infoPanel; }
    static Background& infoBackground (Editor& e) { return e.infoBackground; }
    static PaperBackground& paper (Editor& e) { return e.paperBackground; }
    static BaseLookAndFeel& lookAndFeel (Editor& e) { return e.baseLookAndFeel; }
    static int silentTicks (Editor& e) { return e.silentTicks; }
    static bool idleSequenceDone (Editor& e) { return e.idleSequenceDone; }
    static const juce::String& currentNoteText (Editor& e) { return e.currentNoteText; }
    static void tick (Editor& e) { e.timerCallback(); }
    static bool timerRunning (Editor& e) { return e.isTimerRunning(); }
    static int timerInterval (Editor& e) { return e.getTimerInterval(); }
};

using Access = EditorTestAccess;

namespace
{
void runMessageLoop (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> downAt, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downAt, now, 1, dragged };
}

void setParameter (QuenixTunerAudioProcessor& p, const char* id, float value)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

struct EditorTest : ::testing::Test
{
    QuenixTunerAudioProcessorEditor& open()
    {
        harness.processor->prepareToPlay (48000.0, 512);
        return *dynamic_cast<QuenixTunerAudioProcessorEditor*> (harness.openEditor());
    }

    QuenixTunerAudioProcessor& processor() { return *harness.processor; }

    // A ready frame holding a sine of `hz` as the detector sees it (every second sample).
    void readyFrame (double hz)
    {
        auto& frame = processor().analysisFrame;
        for (int i = 0; i < frame.getNumSamples(); ++i)
            frame.setSample (0, i, (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / 48000.0)));
        processor().frameReady.store (true);
    }

    // Puts the editor on screen, as in the app (a label that is not showing is hidden
    // without a fade), and waits for the start-up title, which comes 500 ms after opening
    // and fades in.
    bool showUntilTheTitleIsIn (QuenixTunerAudioProcessorEditor& e)
    {
        if (! ignoreXErrors())
            return false;

        e.addToDesktop (0);
        e.setVisible (true);

        auto& label = Access::logo (e).noteLabel;
        return runUntil ([&] { return label.getText() == "M I R L" && label.getAlpha() == 1.0f
                                      && ! juce::Desktop::getInstance().getAnimator().isAnimating (&label); });
    }

    void ticks (QuenixTunerAudioProcessorEditor& e, int count, bool silent)
    {
        processor().isSilent.store (silent);
        for (int i = 0; i < count; ++i)
            Access::tick (e);
    }

    EditorHarness harness;
};
} // namespace

TEST_F (EditorTest, OpensWithTheStoredParametersAndInstallsItsLookAndFeel)
{
    setParameter (processor(), "tuning", 432.0f);
    setParameter (processor(), "mute", 1.0f);
    auto& e = open();

    EXPECT_EQ (Access::slider (e).getValue(), 432.0);
    EXPECT_EQ (Access::indicator (e).referenceFrequency, 432.0f);
    EXPECT_TRUE (Access::muteToggle (e).getToggleState());
    EXPECT_EQ (Access::muteToggle (e).getName(), "M U T E");
    EXPECT_EQ (Access::themeToggle (e).getName(), "theme");
    EXPECT_EQ (Access::infoButton (e).getName(), "i n f o");
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &Access::lookAndFeel (e));
    EXPECT_EQ (&e.getLookAndFeel(), &Access::lookAndFeel (e));
    EXPECT_TRUE (Access::timerRunning (e));
    EXPECT_EQ (Access::timerInterval (e), 16);

    // The children from back to front.
    ASSERT_GE (e.getNumChildComponents(), 9);
    EXPECT_EQ (e.getChildComponent (0), &Access::paper (e));
    // The backdrop and the panel lie over every tuner control (only the window's corner
    // resizer, added when the editor becomes resizable, is above them).
    const auto panelIndex = e.getIndexOfChildComponent (&Access::infoPanel (e));
    EXPECT_EQ (e.getIndexOfChildComponent (&Access::infoBackground (e)), panelIndex - 1);
    for (auto* control : std::initializer_list<juce::Component*> { &Access::logo (e), &Access::indicator (e), &Access::slider (e),
                                                                   &Access::muteToggle (e), &Access::themeToggle (e), &Access::infoButton (e) })
        EXPECT_LT (e.getIndexOfChildComponent (control), panelIndex - 1);
    EXPECT_FALSE (Access::infoPanel (e).isVisible());
    EXPECT_FALSE (Access::infoBackground (e).isVisible());

    // The reference pitch follows the parameter, from the host as from a drag.
    setParameter (processor(), "tuning", 370.0f);
    EXPECT_EQ (Access::indicator (e).referenceFrequency, 370.0f);

    const auto* ours = &Access::lookAndFeel (e);
    harness.closeEditor();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), ours);
}

TEST_F (EditorTest, SliderDragMovesRelativelyAndAPressLeavesTheValue)
{
    setParameter (processor(), "tuning", 370.0f);
    auto& e = open();
    auto& slider = Access::slider (e);

    const auto centre = slider.getLocalBounds().getCentre().toFloat();

    slider.mouseDown (mouseAt (slider, centre, centre, false));
    EXPECT_EQ (slider.getValue(), 370.0);

    const auto drag = mouseAt (slider, centre.translated (0.0f, -500.0f), centre, true);
    slider.mouseDrag (drag);
    EXPECT_EQ (slider.getValue(), 520.0);
    EXPECT_EQ (processor().parameters.getRawParameterValue ("tuning")->load(), 520.0f);
    EXPECT_EQ (Access::indicator (e).referenceFrequency, 520.0f);
    slider.mouseUp (drag);
}

TEST_F (EditorTest, ResizingKeepsTheShapeAndStoresTheSize)
{
    auto& e = open();
    EXPECT_EQ (e.getHeight(), EditorLayout::heightForWidth (e.getWidth()));
    EXPECT_EQ (processor().uiWidth, e.getWidth());
    EXPECT_EQ (processor().uiHeight, e.getHeight());

    e.setSize (1001, 999);
    EXPECT_EQ (e.getHeight(), 400);
    EXPECT_EQ (processor().uiWidth, 1001);
    EXPECT_EQ (processor().uiHeight, 400);

    const auto expected = EditorLayout::compute (1001, 400, currentDeviceKind());
    EXPECT_EQ (Access::logo (e).getBounds(), expected.logo);
    EXPECT_EQ (Access::indicator (e).getBounds(), expected.tuneIndicator);
    EXPECT_EQ (Access::slider (e).getBounds(), expected.tuningSlider);
    EXPECT_EQ (Access::muteToggle (e).getBounds(), expected.muteToggle);
    EXPECT_EQ (Access::themeToggle (e).getBounds(), expected.themeToggle);
    EXPECT_EQ (Access::infoButton (e).getBounds(), expected.infoButton);
    EXPECT_EQ (Access::infoPanel (e).getBounds(), expected.infoPanel);
    EXPECT_EQ (Access::paper (e).getBounds(), e.getLocalBounds());
    EXPECT_EQ (Access::logo (e).logoHeight, expected.logoHeight);
}

TEST_F (EditorTest, TheCornerResizesWithinTheLimits)
{
    auto& e = open();
    EXPECT_TRUE (e.isResizable());

    auto* limits = e.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 500);
    EXPECT_EQ (limits->getMinimumHeight(), 200);
    EXPECT_EQ (limits->getMaximumWidth(), 4000);
    EXPECT_EQ (limits->getMaximumHeight(), 1600);

    // The corner resizer: the topmost child, visible, at the bottom right.
    auto* corner = dynamic_cast<juce::ResizableCornerComponent*> (e.getChildComponent (e.getNumChildComponents() - 1));
    ASSERT_NE (corner, nullptr);
    EXPECT_TRUE (corner->isVisible());
    EXPECT_EQ (corner->getBounds().getBottomRight(), e.getLocalBounds().getBottomRight());

    // Dragged from 1400 x 560: the limits hold, and the height follows the width.
    struct Case { float dx, dy; int width, height; };
    for (auto c : { Case { -5000.0f, -5000.0f, 500, 200 }, Case { 5000.0f, 5000.0f, 4000, 1600 },
                    Case { 100.0f, 0.0f, 1500, 600 }, Case { -1000.0f, 300.0f, 500, 200 } })
    {
        e.setSize (1400, 560);
        juce::Component& handle = *corner; // its mouse overrides are protected
        const juce::Point<float> start (5.0f, 5.0f), end = start.translated (c.dx, c.dy);
        handle.mouseDown (mouseAt (handle, start, start, false));
        handle.mouseDrag (mouseAt (handle, end, start, true));
        handle.mouseUp (mouseAt (handle, end, start, true));
        EXPECT_EQ (e.getWidth(), c.width) << c.dx << ", " << c.dy;
        EXPECT_EQ (e.getHeight(), c.height) << c.dx << ", " << c.dy;
    }
}

TEST_F (EditorTest, ClickingTheMuteToggleSetsMuteAndSilencesTheOutput)
{
    auto& e = open();
    auto& toggle = Access::muteToggle (e);
    auto* mute = processor().parameters.getRawParameterValue ("mute");
    ASSERT_EQ (mute->load(), 0.0f);

    for (const bool on : { true, false })
    {
        toggle.triggerClick();
        ASSERT_TRUE (runUntil ([&] { return mute->load() == (on ? 1.0f : 0.0f); })) << on;
        EXPECT_EQ (toggle.getToggleState(), on);

        juce::AudioBuffer<float> block (2, 512);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (block.getWritePointer (ch), 0.5f, 512);
        juce::MidiBuffer midi;
        processor().processBlock (block, midi);
        EXPECT_EQ (block.getMagnitude (0, 512), on ? 0.0f : 0.5f) << on;
    }
}

TEST_F (EditorTest, InitialSizeComesFromTheStoredWidth)
{
    // The caps depend on the display the tests run on (scripts/test.sh gives a 1920 x 1080
    // one, where the default 1400 is kept and 3000 becomes 1536 x 614).
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto maxW = (int) (0.8f * (float) display->userArea.getWidth());

    struct Case { int storedW, storedH, width; };
    for (auto c : { Case { 300, 999, 300 }, Case { 1400, 840, std::min (1400, maxW) }, Case { 3000, 900, maxW } })
    {
        EditorHarness h;
        h.processor->uiWidth = c.storedW;
        h.processor->uiHeight = c.storedH;
        auto* e = h.openEditor();
        EXPECT_EQ (e->getWidth(), c.width) << c.storedW;
        EXPECT_EQ (e->getHeight(), EditorLayout::heightForWidth (c.width)) << c.storedW;
    }
}

TEST_F (EditorTest, SilenceFromTheStartIsNotCounted)
{
    auto& e = open();
    ticks (e, 400, true);
    EXPECT_EQ (Access::silentTicks (e), 0);
    EXPECT_TRUE (Access::idleSequenceDone (e));
}

TEST_F (EditorTest, IdleMarksFadeTheNoteThenShowTheTitle)
{
    auto& e = open();
    auto& label = Access::logo (e).noteLabel;

    ticks (e, 1, false);
    label.setText ("A", juce::dontSendNotification);
    label.setAlpha (1.0f);
    label.setVisible (true);

    ticks (e, 239, true);
    EXPECT_TRUE (label.isVisible());
    ticks (e, 1, true); // the 240th: fade out
    EXPECT_FALSE (label.isVisible());
    EXPECT_EQ (Access::silentTicks (e), 240);

    ticks (e, 60, true); // the 300th: the title
    EXPECT_EQ (label.getText(), "M I R L");
    EXPECT_EQ (Access::silentTicks (e), 0);
    EXPECT_TRUE (Access::idleSequenceDone (e));

    ticks (e, 500, true);
    EXPECT_EQ (Access::silentTicks (e), 0);
}

TEST_F (EditorTest, SilentTicksAddUpAcrossSilences)
{
    auto& e = open();
    auto& label = Access::logo (e).noteLabel;

    ticks (e, 1, false);
    ticks (e, 180, true);
    ticks (e, 10, false);
    EXPECT_EQ (Access::silentTicks (e), 180);

    label.setAlpha (1.0f);
    label.setVisible (true);
    ticks (e, 59, true);
    EXPECT_TRUE (label.isVisible());
    ticks (e, 1, true);
    EXPECT_FALSE (label.isVisible());
    ticks (e, 60, true);
    EXPECT_EQ (label.getText(), "M I R L");
}

TEST_F (EditorTest, AReadyFrameIsAnalysedOnlyWithSound)
{
    auto& e = open();
    readyFrame (220.0); // the detector reports 440 Hz: "A"

    ticks (e, 5, true);
    EXPECT_TRUE (processor().frameReady.load());
    EXPECT_EQ (Access::indicator (e).noteName, "-");

    ticks (e, 1, false);
    EXPECT_FALSE (processor().frameReady.load());
    EXPECT_EQ (Access::indicator (e).noteName, "A");
    EXPECT_EQ (Access::indicator (e).cents, 0);
    EXPECT_EQ (Access::currentNoteText (e), "A");
}

TEST_F (EditorTest, ANewNoteFadesOutThenFadesInWithItsName)
{
    auto& e = open();
    auto& label = Access::logo (e).noteLabel;
    auto& animator = juce::Desktop::getInstance().getAnimator();

    ASSERT_TRUE (showUntilTheTitleIsIn (e));

    // A new note on a fully opaque label only starts the fade-out: the label keeps its text.
    readyFrame (220.0); // the detector reports 440 Hz: "A"
    ticks (e, 1, false);
    EXPECT_EQ (Access::currentNoteText (e), "A");
    EXPECT_EQ (label.getText(), "M I R L");
    EXPECT_FALSE (label.isVisible());

    // Once the fade-out has made it transparent, the next detection puts the name in, and
    // it fades in.
    ASSERT_TRUE (runUntil ([&] { return label.getAlpha() < 1.0f; }));
    readyFrame (220.0);
    ticks (e, 1, false);
    EXPECT_EQ (label.getText(), "A");
    ASSERT_TRUE (runUntil ([&] { return label.isVisible() && label.getAlpha() == 1.0f && ! animator.isAnimating (&label); }));

    // The same note again leaves an opaque label alone.
    readyFrame (220.0);
    ticks (e, 1, false);
    EXPECT_EQ (label.getText(), "A");
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_TRUE (label.isVisible());
    EXPECT_FALSE (animator.isAnimating (&label));
}

TEST_F (EditorTest, AFadeInLeftOverFromAnEarlierNoteDoesNotBringItsNameBack)
{
    auto& e = open();
    auto& label = Access::logo (e).noteLabel;
    auto& animator = juce::Desktop::getInstance().getAnimator();

    ASSERT_TRUE (showUntilTheTitleIsIn (e));

    // "A" arrives and the label fades out; the next detection puts "A" in and schedules
    // its fade-in 100 ms ahead.
    readyFrame (220.0); // 440 Hz: "A"
    ticks (e, 1, false);
    ASSERT_TRUE (runUntil ([&] { return label.getAlpha() < 1.0f; }));
    readyFrame (220.0);
    ticks (e, 1, false);
    ASSERT_EQ (label.getText(), "A");

    // Frames come every 85 ms at 48 kHz, so the detection after that one also finds the
    // label transparent and schedules a second fade-in; the first one has made the label
    // opaque by the time a third frame comes. Here that third frame, while the second
    // fade-in is still pending, holds another note: "C#" starts its fade-out.
    label.setAlpha (1.0f);
    label.setVisible (true);
    readyFrame (277.18 / 2.0); // 277.18 Hz: "C#"
    ticks (e, 1, false);
    ASSERT_EQ (Access::currentNoteText (e), "C#");
    ASSERT_FALSE (label.isVisible());

    // The pending fade-in must not bring "A" back over the fade-out: with "C#" still
    // sounding, the label ends up showing "C#".
    for (int frame = 0; frame < 8; ++frame)
    {
        runMessageLoop (85);
        readyFrame (277.18 / 2.0);
        ticks (e, 1, false);
    }

    ASSERT_TRUE (runUntil ([&] { return ! animator.isAnimating (&label); }));
    EXPECT_EQ (label.getText(), "C#");
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getAlpha(), 1.0f);
}

TEST_F (EditorTest, SoundWithoutPitchShowsADash)
{
    auto& e = open();
    auto& frame = processor().analysisFrame;
    frame.clear();
    processor().frameReady.store (true);

    ticks (e, 1, false);
    EXPECT_EQ (Access::currentNoteText (e), "-");
    EXPECT_EQ (Access::logo (e).noteLabel.getText(), "-");
}

TEST_F (EditorTest, ClosingRightAfterANoteChangeLeavesNothingBehind)
{
    auto& e = open();
    readyFrame (220.0);
    ticks (e, 1, false);
    harness.closeEditor(); // the fade-in and the title call are still pending
    runMessageLoop (700);
    SUCCEED();
}

TEST_F (EditorTest, ThemeSwitchAppliesEverywhereAndIsStored)
{
    auto& e = open();

    e.setTheme (true, false);
    EXPECT_TRUE (processor().isDarkTheme);
    EXPECT_TRUE (Access::paper (e).isDark);
    EXPECT_TRUE (Access::indicator (e).isDark);
    EXPECT_TRUE (Access::infoPanel (e).isDark);
    EXPECT_EQ (Access::lookAndFeel (e).findColour (juce::ListBox::outlineColourId).getARGB(), 0xffbdbdbdu);
    EXPECT_EQ (Access::logo (e).noteLabel.findColour (juce::Label::textColourId).getARGB(), 0xd9bdbdbdu);
    EXPECT_EQ (Access::lookAndFeel (e).findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xff424242u);

    const auto darkFish = QuenixTunerAudioProcessorEditor::loadAssetImage ("fish_icon_2_dark.png");
    EXPECT_EQ (Access::logo (e).iconImage.getPixelData(), darkFish.getPixelData());
    EXPECT_EQ (Access::infoPanel (e).iconImage.getPixelData(), darkFish.getPixelData());
    EXPECT_EQ (Access::logo (e).logoImage.getPixelData(), QuenixTunerAudioProcessorEditor::loadAssetImage ("quenix_logo_dark.png").getPixelData());

    e.setTheme (false, true);
    EXPECT_FALSE (processor().isDarkTheme);
    EXPECT_EQ (Access::logo (e).noteLabel.findColour (juce::Label::textColourId).getARGB(), 0xd9424242u);
    EXPECT_EQ (Access::logo (e).iconImage.getPixelData(), QuenixTunerAudioProcessorEditor::loadAssetImage ("fish_icon_2.png").getPixelData());
}

TEST_F (EditorTest, ThemeToggleClickSwitchesAndTheNextEditorOpensDark)
{
    auto& e = open();
    Access::themeToggle (e).triggerClick();
    ASSERT_TRUE (runUntil ([&] { return processor().isDarkTheme; }));
    EXPECT_TRUE (Access::indicator (e).isDark);

    harness.closeEditor();
    auto& again = *dynamic_cast<QuenixTunerAudioProcessorEditor*> (harness.openEditor());
    EXPECT_TRUE (Access::themeToggle (again).getToggleState());
    EXPECT_EQ (Access::lookAndFeel (again).findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xff424242u);
    EXPECT_TRUE (Access::paper (again).isDark);
}

TEST_F (EditorTest, InfoButtonOpensThePanelAndTheBackdropClosesIt)
{
    auto& e = open();
    e.setVisible (true); // hit testing only finds visible components
    Access::infoButton (e).triggerClick();
    ASSERT_TRUE (runUntil ([&] { return Access::infoPanel (e).isVisible(); }));
    EXPECT_TRUE (Access::infoBackground (e).isVisible());

    // A press inside the panel's rectangle, its corners included, lands on the panel.
    const auto panel = Access::infoPanel (e).getBounds();
    auto* hit = e.getComponentAt (panel.getPosition().translated (1, 1));
    EXPECT_TRUE (hit == &Access::infoPanel (e) || Access::infoPanel (e).isParentOf (hit));

    // A press outside it lands on the backdrop, which closes both.
    EXPECT_EQ (e.getComponentAt (juce::Point<int> (5, e.getHeight() / 2)), &Access::infoBackground (e));
    Access::infoBackground (e).onClick();
    EXPECT_FALSE (Access::infoPanel (e).isVisible());
    EXPECT_FALSE (Access::infoBackground (e).isVisible());
}
