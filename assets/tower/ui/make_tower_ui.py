#!/usr/bin/env python3
"""Draws the tower screen's interface sheet and writes its atlas and the
templates of the style choice panel, the navigate-back marker and the
display's merge-screen and day-progress buttons."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

FRAMES = {
    "style_toggle_on": [0, 0, 128, 128],
    "style_toggle_off": [128, 0, 128, 128],
    "style_panel_bg": [256, 0, 128, 128],
    "navigate_marker": [384, 0, 128, 128],
    "navigate_arrow": [0, 128, 128, 128],
    "merge_screen_button": [128, 128, 128, 128],
    "day_progress_button": [256, 128, 128, 128],
    "hold_bar_back": [384, 136, 128, 48],
    "hold_bar_fill": [384, 200, 128, 48],
}
BORDERS = {"style_panel_bg": [40, 40, 40, 40], "hold_bar_back": [24, 0, 24, 0]}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="512" height="256" viewBox="0 0 512 256">
  <!-- style_toggle_on: the picked style, a warm gold tile with a bright rim -->
  <rect x="6" y="6" width="116" height="116" rx="24" fill="#F2B640" stroke="#FFF1B8" stroke-width="8"/>
  <rect x="18" y="18" width="92" height="92" rx="16" fill="none" stroke="#B97A1C" stroke-width="3"/>
  <!-- style_toggle_off: a quiet cream tile with a bark-brown rim -->
  <rect x="134" y="6" width="116" height="116" rx="24" fill="#FFF3D6" stroke="#A58563" stroke-width="6"/>
  <!-- style_panel_bg: the panel's plate, cream with a brown edge and a soft shadow -->
  <rect x="262" y="10" width="116" height="116" rx="34" fill="#3B2A1E" fill-opacity="0.25"/>
  <rect x="260" y="4" width="116" height="116" rx="34" fill="#FFF8E2" stroke="#5B3F2A" stroke-width="6"/>
  <!-- navigate_marker: a round plate the arrow turns on -->
  <circle cx="448" cy="64" r="56" fill="#FFF8E2" stroke="#5B3F2A" stroke-width="6"/>
  <circle cx="448" cy="64" r="40" fill="#F2B640"/>
  <!-- navigate_arrow: pointing down at rest; the marker turns it towards the cluster -->
  <path d="M64 236 L24 180 L48 180 L48 140 L80 140 L80 180 L104 180 Z" fill="#5B3F2A" stroke="#FFF8E2" stroke-width="5" stroke-linejoin="round"/>
  <!-- merge_screen_button: a cauldron on a green disc -->
  <circle cx="192" cy="192" r="60" fill="#3F7D4E" stroke="#FFF8E2" stroke-width="6"/>
  <path d="M158 180 h68 q0 40 -34 40 q-34 0 -34 -40 z" fill="#2E2A2A"/>
  <rect x="152" y="172" width="80" height="12" rx="6" fill="#4A4444"/>
  <circle cx="180" cy="160" r="8" fill="#9BE07A"/>
  <circle cx="198" cy="150" r="6" fill="#9BE07A"/>
  <circle cx="210" cy="164" r="5" fill="#9BE07A"/>
  <!-- day_progress_button: a chore list on an amber disc -->
  <circle cx="320" cy="192" r="60" fill="#D9822B" stroke="#FFF8E2" stroke-width="6"/>
  <rect x="292" y="150" width="56" height="76" rx="8" fill="#FFF8E2" stroke="#5B3F2A" stroke-width="4"/>
  <path d="M302 172 l6 6 l10 -12" fill="none" stroke="#3F7D4E" stroke-width="5" stroke-linecap="round"/>
  <rect x="322" y="170" width="18" height="5" rx="2" fill="#5B3F2A"/>
  <path d="M302 198 l6 6 l10 -12" fill="none" stroke="#3F7D4E" stroke-width="5" stroke-linecap="round"/>
  <rect x="322" y="196" width="18" height="5" rx="2" fill="#5B3F2A"/>
  <rect x="302" y="214" width="38" height="5" rx="2" fill="#A58563"/>
  <!-- hold_bar_back: the hold bar's pill, white so the template's colour tints it -->
  <rect x="386" y="138" width="124" height="44" rx="22" fill="#FFFFFF"/>
  <!-- hold_bar_fill: what fills it, tinted too, with a brighter band along the top -->
  <rect x="384" y="200" width="128" height="48" rx="14" fill="#D8D8D8"/>
  <rect x="392" y="206" width="112" height="12" rx="6" fill="#FFFFFF"/>
</svg>
"""


def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(position)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def text(value, size, color="#5B3F2A"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "wrap": False,
            "color": color, "raycastTarget": False, "font": "DejaVuSans-Bold"}


def style_toggle(i, x):
    return {"name": f"Style{i}", "components": [rect((0.5, 0.5), (0.5, 0.5), (200, 200), (x, 40)),
                                                 {"type": "Image", "sprite": "style_toggle_off"},
                                                 {"type": "Toggle", "isOn": False}],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0)), text(str(i), 96)]},
                         # The style's own picture, set by the panel; the number shows only without one.
                         {"name": "Picture", "active": False,
                          "components": [rect((0, 0), (1, 1), (-36, -36)),
                                         {"type": "Image", "preserveAspect": True, "raycastTarget": False}]}]}


def style_panel():
    toggles = [style_toggle(i, x) for i, x in ((1, -240), (2, 0), (3, 240))]
    submit = {"name": "Submit", "components": [rect((0.5, 0), (0.5, 0), (360, 130), (0, 40), (0.5, 0)),
                                               {"type": "Image", "sprite": "kit_button_green", "imageType": "Sliced"},
                                               {"type": "Button"}],
              "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0, 0)), text("Apply", 56, "#FFFFFF")]}]}
    return {"name": "ChooseTowerStyleView",
            "components": [rect((0.5, 0), (0.5, 0), (820, 480), (0, 240), (0.5, 0)),
                           {"type": "Image", "sprite": "style_panel_bg", "imageType": "Sliced"},
                           {"type": "ChooseTowerStyleView",
                            "styleToggles": ["Style1", "Style2", "Style3"],
                            "togglesData": [{"target": f"Style{i}", "on": "style_toggle_on", "off": "style_toggle_off"}
                                            for i in (1, 2, 3)],
                            "submitButton": "Submit"}],
            "children": toggles + [submit]}


def marker():
    arrow = {"name": "ArrowContainer", "components": [rect((0.5, 0.5), (0.5, 0.5), (170, 170))],
             "children": [{"name": "Arrow", "components": [rect((0.5, 0.5), (0.5, 0.5), (110, 110), (0, -78)),
                                                            {"type": "Image", "sprite": "navigate_arrow",
                                                             "raycastTarget": False}]}]}
    plate = {"name": "Marker", "components": [rect((0.5, 0.5), (0.5, 0.5), (150, 150)),
                                              {"type": "Image", "sprite": "navigate_marker"}, {"type": "Button"}],
             "children": [arrow]}
    # Clear of the top panel above and of the style panel below, which the marker must not hide.
    area = {"name": "MovementArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "sizeDelta": [-260, -1100], "anchoredPosition": [0, 330]}]}
    return {"name": "NavigateBackMarker",
            "components": [rect((0, 0), (1, 1), (0, 0)), {"type": "CanvasGroup"},
                           {"type": "NavigateBackMarker", "button": "Marker", "markerMovementArea": "MovementArea",
                            "marker": "Marker", "arrowContainer": "Marker/ArrowContainer"}],
            "children": [area, plate]}


def red_dot():
    return {"name": "RedDot", "active": False,
            "components": [rect((1, 1), (1, 1), (48, 48), (-16, -16)),
                           {"type": "Image", "sprite": "book_red_dot", "raycastTarget": False}]}


def merge_screen_button():
    return {"name": "MergeScreenButton",
            "components": [rect((1, 0), (1, 0), (200, 200), (-150, 150)),
                           {"type": "Image", "sprite": "merge_screen_button", "preserveAspect": True},
                           {"type": "Button"}, {"type": "MergeScreenButton", "interactionDelay": 1.0}]}


def day_progress_button():
    return {"name": "DayProgressButton",
            "components": [rect((0, 0), (0, 0), (200, 200), (150, 150)),
                           {"type": "Image", "sprite": "day_progress_button", "preserveAspect": True},
                           {"type": "Button"}, {"type": "DayProgressButton", "redDot": "RedDot"}],
            "children": [red_dot()]}


def hold_bar():
    # The bar's rect is anchored at the canvas's bottom-left: the view places it above the finger.
    return {"name": "ChooseTowerStyleProgressBar",
            "components": [{"type": "RectTransform", "sizeDelta": [220, 34], "anchorMin": [0, 0], "anchorMax": [0, 0],
                            "pivot": [0.5, 0.5]},
                           {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False},
                           {"type": "ChooseTowerStyleProgressBar", "barImage": "Fill", "progressTime": 1,
                            "positionOffsetY": 0.1}],
            "children": [{"name": "Back", "components": [
                              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                              {"type": "Image", "sprite": "hold_bar_back", "imageType": "Sliced", "color": "#4E342E",
                               "raycastTarget": False}]},
                         {"name": "Fill", "components": [
                              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]},
                              {"type": "Image", "sprite": "hold_bar_fill", "imageType": "Filled", "color": "#FFCA28",
                               "fillMethod": "Horizontal", "fillOrigin": "Left", "fillAmount": 0,
                               "raycastTarget": False}]}]}


def write_json(name, data):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    with open(os.path.join(HERE, "tower_ui.svg"), "w") as f:
        f.write(SVG)
    frames = {}
    for name, r in FRAMES.items():
        frames[name] = {"rect": r}
        if name in BORDERS:
            frames[name]["border"] = BORDERS[name]
    write_json("TowerUiSpriteAtlas.json", {"name": "TowerUiSpriteAtlas", "image": "tower_ui.svg", "size": [512, 256],
                                           "pixelsPerUnit": 100, "frames": frames})
    write_json("ChooseTowerStyleView.json", style_panel())
    write_json("NavigateBackMarker.json", marker())
    write_json("MergeScreenButton.json", merge_screen_button())
    write_json("DayProgressButton.json", day_progress_button())
    write_json("ChooseTowerStyleProgressBar.json", hold_bar())


if __name__ == "__main__":
    main()
