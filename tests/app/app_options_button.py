#!/usr/bin/env python3
"""The standalone window's "Options" button, on the title bar, must be readable: its text
at least 4.5:1 in contrast (relative luminance, as for web content) with the ground it
sits on. The button is measured in the real window, in the light theme and in the dark
one (reached through the tuner's theme toggle, without touching the button), each time
as it is and while the pointer rests on it (the hover highlight then is its ground). It
is never clicked: that would open its menu.

The screenshots are kept in the work folder. Only the Python standard library is used,
plus ImageMagick's convert.
"""

import collections
import os
import subprocess
import sys

import mirl_app
import note_reader
from mirl_app import fail

MIN_CONTRAST = 4.5
# Where JUCE's standalone window puts the button, in window coordinates.
BUTTON = (8, 6, 60, mirl_app.TITLE_BAR_HEIGHT - 8)
# The text's part of the button: without the hover highlight's rounded corners, which
# leave bits of the bare title bar showing.
TEXT = (BUTTON[0] + 4, BUTTON[1], BUTTON[2] - 8, BUTTON[3])
# Bare title bar just right of the button, clear of the window's title in the middle.
TITLE_BAR_SAMPLE = (BUTTON[0] + BUTTON[2] + 4, BUTTON[1], 16, BUTTON[3])
REDRAW_TIMEOUT = 10.0


def pixels(image_path, box, env):
    x, y, width, height = box
    result = subprocess.run(["convert", image_path, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                             "-depth", "8", "rgb:-"], env=env, capture_output=True, timeout=60)
    if result.returncode != 0:
        fail("convert cannot read %s: %s" % (image_path, result.stderr.decode().strip()))
    data = result.stdout
    return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


def most_common(colours):
    return collections.Counter(colours).most_common(1)[0][0]


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    darker, lighter = sorted((luminance(a), luminance(b)))
    return (lighter + 0.05) / (darker + 0.05)


class Shot:
    """One screenshot's view of the button: the bare title bar beside it, the ground under
    its text (the colour most of that part shows) and the contrast of its strongest text pixel."""

    def __init__(self, path, env):
        self.path = path
        self.title_bar = most_common(pixels(path, TITLE_BAR_SAMPLE, env))
        text = pixels(path, TEXT, env)
        self.ground = most_common(text)
        self.contrast = max(contrast(c, self.ground) for c in text)

    @property
    def highlighted(self):
        return self.ground != self.title_bar


def scenario(args, _extra):
    shots = {}

    with mirl_app.AppSession(args.app, args.work_dir, args.tools) as session:
        session.start()
        session.wait_for_window()
        area = mirl_app.editor_area(*session.window_geometry()[2:])

        def shot_when(name, condition, what):
            taken = []

            def ready():
                taken[:] = [Shot(session.screenshot(os.path.join(args.work_dir, name + ".png")), session.env)]
                return condition(taken[0])

            if not mirl_app.wait_until(REDRAW_TIMEOUT, ready, 0.3):
                fail("%s (%s)" % (what, taken[0].path))
            return taken[0]

        def move_to(x, y):
            session.xdotool("mousemove", "--window", session.window, str(x), str(y))

        def dark_theme(shot):
            return note_reader.ground_is_dark(shot.path, area, session.env)

        on_button = (BUTTON[0] + BUTTON[2] // 2, BUTTON[1] + BUTTON[3] // 2)
        no_highlight = "the Options button shows no highlight while the pointer rests on it"

        # The window draws its title bar once it is mapped: wait for the button's text on it.
        shots["light"] = shot_when("light", lambda s: not s.highlighted and s.contrast > 1.0,
                                   "the Options button never showed on the title bar")
        if dark_theme(shots["light"]):
            fail("the app did not start in the light theme")

        move_to(*on_button)
        shots["light hovered"] = shot_when("light-hovered", lambda s: s.highlighted, no_highlight)

        # Away from the button first, so that the switch of theme is all that changes.
        move_to(*mirl_app.theme_toggle_centre(area))
        shot_when("light-left", lambda s: not s.highlighted, "the Options button kept its highlight after the pointer left")
        session.xdotool("click", "1")
        shots["dark"] = shot_when("dark", lambda s: not s.highlighted and dark_theme(s),
                                  "clicking the theme toggle did not switch to the dark theme")

        move_to(*on_button)
        shots["dark hovered"] = shot_when("dark-hovered", lambda s: s.highlighted, no_highlight)

    figures = ", ".join("%s %.2f:1" % (name, s.contrast) for name, s in shots.items())
    weak = [name for name, s in shots.items() if s.contrast < MIN_CONTRAST]
    if weak:
        fail("the Options button's text is below %.1f:1 against its ground when %s (%s)"
             % (MIN_CONTRAST, " and ".join(weak), figures))
    print("options button: text contrast against its ground %s (at least %.1f:1)" % (figures, MIN_CONTRAST))


if __name__ == "__main__":
    sys.exit(mirl_app.main(scenario))
