#!/usr/bin/env python3
"""Writes the game's short sound clips as tiny mono WAV files into assets/audio/.

Each clip is a few enveloped sine tones; the numbers below are the whole design.
Run from the repository root: python3 tools/sounds/make_sounds.py
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 11025

# name: list of (start s, length s, start Hz, end Hz, gain); a start Hz of 0
# makes that part soft noise (whooshes, wind, leaves) instead of a tone.
# Names are the clip names the code and the tables use (src/core/audio/AudioPaths.h);
# a name with a folder ("Sounds/pack_1_open") is written into that folder.
CLIPS = {
    # Interface
    "ClickClip": [(0.0, 0.04, 1800, 1400, 0.5)],
    "CloseClickClip": [(0.0, 0.05, 1200, 800, 0.5)],
    "ErrorClip": [(0.0, 0.09, 220, 200, 0.5), (0.11, 0.12, 180, 160, 0.5)],
    "PageTurnClip": [(0.0, 0.12, 0, 0, 0.25), (0.02, 0.06, 900, 600, 0.15)],
    "GenericCounterClip": [(0.0, 0.03, 2400, 2400, 0.35)],
    "OpenWindowClip": [(0.0, 0.14, 500, 900, 0.35)],
    "CloseWindowClip": [(0.0, 0.14, 900, 500, 0.35)],
    # A new day
    "MagicBellsClip": [(i * 0.09, 0.4, f, f, 0.22) for i, f in enumerate([1568, 1976, 2349, 3136])],
    "MagicDustClip": [(0.0, 0.35, 0, 0, 0.12)] + [(i * 0.06, 0.1, f, f, 0.12) for i, f in enumerate([2637, 3136, 3520, 4186])],
    "WhooshClip": [(0.0, 0.35, 0, 0, 0.35)],
    "WindClip": [(0.0, 1.2, 0, 0, 0.2)],
    # Tools
    "CardClip": [(0.0, 0.06, 0, 0, 0.3), (0.0, 0.05, 1300, 1100, 0.2)],
    "FlaskEatingClip": [(i * 0.08, 0.07, 300 + 60 * i, 250 + 60 * i, 0.35) for i in range(3)],
    "FlaskExplosionClip": [(0.0, 0.45, 0, 0, 0.5), (0.0, 0.3, 160, 60, 0.4)],
    "GlassBreakClip": [(0.0, 0.25, 0, 0, 0.35)] + [(i * 0.03, 0.12, f, f, 0.15) for i, f in enumerate([3000, 3700, 4400])],
    "GlassStressClip": [(0.0, 0.3, 2200, 2600, 0.15)],
    "GlassTapClip": [(0.0, 0.08, 2800, 2800, 0.3)],
    "ItemRevealClip": [(0.0, 0.1, 880, 880, 0.3), (0.08, 0.18, 1320, 1320, 0.3)],
    "MortarClip": [(i * 0.12, 0.1, 140, 110, 0.45) for i in range(2)] + [(0.0, 0.25, 0, 0, 0.15)],
    # Tower
    "RoomUpdateClip_1": [(i * 0.12, 0.3, f, f, 0.25) for i, f in enumerate([523, 659, 784, 1047])],
    "RoomUpdateClip_2": [(i * 0.12, 0.3, f, f, 0.25) for i, f in enumerate([587, 740, 880, 1175])],
    "WallOpenClip": [(0.0, 0.5, 0, 0, 0.3), (0.0, 0.4, 120, 90, 0.35)],
    "WallStoneErrorClip": [(0.0, 0.12, 150, 140, 0.45), (0.14, 0.12, 130, 120, 0.45)],
    "MagicWindowStarClip": [(0.0, 0.25, 2093, 2637, 0.25)],
    "MagicWindowWhooshClip": [(0.0, 0.4, 0, 0, 0.3), (0.05, 0.3, 700, 1400, 0.12)],
    "TowerSwipeWhooshClip": [(0.0, 0.25, 0, 0, 0.35)],
    "AirPuffClip": [(0.0, 0.15, 0, 0, 0.35)],
    # Progress and rewards
    "LevelCompleteClip": [(i * 0.15, 0.35, f, f, 0.3) for i, f in enumerate([523, 659, 784, 1047, 1319])],
    "CommonRewardClip_1": [(0.0, 0.12, 784, 784, 0.3), (0.1, 0.25, 1175, 1175, 0.3)],
    "CommonRewardClip_2": [(0.0, 0.12, 880, 880, 0.3), (0.1, 0.25, 1319, 1319, 0.3)],
    # Merging
    "RewardFlyingClip_1": [(0.0, 0.2, 900, 1500, 0.3)],
    "RewardFlyingClip_2": [(0.0, 0.2, 1100, 1700, 0.3)],
    "CoinCollectClip": [(0.0, 0.06, 1320, 1320, 0.4), (0.06, 0.12, 1760, 1760, 0.4)],
    "GemCollectClip": [(0.0, 0.08, 1568, 1568, 0.35), (0.07, 0.16, 2093, 2093, 0.35)],
    "EnergyCollectClip": [(0.0, 0.18, 400, 1200, 0.45)],
    "CauldronBubbleClip": [(i * 0.07, 0.06, 400 + 90 * i, 700 + 90 * i, 0.3) for i in range(3)],
    "ClaimBellClip": [(0.0, 0.5, 1760, 1760, 0.3), (0.0, 0.5, 2637, 2637, 0.12)],
    "GenerateItemClip": [(0.0, 0.12, 500, 900, 0.5)],
    "SellGemsClip": [(0.0, 0.1, 2093, 2093, 0.3), (0.08, 0.14, 1568, 1568, 0.3)],
    "SellMoneyClip": [(0.0, 0.08, 1760, 1760, 0.3), (0.07, 0.12, 1320, 1320, 0.3)],
    "MergeSectorUnlockClip": [(0.0, 0.3, 0, 0, 0.2), (0.05, 0.35, 392, 784, 0.35)],
    "RemoveLeavesClip_1": [(0.0, 0.22, 0, 0, 0.3)],
    "RemoveLeavesClip_2": [(0.0, 0.28, 0, 0, 0.25), (0.1, 0.1, 0, 0, 0.15)],
    # Stickers
    "StickerGlueClip": [(0.0, 0.12, 0, 0, 0.25), (0.02, 0.1, 300, 200, 0.25)],
    "StickerPackClip_1": [(0.0, 0.2, 0, 0, 0.3), (0.1, 0.2, 880, 1320, 0.25)],
    "StickerPackClip_2": [(0.0, 0.2, 0, 0, 0.3), (0.1, 0.2, 988, 1480, 0.25)],
    "StickerSetCompletedClip": [(i * 0.12, 0.3, f, f, 0.3) for i, f in enumerate([659, 784, 988, 1319])],
    "StickerStarsAppearClip": [(i * 0.07, 0.12, f, f, 0.2) for i, f in enumerate([2093, 2637, 3136])],
    "Sounds/pack_1_open": [(0.0, 0.25, 0, 0, 0.3), (0.15, 0.3, 659, 1319, 0.25)],
    "Sounds/pack_2_open": [(0.0, 0.25, 0, 0, 0.3), (0.15, 0.3, 740, 1480, 0.25)],
    "Sounds/large_uncommon_pack_open": [(0.0, 0.3, 0, 0, 0.3), (0.15, 0.35, 587, 1175, 0.25)],
    "Sounds/large_rare_pack_open": [(0.0, 0.3, 0, 0, 0.3), (0.15, 0.35, 698, 1397, 0.25), (0.3, 0.2, 1397, 1760, 0.15)],
    "Sounds/large_epic_pack_open": [(0.0, 0.3, 0, 0, 0.3)] + [(0.15 + i * 0.1, 0.25, f, f, 0.2) for i, f in enumerate([784, 988, 1175, 1568])],
    "Sounds/common_pack_open": [(0.0, 0.2, 0, 0, 0.3), (0.12, 0.25, 622, 1245, 0.25)],
    "Sounds/uncommon_pack_open": [(0.0, 0.25, 0, 0, 0.3), (0.15, 0.3, 587, 1175, 0.25)],
    "Sounds/rare_pack_open": [(0.0, 0.25, 0, 0, 0.3), (0.15, 0.3, 698, 1397, 0.25), (0.3, 0.15, 1397, 1760, 0.15)],
    "Sounds/epic_pack_open": [(0.0, 0.25, 0, 0, 0.3)] + [(0.15 + i * 0.08, 0.2, f, f, 0.2) for i, f in enumerate([784, 988, 1175, 1568])],
    "Sounds/starter_pack_open": [(0.0, 0.2, 0, 0, 0.3), (0.12, 0.25, 554, 1109, 0.25)],
    "Sounds/large_common_pack_open": [(0.0, 0.3, 0, 0, 0.3), (0.15, 0.35, 622, 1245, 0.25)],
    "Sounds/diamond_pack_open": [(0.0, 0.3, 0, 0, 0.3)] + [(0.15 + i * 0.08, 0.25, f, f, 0.2) for i, f in enumerate([988, 1175, 1568, 1976, 2349])],
    # Events
    "DoorKnob1": [(0.0, 0.05, 600, 500, 0.4), (0.09, 0.06, 450, 380, 0.4)],
    "StarlightCupProgressClip": [(0.0, 0.15, 1047, 1397, 0.3)],
    "StarlightCupWinClip": [(i * 0.14, 0.4, f, f, 0.3) for i, f in enumerate([784, 988, 1175, 1568])],
    "PopCauldronClip": [(0.0, 0.08, 300, 900, 0.45)],
    "VitrageFullClip": [(i * 0.1, 0.5, f, f, 0.22) for i, f in enumerate([1047, 1319, 1568, 2093])],
    "VitragePieceClip": [(0.0, 0.15, 1760, 2093, 0.25)],
    "CardsChangeClip": [(0.0, 0.1, 0, 0, 0.3), (0.08, 0.1, 0, 0, 0.25)],
    "PeppersCounterClip": [(0.0, 0.05, 1900, 2200, 0.3)],
    "DiscoFinalSlotClip": [(i * 0.1, 0.25, f, f, 0.3) for i, f in enumerate([698, 880, 1047])],
    "DiscoSlotHitClip": [(0.0, 0.07, 1397, 1397, 0.3)],
    # Music: a slow four-bar loop
    "MainThemeClip": [(i * 0.5, 0.48, f, f, 0.16) for i, f in enumerate(
        [262, 330, 392, 330, 294, 349, 440, 349, 262, 330, 392, 523, 494, 392, 330, 294])]
    + [(i * 2.0, 1.9, f, f, 0.08) for i, f in enumerate([131, 147, 131, 98])],
}
# The merge of each level has its clip (levels above 8 use level 8's), and so the low variant.
for level in range(1, 9):
    CLIPS[f"MergeClip_{level}"] = [(0.0, 0.09, 400 + 80 * level, 500 + 80 * level, 0.4),
                                   (0.07, 0.12, 600 + 100 * level, 600 + 100 * level, 0.3)]
    CLIPS[f"MergeLowClip_{level}"] = [(0.0, 0.12, 200 + 40 * level, 260 + 40 * level, 0.4)]


def render(tones):
    length = max(start + dur for start, dur, *_ in tones)
    samples = [0.0] * int(length * RATE + 1)
    noise = random.Random(7)
    for start, dur, f0, f1, gain in tones:
        n = int(dur * RATE)
        phase = 0.0
        low = 0.0
        for i in range(n):
            t = i / n
            envelope = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 2
            if f0 == 0:
                # Soft noise: white noise through a one-pole low-pass.
                low += 0.2 * (noise.uniform(-1, 1) - low)
                value = 2.5 * low
            else:
                phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
                value = math.sin(phase)
            samples[int(start * RATE) + i] += gain * envelope * value
    return b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/audio")
    out.mkdir(parents=True, exist_ok=True)
    for name, tones in CLIPS.items():
        path = out / f"{name}.wav"
        path.parent.mkdir(parents=True, exist_ok=True)
        with wave.open(str(path), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(render(tones))


if __name__ == "__main__":
    main()
