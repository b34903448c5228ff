#!/usr/bin/env python3
"""Writes the vitrage's picture templates (assets/events/vitrage/pictures/*.json).

Each picture is a 700 x 700 stained-glass window: eleven glass meshes on one
shared material, lead lines between them (the backdrop showing through), faint
empty slots where a piece is still missing, and the impact effect a landing
piece plays. The last piece of each layout is the one the completion's light
spreads from. Run it again after changing a layout or a palette.

It also draws each piece's icon, the pane the window shows for the piece a
mission will set, into one sheet (vitrage_pieces.svg, "VitragePiecesAtlas"):
the piece's outline in its glass, lit from the top left, with lead lines and
an emblem of its picture, so no two pieces look alike.
"""
import json
import math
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


ICON = 128  # one icon's square in the sheet, in pixels
ICON_INSET = 10
ICON_LEAD = "#2A1E1A"
# The picture's emblem drawn in the middle of its panes.
EMBLEMS = {"VitrageOrchardView": "apple", "VitrageTowerView": "star", "VitrageMeadowView": "flower"}
SHEET = "VitragePiecesAtlas"
SHEET_IMAGE = "vitrage_pieces.svg"


def icon_name(picture_name, index):
    return "vitrage_" + picture_name[len("Vitrage"):-len("View")].lower() + f"_piece_{index}"


def mix(colour, other, amount):
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02X}" for x, y in zip(a, b))


def pane_box(picture_name, cell):
    """The piece's outline fitted into the icon: its own proportions, centred."""
    columns, rows, _ = LAYOUTS[picture_name]
    _, _, span_c, span_r = cell
    w = (SIZE - LEAD) / columns * span_c - LEAD
    h = (SIZE - LEAD) / rows * span_r - LEAD
    room = ICON - 2 * ICON_INSET
    # Very long panes are shown shortened: a sliver would not read as an icon.
    ratio = max(0.55, min(1.8, w / h))
    pw, ph = (room, room / ratio) if ratio >= 1 else (room * ratio, room)
    return (ICON - pw) / 2, (ICON - ph) / 2, pw, ph


def pane_path(picture_name, index, x, y, w, h):
    # The tower's lancets end in a pointed arch; every other pane has softened corners.
    if picture_name == "VitrageTowerView" and index < 10:
        rise = min(w * 0.9, h * 0.45)
        return (f"M{x:.1f} {y + h:.1f} V{y + rise:.1f} Q{x:.1f} {y:.1f} {x + w / 2:.1f} {y:.1f} "
                f"Q{x + w:.1f} {y:.1f} {x + w:.1f} {y + rise:.1f} V{y + h:.1f} Z")
    r = min(w, h) * 0.14
    return (f"M{x + r:.1f} {y:.1f} H{x + w - r:.1f} Q{x + w:.1f} {y:.1f} {x + w:.1f} {y + r:.1f} V{y + h - r:.1f} "
            f"Q{x + w:.1f} {y + h:.1f} {x + w - r:.1f} {y + h:.1f} H{x + r:.1f} Q{x:.1f} {y + h:.1f} {x:.1f} {y + h - r:.1f} "
            f"V{y + r:.1f} Q{x:.1f} {y:.1f} {x + r:.1f} {y:.1f} Z")


def lead_lines(index, x, y, w, h):
    """One of six ways of leading a pane, chosen by the piece, so neighbours differ."""
    cx, cy = x + w / 2, y + h / 2
    kind = index % 6
    if kind == 0:
        return f"M{cx:.1f} {y:.1f} L{x + w:.1f} {cy:.1f} L{cx:.1f} {y + h:.1f} L{x:.1f} {cy:.1f} Z"
    if kind == 1:
        return f"M{cx:.1f} {y:.1f} V{y + h:.1f} M{x:.1f} {cy:.1f} H{x + w:.1f}"
    if kind == 2:
        return f"M{x:.1f} {y:.1f} L{x + w:.1f} {y + h:.1f} M{x + w:.1f} {y:.1f} L{x:.1f} {y + h:.1f}"
    if kind == 3:
        return f"M{x:.1f} {y + h * 0.33:.1f} H{x + w:.1f} M{x:.1f} {y + h * 0.67:.1f} H{x + w:.1f}"
    if kind == 4:
        return f"M{x + w * 0.33:.1f} {y:.1f} V{y + h:.1f} M{x + w * 0.67:.1f} {y:.1f} V{y + h:.1f}"
    return (f"M{x:.1f} {y:.1f} L{cx:.1f} {cy:.1f} L{x + w:.1f} {y:.1f} M{x:.1f} {y + h:.1f} L{cx:.1f} {cy:.1f} "
            f"L{x + w:.1f} {y + h:.1f}")


def emblem(kind, cx, cy, size, fill, lead):
    if kind == "apple":
        r = size * 0.42
        return (f'<path d="M{cx:.1f} {cy - r * 0.55:.1f} C{cx + r * 1.3:.1f} {cy - r * 1.3:.1f} {cx + r * 1.35:.1f} {cy + r * 0.9:.1f} '
                f'{cx:.1f} {cy + r:.1f} C{cx - r * 1.35:.1f} {cy + r * 0.9:.1f} {cx - r * 1.3:.1f} {cy - r * 1.3:.1f} {cx:.1f} '
                f'{cy - r * 0.55:.1f} Z" fill="{fill}" stroke="{lead}" stroke-width="4" stroke-linejoin="round"/>'
                f'<path d="M{cx:.1f} {cy - r * 0.55:.1f} Q{cx + r * 0.2:.1f} {cy - r * 1.1:.1f} {cx + r * 0.75:.1f} {cy - r * 1.15:.1f}" '
                f'fill="none" stroke="{lead}" stroke-width="4" stroke-linecap="round"/>')
    if kind == "star":
        points = []
        for k in range(10):
            radius = size * (0.46 if k % 2 == 0 else 0.2)
            angle = -math.pi / 2 + k * math.pi / 5
            points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
        return (f'<polygon points="{" ".join(points)}" fill="{fill}" stroke="{lead}" stroke-width="4" '
                f'stroke-linejoin="round"/>')
    petals = []
    for k in range(5):
        angle = -math.pi / 2 + k * 2 * math.pi / 5
        px, py = cx + size * 0.24 * math.cos(angle), cy + size * 0.24 * math.sin(angle)
        petals.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{size * 0.16:.1f}" fill="{fill}" stroke="{lead}" stroke-width="3.5"/>')
    return "".join(petals) + f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{size * 0.12:.1f}" fill="#FFE27A" stroke="{lead}" stroke-width="3.5"/>'


def piece_icon(picture_name, index, cell, left, top):
    colour = PALETTES[picture_name][index]
    x, y, w, h = pane_box(picture_name, cell)
    outline = pane_path(picture_name, index, x, y, w, h)
    gradient = f"{icon_name(picture_name, index)}_glass"
    light, dark = mix(colour, "#FFFFFF", 0.5), mix(colour, "#000000", 0.15)
    # The emblem is lighter glass on dark panes and darker glass on pale ones.
    pale = sum(int(colour[i:i + 2], 16) for i in (1, 3, 5)) > 600
    emblem_fill = mix(colour, "#000000", 0.35) if pale else mix(colour, "#FFFFFF", 0.6)
    # The game's rasteriser clips nothing, so the leading keeps below an arch's curve by itself.
    arched = picture_name == "VitrageTowerView" and index < 10
    lead_top = y + min(w * 0.9, h * 0.45) * 0.75 if arched else y
    lead_h = y + h - lead_top
    size = min(w, lead_h) * 0.62
    cx, cy = x + w / 2, lead_top + lead_h / 2
    return "\n".join([
        f'  <g transform="translate({left},{top})">',
        f'    <defs><linearGradient id="{gradient}" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{colour}"/>'
        f'<stop offset="1" stop-color="{dark}"/></linearGradient></defs>',
        f'    <path d="{outline}" fill="url(#{gradient})"/>',
        f'    <path d="{lead_lines(index, x, lead_top, w, lead_h)}" fill="none" stroke="{ICON_LEAD}" stroke-width="3" '
        'opacity="0.7"/>',
        f'    {emblem(EMBLEMS[picture_name], cx, cy, size, emblem_fill, ICON_LEAD)}',
        f'    <ellipse cx="{x + w * 0.3:.1f}" cy="{lead_top + lead_h * 0.28:.1f}" rx="{w * 0.08:.1f}" ry="{lead_h * 0.18:.1f}" '
        f'transform="rotate(30 {x + w * 0.3:.1f} {lead_top + lead_h * 0.28:.1f})" fill="#FFFFFF" opacity="0.35"/>',
        f'    <path d="{outline}" fill="none" stroke="{ICON_LEAD}" stroke-width="7" stroke-linejoin="round"/>',
        '  </g>'])


def piece_sheet():
    names = list(LAYOUTS)
    columns = max(len(LAYOUTS[name][2]) for name in names)
    width, height = columns * ICON, len(names) * ICON
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
             "  <!-- the icon of every piece of every picture: one row per picture, in piece order -->"]
    frames = {}
    for row, name in enumerate(names):
        for index, cell in enumerate(LAYOUTS[name][2]):
            parts.append(piece_icon(name, index, cell, index * ICON, row * ICON))
            frames[icon_name(name, index)] = {"rect": [index * ICON, row * ICON, ICON, ICON]}
    parts.append("</svg>")
    atlas = {"name": SHEET, "image": SHEET_IMAGE, "size": [width, height], "pixelsPerUnit": 100, "frames": frames}
    return "\n".join(parts) + "\n", atlas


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
                                       "icons": [icon_name(name, i) for i in range(len(cells))],
                                       "background": "Background", "impactVfx": "Impact", "activePieceSortingLayer": "Default",
                                       "activePieceSortingOrder": 20}],
            "children": [background] + slots + pieces + [impact()]}


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "events" / "vitrage" / "pictures"
    out.mkdir(parents=True, exist_ok=True)
    for name in LAYOUTS:
        (out / f"{name}.json").write_text(json.dumps(picture(name), indent=1) + "\n")
    sheet, atlas = piece_sheet()
    (out.parent / SHEET_IMAGE).write_text(sheet)
    (out.parent / f"{SHEET}.json").write_text(json.dumps(atlas, indent=1) + "\n")


if __name__ == "__main__":
    main()
