#!/usr/bin/env python3
"""Every window the standalone app opens must be readable in both themes: each text at
least 4.5:1 in contrast (relative luminance, as for web content) with the ground it sits
on, and each window opened after a switch of theme in the new theme's colours.

One app session, with the input muted (the wrapper's default, which shows its notice) and
the state choosers opening at a folder that holds a few files. In the light theme, then in
the dark one (reached through the tuner's theme toggle), the test measures:
- the title bar's "Options" button, as it is and while the pointer rests on it (its hover
  highlight then is its ground);
- the notice "Audio input is muted..." and its "Settings..." button, plain and hovered;
- the Options menu, one item highlighted by the pointer (its plain items keep the tuner's
  own secondary grey, which is reported, not required);
- the save chooser showing the folder; a name too long for any file system then makes the
  save fail (the tests run as root, so permissions would not), which shows an alert;
- the load chooser;
- the audio settings dialog. Its feedback toggle is drawn in the theme's grey while off and
  in its blue while on, in both themes: those state colours are reported, not required.

An element's ground is the colour most of its box shows; its text contrast is that of the
strongest pixel in the box against that ground. The boxes follow JUCE's own layout code
(JUCE 7.0.5) with the tuner's fonts; where a layout depends on the window's size, that size
is checked first, so that a changed layout fails as such rather than as a wrong figure.

Where zenity or kdialog is installed JUCE shows that program's chooser instead of its own:
the test then measures the other windows and is skipped.

The screenshots are kept in the work folder. Only the Python standard library is used,
plus ImageMagick's convert and xdotool.
"""

import collections
import itertools
import os
import re
import shutil
import subprocess
import sys
import time

import mirl_app
import note_reader
from mirl_app import fail

MIN_CONTRAST = 4.5
REDRAW_TIMEOUT = 10.0
# A popup menu takes a release of the button as a choice only once it has been open 250 ms.
MENU_SETTLE = 0.4

# The main window, in its own coordinates: JUCE's standalone window puts its "Options"
# button on the title bar. The text's part leaves out the hover highlight's rounded corners.
OPTIONS_BUTTON = (8, 6, 60, mirl_app.TITLE_BAR_HEIGHT - 8)
OPTIONS_TEXT = (12, 6, 52, mirl_app.TITLE_BAR_HEIGHT - 8)
TITLE_BAR_SAMPLE = (72, 6, 16, mirl_app.TITLE_BAR_HEIGHT - 8)   # bare, clear of the title

# The Options menu: a border of 2, items 20 high (the tuner's menu font, 15, times 1.3) and
# separators 10 high, in the wrapper's order.
MENU_ITEMS = ("Audio/MIDI Settings...", "Save current state...", "Load a saved state...", "Reset to default state")
MENU_ITEM_TOPS = (2, 32, 52, 82)
MENU_ITEM_HEIGHT = 20
MENU_HEIGHT = 104

# JUCE's chooser at its default size, 600 x 500, with a border of 1. Its header text is one
# title line (17 high) and an empty one, 10 above the browser; the browser's path box, list
# and file name box are inset 20 x 5 and the list 10 more above and below; the list rows are
# 22 high, with the size from 70 % and the date from 80 % of a row's width, the name from 32
# pixels in. The buttons are 26 high, 10 below the browser: "New Folder" on the left, then
# "Cancel" and "Save" or "Open" on the right, each as wide as its text and one height more.
CHOOSER_SIZE = (600, 500)
CHOOSER_ROWS = 4   # three files and a folder
CHOOSER_BOXES = (
    ("title", (7, 7, 586, 34)),
    ("path", (21, 50, 508, 22)),
    ("names", (54, 83, 357, 22 * CHOOSER_ROWS)),
    ("sizes", (411, 83, 48, 22 * CHOOSER_ROWS)),
    ("dates", (467, 83, 103, 22 * CHOOSER_ROWS)),
    ('"file:"', (1, 426, 40, 22)),
    ("file name", (43, 428, 534, 18)),    # inside the box's outline
    ("Cancel", (380, 463, 120, 26)),
)
NEW_FOLDER_BOX = ("New Folder", (17, 463, 150, 26))
CHOOSER_ACTION_BOX = (505, 463, 78, 26)   # "Save" or "Open"
CHOOSER_FILE_NAME_POINT = (300, 437)
FILE_NAME_OUTLINE = (41, 437, 1, 1)      # the box's left edge, half way down
FILE_NAME_INNER_RING = (42, 437, 1, 1)
# More than the 255 bytes a file name may have anywhere, so the save fails even for root.
FAILING_NAME = "tuning-" * 40


# The alert: its text from 30 down, right of the warning icon (a triangle in its top-left
# 130 pixels), and one button 40 high ending at 95 % of its height, centred. These depend on
# the alert's size, which depends on its text.
def alert_boxes(width, height):
    button_top = int(0.95 * height + 0.5) - 40
    return (
        ("title", (104, 28, width - 114, 24)),
        ("message", (104, 56, width - 114, 30)),
        ("OK", (width // 2 - 20, button_top + 2, 40, 36)),
    )


# The audio settings dialog, 502 x 445 with the JACK dummy server's two inputs and outputs:
# labels on the left 35 % of its width, controls from there on 60 % of it, rows 24 high.
AUDIO_SIZE = (502, 445)
AUDIO_LEFT, AUDIO_WIDTH = 176, 301
AUDIO_BOXES = (
    ('"Feedback Loop:"', (0, 12, AUDIO_LEFT, 24)),
    ('"Audio device type:"', (0, 51, AUDIO_LEFT, 24)),
    ("device type", (AUDIO_LEFT, 51, AUDIO_WIDTH, 24)),
    ('"Output:"', (0, 93, AUDIO_LEFT, 24)),
    ("output", (AUDIO_LEFT, 93, 200, 24)),
    ("Test", (AUDIO_LEFT + 204, 93, AUDIO_WIDTH - 204, 24)),
    ('"Input:"', (0, 123, AUDIO_LEFT, 24)),
    ("input", (AUDIO_LEFT, 123, 200, 24)),   # left of the level meter
    ('"Active output channels:"', (0, 164, AUDIO_LEFT, 24)),
    ("output channels", (AUDIO_LEFT + 1, 154, AUDIO_WIDTH - 2, 44)),
    ('"Active input channels:"', (0, 216, AUDIO_LEFT, 24)),
    ("input channels", (AUDIO_LEFT + 1, 206, AUDIO_WIDTH - 2, 44)),
    ('"Sample rate:"', (0, 269, AUDIO_LEFT, 24)),
    ("sample rate", (AUDIO_LEFT, 269, AUDIO_WIDTH, 24)),
    ('"Audio buffer size:"', (0, 299, AUDIO_LEFT, 24)),
    ("buffer size", (AUDIO_LEFT, 299, AUDIO_WIDTH, 24)),
    ('"Active MIDI inputs:"', (0, 338, AUDIO_LEFT, 24)),
)
AUDIO_MUTE_TOGGLE = (AUDIO_LEFT, 12, AUDIO_WIDTH, 24)

THEMES = ("light", "dark")


# ----------------------------------------------------------------- measuring

def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    darker, lighter = sorted((luminance(a), luminance(b)))
    return (lighter + 0.05) / (darker + 0.05)


def is_dark(colour):
    return luminance(colour) < luminance((128, 128, 128))


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def centre(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


class Picture:
    """A screenshot's pixels."""

    def __init__(self, path, env):
        self.path = path
        result = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], env=env, capture_output=True, timeout=60)
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", result.stdout)
        if result.returncode != 0 or header is None:
            fail("convert cannot read %s: %s" % (path, result.stderr.decode().strip()))
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.data = result.stdout[header.end():]

    def colours(self, box):
        x, y, width, height = box
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            fail("the box %s lies outside the %dx%d screenshot %s" % (box, self.width, self.height, self.path))
        counts = collections.Counter()
        for row in range(y, y + height):
            line = self.data[3 * (row * self.width + x):3 * (row * self.width + x + width)]
            counts.update(line[i:i + 3] for i in range(0, len(line), 3))
        return collections.Counter({tuple(c): n for c, n in counts.items()})

    def ground(self, box=None):
        return self.colours(box or (0, 0, self.width, self.height)).most_common(1)[0][0]

    def measure(self, box):
        """(ground, strongest colour, its contrast with the ground) in the box."""
        counts = self.colours(box)
        ground = counts.most_common(1)[0][0]
        strongest = max(counts, key=lambda c: contrast(c, ground))
        return ground, strongest, contrast(strongest, ground)

    def has_ink(self, box):
        return len(self.colours(box)) > 1


Figure = collections.namedtuple("Figure", "element theme contrast required")


# ----------------------------------------------------------------- the walk through the app

class Walk:
    """Drives the app's windows and collects what they show."""

    def __init__(self, session, work_dir):
        self.session = session
        self.work_dir = work_dir
        self.figures = []
        self.grounds = []   # (window, theme, the window's own ground)
        self.area = mirl_app.editor_area(*session.window_geometry()[2:])
        x, y, width, _ = self.area
        self.notice = (x, y - mirl_app.NOTICE_HEIGHT, width, mirl_app.NOTICE_HEIGHT)
        if y != x + mirl_app.TITLE_BAR_HEIGHT + mirl_app.NOTICE_HEIGHT:
            fail("the main window shows no notice that the input is muted")

    # ---- screenshots

    def shot_when(self, name, condition, what, window=None, before=None):
        """Takes screenshots until one meets the condition. Ahead of each, before() runs, or
        the pointer is nudged (see AppSession.nudge_pointer)."""
        taken = []

        def ready():
            if before is not None:
                before()
            else:
                self.session.nudge_pointer()
            path = self.session.screenshot(os.path.join(self.work_dir, name + ".png"), window)
            taken[:] = [Picture(path, self.session.env)]
            return condition(taken[0])

        if not mirl_app.wait_until(REDRAW_TIMEOUT, ready, 0.3):
            fail("%s (%s)" % (what, taken[0].path))
        return taken[0]

    def record(self, picture, theme, element, box, required=True):
        self.figures.append(Figure(element, theme, picture.measure(box)[2], required))

    def check_size(self, window, title, size):
        actual = tuple(self.session.window_geometry(window)[2:])
        if actual != size:
            fail('the window "%s" is %dx%d, not the %dx%d its boxes are laid out for' % ((title,) + actual + size))

    # ---- the main window

    def highlighted(self, picture, text_box, bare_box):
        return picture.ground(text_box) != picture.ground(bare_box)

    def dark_theme(self, picture):
        return note_reader.ground_is_dark(picture.path, self.area, self.session.env)

    def pointer_away(self):
        x, y, width, height = self.area
        self.session.move_pointer(x + width // 10, y + height // 2)

    def measure_options_button(self, theme):
        def plain(p):
            return not self.highlighted(p, OPTIONS_TEXT, TITLE_BAR_SAMPLE) and p.has_ink(OPTIONS_TEXT)

        self.pointer_away()
        # The window draws its title bar once it is mapped: wait for the button's text on it.
        shot = self.shot_when(theme + "-options", plain, "the Options button never showed plain on the title bar")
        self.record(shot, theme, "Options", OPTIONS_TEXT)
        if self.dark_theme(shot) != (theme == "dark"):
            fail("the editor is not in the %s theme" % theme)

        self.record(self.hover_options(theme + "-options-hovered"), theme, "Options hovered", OPTIONS_TEXT)

    def hover_options(self, name):
        """Rests the pointer on the Options button until it shows its highlight. A dialog
        that has just closed may still hold the app's modal state for a moment, and while it
        does the main window takes neither hovers nor clicks: the highlight shows it has let
        go. The pointer moves on every try, since the window sees no hover that began while
        it was blocked."""
        x, y = centre(OPTIONS_BUTTON)
        spots = itertools.cycle(((x - 2, y), (x + 2, y)))
        return self.shot_when(name, lambda p: self.highlighted(p, OPTIONS_TEXT, TITLE_BAR_SAMPLE),
                              "the Options button shows no highlight while the pointer rests on it",
                              before=lambda: self.session.move_pointer(*next(spots)))

    def measure_notice(self, theme):
        x, y, width, height = self.notice
        # The wrapper's layout: the button 70 wide at the right of the notice less 5 all
        # round, the message left of it.
        button = (x + width - 75, y + 5, 70, height - 10)
        text = (button[0] + 4, button[1], button[2] - 8, button[3])
        bare = (button[0] - 60, button[1], 50, button[3])
        message = (x + 5, y + 5, width - 80, height - 10)

        # Hovered first: the highlight repaints the button, so the plain state measured
        # after it is drawn in the current theme.
        self.session.move_pointer(*centre(button))
        shot = self.shot_when(theme + "-notice-hovered", lambda p: self.highlighted(p, text, bare),
                              'the notice\'s "Settings..." button shows no highlight while the pointer rests on it')
        self.record(shot, theme, "Settings... hovered", text)

        self.pointer_away()
        shot = self.shot_when(theme + "-notice", lambda p: not self.highlighted(p, text, bare),
                              'the notice\'s "Settings..." button kept its highlight after the pointer left')
        self.record(shot, theme, "notice", message)
        self.record(shot, theme, "Settings...", text)

    def switch_to_dark(self):
        self.hover_options("light-before-switch")
        self.session.move_pointer(*mirl_app.theme_toggle_centre(self.area))
        self.session.xdotool("click", "1")
        self.shot_when("dark-switched", self.dark_theme, "clicking the theme toggle did not switch to the dark theme")
        self.pointer_away()

    # ---- the Options menu

    def choose_from_menu(self, theme, item, measure=False):
        """Opens the Options menu (it opens while the button is held down, at the pointer),
        moves the pointer onto the item and releases the button there."""
        self.hover_options("%s-before-menu-%d" % (theme, item))
        self.session.xdotool("mousedown", "1")
        try:
            menu = self.session.wait_for_window("menu", main=False)
            opened = time.monotonic()
            width, height = self.session.window_geometry(menu)[2:]
            if height != MENU_HEIGHT:
                fail("the Options menu is %d pixels high, not the %d its items are laid out for" % (height, MENU_HEIGHT))
            boxes = [(2, top, width - 4, MENU_ITEM_HEIGHT) for top in MENU_ITEM_TOPS]
            self.session.move_pointer(width // 2, centre(boxes[item])[1], menu)

            def highlighted(p):
                # Both the ground and the strongest colour of each item: the one under the
                # pointer differs from all the others, which agree.
                looks = [p.measure(box)[:2] for box in boxes]
                others = looks[:item] + looks[item + 1:]
                return (time.monotonic() - opened >= MENU_SETTLE and looks[item] != others[0]
                        and all(look == others[0] for look in others))

            shot = self.shot_when("%s-menu-%d" % (theme, item), highlighted,
                                  '"%s" is not highlighted in the Options menu under the pointer' % MENU_ITEMS[item], menu)
        finally:
            self.session.xdotool("mouseup", "1")
        if measure:
            # The plain items share one colour: the weakest of them stands for all. The menu
            # keeps the tuner's own drawing, its plain items in the theme's secondary grey
            # (4.46:1 on the light theme's ground): reported, not required.
            plain = min(shot.measure(box)[2] for index, box in enumerate(boxes) if index != item)
            self.figures.append(Figure("menu item (by design)", theme, plain, False))
            self.record(shot, theme, "menu item hovered", boxes[item])
            self.grounds.append(("menu", theme, shot.ground()))

    # ---- the dialogs

    def measure_window(self, theme, window, name, boxes, drawn, what, ground_box=None):
        """Records each (element, box) once the boxes named in drawn show something, and
        the window's own ground (most of ground_box, or of the whole window)."""
        shot = self.shot_when("%s-%s" % (theme, name), lambda p: all(p.has_ink(dict(boxes)[b]) for b in drawn),
                              what, window)
        for element, box in boxes:
            self.record(shot, theme, "%s: %s" % (name, element), box)
        self.grounds.append((name, theme, shot.ground(ground_box)))
        return shot

    def close_by_click(self, window, title, button):
        self.session.move_pointer(*centre(button), window)
        self.session.xdotool("click", "1")
        self.session.wait_for_window_to_close(window, title)

    def measure_chooser(self, theme, window, title, name, action):
        self.check_size(window, title, CHOOSER_SIZE)
        boxes = CHOOSER_BOXES + ((action, CHOOSER_ACTION_BOX),)
        if name == "save":
            boxes += (NEW_FOLDER_BOX,)
        # The list is filled by a background thread: wait for its rows. Most of a chooser
        # is its list, whose ground is the list's own: the window's is around the title.
        self.measure_window(theme, window, name, boxes, ("names", "file name"),
                            'the chooser "%s" never showed the files of its folder' % title, dict(boxes)["title"])

    def save_and_fail(self, theme):
        self.choose_from_menu(theme, 1)
        title = "Save current state"
        chooser = self.session.wait_for_window(title, main=False)
        # A click as the window appears may reach the window beneath it: wait until the
        # chooser is drawn, and then until the name box shows the keyboard focus (JUCE draws
        # its outline 2 pixels wide, not 1) before typing. The name replaces what it holds.
        self.shot_when(theme + "-save-opened", lambda p: p.has_ink(dict(CHOOSER_BOXES)["names"]),
                       'the chooser "%s" never showed the files of its folder' % title, chooser)
        self.session.move_pointer(*CHOOSER_FILE_NAME_POINT, chooser)
        self.session.xdotool("click", "1")
        self.shot_when(theme + "-save-focused", lambda p: p.colours(FILE_NAME_OUTLINE) == p.colours(FILE_NAME_INNER_RING),
                       "the chooser's name box did not take the keyboard focus when clicked", chooser)
        self.session.xdotool("key", "ctrl+a")
        self.session.xdotool("type", "--delay", "2", FAILING_NAME)
        self.measure_chooser(theme, chooser, title, "save", "Save")
        self.session.move_pointer(*centre(CHOOSER_ACTION_BOX), chooser)
        self.session.xdotool("click", "1")

        title = "Error whilst saving"
        alert = self.session.wait_for_window(title, main=False)
        boxes = alert_boxes(*self.session.window_geometry(alert)[2:])
        self.measure_window(theme, alert, "alert", boxes, dict(boxes), "the alert never showed its text and button")
        self.close_by_click(alert, title, dict(boxes)["OK"])

    def load(self, theme):
        self.choose_from_menu(theme, 2)
        title = "Load a saved state"
        chooser = self.session.wait_for_window(title, main=False)
        self.measure_chooser(theme, chooser, title, "load", "Open")
        self.close_by_click(chooser, title, dict(CHOOSER_BOXES)["Cancel"])

    def audio_settings(self, theme):
        self.choose_from_menu(theme, 0, measure=True)
        title = "Audio/MIDI Settings"
        dialog = self.session.wait_for_window(title, main=False)
        self.check_size(dialog, title, AUDIO_SIZE)
        shot = self.measure_window(theme, dialog, "audio", AUDIO_BOXES, dict(AUDIO_BOXES[:3]),
                                   "the audio settings never showed their labels and controls")
        self.record(shot, theme, "audio: mute toggle (on, by design)", AUDIO_MUTE_TOGGLE, required=False)
        # The dialog has no button to close it, but takes Escape. With the pointer on its
        # bare bottom, the key reaches it even where X gives the focus to the window under
        # the pointer.
        self.session.move_pointer(AUDIO_SIZE[0] // 2, AUDIO_SIZE[1] - 20, dialog)
        self.session.xdotool("key", "Escape")
        self.session.wait_for_window_to_close(dialog, title)


# ----------------------------------------------------------------- the report

def table(figures):
    """One line: each element's figures, light/dark, in the order they were measured."""
    by_element = collections.OrderedDict()
    for f in figures:
        by_element.setdefault(f.element, {})[f.theme] = f
    cells = []
    for element, themes in by_element.items():
        values = "/".join("%.2f" % themes[t].contrast if t in themes else "-" for t in THEMES)
        weak = any(f.required and f.contrast < MIN_CONTRAST for f in themes.values())
        cells.append("%s %s%s" % (element, values, " (!)" if weak else ""))
    return ", ".join(cells)


def make_state_folder(folder):
    os.makedirs(os.path.join(folder, "older"))
    for name, size in (("bright.mirl", 120), ("calm.mirl", 5000), ("deep.mirl", 70000)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"\0" * size)


def scenario(args, _extra):
    native_choosers = [name for name in ("zenity", "kdialog") if shutil.which(name)]
    folder = os.path.join(args.work_dir, "states")

    with mirl_app.AppSession(args.app, args.work_dir, args.tools, mute_input=True, last_state_file=folder) as session:
        session.start()
        make_state_folder(folder)
        session.wait_for_window()
        walk = Walk(session, args.work_dir)

        for theme in THEMES:
            if theme == "dark":
                walk.switch_to_dark()
            walk.measure_options_button(theme)
            walk.measure_notice(theme)
            if not native_choosers:
                walk.save_and_fail(theme)
                walk.load(theme)
            walk.audio_settings(theme)

    figures = "light/dark, at least %.1f:1 unless by design: %s" % (MIN_CONTRAST, table(walk.figures))

    weak = ["%s (%s) %.2f:1" % (f.element, f.theme, f.contrast)
            for f in walk.figures if f.required and f.contrast < MIN_CONTRAST]
    off_theme = ["the %s window in the %s theme (ground %s)" % (window, theme, hex_colour(ground))
                 for window, theme, ground in walk.grounds if is_dark(ground) != (theme == "dark")]
    problems = []
    if weak:
        problems.append("text below %.1f:1 against its ground: %s" % (MIN_CONTRAST, ", ".join(weak)))
    if off_theme:
        problems.append("windows not in the theme's colours: " + ", ".join(off_theme))
    if problems:
        fail("%s. All figures, %s" % ("; ".join(problems), figures))
    if native_choosers:
        raise mirl_app.Skip("the file choosers and the alert were not measured: JUCE shows %s's chooser where it is "
                            "installed, not its own. Other figures, %s" % (" and ".join(native_choosers), figures))
    print("readability, %s" % figures)


if __name__ == "__main__":
    sys.exit(mirl_app.main(scenario))
