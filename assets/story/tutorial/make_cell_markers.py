#!/usr/bin/env python3
"""Writes the tutorial's two cell-marker templates.

A marker sits over one field cell while the tutorial dims the field: a ring
of the tutorial's sheet (TutorialSpriteAtlas: "tutorial_cell_ring", or
"tutorial_cell_ring_visual" for cells only pointed at) around a hexagonal
collider the size of a cell. The marker lies on the field's "MergeField"
layer (8), so the field's pointer input takes a hit on it for the cell under
the pointer; its tag is left empty, the tutorial tags the markers it makes
usable. Run from this folder after a change; the templates are committed."""
import json
import os

OUT = os.path.dirname(os.path.abspath(__file__))
MERGE_FIELD_LAYER = 8
HEX_POINTS = [[0.5, 0.0], [0.25, 0.433], [-0.25, 0.433], [-0.5, 0.0], [-0.25, -0.433], [0.25, -0.433]]


def marker(name, ring):
    return {
        "name": name,
        "layer": MERGE_FIELD_LAYER,
        "components": [
            # Drawn from the interface's sheets, above the field's dim.
            {"type": "TutorialWorldSprite", "sprite": ring, "sortingLayer": "Default", "sortingOrder": 910},
            {"type": "PolygonCollider2D", "isTrigger": True, "points": HEX_POINTS},
        ],
    }


for name, ring in (("TutorialCellHighlight", "tutorial_cell_ring"), ("TutorialCellVisualHighlight", "tutorial_cell_ring_visual")):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(json.dumps(marker(name, ring), indent=1) + "\n")
