"""Notes of sampled instruments for the tuner: one small MIDI file per note, rendered by
FluidSynth with the FluidR3 General MIDI SoundFont into raw float audio.

Only the Python standard library is used (plus the fluidsynth program).
"""

import os
import struct
import subprocess

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

NOTE_NAMES = ("C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B")

# General MIDI programs (numbered from 0).
PIANO, NYLON_GUITAR, STEEL_GUITAR, FINGER_BASS, PICK_BASS = 0, 24, 25, 33, 34
VIOLIN, CELLO, STRINGS, TRUMPET, CLARINET, FLUTE = 40, 42, 48, 56, 71, 73

INSTRUMENT_NAMES = {
    PIANO: "piano", NYLON_GUITAR: "nylon guitar", STEEL_GUITAR: "steel guitar",
    FINGER_BASS: "finger bass", PICK_BASS: "pick bass", VIOLIN: "violin", CELLO: "cello",
    STRINGS: "strings", TRUMPET: "trumpet", CLARINET: "clarinet", FLUTE: "flute",
}

# (program, MIDI note, detune in cents). The order makes every note's name differ from
# the one before it, so a label left over from the previous note never passes. Notes
# detuned by more than half a semitone must read as the neighbour they are closer to.
NOTES = (
    (FINGER_BASS, 28, 0),       # E1, the bass's lowest string
    (FINGER_BASS, 33, 0),       # A1
    (PICK_BASS, 38, +20),       # D2
    (FINGER_BASS, 43, -25),     # G2
    (NYLON_GUITAR, 40, 0),      # E2, the guitar's lowest string
    (NYLON_GUITAR, 45, +30),    # A2
    (STEEL_GUITAR, 50, 0),      # D3
    (STEEL_GUITAR, 55, -15),    # G3
    (NYLON_GUITAR, 59, 0),      # B3
    (STEEL_GUITAR, 64, +65),    # E4 played 65 cents sharp: F
    (CELLO, 48, 0),             # C3
    (STRINGS, 62, -35),         # D4
    (VIOLIN, 76, 0),            # E5
    (STRINGS, 57, +10),         # A3
    (PIANO, 60, 0),             # C4
    (PIANO, 69, -75),           # A4 played 75 cents flat: G#
    (PIANO, 78, 0),             # F#5
    (PIANO, 84, 0),             # C6 (higher piano samples die away within a tenth of a second)
    (PIANO, 35, +15),           # B1
    (FLUTE, 79, 0),             # G5
    (CLARINET, 53, +25),        # F3
    (FLUTE, 96, 0),             # C7, the top of the range
    (TRUMPET, 70, 0),           # A#4 (B-flat)
    (FLUTE, 85, -20),           # C#6
)


def note_label(midi_note):
    return "%s%d" % (NOTE_NAMES[midi_note % 12], midi_note // 12 - 1)


def expected_name(midi_note, cents):
    """The name of the nearest equal-tempered note to the detuned pitch (A4 = 440 Hz)."""
    return NOTE_NAMES[round(midi_note + cents / 100.0) % 12]


def describe(program, midi_note, cents):
    detune = " %+d cents" % cents if cents else ""
    return "%s %s%s" % (INSTRUMENT_NAMES[program], note_label(midi_note), detune)


# ----------------------------------------------------------------- MIDI files

TICKS_PER_QUARTER = 480
TEMPO_US_PER_QUARTER = 500000  # 120 bpm: 960 ticks per second


def _variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _seconds_to_ticks(seconds):
    return round(seconds * TICKS_PER_QUARTER * 1e6 / TEMPO_US_PER_QUARTER)


def pitch_bend_value(cents, bend_range_semitones=2):
    """The 14-bit pitch-wheel value for a detune, with the General MIDI default range."""
    value = 8192 + round(cents / (100.0 * bend_range_semitones) * 8192)
    if not 0 <= value <= 16383:
        raise ValueError("%d cents is beyond the pitch wheel's range" % cents)
    return value


def midi_file(program, midi_note, cents, hold_seconds, total_seconds, velocity=100):
    """A type-0 standard MIDI file: program, pitch bend, one note held for hold_seconds,
    and the end of the track at total_seconds so the release is rendered as well."""
    channel = 0
    bend = pitch_bend_value(cents)
    events = [
        (0, bytes([0xFF, 0x51, 0x03]) + TEMPO_US_PER_QUARTER.to_bytes(3, "big")),
        (0, bytes([0xC0 | channel, program])),
        (0, bytes([0xE0 | channel, bend & 0x7F, bend >> 7])),
        (0, bytes([0x90 | channel, midi_note, velocity])),
        (_seconds_to_ticks(hold_seconds), bytes([0x80 | channel, midi_note, 0])),
        (_seconds_to_ticks(total_seconds), bytes([0xFF, 0x2F, 0x00])),
    ]
    track = b""
    now = 0
    for time, data in events:
        track += _variable_length(time - now) + data
        now = time
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track


def render(midi_path, audio_path, sample_rate, env=None):
    """Renders a MIDI file to raw little-endian float stereo, dry (no reverb, no chorus)."""
    if not os.path.isfile(SOUNDFONT):
        raise FileNotFoundError("the SoundFont %s is missing (Debian package fluid-soundfont-gm)" % SOUNDFONT)
    result = subprocess.run(
        ["fluidsynth", "-q", "-n", "-i", "-R", "0", "-C", "0", "-g", "0.5",
         "-r", str(sample_rate), "-T", "raw", "-O", "float", "-E", "little",
         "-F", audio_path, SOUNDFONT, midi_path],
        env=env, capture_output=True, timeout=120)
    if result.returncode != 0 or not os.path.isfile(audio_path) or os.path.getsize(audio_path) == 0:
        raise RuntimeError("fluidsynth could not render %s: %s" % (midi_path, result.stderr.decode().strip()))
    return audio_path


def render_note(folder, index, program, midi_note, cents, sample_rate, hold_seconds, total_seconds, env=None):
    base = os.path.join(folder, "%02d-%s" % (index, describe(program, midi_note, cents).replace(" ", "_")))
    with open(base + ".mid", "wb") as f:
        f.write(midi_file(program, midi_note, cents, hold_seconds, total_seconds))
    return render(base + ".mid", base + ".f32", sample_rate, env)
