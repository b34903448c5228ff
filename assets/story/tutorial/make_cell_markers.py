#!/usr/bin/env python3
"""Draws the tutorial's cell markers into one sheet and writes their atlas and
the two marker templates.

A marker sits over one field cell while the tutorial dims the field: its mask
is a flat-topped hexagon the size of a cell (1 x 0.866 world units at 100
pixels per unit), so the cell shows through the dimming; a warm ring around it
says "this one". The visual marker, for cells only pointed at, shows the
same ring paler. Run from this folder after a change; the sheet, atlas and
templates are committed."""
import json
import math
import os

OUT = os.path.dirname(os.path.abspath(__file__))
PPU = 100
SHEET = (256, 128)


def hexagon(cx, cy, r):
    pts = []
    for i in range(6):
        a = math.radians(60 * i)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


# Frames: name -> (x, y, w, h) in sheet pixels.
MASK = (0, 0, 100, 88)
RING = (104, 0, 116, 102)


def sheet():
    mx, my, mw, mh = MASK
    rx, ry, rw, rh = RING
    body = [f'<polygon points="{hexagon(mx + mw / 2, my + mh / 2, 50)}" fill="#FFFFFF"/>']
    # The strong ring: a soft halo and a solid warm line.
    c = (rx + rw / 2, ry + rh / 2)
    body.append(f'<polygon points="{hexagon(c[0], c[1], 56)}" fill="none" stroke="#FFD36B" stroke-opacity="0.45" stroke-width="6"/>')
    body.append(f'<polygon points="{hexagon(c[0], c[1], 52)}" fill="none" stroke="#FFC23A" stroke-width="4" stroke-linejoin="round"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (SHEET + SHEET)
            + "\n".join(body) + "\n</svg>\n")


def atlas():
    return {
        "name": "TutorialMarkersAtlas",
        "image": "tutorial_markers.svg",
        "size": list(SHEET),
        "pixelsPerUnit": PPU,
        "frames": {
            "tutorial_cell_mask": {"rect": list(MASK)},
            "tutorial_cell_ring": {"rect": list(RING)},
        },
    }


HEX_POINTS = [[0.5, 0.0], [0.25, 0.433], [-0.25, 0.433], [-0.5, 0.0], [-0.25, -0.433], [0.25, -0.433]]


def marker(name, ring_alpha):
    # Layer 8 is the field's "MergeField" layer: the field's pointer input
    # counts a hit on the collider as the cell under the pointer. The tag is
    # left empty: the tutorial tags the markers it makes usable.
    return {
        "name": name,
        "layer": 8,
        "components": [
            {"type": "SpriteMask", "sprite": "tutorial_cell_mask"},
            {"type": "PolygonCollider2D", "isTrigger": True, "points": HEX_POINTS},
        ],
        "children": [
            {"name": "Ring", "components": [
                {"type": "SpriteRenderer", "sprite": "tutorial_cell_ring", "color": ring_alpha,
                 "sortingLayer": "TutorialHighlight", "sortingOrder": 5}]}
        ],
    }


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


write("tutorial_markers.svg", sheet())
write("TutorialMarkersAtlas.json", json.dumps(atlas(), indent=1) + "\n")
write("TutorialCellHighlight.json", json.dumps(marker("TutorialCellHighlight", "#FFFFFFFF"), indent=1) + "\n")
write("TutorialCellVisualHighlight.json", json.dumps(marker("TutorialCellVisualHighlight", "#FFFFFF8C"), indent=1) + "\n")
