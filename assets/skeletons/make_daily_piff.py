#!/usr/bin/env python3
"""Draws Piff, the sprout creature that sits on the running day of the daily
quests' strip, and writes its rig ("daily_piff.json") with the sheet
("daily_piff.svg", atlas "daily_piff.atlas.json").

Clips: "idle_1" (breathing, leaves swaying; loops), "act_in" (a hop into the
cheer, the face turns happy), "act" (the cheer: bouncing, waving, sparkles;
loops) and "act_out" (lands and settles back into the idle face). The daily
quests' window plays "act_in" then "act" when the day is complete and
"act_out" then "idle_1" when its reward is claimed.

Run from this folder after a change; the outputs are committed."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EDGE = "#4E8A2C"
INK = "#2D3A22"

FRAMES = {
    "piff_body": [0, 0, 128, 128],
    "piff_face": [128, 0, 128, 64],
    "piff_face_happy": [128, 64, 128, 64],
    "piff_leaf": [256, 0, 64, 96],
    "piff_arm": [320, 0, 48, 64],
    "piff_shadow": [384, 0, 128, 48],
    "piff_spark": [384, 64, 48, 48],
}

SVG = f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" viewBox="0 0 512 128">
  <!-- piff_body: a round green sprout with a paler belly -->
  <ellipse cx="64" cy="66" rx="56" ry="54" fill="#9ED36A" stroke="{EDGE}" stroke-width="6"/>
  <ellipse cx="64" cy="86" rx="32" ry="26" fill="#C8EA9E"/>
  <ellipse cx="40" cy="40" rx="12" ry="8" fill="#FFFFFF" opacity="0.45"/>
  <!-- piff_face: open eyes with a shine and a small smile -->
  <circle cx="170" cy="24" r="10" fill="{INK}"/><circle cx="214" cy="24" r="10" fill="{INK}"/>
  <circle cx="173" cy="20" r="3.5" fill="#FFFFFF"/><circle cx="217" cy="20" r="3.5" fill="#FFFFFF"/>
  <ellipse cx="154" cy="42" rx="9" ry="5" fill="#E8705F" opacity="0.5"/>
  <ellipse cx="230" cy="42" rx="9" ry="5" fill="#E8705F" opacity="0.5"/>
  <path d="M 182 40 Q 192 50 202 40" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>
  <!-- piff_face_happy: squeezed eyes and an open laugh -->
  <path d="M 160 92 Q 170 78 180 92 M 204 92 Q 214 78 224 92" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
  <ellipse cx="154" cy="106" rx="9" ry="5" fill="#E8705F" opacity="0.6"/>
  <ellipse cx="230" cy="106" rx="9" ry="5" fill="#E8705F" opacity="0.6"/>
  <path d="M 178 100 Q 192 124 206 100 Z" fill="#B8423A" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>
  <!-- piff_leaf: one leaf of the sprout, its stalk at the bottom -->
  <path d="M288 92 Q258 54 274 20 Q288 4 302 20 Q318 54 288 92 Z" fill="#6FBF45" stroke="{EDGE}" stroke-width="4"/>
  <path d="M288 86 L288 26" stroke="{EDGE}" stroke-width="3" stroke-linecap="round"/>
  <!-- piff_arm: a little stubby arm, its shoulder at the top -->
  <ellipse cx="344" cy="34" rx="16" ry="26" fill="#8CC85A" stroke="{EDGE}" stroke-width="4"/>
  <!-- piff_shadow -->
  <ellipse cx="448" cy="24" rx="60" ry="18" fill="#1E2A16" opacity="0.25"/>
  <!-- piff_spark: a four-pointed twinkle -->
  <path d="M408 66 Q412 84 430 88 Q412 92 408 110 Q404 92 386 88 Q404 84 408 66 Z" fill="#FFE28A" stroke="#E8912D" stroke-width="3"/>
</svg>
"""


def key(time, **values):
    k = {"time": time}
    k.update(values)
    return k


def bones():
    return [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 2},
        {"name": "face", "parent": "body", "y": 10},
        {"name": "leaf_l", "parent": "body", "x": -8, "y": 40, "rotation": 24},
        {"name": "leaf_r", "parent": "body", "x": 8, "y": 40, "rotation": -24},
        {"name": "arm_l", "parent": "body", "x": -40, "y": -2, "rotation": -20},
        {"name": "arm_r", "parent": "body", "x": 40, "y": -2, "rotation": 20},
        {"name": "spark_l", "parent": "root", "x": -58, "y": 44},
        {"name": "spark_r", "parent": "root", "x": 58, "y": 30},
    ]


def slots():
    return [
        {"name": "shadow", "bone": "root", "attachment": "piff_shadow"},
        {"name": "leaf_l", "bone": "leaf_l", "attachment": "piff_leaf"},
        {"name": "leaf_r", "bone": "leaf_r", "attachment": "piff_leaf"},
        {"name": "arm_l", "bone": "arm_l", "attachment": "piff_arm"},
        {"name": "arm_r", "bone": "arm_r", "attachment": "piff_arm"},
        {"name": "body", "bone": "body", "attachment": "piff_body"},
        {"name": "face", "bone": "face", "attachment": "piff_face"},
        {"name": "spark_l", "bone": "spark_l"},
        {"name": "spark_r", "bone": "spark_r"},
    ]


def skin():
    a = []
    a.append({"slot": "shadow", "name": "piff_shadow", "y": -44, "width": 84, "height": 28})
    for side in ("l", "r"):
        a.append({"slot": f"leaf_{side}", "name": "piff_leaf", "y": 18, "width": 26, "height": 40})
        a.append({"slot": f"arm_{side}", "name": "piff_arm", "y": -10, "width": 18, "height": 28})
        a.append({"slot": f"spark_{side}", "name": "piff_spark", "width": 26, "height": 26})
    a.append({"slot": "body", "name": "piff_body", "width": 92, "height": 92})
    a.append({"slot": "face", "name": "piff_face", "width": 60, "height": 30})
    a.append({"slot": "face", "name": "piff_face_happy", "width": 60, "height": 30})
    return [{"name": "default", "attachments": a}]


SMOOTH = [0.4, 0, 0.6, 1]


def idle():
    return {"name": "idle_1", "duration": 2.0, "bones": [
        {"bone": "body", "scale": [key(0, x=1, y=1, curve=SMOOTH), key(1.0, x=1.03, y=0.96, curve=SMOOTH), key(2.0, x=1, y=1)]},
        {"bone": "face", "translate": [key(0, x=0, y=0, curve=SMOOTH), key(1.0, x=0, y=-2, curve=SMOOTH), key(2.0, x=0, y=0)]},
        {"bone": "leaf_l", "rotate": [key(0, angle=0, curve=SMOOTH), key(1.0, angle=8, curve=SMOOTH), key(2.0, angle=0)]},
        {"bone": "leaf_r", "rotate": [key(0, angle=0, curve=SMOOTH), key(1.0, angle=-8, curve=SMOOTH), key(2.0, angle=0)]},
    ], "slots": [{"slot": "face", "attachment": [key(0, name="piff_face")]},
                 {"slot": "spark_l", "attachment": [key(0, name=None)]},
                 {"slot": "spark_r", "attachment": [key(0, name=None)]}]}


def act_in():
    return {"name": "act_in", "duration": 0.5, "bones": [
        {"bone": "body",
         "translate": [key(0, x=0, y=0), key(0.1, x=0, y=-4, curve=[0.2, 0.8, 0.4, 1]), key(0.3, x=0, y=30, curve=[0.6, 0, 0.8, 0.4]),
                       key(0.5, x=0, y=0)],
         "scale": [key(0, x=1, y=1), key(0.1, x=1.15, y=0.85), key(0.3, x=0.92, y=1.1), key(0.5, x=1.08, y=0.92)]},
        {"bone": "arm_l", "rotate": [key(0, angle=0), key(0.3, angle=-110)]},
        {"bone": "arm_r", "rotate": [key(0, angle=0), key(0.3, angle=110)]},
        {"bone": "leaf_l", "rotate": [key(0, angle=0), key(0.3, angle=16), key(0.5, angle=0)]},
        {"bone": "leaf_r", "rotate": [key(0, angle=0), key(0.3, angle=-16), key(0.5, angle=0)]},
        {"bone": "spark_l", "scale": [key(0, x=0, y=0), key(0.35, x=0, y=0), key(0.5, x=0.4, y=0.4)]},
        {"bone": "spark_r", "scale": [key(0, x=0, y=0), key(0.35, x=0, y=0), key(0.5, x=1.3, y=1.3)]},
    ], "slots": [{"slot": "face", "attachment": [key(0, name="piff_face"), key(0.15, name="piff_face_happy")]},
                 {"slot": "spark_l", "attachment": [key(0, name=None), key(0.35, name="piff_spark")]},
                 {"slot": "spark_r", "attachment": [key(0, name=None), key(0.35, name="piff_spark")]}]}


def act():
    return {"name": "act", "duration": 0.8, "bones": [
        {"bone": "body",
         "translate": [key(0, x=0, y=0, curve=[0.2, 0.6, 0.4, 1]), key(0.4, x=0, y=16, curve=[0.6, 0, 0.8, 0.4]), key(0.8, x=0, y=0)],
         "scale": [key(0, x=1.08, y=0.92), key(0.2, x=0.96, y=1.05), key(0.7, x=1, y=1), key(0.8, x=1.08, y=0.92)]},
        {"bone": "arm_l", "rotate": [key(0, angle=-110, curve=SMOOTH), key(0.4, angle=-140, curve=SMOOTH), key(0.8, angle=-110)]},
        {"bone": "arm_r", "rotate": [key(0, angle=110, curve=SMOOTH), key(0.4, angle=140, curve=SMOOTH), key(0.8, angle=110)]},
        {"bone": "leaf_l", "rotate": [key(0, angle=0), key(0.4, angle=18), key(0.8, angle=0)]},
        {"bone": "leaf_r", "rotate": [key(0, angle=0), key(0.4, angle=-18), key(0.8, angle=0)]},
        {"bone": "spark_l", "scale": [key(0, x=0.4, y=0.4), key(0.4, x=1.3, y=1.3), key(0.8, x=0.4, y=0.4)],
         "rotate": [key(0, angle=0), key(0.4, angle=45), key(0.8, angle=0)]},
        {"bone": "spark_r", "scale": [key(0, x=1.3, y=1.3), key(0.4, x=0.4, y=0.4), key(0.8, x=1.3, y=1.3)],
         "rotate": [key(0, angle=0), key(0.4, angle=-45), key(0.8, angle=0)]},
    ], "slots": [{"slot": "face", "attachment": [key(0, name="piff_face_happy")]},
                 {"slot": "spark_l", "attachment": [key(0, name="piff_spark")]},
                 {"slot": "spark_r", "attachment": [key(0, name="piff_spark")]}]}


def act_out():
    return {"name": "act_out", "duration": 0.4, "bones": [
        {"bone": "body", "scale": [key(0, x=1, y=1), key(0.15, x=1.12, y=0.88), key(0.4, x=1, y=1)]},
        {"bone": "arm_l", "rotate": [key(0, angle=-110, curve=SMOOTH), key(0.3, angle=0)]},
        {"bone": "arm_r", "rotate": [key(0, angle=110, curve=SMOOTH), key(0.3, angle=0)]},
    ], "slots": [{"slot": "face", "attachment": [key(0, name="piff_face_happy"), key(0.25, name="piff_face")]},
                 {"slot": "spark_l", "attachment": [key(0, name=None)]},
                 {"slot": "spark_r", "attachment": [key(0, name=None)]}]}


def write_json(name, data):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    with open(os.path.join(HERE, "daily_piff.svg"), "w") as f:
        f.write(SVG)
    write_json("daily_piff.atlas.json", {"image": "daily_piff.svg", "pixelsPerUnit": 100, "size": [512, 128],
                                         "frames": {name: {"rect": r} for name, r in FRAMES.items()}})
    write_json("daily_piff.json", {"name": "daily_piff", "bones": bones(), "slots": slots(), "skins": skin(),
                                   "animations": [idle(), act_in(), act(), act_out()]})


if __name__ == "__main__":
    main()
