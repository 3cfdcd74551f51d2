#!/usr/bin/env python3
"""The real app, end to end: it starts on an X display with a JACK server, shows one
window titled "Mirl", registers its four ports, passes what it hears to its outputs
unchanged (both channels, sample for sample), shows a window that can be captured, and
quits with status 0 when its window is closed, saving its state on the way out.
"""

import operator
import os
import random
import subprocess
import sys

import mirl_app
from mirl_app import SAMPLE_RATE, fail

SIGNAL_SECONDS = 1.0
RECORD_SECONDS = 2.0
PROBE_LENGTH = 256
TOLERANCE = 1e-6


def noise(seed, count):
    generator = random.Random(seed)
    return [generator.uniform(-0.8, 0.8) for _ in range(count)]


def find_offset(signal, recording):
    """The lag at which the recording correlates best with the start of the signal."""
    probe = signal[:PROBE_LENGTH]
    last = len(recording) - len(signal)
    if last < 0:
        fail("the recording is shorter than the signal")
    scores = (sum(map(operator.mul, probe, recording[lag:lag + PROBE_LENGTH])) for lag in range(last + 1))
    return max(enumerate(scores), key=operator.itemgetter(1))[0]


def compare(name, signal, recording, offset):
    """The whole recording must be the signal, delayed by offset, with silence around it."""
    for index, got in enumerate(recording):
        position = index - offset
        expected = signal[position] if 0 <= position < len(signal) else 0.0
        if abs(got - expected) > TOLERANCE:
            fail("%s differs from its input at sample %d of the signal: %.9g instead of %.9g"
                 % (name, position, got, expected))


def scenario(args, _extra):
    frames = int(SIGNAL_SECONDS * SAMPLE_RATE)
    signals = [noise(1, frames), noise(2, frames)]

    with mirl_app.AppSession(args.app, args.work_dir, args.tools) as session:
        session.start()
        session.wait_for_window()
        session.wait_for_ports()

        played = os.path.join(args.work_dir, "played.f32")
        recorded = os.path.join(args.work_dir, "recorded.f32")
        mirl_app.write_floats(played, mirl_app.interleave(signals))
        session.run_jack_io(play=played, to=("Mirl:in_1", "Mirl:in_2"),
                            record=recorded, frm=("Mirl:out_1", "Mirl:out_2"),
                            seconds=RECORD_SECONDS)

        outputs = mirl_app.deinterleave(mirl_app.read_floats(recorded), 2)
        offsets = [find_offset(s, o) for s, o in zip(signals, outputs)]
        if offsets[0] != offsets[1]:
            fail("the two channels come out with different delays: %d and %d samples" % tuple(offsets))
        for index, (signal, output) in enumerate(zip(signals, outputs)):
            compare("Mirl:out_%d" % (index + 1), signal, output, offsets[0])

        x, y, width, height = session.window_geometry()
        shot = session.screenshot(os.path.join(args.work_dir, "window.png"))
        size = mirl_app.image_size(shot, session.env)
        if size != (width, height):
            fail("the screenshot is %dx%d, the window %dx%d" % (size + (width, height)))

        # JUCE's Linux windows have no icon unless the tuner gives its window one.
        icon = subprocess.run(["xprop", "-id", session.window, "_NET_WM_ICON"], env=session.env,
                              capture_output=True, text=True, timeout=20).stdout
        if "Icon (128 x 128)" not in icon:
            fail("the window has no 128 x 128 icon: %s" % icon.strip()[:80])

        status = session.close_window()
        if status != 0:
            fail("the app quit with status %d after its window was closed" % status)

        settings = mirl_app.read_settings(session.settings_path)
        if not settings.get("filterState"):
            fail("the app did not save its state into the settings file when it quit")
        state = mirl_app.state_xml(mirl_app.juce_base64_decode(settings["filterState"]))
        if state.tag != "PARAMETERS":
            fail("the saved state's root is <%s>, not <PARAMETERS>" % state.tag)

    print("app passthrough: window, ports, %d s of audio on both channels unchanged (delay %d samples), "
          "screenshot %dx%d, quit with status 0" % (SIGNAL_SECONDS, offsets[0], width, height))


if __name__ == "__main__":
    sys.exit(mirl_app.main(scenario))
