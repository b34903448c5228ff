#!/usr/bin/env python3
"""Draws the tutorial's cell mask and writes its atlas and the two marker
templates.

A marker sits over one field cell while the tutorial dims the field: a mask
of the cell's shape ("tutorial_cell_mask", a flat-topped hexagon one cell
wide: 1 x 0.866 world units at 100 pixels per unit) that the dim is cut by,
a ring around it from the tutorial's sheet (TutorialSpriteAtlas:
"tutorial_cell_ring", or "tutorial_cell_ring_visual" for cells only pointed
at) and a hexagonal collider the size of a cell. The marker lies on the
field's "MergeField" layer (8), so the field's pointer input takes a hit on
it for the cell under the pointer; its tag is left empty, the tutorial tags
the markers it makes usable. Run from this folder after a change; the sheet,
atlas and templates are committed."""
import json
import math
import os

OUT = os.path.dirname(os.path.abspath(__file__))
PPU = 100
SHEET = (128, 128)
MERGE_FIELD_LAYER = 8
HEX_POINTS = [[0.5, 0.0], [0.25, 0.433], [-0.25, 0.433], [-0.5, 0.0], [-0.25, -0.433], [0.25, -0.433]]

# Frames: name -> (x, y, w, h) in sheet pixels.
FRAMES = {"tutorial_cell_mask": (0, 0, 100, 88)}


def hexagon(cx, cy, r):
    return " ".join(f"{cx + r * math.cos(math.radians(60 * i)):.2f},{cy + r * math.sin(math.radians(60 * i)):.2f}"
                    for i in range(6))


def centre(name):
    x, y, w, h = FRAMES[name]
    return x + w / 2, y + h / 2


def sheet():
    body = []
    cx, cy = centre("tutorial_cell_mask")
    body.append(f'<polygon points="{hexagon(cx, cy, 50)}" fill="#FFFFFF"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (SHEET + SHEET)
            + "\n".join(body) + "\n</svg>\n")


def atlas():
    return {"name": "TutorialMarkersAtlas", "image": "tutorial_markers.svg", "size": list(SHEET), "pixelsPerUnit": PPU,
            "frames": {name: {"rect": list(rect)} for name, rect in FRAMES.items()}}


def marker(name, ring):
    return {
        "name": name,
        "layer": MERGE_FIELD_LAYER,
        "components": [
            {"type": "TutorialWorldMask", "sprite": "tutorial_cell_mask"},
            {"type": "PolygonCollider2D", "isTrigger": True, "points": HEX_POINTS},
        ],
        "children": [
            # Above the field's dim, with the raised tools.
            {"name": "Ring", "components": [
                {"type": "TutorialWorldSprite", "sprite": ring, "sortingLayer": "TutorialHighlight", "sortingOrder": 10}]},
        ],
    }


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


write("tutorial_markers.svg", sheet())
write("TutorialMarkersAtlas.json", json.dumps(atlas(), indent=1) + "\n")
for name, ring in (("TutorialCellHighlight", "tutorial_cell_ring"), ("TutorialCellVisualHighlight", "tutorial_cell_ring_visual")):
    write(name + ".json", json.dumps(marker(name, ring), indent=1) + "\n")
