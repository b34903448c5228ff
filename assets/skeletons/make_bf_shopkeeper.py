#!/usr/bin/env python3
"""Draws the sale's shopkeeper, who greets the player in the same-price window,
and writes its rig ("bf_shopkeeper.json") with the sheet ("bf_shopkeeper.svg",
atlas "bf_shopkeeper.atlas.json").

Clips: "start" (pops up from below and waves a price tag) and "idle" (breathing,
the tag swaying; loops). The window plays "start" once, then "idle".

Run from this folder after a change; the outputs are committed."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#231A30"

FRAMES = {
    "bfk_body": [0, 0, 128, 128],
    "bfk_head": [128, 0, 128, 128],
    "bfk_arm": [256, 0, 48, 96],
    "bfk_tag": [320, 0, 96, 96],
    "bfk_shadow": [416, 0, 96, 40],
}

SVG = f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" viewBox="0 0 512 128">
  <!-- bfk_body: a black apron over a red shirt -->
  <path d="M20 124 Q20 30 64 26 Q108 30 108 124 Z" fill="#D8343D" stroke="{INK}" stroke-width="6"/>
  <path d="M38 124 V56 Q64 48 90 56 V124 Z" fill="{INK}"/>
  <rect x="52" y="70" width="24" height="16" rx="4" fill="#E8B23A"/>
  <!-- bfk_head: a round face with a gold cap -->
  <circle cx="192" cy="72" r="46" fill="#F6D2B0" stroke="{INK}" stroke-width="6"/>
  <path d="M146 60 Q150 18 192 16 Q234 18 238 60 Z" fill="#E8B23A" stroke="{INK}" stroke-width="6"/>
  <rect x="140" y="54" width="104" height="12" rx="6" fill="{INK}"/>
  <circle cx="176" cy="78" r="6" fill="{INK}"/><circle cx="208" cy="78" r="6" fill="{INK}"/>
  <path d="M176 96 Q192 110 208 96" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>
  <ellipse cx="164" cy="94" rx="8" ry="5" fill="#E8705F" opacity="0.6"/>
  <ellipse cx="220" cy="94" rx="8" ry="5" fill="#E8705F" opacity="0.6"/>
  <!-- bfk_arm: a red sleeve with a hand -->
  <rect x="264" y="6" width="32" height="66" rx="14" fill="#D8343D" stroke="{INK}" stroke-width="5"/>
  <circle cx="280" cy="78" r="14" fill="#F6D2B0" stroke="{INK}" stroke-width="5"/>
  <!-- bfk_tag: a gold price tag with a percent -->
  <path d="M330 20 H392 L410 48 L392 76 H330 Z" fill="#FFE27A" stroke="#9A5E0C" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="394" cy="48" r="6" fill="#9A5E0C"/>
  <circle cx="346" cy="36" r="7" fill="none" stroke="#D8343D" stroke-width="5"/>
  <circle cx="374" cy="60" r="7" fill="none" stroke="#D8343D" stroke-width="5"/>
  <path d="M378 32 L342 64" stroke="#D8343D" stroke-width="5" stroke-linecap="round"/>
  <!-- bfk_shadow -->
  <ellipse cx="464" cy="20" rx="44" ry="14" fill="#000000" opacity="0.3"/>
</svg>
"""

EASE = [0.4, 0, 0.6, 1]


def key(time, **values):
    k = {"time": time}
    k.update(values)
    return k


RIG = {
    "name": "bf_shopkeeper",
    "bones": [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 60},
        {"name": "head", "parent": "body", "y": 100},
        {"name": "arm", "parent": "body", "x": 52, "y": 60, "rotation": -30},
        {"name": "tag", "parent": "arm", "y": 90},
    ],
    "slots": [
        {"name": "shadow", "bone": "root", "attachment": "bfk_shadow"},
        {"name": "body", "bone": "body", "attachment": "bfk_body"},
        {"name": "arm", "bone": "arm", "attachment": "bfk_arm"},
        {"name": "tag", "bone": "tag", "attachment": "bfk_tag"},
        {"name": "head", "bone": "head", "attachment": "bfk_head"},
    ],
    "skins": [{"name": "default", "attachments": [
        {"slot": "shadow", "name": "bfk_shadow", "y": 10, "width": 150, "height": 40},
        {"slot": "body", "name": "bfk_body", "y": 55, "width": 150, "height": 150},
        {"slot": "head", "name": "bfk_head", "y": 20, "width": 130, "height": 130},
        {"slot": "arm", "name": "bfk_arm", "y": 40, "width": 40, "height": 90},
        {"slot": "tag", "name": "bfk_tag", "width": 80, "height": 80},
    ]}],
    "animations": [
        {"name": "start", "duration": 0.9, "bones": [
            {"bone": "body", "translate": [key(0, x=0, y=-220, curve=[0.2, 0.8, 0.4, 1]), key(0.35, x=0, y=14, curve=EASE),
                                           key(0.5, x=0, y=0)],
             "scale": [key(0, x=0.8, y=1.2), key(0.35, x=1.08, y=0.94, curve=EASE), key(0.5, x=1, y=1)]},
            {"bone": "arm", "rotate": [key(0.4, angle=0, curve=EASE), key(0.55, angle=-40, curve=EASE),
                                       key(0.7, angle=10, curve=EASE), key(0.9, angle=0)]},
            {"bone": "head", "rotate": [key(0.4, angle=0, curve=EASE), key(0.6, angle=8, curve=EASE), key(0.9, angle=0)]},
        ]},
        {"name": "idle", "duration": 2.0, "bones": [
            {"bone": "body", "scale": [key(0, x=1, y=1, curve=EASE), key(1.0, x=1.03, y=0.97, curve=EASE), key(2.0, x=1, y=1)]},
            {"bone": "head", "translate": [key(0, x=0, y=0, curve=EASE), key(1.0, x=0, y=-3, curve=EASE), key(2.0, x=0, y=0)]},
            {"bone": "tag", "rotate": [key(0, angle=0, curve=EASE), key(1.0, angle=10, curve=EASE), key(2.0, angle=0)]},
        ]},
    ],
}


def main():
    with open(os.path.join(HERE, "bf_shopkeeper.svg"), "w") as f:
        f.write(SVG)
    atlas = {"image": "bf_shopkeeper.svg", "pixelsPerUnit": 100, "size": [512, 128],
             "frames": {name: {"rect": r} for name, r in FRAMES.items()}}
    for name, data in (("bf_shopkeeper.atlas.json", atlas), ("bf_shopkeeper.json", RIG)):
        with open(os.path.join(HERE, name), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
