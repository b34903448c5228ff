#!/usr/bin/env python3
"""Writes the game's short sound clips as tiny mono WAV files into assets/audio/.

Each clip is a few enveloped sine tones; the numbers below are the whole design.
Run from the repository root: python3 tools/sounds/make_sounds.py
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 11025

# name: list of (start s, length s, start Hz, end Hz, gain)
CLIPS = {
    "ClickClip": [(0.0, 0.04, 1800, 1400, 0.5)],
    "CloseClickClip": [(0.0, 0.05, 1200, 800, 0.5)],
    "ErrorClip": [(0.0, 0.09, 220, 200, 0.5), (0.11, 0.12, 180, 160, 0.5)],
    "GenericCounterClip": [(0.0, 0.03, 2400, 2400, 0.35)],
    "GenerateItemClip": [(0.0, 0.12, 500, 900, 0.5)],
    "CoinCollectClip": [(0.0, 0.06, 1320, 1320, 0.4), (0.06, 0.12, 1760, 1760, 0.4)],
    "GemCollectClip": [(0.0, 0.08, 1568, 1568, 0.35), (0.07, 0.16, 2093, 2093, 0.35)],
    "EnergyCollectClip": [(0.0, 0.18, 400, 1200, 0.45)],
    "RewardFlyingClip_1": [(0.0, 0.2, 900, 1500, 0.3)],
    "RewardFlyingClip_2": [(0.0, 0.2, 1100, 1700, 0.3)],
    "MainThemeClip": [(i * 0.5, 0.45, f, f, 0.2) for i, f in enumerate([262, 330, 392, 330])],
}


def render(tones):
    length = max(start + dur for start, dur, *_ in tones)
    samples = [0.0] * int(length * RATE + 1)
    for start, dur, f0, f1, gain in tones:
        n = int(dur * RATE)
        phase = 0.0
        for i in range(n):
            t = i / n
            phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
            envelope = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 2
            samples[int(start * RATE) + i] += gain * envelope * math.sin(phase)
    return b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/audio")
    out.mkdir(parents=True, exist_ok=True)
    for name, tones in CLIPS.items():
        with wave.open(str(out / f"{name}.wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(render(tones))


if __name__ == "__main__":
    main()
