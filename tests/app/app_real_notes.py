#!/usr/bin/env python3
"""Real notes in the real app: notes of sampled instruments (bass, guitars, piano,
strings, winds, from E1 to C7, some detuned by known cents) are played into the running
app one after another, and while each sounds the note label on the screen must show its
name, read off screenshots of the window. Then the theme toggle is clicked at its place
in the window and a few notes are read again in the dark theme, which the app must keep
in its saved state when it quits.

The screenshots of one note in each theme are kept in the work folder (light.png and
dark.png).
"""

import os
import shutil
import sys
import time

import instrument_notes
import mirl_app
from mirl_app import SAMPLE_RATE, fail
from note_reader import NoteReader

HOLD_SECONDS = 1.6      # the key is held this long; the release follows
PLAY_SECONDS = 2.2      # each note's run; the next starts right after
SHOT_TIMES = (0.8, 1.2, 1.6)   # seconds after the note starts, while it sounds
TITLE = "M I R L"
DARK_NOTES = (0, 5, 11, 16, 22)   # indices into NOTES replayed in the dark theme


def label_band(area):
    """The band that holds the note label (from 32 % to 58 % of the editor's height, across
    its whole width), with some room above and below."""
    x, y, width, height = area
    return x, y + int(0.28 * height), width, int(0.34 * height)


def scenario(args, _extra):
    order = list(range(len(instrument_notes.NOTES))) + list(DARK_NOTES)
    names = [instrument_notes.expected_name(note, cents) for _, note, cents in (instrument_notes.NOTES[i] for i in order)]
    if any(a == b for a, b in zip(names, names[1:])):
        fail("two notes in a row have the same name: the second could pass on the first one's label")

    notes_dir = os.path.join(args.work_dir, "notes")
    shots_dir = os.path.join(args.work_dir, "shots")

    with mirl_app.AppSession(args.app, args.work_dir, args.tools) as session:
        session.start()

        # Rendered while the app starts; never kept in the source tree.
        os.makedirs(notes_dir)
        os.makedirs(shots_dir)
        rendered = [instrument_notes.render_note(notes_dir, index, program, note, cents, SAMPLE_RATE,
                                                 HOLD_SECONDS, PLAY_SECONDS, session.env)
                    for index, (program, note, cents) in enumerate(instrument_notes.NOTES)]
        reader = NoteReader(args.font, session.env)

        session.wait_for_window()
        session.wait_for_ports()
        area = mirl_app.editor_area(*session.window_geometry()[2:])
        band = label_band(area)

        def read_now(name):
            return reader.read(session.screenshot(os.path.join(shots_dir, name)), band)

        # The title shows half a second after the window opens: the label can be read at all.
        if not mirl_app.wait_until(mirl_app.START_TIMEOUT, lambda: read_now("title.png") == TITLE, 0.3):
            fail('the window never showed the title "%s" (it shows "%s")' % (TITLE, read_now("title.png")))

        def play_and_read(index, theme):
            program, note, cents = instrument_notes.NOTES[index]
            shots = []

            def take_shots():
                start = time.monotonic()
                for number, at in enumerate(SHOT_TIMES):
                    time.sleep(max(0.0, start + at - time.monotonic()))
                    shots.append(session.screenshot(os.path.join(shots_dir, "%s-%02d-%d.png" % (theme, index, number))))

            session.run_jack_io(play=rendered[index], to=("Mirl:in_1", "Mirl:in_2"),
                                seconds=PLAY_SECONDS, started=take_shots)
            readings = [reader.read(shot, band) for shot in shots]
            expected = instrument_notes.expected_name(note, cents)
            ok = all(reading == expected for reading in readings)
            line = "%-5s %-28s expected %-2s read %s" % (theme, instrument_notes.describe(program, note, cents),
                                                        expected, " ".join(r or '""' for r in readings))
            print(line + ("" if ok else "   <-- wrong"))
            return ok, shots[-1], "%s (%s): %s" % (instrument_notes.describe(program, note, cents), theme,
                                                   "/".join(r or '""' for r in readings))

        wrong = []
        for index in range(len(instrument_notes.NOTES)):
            ok, shot, summary = play_and_read(index, "light")
            if not ok:
                wrong.append(summary)
            if index == DARK_NOTES[-1]:
                shutil.copy(shot, os.path.join(args.work_dir, "light.png"))

        # The theme toggle, clicked where the layout puts it.
        if reader.ground_is_dark(os.path.join(args.work_dir, "light.png"), band):
            fail("the app did not start in the light theme")
        x, y = mirl_app.theme_toggle_centre(area)
        session.xdotool("mousemove", "--window", session.window, str(x), str(y))
        session.xdotool("click", "1")
        if not mirl_app.wait_until(10, lambda: reader.ground_is_dark(session.screenshot(os.path.join(shots_dir, "toggled.png")), band), 0.3):
            fail("clicking the theme toggle at (%d, %d) in the window did not switch to the dark theme" % (x, y))

        for index in DARK_NOTES:
            ok, shot, summary = play_and_read(index, "dark")
            if not ok:
                wrong.append(summary)
        shutil.copy(shot, os.path.join(args.work_dir, "dark.png"))

        status = session.close_window()
        if status != 0:
            fail("the app quit with status %d after its window was closed" % status)
        saved = mirl_app.read_settings(session.settings_path).get("filterState")
        if not saved:
            fail("the app did not save its state into the settings file when it quit")
        state = mirl_app.state_xml(mirl_app.juce_base64_decode(saved))
        if state.get("isDarkTheme") != "1":
            fail("the app quit in the dark theme but saved isDarkTheme=%s" % state.get("isDarkTheme"))

    played = len(instrument_notes.NOTES) + len(DARK_NOTES)
    if wrong:
        fail("%d of %d notes were shown wrong: %s" % (len(wrong), played, "; ".join(wrong)))
    print("real notes: %d notes of %d instruments read right in the window, in both themes"
          % (played, len({p for p, _, _ in instrument_notes.NOTES})))


if __name__ == "__main__":
    sys.exit(mirl_app.main(scenario, {"--font": "the note label's font file (Nova Flat)"}))
