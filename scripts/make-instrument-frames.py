#!/usr/bin/env python3
"""Renders single instrument notes with FluidSynth and keeps one 2048-sample frame of each
as a small 16-bit mono WAV under tests/data/: the real-instrument frames that the detector's
tests and benchmarks analyse.

Needs fluidsynth and the FluidR3 General MIDI sound font (Debian: fluidsynth,
fluid-soundfont-gm). Run from anywhere: python3 scripts/make-instrument-frames.py
"""
import os
import struct
import subprocess
import sys
import tempfile
import wave

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
FRAME_LENGTH = 2048
FRAME_START_SECONDS = 0.35  # past the attack, into the sustained part of the note

# name, General MIDI program (0-based), MIDI note, sample rate
NOTES = [
    ("piano_a4", 0, 69, 44100),
    ("nylon_guitar_e2", 24, 40, 44100),
    ("finger_bass_e1", 33, 28, 48000),
    ("violin_g3", 40, 55, 48000),
    ("flute_c6", 73, 84, 44100),
]


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def one_note_midi(program, note, seconds=2.0):
    ticks_per_quarter = 480  # at the default 120 bpm: 960 ticks a second
    events = bytes([0x00, 0xC0, program])
    events += bytes([0x00, 0x90, note, 100])
    events += variable_length(int(seconds * 960)) + bytes([0x80, note, 0])
    events += bytes([0x00, 0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks_per_quarter)
    return header + b"MTrk" + struct.pack(">I", len(events)) + events


def render_frame(program, note, rate, workdir):
    midi_path = os.path.join(workdir, "note.mid")
    wav_path = os.path.join(workdir, "note.wav")
    with open(midi_path, "wb") as f:
        f.write(one_note_midi(program, note))

    subprocess.run(
        ["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "0.8", "-r", str(rate),
         "-F", wav_path, SOUND_FONT, midi_path],
        check=True, stdout=subprocess.DEVNULL)

    with wave.open(wav_path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getframerate() == rate
        channels = w.getnchannels()
        start = int(FRAME_START_SECONDS * rate)
        w.setpos(start)
        data = w.readframes(FRAME_LENGTH)

    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    return samples[::channels][:FRAME_LENGTH]  # the left channel


def main():
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data")
    os.makedirs(out_dir, exist_ok=True)

    with tempfile.TemporaryDirectory() as workdir:
        for name, program, note, rate in NOTES:
            frame = render_frame(program, note, rate, workdir)
            if len(frame) != FRAME_LENGTH or max(abs(s) for s in frame) == 0:
                sys.exit("no usable frame rendered for " + name)

            path = os.path.join(out_dir, "%s_%d.wav" % (name, rate))
            with wave.open(path, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(rate)
                w.writeframes(struct.pack("<%dh" % FRAME_LENGTH, *frame))
            print("wrote", os.path.relpath(path), "peak", max(abs(s) for s in frame))


if __name__ == "__main__":
    main()
