#!/usr/bin/env python3
"""Synthesises the program's sounds: 16-bit mono 22050 Hz wave files.

    python3 make_sounds.py [output folder]    (default: the folder of this script)

Every note has a soft attack and release, so nothing clicks at its edges.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(i, n, attack, release):
    """Gain of sample i of n: a raised-cosine rise and fall at the edges."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    g = 1.0
    if i < a:
        g = 0.5 - 0.5 * math.cos(math.pi * i / a)
    if i >= n - r:
        g *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / r)
    return g


def note(freq, seconds, partials, attack=0.008, release=0.05, decay=0.0, vibrato=0.0):
    """One note as a list of floats: a sum of harmonics (multiple, weight), optionally
    decaying exponentially (decay per second) and with a gentle vibrato (depth in cents)."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (2 ** (vibrato * math.sin(2 * math.pi * 5.5 * t) / 1200)) if vibrato else freq
        phase += 2 * math.pi * f / RATE
        s = sum(w * math.sin(k * phase) for k, w in partials)
        if decay:
            s *= math.exp(-decay * t)
        out.append(s * envelope(i, n, attack, release))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def place(track, at):
    """The track delayed by `at` seconds."""
    return silence(at) + track


def write(path, samples, peak=0.8):
    top = max(abs(s) for s in samples) or 1.0
    scale = peak * 32767 / top
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


BELL = [(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)]
BRASS = [(1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2), (6, 0.12), (7, 0.07)]


def seikai():
    # Correct: a bright rising major third, bell-like.
    first = note(1046.50, 0.16, BELL, decay=6.0, release=0.03)   # C6
    second = note(1318.51, 0.26, BELL, decay=5.0, release=0.08)  # E6
    return mix(first, place(second, 0.13))


def gotou():
    # Wrong: a low, slightly sagging buzz made of odd harmonics.
    n = int(0.40 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 130.0 - 25.0 * t
        phase += 2 * math.pi * f / RATE
        s = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7, 9))
        out.append(s * envelope(i, n, 0.015, 0.08))
    return out


def tada():
    # Full marks: a short pick-up and a held major chord, brass-like with a little vibrato.
    ta = mix(note(392.00, 0.14, BRASS, release=0.04), note(523.25, 0.14, BRASS, release=0.04))
    chord = [261.63, 329.63, 392.00, 523.25]  # C4 E4 G4 C5
    da = mix(*(note(f, 0.80, BRASS, attack=0.02, release=0.25, decay=1.2, vibrato=12) for f in chord))
    return mix(ta, place(da, 0.18))


def default():
    # The neutral fallback: a plain, soft beep.
    return note(880.0, 0.20, [(1, 1.0), (2, 0.1)], attack=0.01, release=0.06)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in (("seikai.wav", seikai), ("gotou.wav", gotou),
                       ("Tada.wav", tada), ("default.wav", default)):
        write(os.path.join(folder, name), make())


if __name__ == "__main__":
    main()
