#!/usr/bin/env python3
"""Draws the tutorial overlay's art and writes its sheet and templates.

Outputs, all committed, here:
- "tutorial_sprites.svg" with "TutorialSpriteAtlas.json": the pointing
  finger, the highlighter frame, the message panel, the effects' spark, a
  plain square for the dims, the cell markers' rings, and the pictures a
  message may show;
- "TutorialWindow.json": the overlay window (blockers, highlighter, message
  panel, tap-anywhere button, finger and effects, the world parts that cover
  the field and hold the cell markers), with no disappear animations so the
  next step's window can open at once. The cell markers' own templates
  draw their rings from this sheet.

Run from this folder after a change."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#3B2A1E"
CREAM = "#FFF6E4"
GOLD = "#F5C542"
SHEET = (768, 240)
# Where the fingertip lies in the finger's picture, as a pivot.
FINGER_TIP = (36 / 128, 1 - 14 / 160)


def dump(name, data):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- drawings ----------------------------------------------------------------

def finger(x, y):
    # A hand pointing up-left; the fingertip sits at (36, 14) of its 128 x 160 box.
    return (f'<g transform="translate({x} {y})">'
            f'<path d="M28 20 Q28 6 40 6 Q52 6 52 20 L52 70 L60 66 Q70 62 76 72 L80 70 Q90 66 96 78 L100 76 '
            f'Q112 74 114 90 L114 118 Q114 150 84 154 L58 154 Q36 150 28 128 L14 96 Q10 84 22 82 Q30 80 34 90 '
            f'L34 96 L28 96 Z" fill="#FFE2C8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M34 16 Q40 10 46 16" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M52 70 L52 96 M76 72 L76 98 M96 78 L96 100" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            f'</g>')


def frame(x, y):
    return (f'<rect x="{x + 8}" y="{y + 8}" width="112" height="112" rx="30" fill="none" stroke="{GOLD}" stroke-width="10"/>'
            f'<rect x="{x + 16}" y="{y + 16}" width="96" height="96" rx="24" fill="none" stroke="#FFFFFF" stroke-width="4" '
            f'stroke-opacity="0.8"/>')


def panel(x, y):
    return (f'<rect x="{x + 4}" y="{y + 8}" width="120" height="116" rx="34" fill="#000000" fill-opacity="0.18"/>'
            f'<rect x="{x + 4}" y="{y + 4}" width="120" height="112" rx="34" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>')


def spark(x, y):
    return (f'<circle cx="{x + 32}" cy="{y + 32}" r="28" fill="#FFFFFF" fill-opacity="0.35"/>'
            f'<circle cx="{x + 32}" cy="{y + 32}" r="16" fill="#FFFFFF"/>')


def hexagon(cx, cy, r):
    import math
    points = []
    for i in range(6):
        a = math.radians(60 * i)
        points.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(points)


def ring(x, y, colour):
    # Flat-topped, as the field's cells are.
    return (f'<polygon points="{hexagon(x + 64, y + 56, 58)}" fill="none" stroke="{colour}" stroke-width="8"/>'
            f'<polygon points="{hexagon(x + 64, y + 56, 48)}" fill="none" stroke="#FFFFFF" stroke-width="3" '
            f'stroke-opacity="0.7"/>')


def picture_merge(x, y):
    return (f'<circle cx="{x + 34}" cy="{y + 64}" r="24" fill="#8FD16A" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{x + 94}" cy="{y + 64}" r="24" fill="#8FD16A" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M54 64 L74 64" transform="translate({x} {y})" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M64 30 L64 18 M56 24 L64 16 L72 24" transform="translate({x} {y})" fill="none" stroke="{GOLD}" '
            f'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')


def picture_pot(x, y):
    return (f'<path d="M{x + 24} {y + 56} L{x + 104} {y + 56} L{x + 96} {y + 108} Q{x + 64} {y + 120} {x + 32} {y + 108} Z" '
            f'fill="#B5653A" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<ellipse cx="{x + 64}" cy="{y + 56}" rx="42" ry="10" fill="#7BD67B" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M{x + 52} {y + 40} Q{x + 46} {y + 28} {x + 56} {y + 18} M{x + 74} {y + 40} Q{x + 80} {y + 28} {x + 70} {y + 16}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>')


FRAMES = {
    "tutorial_finger": ([0, 0, 128, 160], finger),
    "tutorial_frame": ([128, 0, 128, 128], frame, [44, 44, 44, 44]),
    "tutorial_panel": ([256, 0, 128, 128], panel, [46, 46, 46, 46]),
    "tutorial_spark": ([384, 0, 64, 64], spark),
    "tutorial_square": ([448, 0, 16, 16], lambda x, y: f'<rect x="{x}" y="{y}" width="16" height="16" fill="#FFFFFF"/>'),
    "tutorial_picture_merge": ([512, 0, 128, 128], picture_merge),
    "tutorial_picture_pot": ([640, 0, 128, 128], picture_pot),
    "tutorial_cell_ring": ([128, 128, 128, 112], lambda x, y: ring(x, y, GOLD)),
    "tutorial_cell_ring_visual": ([256, 128, 128, 112], lambda x, y: ring(x, y, "#7FD3FF")),
}


def write_sheet():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET[0]}" height="{SHEET[1]}" viewBox="0 0 {SHEET[0]} {SHEET[1]}">']
    frames = {}
    for name, entry in FRAMES.items():
        rect, draw = entry[0], entry[1]
        parts.append(draw(rect[0], rect[1]))
        frames[name] = {"rect": rect}
        if len(entry) > 2:
            frames[name]["border"] = entry[2]
    frames["tutorial_finger"]["pivot"] = [36 / 128, 1 - 14 / 160]
    parts.append("</svg>")
    with open(os.path.join(HERE, "tutorial_sprites.svg"), "w") as f:
        f.write("\n".join(parts) + "\n")
    dump("TutorialSpriteAtlas.json", {"name": "TutorialSpriteAtlas", "image": "tutorial_sprites.svg",
                                      "size": list(SHEET), "pixelsPerUnit": 100, "frames": frames})


# ---- templates -----------------------------------------------------------------

def rect(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), pos=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, components, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    n["components"] = components
    if children:
        n["children"] = children
    return n


def text(value, size, colour, bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "wrap": True,
            "color": colour, "raycastTarget": False, "font": "DejaVuSans-Bold" if bold else "DejaVuSans"}


def effect(name, burst, speed, lifetime, size, extra=None):
    system = {"type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": False, "shape": "circle",
              "radius": 10, "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "rateOverTime": 0,
              "bursts": [{"time": 0, "count": burst}], "maxParticles": 40, "seed": 5,
              "startColor": "#FFF2B3", "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"},
                                                              {"time": 1, "color": "#FFFFFF00"}]}
    if extra:
        system.update(extra)
    return node(name, [rect(FINGER_TIP, FINGER_TIP, (40, 40)), system, {"type": "ParticleSystemGraphic"}])


def window():
    dim = "#0B120CB8"
    children = [
        node("UiBlocker", [rect(), {"type": "Image", "color": "#00000000"}],
             [node("Dim", [rect(), {"type": "Image", "color": dim, "raycastTarget": False}])]),
        node("HighlighterGroup", [rect()], [
            node("Highlighter", [rect((0.5, 0.5), (0.5, 0.5), (260, 200)),
                                 {"type": "Image", "sprite": "tutorial_frame", "imageType": "Sliced",
                                  "raycastTarget": False}]),
        ]),
        node("TapAnywhereButton", [rect(), {"type": "Image", "color": "#00000000"}, {"type": "Button"}]),
        # The hand is the finger itself, its tip on the node's pivot; the
        # glow under the tip is the picture the drag fades in and out. It is
        # drawn before the message panel, so it never hides the step's words.
        node("IndexFinger", [rect((0.5, 0.5), (0.5, 0.5), (150, 188), (0, 0), FINGER_TIP),
                             {"type": "Image", "sprite": "tutorial_finger", "raycastTarget": False}], [
            effect("TapVfx", 12, [180, 320], [0.25, 0.45], [14, 26]),
            effect("SlideVfx", 10, [20, 60], [0.5, 0.8], [12, 22],
                   {"velocityOverLifetimeX": [{"time": 0, "value": 0}, {"time": 1, "value": -420}],
                    "looping": True, "rateOverTime": 18}),
            effect("TrippleTapVfx", 10, [160, 300], [0.25, 0.45], [14, 26],
                   {"bursts": [{"time": 0, "count": 10}, {"time": 0.25, "count": 10}, {"time": 0.5, "count": 10}]}),
            node("Icon", [rect(FINGER_TIP, FINGER_TIP, (90, 90)),
                          {"type": "Image", "sprite": "tutorial_spark", "color": "#FFF2B3CC", "raycastTarget": False}]),
        ]),
        node("MessagePanel", [rect((0, 0.5), (1, 0.5), (-60, 300), (0, 0)),
                              {"type": "Image", "sprite": "tutorial_panel", "imageType": "Sliced",
                               "raycastTarget": False}], [
            node("MainText", [rect((0, 1), (1, 1), (-400, 150), (0, -30), (0.5, 1)), text("", 46, "#3B2A1E")]),
            node("SecondaryText", [rect((0, 0), (1, 0), (-400, 90), (0, 30), (0.5, 0)),
                                   text("", 36, "#7A5B40", bold=False)]),
            node("ImageContainer", [rect((0, 0.5), (0, 0.5), (170, 170), (110, 0))], [
                node("Picture", [rect(), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]),
            ]),
        ]),
    ]
    world = node("World", [], [
        # In front of the field, off its physics layer: the field's pointer takes no cell from it.
        # It dims the items too (so over every field layer) but stays under the markers' rings and
        # the raised tools on the highlight layer; the markers' masks cut the marked cells free.
        node("NonUiBlocker", [{"type": "TutorialWorldSprite", "sprite": "tutorial_square", "color": "#0B120CA0",
                               "sortingLayer": "TutorialHighlight", "sortingOrder": 0,
                               "maskInteraction": "VisibleOutsideMask"},
                              {"type": "BoxCollider2D", "size": [0.16, 0.16]}],
             position=[0, 0, -1], scale=[400, 400, 1]),
        node("CellHighlighters", [], position=[0, 0, -2]),
    ])
    children.append(world)
    return node("TutorialWindow", [
        {"type": "RectTransform"},
        {"type": "TutorialWindow",
         "uiBlocker": "UiBlocker", "nonUiBlocker": "World/NonUiBlocker",
         "highlighterGroup": "HighlighterGroup", "highlighter": "HighlighterGroup/Highlighter",
         "messagePanel": "MessagePanel", "messageMainText": "MessagePanel/MainText",
         "messageSecondaryText": "MessagePanel/SecondaryText", "messageImageContainer": "MessagePanel/ImageContainer",
         "tapAnywhereButton": "TapAnywhereButton", "cellHighlightersParent": "World/CellHighlighters",
         "worldParts": "World",
         "indexFinger": "IndexFinger", "indexFingerIcon": "IndexFinger/Icon",
         "indexFingerTapVfx": "IndexFinger/TapVfx", "indexFingerSlideVfx": "IndexFinger/SlideVfx",
         "indexFingerTrippleTapVfx": "IndexFinger/TrippleTapVfx",
         "cellHighlightPrefab": "story/tutorial/TutorialCellHighlight",
         "cellVisualHighlightPrefab": "story/tutorial/TutorialCellVisualHighlight",
         "targetHighlightSortingLayer": "TutorialHighlight",
         "targetHighlightSortingOrder": 500, "targetInteractableSortingOrder": 520,
         "extraContentSprites": ["tutorial_picture_merge", "tutorial_picture_pot"]},
    ], children)


if __name__ == "__main__":
    write_sheet()
    dump("TutorialWindow.json", window())
