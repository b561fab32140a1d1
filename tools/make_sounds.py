#!/usr/bin/env python3
"""Writes Vorlix's own alarm sounds into data/: synthesised tones, 16-bit PCM mono 22050 Hz.

Run from anywhere: python3 tools/make_sounds.py [output folder]. The output is deterministic, so
regenerating gives the same files.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.7 * 32767


def envelope(t, length, attack=0.01, release=0.05):
    """Linear attack and release so tones start and stop without clicks."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, partials=((1, 1.0),), decay=0.0, attack=0.01, release=0.05):
    """A note: a sum of partials (multiple, weight) with an optional exponential decay."""
    total = sum(w for _, w in partials)
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = sum(w * math.sin(2 * math.pi * freq * m * t) for m, w in partials) / total
        v *= envelope(t, length, attack, release) * math.exp(-decay * t)
        out.append(v)
    return out


def silence(length):
    return [0.0] * int(length * RATE)


def mix(*layers):
    n = max(len(layer) for layer in layers)
    return [sum(layer[i] for layer in layers if i < len(layer)) for i in range(n)]


def beep():
    """Three short square-ish beeps, the classic kitchen-timer pattern, twice."""
    square = ((1, 1.0), (3, 0.33), (5, 0.2))
    one = tone(2000, 0.12, square, release=0.02) + silence(0.08)
    return (one * 3 + silence(0.3)) * 2


def chime():
    """A rising three-note chime (C6 E6 G6) with bell-like decaying partials."""
    bell = ((1, 1.0), (2, 0.4), (3, 0.15))
    notes = [1046.5, 1318.5, 1568.0]
    layers = []
    for k, f in enumerate(notes):
        layers.append(silence(0.25 * k) + tone(f, 1.2, bell, decay=3.0, release=0.2))
    return mix(*layers)


def bell():
    """A struck bell: inharmonic partials, a long ring, struck twice."""
    partials = ((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12))
    strike = tone(660, 0.9, partials, decay=4.0, attack=0.003, release=0.1)
    return strike + tone(660, 0.9, partials, decay=4.0, attack=0.003, release=0.3)


def notify():
    """A short two-tone blip for the pace-lap alarm."""
    soft = ((1, 1.0), (2, 0.2))
    return tone(1480, 0.07, soft, release=0.02) + tone(1976, 0.09, soft, release=0.04)


SOUNDS = {
    "alarm-beep.wav": beep,
    "alarm-chime.wav": chime,
    "alarm-bell.wav": bell,
    "notify.wav": notify,
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = PEAK / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(out, name), make())
        print(os.path.normpath(os.path.join(out, name)))


if __name__ == "__main__":
    main()
