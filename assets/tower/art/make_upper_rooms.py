#!/usr/bin/env python3
"""Draws the tower's upper rooms (Room_4 to Room_6) into tower.svg and its atlas.

The lower rooms' art is kept as it is. The upper rooms' sprites go into a band
below it; running the script again replaces that band, so a change here is
redrawn in place. It also writes the rooms' style templates and their lines of
the content catalogue (with the catalogue's hash).

Room_4 is the greenhouse, Room_5 the workshop, Room_6 the observatory.
"""
import hashlib
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
TOWER = os.path.dirname(HERE)
ASSETS = os.path.dirname(TOWER)
SVG = os.path.join(HERE, "tower.svg")
ATLAS = os.path.join(HERE, "tower.atlas.json")
CATALOG = os.path.join(ASSETS, "content", "catalog_1.126.json")

BAND_TOP = 1070  # the lower rooms' art ends at 1064
MARK = 'class="upper"'


def rect(x, y, w, h, fill, rx=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{extra} />'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{extra} />'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def background(frame, edge, stripe):
    parts = [rect(0, 0, 400, 300, frame), rect(10, 10, 380, 280, edge)]
    for i in range(10):
        parts.append(rect(10 + i * 38, 10, 19, 280, stripe, extra=' opacity="0.12"'))
    return parts


# Greenhouse: glass panes over the wall.
def bg_greenhouse():
    parts = background("#4E7D4A", "#D7EBD0", "#ffffff")
    for i in range(5):
        parts.append(rect(30 + i * 70, 30, 60, 120, "#BFE3F2", 4, ' opacity="0.7"'))
        parts.append(rect(58 + i * 70, 30, 4, 120, "#4E7D4A"))
    return parts


# Workshop: timber beams and a tool rack.
def bg_workshop():
    parts = background("#6D4C41", "#EAD9C4", "#ffffff")
    parts += [rect(10, 60, 380, 10, "#8D6E63"), rect(10, 200, 380, 10, "#8D6E63")]
    for i in range(6):
        parts.append(rect(60 + i * 50, 80, 6, 40, "#5D4037"))
        parts.append(rect(52 + i * 50, 116, 22, 8, "#9E9E9E", 2))
    return parts


# Observatory: a night sky behind an open dome.
def bg_observatory():
    parts = background("#3B3B6D", "#2E3A6B", "#ffffff")
    parts.append(path("M20 160 Q200 0 380 160 Z", "#1B2247"))
    for x, y in [(80, 120), (130, 70), (200, 50), (260, 80), (320, 120), (170, 110), (240, 130)]:
        parts.append(circle(x, y, 3, "#FFF59D"))
    return parts


def planters(style):
    soil, box, leaf = [("#5D4037", "#8D6E63", "#7CB342"), ("#4E342E", "#C0392B", "#43A047"),
                       ("#5D4037", "#2E86C1", "#9CCC65"), ("#3E2723", "#F1C40F", "#66BB6A")][style]
    parts = [rect(0, 40, 140, 40, box, 6), rect(6, 34, 128, 10, soil, 3)]
    for i in range(4 if style else 2):
        x = 20 + i * 34
        parts.append(path(f"M{x} 36 Q{x - 10} 10 {x} 0 Q{x + 10} 10 {x} 36 Z", leaf))
    if style:
        parts.append(circle(124, 20, 8, ["", "#F48FB1", "#FFF176", "#CE93D8"][style]))
    return parts


def trellis(style):
    wood, vine = [("#8D6E63", "#A1887F"), ("#6D4C41", "#43A047")][style]
    parts = [rect(0, 0, 6, 120, wood), rect(54, 0, 6, 120, wood)]
    for i in range(5):
        parts.append(rect(0, 10 + i * 24, 60, 4, wood))
    if style:
        for i in range(6):
            parts.append(circle(12 + (i % 3) * 18, 18 + i * 18, 7, vine))
    return parts


def workbench(style):
    top, legs, tool = [("#8D6E63", "#6D4C41", "#9E9E9E"), ("#A0522D", "#5D4037", "#B0BEC5"),
                       ("#D7CCC8", "#795548", "#F1C40F"), ("#4E342E", "#3E2723", "#E67E22")][style]
    parts = [rect(0, 20, 160, 16, top, 4), rect(10, 36, 12, 44, legs), rect(138, 36, 12, 44, legs)]
    if style:
        parts += [rect(30, 6, 40, 14, tool, 3), rect(90, 0, 8, 20, tool), rect(84, 0, 20, 6, tool, 2)]
        parts.append(rect(22, 56, 116, 8, legs))
    return parts


def loom(style):
    frame, cloth = [("#8D6E63", "#D7CCC8"), ("#6D4C41", "#C0392B"),
                    ("#795548", "#2E86C1"), ("#5D4037", "#8E44AD")][style]
    parts = [rect(0, 0, 10, 110, frame), rect(90, 0, 10, 110, frame), rect(0, 10, 100, 8, frame),
             rect(0, 90, 100, 8, frame)]
    parts.append(rect(12, 20, 76, 66, cloth, 2, ' opacity="0.9"' if style else ' opacity="0.4"'))
    if style:
        for i in range(3):
            parts.append(rect(12, 30 + i * 20, 76, 4, "#FDFEFE", extra=' opacity="0.5"'))
    return parts


def telescope(style):
    tube, stand = [("#7F8C8D", "#5D4037"), ("#B8860B", "#4E342E"),
                   ("#2E86C1", "#37474F"), ("#8E44AD", "#3E2723")][style]
    parts = [path("M45 70 L20 120 L26 120 L45 80 L64 120 L70 120 Z", stand),
             path("M10 60 L70 10 L80 22 L20 72 Z", tube)]
    if style:
        parts += [circle(76, 16, 9, "#FDFEFE", ' opacity="0.8"'), rect(36, 62, 18, 10, stand, 2)]
    return parts


def starmap(style):
    paper, ink = [("#BCAAA4", "#6D4C41"), ("#FFF8E1", "#1B2247")][style]
    parts = [rect(0, 0, 120, 80, "#5D4037", 4), rect(6, 6, 108, 68, paper, 2)]
    if style:
        stars = [(20, 20), (44, 34), (70, 22), (96, 40), (60, 58), (30, 56)]
        for a, b in zip(stars, stars[1:]):
            parts.append(f'<line x1="{a[0]}" y1="{a[1]}" x2="{b[0]}" y2="{b[1]}" stroke="{ink}" stroke-width="2" />')
        parts += [circle(x, y, 4, ink) for x, y in stars]
    return parts


# (sprite, size, drawing)
SPRITES = [("room_bg_4", (400, 300), bg_greenhouse), ("room_bg_5", (400, 300), bg_workshop),
           ("room_bg_6", (400, 300), bg_observatory)]
SPRITES += [(f"planters_{s}", (140, 80), lambda s=s: planters(s)) for s in range(4)]
SPRITES += [(f"trellis_{s}", (60, 120), lambda s=s: trellis(s)) for s in range(2)]
SPRITES += [(f"workbench_{s}", (160, 80), lambda s=s: workbench(s)) for s in range(4)]
SPRITES += [(f"loom_{s}", (100, 110), lambda s=s: loom(s)) for s in range(4)]
SPRITES += [(f"telescope_{s}", (90, 120), lambda s=s: telescope(s)) for s in range(4)]
SPRITES += [(f"starmap_{s}", (120, 80), lambda s=s: starmap(s)) for s in range(2)]

# Room: its clusters (object, styles, sprite prefix). Clutter uses the shared sprites.
ROOMS = {
    "Room_4": [("planters", 4), ("trellis", 2), ("clutter", 2)],
    "Room_5": [("workbench", 4), ("loom", 4), ("clutter", 2)],
    "Room_6": [("telescope", 4), ("starmap", 2), ("clutter", 2)],
}


def pack(width):
    """Places the sprites in rows below the lower rooms' art; returns rects and the band's height."""
    x, y, row = 0, BAND_TOP, 0
    rects = {}
    for name, (w, h), _ in SPRITES:
        if x + w > width:
            x, y, row = 0, y + row + 2, 0
        rects[name] = [x, y, w, h]
        x += w + 2
        row = max(row, h)
    return rects, y + row


def style_template(room, obj, style):
    sprite = ("clutter_tidy" if style else "clutter") if obj == "clutter" else f"{obj}_{style}"
    return {"name": f"{obj}_{style}", "components": [{"type": "ClusterStyleView"}],
            "children": [{"name": "Body", "components": [{"type": "TowerSpriteRenderer", "sprite": sprite, "sortingOrder": 10}]}]}


def main():
    svg = open(SVG).read()
    svg = "\n".join(line for line in svg.split("\n") if MARK not in line)
    atlas = json.load(open(ATLAS))
    width = atlas["size"][0]
    rects, bottom = pack(width)
    groups = []
    for name, _, draw in SPRITES:
        x, y, _, _ = rects[name]
        groups.append(f'<g {MARK} transform="translate({x},{y})">' + "".join(draw()) + "</g>")
    height = bottom
    svg = re.sub(r'<svg [^>]*>', f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                 f'viewBox="0 0 {width} {height}">', svg, count=1)
    svg = svg.replace("</svg>", "\n".join(groups) + "\n</svg>")
    open(SVG, "w").write(svg)
    for name in list(atlas["frames"]):
        if any(name == s[0] for s in SPRITES):
            del atlas["frames"][name]
    for name, _, _ in SPRITES:
        atlas["frames"][name] = {"rect": rects[name]}
    atlas["size"] = [width, height]
    with open(ATLAS, "w") as f:
        json.dump(atlas, f, indent=1)

    lines = []
    for room, clusters in ROOMS.items():
        folder = os.path.join(TOWER, "styles", room)
        os.makedirs(folder, exist_ok=True)
        for obj, count in clusters:
            for style in range(count):
                with open(os.path.join(folder, f"{obj}_{style}.json"), "w") as f:
                    json.dump(style_template(room, obj, style), f, indent=1)
                lines.append(f'    {{ "address": "Tower/{room}/{obj}_{style}", "path": "tower/styles/{room}/{obj}_{style}.json" }},')
    catalog = open(CATALOG).read().split("\n")
    catalog = [line for line in catalog if not re.search(r'"Tower/Room_[4-6]/', line)]
    anchor = next(i for i, line in enumerate(catalog) if '"Tower/TowerWallCrack"' in line)
    catalog[anchor:anchor] = lines
    text = "\n".join(catalog)
    open(CATALOG, "w").write(text)
    with open(CATALOG[:-len(".json")] + ".hash", "w") as f:
        f.write(hashlib.sha256(text.encode()).hexdigest())


if __name__ == "__main__":
    main()
