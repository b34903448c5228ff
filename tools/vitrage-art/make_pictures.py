#!/usr/bin/env python3
"""Writes the vitrage's picture templates (assets/events/vitrage/pictures/*.json).

Each picture is a 700 x 700 stained-glass window: eleven glass meshes on one
shared material, lead lines between them (the backdrop showing through), faint
empty slots where a piece is still missing, and the impact effect a landing
piece plays. The last piece of each layout is the one the completion's light
spreads from. Run it again after changing a layout or a palette.
"""
import json
import pathlib

SIZE = 700
LEAD = 8  # the lead line between two pieces

# (column, row, column span, row span) on a grid of COLUMNS x ROWS cells, in piece order.
LAYOUTS = {
    # Four columns of three rows, the centre of the middle row one wide pane.
    "VitrageOrchardView": (4, 3, [(0, 0, 1, 1), (1, 0, 1, 1), (2, 0, 1, 1), (3, 0, 1, 1), (0, 1, 1, 1), (3, 1, 1, 1),
                                  (0, 2, 1, 1), (1, 2, 1, 1), (2, 2, 1, 1), (3, 2, 1, 1), (1, 1, 2, 1)]),
    # A tower window: five tall lancets in two tiers under a rose across the top.
    "VitrageTowerView": (5, 5, [(0, 1, 1, 2), (1, 1, 1, 2), (2, 1, 1, 2), (3, 1, 1, 2), (4, 1, 1, 2),
                                (0, 3, 1, 2), (1, 3, 1, 2), (3, 3, 1, 2), (4, 3, 1, 2), (2, 3, 1, 2), (0, 0, 5, 1)]),
    # A meadow: sky in three bands, a row of four hills, a row of four flower beds.
    "VitrageMeadowView": (12, 3, [(0, 0, 4, 1), (8, 0, 4, 1), (0, 1, 3, 1), (3, 1, 3, 1), (6, 1, 3, 1), (9, 1, 3, 1),
                                  (0, 2, 3, 1), (3, 2, 3, 1), (6, 2, 3, 1), (9, 2, 3, 1), (4, 0, 4, 1)]),
}

PALETTES = {
    "VitrageOrchardView": ["#C0392B", "#2E86C1", "#F1C40F", "#27AE60", "#8E44AD", "#E67E22", "#16A085", "#D35400",
                           "#3498DB", "#C2185B", "#F7DC6F"],
    "VitrageTowerView": ["#1F618D", "#2874A6", "#1A5276", "#2E86C1", "#154360", "#B03A2E", "#943126", "#78281F",
                         "#641E16", "#CB4335", "#F4D03F"],
    "VitrageMeadowView": ["#85C1E9", "#AED6F1", "#58D68D", "#45B39D", "#52BE80", "#229954", "#F5B041", "#EC7063",
                          "#AF7AC5", "#F7DC6F", "#FDFEFE"],
}

BACKDROPS = {"VitrageOrchardView": "#3B2A1EFF", "VitrageTowerView": "#2C2F3AFF", "VitrageMeadowView": "#2F3B26FF"}


def rect(size, position, anchor=(0, 1), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
            "anchoredPosition": list(position), "pivot": list(pivot)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def centred():
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}


def particles(**settings):
    system = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "rateOverTime": 0, "simulationSpace": "local",
              "seed": 7}
    system.update(settings)
    return system


def impact():
    burst = lambda count, at=0: [{"time": at, "count": count, "cycles": 1, "interval": 0.1, "probability": 1}]
    shrink = [{"time": 0, "value": 1}, {"time": 1, "value": 0}]
    return {"name": "Impact", "components": [centred(), {"type": "VitragePieceImpactVfx", "wave": "Wave", "pieceHighlight": "Highlight",
                                                         "stars0": "Wave/Stars0", "stars1": "Wave/Stars1"}],
            "children": [
                {"name": "Wave", "components": [centred(), particles(
                    duration=0.6, startLifetime=0.6, startSpeed=0, startSize=260, startColor="#FFF6D8", maxParticles=1,
                    bursts=burst(1), shape="point", sizeOverLifetime=[{"time": 0, "value": 0.2}, {"time": 1, "value": 1.4}],
                    colorOverLifetime=[{"time": 0, "color": "#FFFFFFB0"}, {"time": 1, "color": "#FFFFFF00"}]),
                    {"type": "ParticleSystemGraphic"}],
                 "children": [
                     {"name": "Stars0", "components": [centred(), particles(
                         duration=0.6, startLifetime=[0.5, 0.9], startSpeed=[40, 120], startSize=[14, 26], startColor="#FFE27A",
                         maxParticles=24, bursts=burst([10, 14]), shape="box", boxSize=[100, 100], sizeOverLifetime=shrink),
                         {"type": "ParticleSystemGraphic"}]},
                     {"name": "Stars1", "components": [centred(), particles(
                         duration=0.6, startLifetime=[0.4, 0.7], startSpeed=[20, 80], startSize=[8, 16], startColor="#FFFFFF",
                         maxParticles=24, seed=13, bursts=burst([8, 12], 0.1), shape="box", boxSize=[100, 100],
                         sizeOverLifetime=shrink), {"type": "ParticleSystemGraphic"}]}]},
                {"name": "Highlight", "components": [centred(), particles(
                    duration=0.5, startLifetime=0.5, startSpeed=0, startSize=1, startColor="#FFFFFF", maxParticles=1,
                    bursts=burst(1), shape="point", colorOverLifetime=[{"time": 0, "color": "#FFFFFFC0"}, {"time": 1, "color": "#FFFFFF00"}],
                    sizeOverLifetime=[{"time": 0, "value": 1}, {"time": 1, "value": 1.15}]), {"type": "ParticleSystemGraphic"}]}]}


def picture(name):
    columns, rows, cells = LAYOUTS[name]
    cell_w = (SIZE - LEAD) / columns
    cell_h = (SIZE - LEAD) / rows
    slots, pieces = [], []
    for index, (col, row, span_c, span_r) in enumerate(cells):
        w = cell_w * span_c - LEAD
        h = cell_h * span_r - LEAD
        x = LEAD + col * cell_w + w / 2
        y = -(LEAD + row * cell_h + h / 2)
        size = [round(w, 2), round(h, 2)]
        position = [round(x, 2), round(y, 2)]
        slots.append({"name": f"Slot{index}", "components": [rect(size, position), {"type": "Image", "color": "#FFFFFF22",
                                                                                     "raycastTarget": False}]})
        mesh = {"type": "MeshRenderer", "size": size, "grid": [6, 6], "color": PALETTES[name][index] + "FF"}
        if index == 0:
            mesh["material"] = {"name": name + "Glass", "shader": "Effects/SpreadHighlight"}
        pieces.append({"name": f"Piece{index}", "components": [rect(size, position), mesh]})
    background = {"name": "Background", "components": [stretch(), {"type": "MeshRenderer", "size": [SIZE, SIZE], "grid": [1, 1],
                                                                   "color": BACKDROPS[name],
                                                                   "material": {"name": name + "Backdrop", "shader": "Sprites/Default"}}]}
    return {"name": name,
            "components": [stretch(), {"type": "ConcreteVitrage", "pieces": [f"Piece{i}" for i in range(len(cells))],
                                       "background": "Background", "impactVfx": "Impact", "activePieceSortingLayer": "Default",
                                       "activePieceSortingOrder": 20}],
            "children": [background] + slots + pieces + [impact()]}


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "events" / "vitrage" / "pictures"
    out.mkdir(parents=True, exist_ok=True)
    for name in LAYOUTS:
        (out / f"{name}.json").write_text(json.dumps(picture(name), indent=1) + "\n")


if __name__ == "__main__":
    main()
