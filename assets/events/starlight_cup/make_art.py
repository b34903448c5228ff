#!/usr/bin/env python3
"""Draws the starlight cup's sheet: balloons, trophies, win banners, icons.

Run from this folder after a change; it rewrites starlight_cup_icons.svg and
StarlightCupSpriteAtlas.json (every frame is a 256 x 256 cell).
"""
import json

CELL = 256
COLUMNS = 8
frames = []


def cell(name, body, border=None):
    index = len(frames)
    x, y = (index % COLUMNS) * CELL, (index // COLUMNS) * CELL
    frames.append((name, x, y, border, f'<g transform="translate({x},{y})">{body}</g>'))


def star(cx, cy, r, fill, stroke="none", sw=0):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def points_icon():
    return (f'<circle cx="128" cy="128" r="112" fill="#3949ab" stroke="#1a237e" stroke-width="16"/>'
            + star(128, 132, 84, "#ffd54f", "#f57f17", 8) + '<circle cx="108" cy="108" r="12" fill="#fff8e1"/>')


def balloon(main, light, dark, pattern):
    stripes = {
        "stripes": f'<path d="M128 20 C100 60 100 150 118 196 L138 196 C156 150 156 60 128 20Z" fill="{light}"/>',
        "band": f'<path d="M44 110 Q128 140 212 110 L208 134 Q128 162 48 134Z" fill="{light}"/>',
        "dots": f'<circle cx="92" cy="96" r="16" fill="{light}"/><circle cx="160" cy="84" r="14" fill="{light}"/><circle cx="128" cy="142" r="15" fill="{light}"/>',
        "zigzag": f'<path d="M46 112 L74 96 L100 116 L128 96 L156 116 L182 96 L210 112 L206 132 L182 118 L156 138 L128 118 L100 138 L74 118 L50 132Z" fill="{light}"/>',
        "star": star(128, 104, 46, light),
        "crescent": f'<path d="M150 62 A50 50 0 1 0 150 150 A38 38 0 1 1 150 62Z" fill="{light}"/>',
    }[pattern]
    return (f'<path d="M128 14 C60 14 30 64 30 112 C30 160 84 190 112 200 L144 200 C172 190 226 160 226 112 C226 64 196 14 128 14Z" '
            f'fill="{main}" stroke="{dark}" stroke-width="8"/>' + stripes +
            f'<ellipse cx="88" cy="70" rx="18" ry="28" fill="#ffffff" opacity="0.35"/>'
            f'<path d="M112 200 L104 222 M144 200 L152 222" stroke="#5B3F2A" stroke-width="6"/>'
            f'<rect x="100" y="220" width="56" height="30" rx="6" fill="#8d5a32" stroke="#5B3F2A" stroke-width="6"/>')


def trophy(main, dark, label):
    return (f'<path d="M64 40 L192 40 L184 120 C178 160 150 176 128 176 C106 176 78 160 72 120Z" fill="{main}" stroke="{dark}" stroke-width="10"/>'
            f'<path d="M66 60 C20 60 24 118 74 124 M190 60 C236 60 232 118 182 124" fill="none" stroke="{dark}" stroke-width="12"/>'
            f'<rect x="112" y="172" width="32" height="34" fill="{dark}"/>'
            f'<rect x="70" y="204" width="116" height="36" rx="8" fill="{main}" stroke="{dark}" stroke-width="10"/>'
            f'<text x="128" y="130" font-family="DejaVu Sans" font-weight="bold" font-size="72" text-anchor="middle" fill="{dark}">{label}</text>')


def banner(top, bottom, edge):
    return (f'<defs><linearGradient id="g{top[1:]}{bottom[1:]}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="8" y="8" width="240" height="240" rx="40" fill="url(#g{top[1:]}{bottom[1:]})" stroke="{edge}" stroke-width="12"/>'
            + star(64, 60, 18, "#ffffff") + star(196, 92, 12, "#ffffff") + star(180, 200, 14, "#ffffff"))


cell("icon_starlight_cup_points", points_icon())
cell("starlight_cup_icon", trophy("#ffd54f", "#b8860b", "") + star(128, 100, 40, "#fff8e1", "#f57f17", 6))
balloons = [("StarlightBalloonSunrise", "#ff8a3d", "#ffd27a", "#b8521a", "stripes"),
            ("StarlightBalloonMeadow", "#5fb85a", "#c9ef9a", "#2f6b2c", "band"),
            ("StarlightBalloonLagoon", "#2fa6c9", "#a8e6f5", "#1b5f78", "dots"),
            ("StarlightBalloonTwilight", "#7a4fc2", "#d2b8ff", "#41266f", "crescent"),
            ("StarlightBalloonEmber", "#d83a2e", "#ffb35c", "#7d1d16", "zigzag"),
            ("StarlightBalloonFrost", "#e8f4ff", "#8fc7f0", "#5a86a8", "star")]
for name, main, light, dark, pattern in balloons:
    cell(name, balloon(main, light, dark, pattern))
cell("sc_trophy_1", trophy("#ffd54f", "#b8860b", "1"))
cell("sc_trophy_2", trophy("#dfe6ee", "#7b8a99", "2"))
cell("sc_trophy_3", trophy("#e39b5b", "#8a4f22", "3"))
cell("sc_win_gold", banner("#ffe082", "#f3a93b", "#b8860b"), [60, 60, 60, 60])
cell("sc_win_silver", banner("#f2f6fa", "#aab8c6", "#7b8a99"), [60, 60, 60, 60])
cell("sc_win_bronze", banner("#f2c39a", "#c27640", "#8a4f22"), [60, 60, 60, 60])
cell("sc_win_star", banner("#b39dff", "#5e3fb0", "#3a2478"), [60, 60, 60, 60])
cell("sc_sky", '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1c2452"/>'
     '<stop offset="0.7" stop-color="#3d4f9a"/><stop offset="1" stop-color="#7d6fc4"/></linearGradient></defs>'
     '<rect width="256" height="256" fill="url(#sky)"/>')
cell("sc_lane", '<rect x="8" y="8" width="240" height="240" rx="48" fill="#ffffff" opacity="0.16" stroke="#ffffff" stroke-opacity="0.45" stroke-width="6"/>',
     [64, 64, 64, 64])
cell("sc_finish", '<rect x="8" y="104" width="240" height="48" fill="#ffffff"/>'
     + "".join(f'<rect x="{8 + i * 30}" y="{104 + (i % 2) * 24}" width="30" height="24" fill="#2E4A36"/>' for i in range(8)))
cell("sc_arrow", '<circle cx="128" cy="128" r="112" fill="#3F7D4E" stroke="#2E4A36" stroke-width="12"/>'
     '<path d="M100 64 L172 128 L100 192" fill="none" stroke="#ffffff" stroke-width="28" stroke-linecap="round" stroke-linejoin="round"/>')
cell("sc_info", '<circle cx="128" cy="128" r="112" fill="#2fa6c9" stroke="#1b5f78" stroke-width="12"/>'
     '<circle cx="128" cy="70" r="20" fill="#ffffff"/><rect x="108" y="108" width="40" height="96" rx="12" fill="#ffffff"/>')
cell("sc_spark", star(128, 128, 110, "#fff3b0"))
cell("sc_halo", '<defs><radialGradient id="halo"><stop offset="0" stop-color="#fff8e1" stop-opacity="0.9"/>'
     '<stop offset="1" stop-color="#fff8e1" stop-opacity="0"/></radialGradient></defs><circle cx="128" cy="128" r="124" fill="url(#halo)"/>')
cell("sc_confetti", '<rect x="88" y="48" width="80" height="160" rx="12" fill="#ffffff"/>')

rows = (len(frames) + COLUMNS - 1) // COLUMNS
width, height = COLUMNS * CELL, rows * CELL
with open("starlight_cup_icons.svg", "w") as svg:
    svg.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n')
    for frame in frames:
        svg.write("  " + frame[4] + "\n")
    svg.write("</svg>\n")
atlas = {"name": "StarlightCupSpriteAtlas", "image": "starlight_cup_icons.svg", "size": [width, height], "pixelsPerUnit": 100,
         "frames": {}}
for name, x, y, border, _ in frames:
    entry = {"rect": [x, y, CELL, CELL]}
    if border:
        entry["border"] = border
    atlas["frames"][name] = entry
with open("StarlightCupSpriteAtlas.json", "w") as out:
    json.dump(atlas, out, indent=2)
    out.write("\n")
