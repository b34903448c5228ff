#!/usr/bin/env python3
"""Writes the vitrage's picture templates (assets/events/vitrage/pictures/*.json).

Each picture is a 700 x 700 stained-glass window: eleven glass meshes on one
shared material, lead lines between them (the backdrop showing through), faint
empty slots where a piece is still missing, and the impact effect a landing
piece plays. The last piece of each layout is the one the completion's light
spreads from. Run it again after changing a layout or a palette.

The glass itself is drawn here too, into one sheet (vitrage_pictures.svg,
"VitragePicturesAtlas"): per picture its window, every piece a leaded panel
of irregular panes (triangles, quadrilaterals and the motif's own shapes)
coloured from the picture's scene, and its backing, a mottled sheet the
backdrop's colour tints. Each piece's mesh samples its own part of the window.

It also draws each piece's icon, the pane the window shows for the piece a
mission will set, into one sheet (vitrage_pieces.svg, "VitragePiecesAtlas"):
the piece's outline in its glass, lit from the top left, with lead lines and
an emblem of its picture, so no two pieces look alike.
"""
import json
import math
import os
import pathlib
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from art_kit import rect, sheet_atlas, stretch, svg_open  # noqa: E402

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


def particles(**settings):
    system = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "rateOverTime": 0, "simulationSpace": "local",
              "seed": 7}
    system.update(settings)
    return system


def impact():
    burst = lambda count, at=0: [{"time": at, "count": count, "cycles": 1, "interval": 0.1, "probability": 1}]
    shrink = [{"time": 0, "value": 1}, {"time": 1, "value": 0}]
    return {"name": "Impact", "components": [rect((0, 0)), {"type": "VitragePieceImpactVfx", "wave": "Wave", "pieceHighlight": "Highlight",
                                                         "stars0": "Wave/Stars0", "stars1": "Wave/Stars1"}],
            "children": [
                {"name": "Wave", "components": [rect((0, 0)), particles(
                    duration=0.6, startLifetime=0.6, startSpeed=0, startSize=260, startColor="#FFF6D8", maxParticles=1,
                    bursts=burst(1), shape="point", sizeOverLifetime=[{"time": 0, "value": 0.2}, {"time": 1, "value": 1.4}],
                    colorOverLifetime=[{"time": 0, "color": "#FFFFFFB0"}, {"time": 1, "color": "#FFFFFF00"}]),
                    {"type": "ParticleSystemGraphic"}],
                 "children": [
                     {"name": "Stars0", "components": [rect((0, 0)), particles(
                         duration=0.6, startLifetime=[0.5, 0.9], startSpeed=[40, 120], startSize=[14, 26], startColor="#FFE27A",
                         maxParticles=24, bursts=burst([10, 14]), shape="box", boxSize=[100, 100], sizeOverLifetime=shrink),
                         {"type": "ParticleSystemGraphic"}]},
                     {"name": "Stars1", "components": [rect((0, 0)), particles(
                         duration=0.6, startLifetime=[0.4, 0.7], startSpeed=[20, 80], startSize=[8, 16], startColor="#FFFFFF",
                         maxParticles=24, seed=13, bursts=burst([8, 12], 0.1), shape="box", boxSize=[100, 100],
                         sizeOverLifetime=shrink), {"type": "ParticleSystemGraphic"}]}]},
                {"name": "Highlight", "components": [rect((0, 0)), particles(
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
    parts = [svg_open(width, height),
             "  <!-- the icon of every piece of every picture: one row per picture, in piece order -->"]
    frames = {}
    for row, name in enumerate(names):
        for index, cell in enumerate(LAYOUTS[name][2]):
            parts.append(piece_icon(name, index, cell, index * ICON, row * ICON))
            frames[icon_name(name, index)] = {"rect": [index * ICON, row * ICON, ICON, ICON]}
    parts.append("</svg>")
    atlas = sheet_atlas(SHEET, SHEET_IMAGE, [width, height], frames)
    return "\n".join(parts) + "\n", atlas


# ---- the glass: scenes, panes and backing

ART_SHEET = "VitragePicturesAtlas"
ART_IMAGE = "vitrage_pictures.svg"
PANE_LEAD = "#231915"


def art_name(picture_name, kind):
    return "vitrage_" + picture_name[len("Vitrage"):-len("View")].lower() + "_" + kind


def hexrgb(colour):
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def shade(colour, amount):
    """Lighter (amount > 0) or darker (< 0) glass of the same hue."""
    return mix(colour, "#FFFFFF" if amount > 0 else "#000000", abs(amount))


def orchard_colour(x, y):
    # Sky over a green hill, a trunk and a round crown in the middle.
    if (x - 350) ** 2 / 230 ** 2 + (y - 250) ** 2 / 170 ** 2 < 1:
        return "#2E8B3E" if (x + y) % 3 else "#3FA34D"
    if 320 < x < 380 and 380 < y < 560:
        return "#7A4A24"
    if y > 520 - 60 * math.sin(x / 700 * math.pi):
        return "#6BBF3A"
    return "#7FC4EA" if y < 200 else "#A9DBF3"


def tower_colour(x, y):
    # A night sky, a stone tower with a lit window, a moon.
    if (x - 560) ** 2 + (y - 120) ** 2 < 60 ** 2:
        return "#F4E27A"
    if 250 < x < 450 and y > 170:
        if 310 < x < 390 and 260 < y < 400:
            return "#F5C542"
        return "#8C8F9E" if (x // 50 + y // 40) % 2 else "#7A7D8C"
    if 230 < x < 470 and 120 < y <= 170:
        return "#6E7180"
    return "#1C2E66" if y < 350 else "#27408B"


def meadow_colour(x, y):
    # A sun in a pale sky over two hills with flower beds at the bottom.
    if (x - 160) ** 2 + (y - 140) ** 2 < 80 ** 2:
        return "#F7C948"
    if y > 560:
        return ["#E74C3C", "#F39C12", "#9B59B6", "#F06292"][int(x // 90) % 4]
    if y > 400 + 60 * math.sin(x / 160):
        return "#4CAF50"
    if y > 320 + 40 * math.cos(x / 200):
        return "#81C784"
    return "#BFE3F7" if y < 200 else "#D8EEF9"


SCENES = {"VitrageOrchardView": orchard_colour, "VitrageTowerView": tower_colour, "VitrageMeadowView": meadow_colour}


def motif(picture_name):
    """The scene's own leaded shapes over the panes."""
    parts = []
    stroke = f'stroke="{PANE_LEAD}" stroke-width="6" stroke-linejoin="round"'
    if picture_name == "VitrageOrchardView":
        rng = random.Random(11)
        for _ in range(9):
            cx, cy = 350 + rng.uniform(-170, 170), 250 + rng.uniform(-110, 110)
            if (cx - 350) ** 2 / 210 ** 2 + (cy - 250) ** 2 / 150 ** 2 > 1:
                continue
            parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="24" fill="#D63A2F" {stroke}/>'
                         f'<circle cx="{cx - 8:.1f}" cy="{cy - 8:.1f}" r="7" fill="#F28B82"/>')
        parts.append(f'<path d="M600 90 Q630 60 660 90 Q690 80 680 110 H590 Q570 95 600 90 Z" fill="#F4F7FA" {stroke}/>')
    elif picture_name == "VitrageTowerView":
        for cx, cy in [(90, 80), (170, 210), (470, 60), (640, 260), (60, 330), (520, 330)]:
            points = []
            for k in range(8):
                radius = 16 if k % 2 == 0 else 6
                angle = -math.pi / 2 + k * math.pi / 4
                points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
            parts.append(f'<polygon points="{" ".join(points)}" fill="#FFF3B0" {stroke}/>')
        parts.append(f'<path d="M310 400 V300 Q350 240 390 300 V400 Z" fill="#FFD95A" {stroke}/>')
        parts.append(f'<path d="M350 250 V400 M310 340 H390" fill="none" stroke="{PANE_LEAD}" stroke-width="5"/>')
        for k in range(6):
            x = 230 + k * 48
            parts.append(f'<rect x="{x}" y="110" width="30" height="40" fill="#6E7180" {stroke}/>')
    else:
        parts.append(f'<circle cx="160" cy="140" r="62" fill="#FBD34D" {stroke}/>')
        for k in range(12):
            angle = k * math.pi / 6
            x1, y1 = 160 + 78 * math.cos(angle), 140 + 78 * math.sin(angle)
            x2, y2 = 160 + 108 * math.cos(angle + 0.12), 140 + 108 * math.sin(angle + 0.12)
            x3, y3 = 160 + 108 * math.cos(angle - 0.12), 140 + 108 * math.sin(angle - 0.12)
            parts.append(f'<polygon points="{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} {x3:.1f},{y3:.1f}" fill="#F9E27D" {stroke}/>')
        rng = random.Random(5)
        for k in range(8):
            cx, cy = 50 + k * 86 + rng.uniform(-10, 10), 610 + rng.uniform(-25, 25)
            petal = ["#FFFFFF", "#FDE68A", "#FBCFE8", "#DDD6FE"][k % 4]
            for j in range(5):
                angle = -math.pi / 2 + j * 2 * math.pi / 5
                parts.append(f'<ellipse cx="{cx + 17 * math.cos(angle):.1f}" cy="{cy + 17 * math.sin(angle):.1f}" rx="13" ry="9" '
                             f'transform="rotate({math.degrees(angle):.0f} {cx + 17 * math.cos(angle):.1f} {cy + 17 * math.sin(angle):.1f})" '
                             f'fill="{petal}" stroke="{PANE_LEAD}" stroke-width="3.5"/>')
            parts.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="9" fill="#F59E0B" stroke="{PANE_LEAD}" stroke-width="3.5"/>')
    return parts


def piece_boxes(picture_name):
    """Every piece's box in the picture's pixels, from the top-left: (x, y, w, h)."""
    columns, rows, cells = LAYOUTS[picture_name]
    cell_w = (SIZE - LEAD) / columns
    cell_h = (SIZE - LEAD) / rows
    return [(LEAD + col * cell_w, LEAD + row * cell_h, cell_w * span_c - LEAD, cell_h * span_r - LEAD)
            for col, row, span_c, span_r in cells]


def panes(picture_name, index, box):
    """The piece's leaded panel: a jittered grid of points, each cell a quadrilateral or two triangles."""
    x, y, w, h = box
    rng = random.Random(f"{picture_name}:{index}")
    cols, rows = max(2, round(w / 80)), max(2, round(h / 80))
    points = {}
    for j in range(rows + 1):
        for i in range(cols + 1):
            px, py = x + w * i / cols, y + h * j / rows
            if 0 < i < cols:
                px += rng.uniform(-0.3, 0.3) * w / cols
            if 0 < j < rows:
                py += rng.uniform(-0.3, 0.3) * h / rows
            points[i, j] = (px, py)
    shapes = []
    for j in range(rows):
        for i in range(cols):
            a, b, c, d = points[i, j], points[i + 1, j], points[i + 1, j + 1], points[i, j + 1]
            cut = rng.random()
            if cut < 0.35:
                shapes.append([a, b, c, d])
            elif cut < 0.7:
                shapes += [[a, b, c], [a, c, d]]
            else:
                shapes += [[a, b, d], [b, c, d]]
    scene = SCENES[picture_name]
    parts = []
    for shape in shapes:
        cx = sum(p[0] for p in shape) / len(shape)
        cy = sum(p[1] for p in shape) / len(shape)
        colour = shade(scene(cx, cy), rng.uniform(-0.12, 0.18))
        points_text = " ".join(f"{px:.1f},{py:.1f}" for px, py in shape)
        parts.append(f'<polygon points="{points_text}" fill="{colour}" stroke="{PANE_LEAD}" stroke-width="4" '
                     'stroke-linejoin="round"/>')
    # The panel's own frame of lead.
    parts.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" fill="none" stroke="{PANE_LEAD}" stroke-width="7"/>')
    return parts


def streaks(seed, left):
    """Light running through old glass: faint diagonal streaks."""
    rng = random.Random(seed)
    parts = []
    for _ in range(40):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        length, width = rng.uniform(40, 140), rng.uniform(3, 9)
        parts.append(f'<rect x="{left + x:.1f}" y="{y:.1f}" width="{width:.1f}" height="{length:.1f}" rx="{width / 2:.1f}" '
                     f'transform="rotate(-35 {left + x:.1f} {y:.1f})" fill="#FFFFFF" opacity="{rng.uniform(0.08, 0.2):.2f}"/>')
    return parts


def glass(picture_name, left):
    parts = [f'  <g transform="translate({left},0)">']
    for index, box in enumerate(piece_boxes(picture_name)):
        parts += ["    " + p for p in panes(picture_name, index, box)]
    parts += ["    " + p for p in motif(picture_name)]
    parts.append("  </g>")
    parts += ["  " + p for p in streaks(picture_name, left)]
    return parts


def backing(picture_name, left):
    """A mottled sheet in light greys: the backdrop's colour tints it, so it reads as cast lead and putty."""
    rng = random.Random("backing:" + picture_name)
    parts = [f'  <rect x="{left}" y="0" width="{SIZE}" height="{SIZE}" fill="#D8D4CF"/>']
    for _ in range(520):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        r = rng.uniform(4, 26)
        grey = rng.choice(["#FFFFFF", "#EEEAE4", "#BDB7B0", "#A8A29A", "#C9C3BB"])
        parts.append(f'  <ellipse cx="{left + x:.1f}" cy="{y:.1f}" rx="{r:.1f}" ry="{r * rng.uniform(0.4, 1):.1f}" '
                     f'fill="{grey}" opacity="{rng.uniform(0.25, 0.6):.2f}"/>')
    for k in range(0, SIZE, 14):
        parts.append(f'  <line x1="{left}" y1="{k + rng.uniform(-3, 3):.1f}" x2="{left + SIZE}" y2="{k + rng.uniform(-3, 3):.1f}" '
                     f'stroke="#9E978F" stroke-width="1.5" opacity="0.25"/>')
    return parts


def art_sheet():
    names = list(LAYOUTS)
    width = SIZE * 2 * len(names)
    parts = [svg_open(width, SIZE),
             "  <!-- per picture: its window of leaded glass, then its backing -->"]
    frames = {}
    for k, name in enumerate(names):
        glass_left, backing_left = SIZE * 2 * k, SIZE * (2 * k + 1)
        parts += glass(name, glass_left)
        parts += backing(name, backing_left)
        frames[art_name(name, "glass")] = {"rect": [glass_left, 0, SIZE, SIZE]}
        frames[art_name(name, "backing")] = {"rect": [backing_left, 0, SIZE, SIZE]}
    parts.append("</svg>")
    atlas = sheet_atlas(ART_SHEET, ART_IMAGE, [width, SIZE], frames)
    return "\n".join(parts) + "\n", atlas


def piece_uv(box):
    """The piece's part of its window as [u0, v0, u1, v1], v up from the window's bottom as mesh uvs run."""
    x, y, w, h = box
    return [round(x / SIZE, 5), round(1 - (y + h) / SIZE, 5), round((x + w) / SIZE, 5), round(1 - y / SIZE, 5)]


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
        slots.append({"name": f"Slot{index}", "components": [rect(size, position, (0, 1), pivot=(0.5, 0.5)), {"type": "Image", "color": "#FFFFFF22",
                                                                                     "raycastTarget": False}]})
        # White: the glass shows its own colours.
        mesh = {"type": "MeshRenderer", "size": size, "grid": [6, 6], "color": "#FFFFFFFF"}
        if index == 0:
            mesh["material"] = {"name": name + "Glass", "shader": "Effects/SpreadHighlight"}
        pieces.append({"name": f"Piece{index}", "components": [rect(size, position, (0, 1), pivot=(0.5, 0.5)), mesh]})
    background = {"name": "Background", "components": [stretch(), {"type": "MeshRenderer", "size": [SIZE, SIZE], "grid": [1, 1],
                                                                   "color": BACKDROPS[name],
                                                                   "material": {"name": name + "Backdrop", "shader": "Sprites/Default"}}]}
    return {"name": name,
            "components": [stretch(), {"type": "ConcreteVitrage", "pieces": [f"Piece{i}" for i in range(len(cells))],
                                       "icons": [icon_name(name, i) for i in range(len(cells))],
                                       "background": "Background", "impactVfx": "Impact",
                                       "glass": art_name(name, "glass"), "backing": art_name(name, "backing"),
                                       "pieceUv": [piece_uv(box) for box in piece_boxes(name)], "activePieceSortingLayer": "Default",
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
    art, art_atlas = art_sheet()
    (out.parent / ART_IMAGE).write_text(art)
    (out.parent / f"{ART_SHEET}.json").write_text(json.dumps(art_atlas, indent=1) + "\n")


if __name__ == "__main__":
    main()
