#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zorblet developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the game's sound effects as short WAV files into the folder of this script.

Every effect is synthesised here from sine and triangle tones with soft attacks and decays, so
that nothing in the game's sound comes from elsewhere. Run it again after changing a sound:

    python3 res/sounds/make_sounds.py

The effects that belong to one glass come in three pans: NAME_centre (mono, for one player),
NAME_left and NAME_right (stereo, for the glasses of a game for two). The effects of the whole
game (pause, resume, a result in the hall of fame) come centred only. The output is the same at
every run: the only noise is drawn from a fixed seed.
"""

import math
import os
import struct
import wave

RATE = 22050
# The louder and the quieter channel of a panned effect.
NEAR_GAIN = 1.0
FAR_GAIN = 0.3
# A centred effect plays on both speakers; a little under full keeps it as loud as a panned one.
CENTRE_GAIN = 0.8


def envelope(t, length, attack=0.004, release=0.02):
    """A soft start and end, so that no effect clicks."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = min(1.0, max(0.0, (length - t) / release)) if release > 0 else 1.0
    return rise * fall


def tone(frequency, length, amplitude, decay=0.0, harmonics=((1, 1.0),), sweep_to=None):
    """A tone with overtones; with sweep_to its pitch glides there over its length."""
    count = int(RATE * length)
    samples = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = frequency if sweep_to is None else frequency + (sweep_to - frequency) * t / length
        phase += 2 * math.pi * f / RATE
        value = sum(weight * math.sin(phase * n) for n, weight in harmonics)
        value /= sum(weight for _, weight in harmonics)
        level = amplitude * envelope(t, length) * (math.exp(-t * decay) if decay else 1.0)
        samples.append(value * level)
    return samples


def noise(length, amplitude, decay, seed=12345):
    """A short burst of soft noise (low-passed), for the thud of a landing."""
    count = int(RATE * length)
    state = seed
    smooth = 0.0
    samples = []
    for i in range(count):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        white = state / 0x3FFFFFFF - 1.0
        smooth += 0.15 * (white - smooth)
        t = i / RATE
        samples.append(amplitude * smooth * envelope(t, length, 0.002, 0.02) * math.exp(-t * decay))
    return samples


def mix(*parts):
    """Adds parts, each given as (start time, samples)."""
    end = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * end
    for start, samples in parts:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def notes(frequencies, each, amplitude, gap=0.0, decay=6.0):
    """A little melody: one bell-like note after another."""
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    return mix(*[(i * (each + gap), tone(f, each * 1.6, amplitude, decay, bell))
                 for i, f in enumerate(frequencies)])


def semitones(base, steps):
    return base * 2 ** (steps / 12)


C5 = 523.25
ROW_STEPS = (0, 4, 7, 12)  # each row of a removal a step higher: C, E, G, C


def effects():
    """Every effect by name, and whether it belongs to one glass (and so comes in three pans)."""
    soft = ((1, 1.0), (2, 0.2))
    yield "step", True, tone(1320, 0.035, 0.22, decay=60, harmonics=soft)
    yield "turn", True, tone(700, 0.06, 0.22, decay=25, harmonics=soft, sweep_to=1050)
    yield "drop", True, mix((0, tone(420, 0.12, 0.35, decay=18, sweep_to=110)),
                            (0, noise(0.08, 0.25, 40)))
    yield "fixed", True, mix((0, tone(190, 0.08, 0.4, decay=35, harmonics=((1, 1.0), (2, 0.3)))),
                             (0, noise(0.05, 0.2, 60, seed=777)))
    for index, steps in enumerate(ROW_STEPS):
        yield f"row{index}", True, notes([semitones(C5, steps)], 0.1, 0.3, decay=14)
    yield "extra", True, notes([semitones(C5, 14), semitones(C5, 19)], 0.06, 0.25, decay=18)
    yield "gameover", True, notes([392.0, 329.6, 261.6, 196.0], 0.13, 0.3, gap=0.02, decay=8)
    yield "halloffame", False, notes([C5, semitones(C5, 4), semitones(C5, 7),
                                      semitones(C5, 12), semitones(C5, 16)],
                                     0.11, 0.28, decay=6)
    yield "pause", False, notes([880.0, 659.3], 0.07, 0.22, decay=16)
    yield "resume", False, notes([659.3, 880.0], 0.07, 0.22, decay=16)


def write(path, channels):
    frames = bytearray()
    for frame in zip(*channels):
        for value in frame:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, value)) * 32767))
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, panned, samples in effects():
        write(os.path.join(folder, f"{name}_centre.wav"), [[v * CENTRE_GAIN for v in samples]])
        if panned:
            near = [v * NEAR_GAIN for v in samples]
            far = [v * FAR_GAIN for v in samples]
            write(os.path.join(folder, f"{name}_left.wav"), [near, far])
            write(os.path.join(folder, f"{name}_right.wav"), [far, near])


if __name__ == "__main__":
    main()
