#!/usr/bin/env python3
"""Draws the sticker album's art sheet (assets/ui/collections/stickers.svg and
its atlas) and the album page of every set from the sticker table. Run from the
repository root after the table or the look changes; the output is committed."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from art_kit import sheet_atlas, svg_open  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "ui", "collections")
STICKERS = json.load(open(os.path.join(ROOT, "Orchardy", "Resources", "Data", "stickerCollectionStickers.json")))
SETS = json.load(open(os.path.join(ROOT, "Orchardy", "Resources", "Data", "stickerCollectionSets.json")))

SET_COLOURS = {"set_1": ("#7BC043", "#3F7D4E"), "set_2": ("#E8A85A", "#9A5B2A"), "set_3": ("#9C86D6", "#56408F"),
               "set_4": ("#5AAAD8", "#2E5F8A"), "set_5": ("#E0705E", "#8F3328")}
CELL = 160
SHAPE_R = 72  # the backing's edge
PIC_R = 66    # the picture sits inside it

frames = {}
parts = []
defs = []


def place(name, x, y, w, h, border=None):
    frame = {"rect": [x, y, w, h]}
    if border:
        frame["border"] = border
    frames[name] = frame


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def poly(cx, cy, r, n, rot=-90):
    return " ".join(f"{cx + r * math.cos(math.radians(rot + i * 360 / n)):.1f},{cy + r * math.sin(math.radians(rot + i * 360 / n)):.1f}"
                    for i in range(n))


def emblem(k, cx, cy, s, colour):
    """One of nine small pictures, by the sticker's place in its set."""
    if k == 0:
        return f'<polygon points="{star_points(cx, cy, s, s * 0.45)}" fill="{colour}"/>'
    if k == 1:
        return (f'<path d="M{cx},{cy + s * 0.8} C{cx - s * 1.4},{cy - s * 0.2} {cx - s * 0.6},{cy - s * 1.1} {cx},{cy - s * 0.4} '
                f'C{cx + s * 0.6},{cy - s * 1.1} {cx + s * 1.4},{cy - s * 0.2} {cx},{cy + s * 0.8} Z" fill="{colour}"/>')
    if k == 2:
        return (f'<ellipse cx="{cx}" cy="{cy}" rx="{s * 0.5}" ry="{s}" transform="rotate(35 {cx} {cy})" fill="{colour}"/>'
                f'<line x1="{cx - s * 0.5}" y1="{cy + s * 0.7}" x2="{cx + s * 0.5}" y2="{cy - s * 0.7}" stroke="#FFFFFF" stroke-width="4"/>')
    if k == 3:
        return f'<polygon points="{poly(cx, cy, s, 4)}" fill="{colour}"/>'
    if k == 4:
        return f'<polygon points="{poly(cx, cy + s * 0.2, s, 3)}" fill="{colour}"/>'
    if k == 5:
        return f'<polygon points="{poly(cx, cy, s, 6)}" fill="{colour}"/>'
    if k == 6:
        return (f'<circle cx="{cx}" cy="{cy}" r="{s * 0.9}" fill="{colour}"/>'
                f'<circle cx="{cx + s * 0.45}" cy="{cy - s * 0.3}" r="{s * 0.75}" fill="#FFF6DC"/>')
    if k == 7:
        return (f'<path d="M{cx},{cy - s} C{cx + s * 0.9},{cy} {cx + s * 0.7},{cy + s} {cx},{cy + s} '
                f'C{cx - s * 0.7},{cy + s} {cx - s * 0.9},{cy} {cx},{cy - s} Z" fill="{colour}"/>')
    return (f'<rect x="{cx - s * 0.3}" y="{cy - s}" width="{s * 0.6}" height="{s * 2}" fill="{colour}"/>'
            f'<rect x="{cx - s}" y="{cy - s * 0.3}" width="{s * 2}" height="{s * 0.6}" fill="{colour}"/>')


def sticker_picture(x, y, sticker, k):
    light, dark = SET_COLOURS[sticker["setId"]]
    cx, cy = x + CELL / 2, y + CELL / 2
    kind = str(sticker["type"])
    ring = "#F2C94C" if kind == "2" else "#FFFFFF"
    body = light
    if kind == "3":
        gid = f"holo_{sticker['fullId']}"
        defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#9CE6F7"/>'
                    f'<stop offset="0.5" stop-color="#F7B6E8"/><stop offset="1" stop-color="#F7EE9C"/></linearGradient>')
        body = f"url(#{gid})"
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{PIC_R}" fill="{ring}"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="{PIC_R - 7}" fill="{body}"/>'
                 f'<circle cx="{cx}" cy="{cy}" r="{PIC_R - 20}" fill="#FFF6DC" opacity="0.55"/>'
                 + emblem(k, cx, cy, 30, dark))


def sticker_sdf(x, y, sticker):
    cx, cy = x + CELL / 2, y + CELL / 2
    gid = f"sdf_{sticker['fullId']}"
    spread = 8
    outer = SHAPE_R + spread
    # Alpha falls linearly with the distance from the circle's edge: 0.5 on it.
    defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{outer}" gradientUnits="userSpaceOnUse">'
                f'<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
                f'<stop offset="{(SHAPE_R - spread) / outer:.4f}" stop-color="#FFFFFF" stop-opacity="1"/>'
                f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{outer}" fill="url(#{gid})"/>')


def main():
    columns = 12
    by_set = {}
    for sticker in STICKERS:
        by_set.setdefault(sticker["setId"], []).append(sticker)
    index = 0
    for set_id, stickers in by_set.items():
        for k, sticker in enumerate(stickers):
            x, y = (index % columns) * CELL, (index // columns) * CELL
            sticker_picture(x, y, sticker, k)
            place(f"Stickers/{sticker['fullId']}", x, y, CELL, CELL)
            index += 1
            x, y = (index % columns) * CELL, (index // columns) * CELL
            sticker_sdf(x, y, sticker)
            place(f"Stickers/{sticker['fullId']}_sdf", x, y, CELL, CELL)
            index += 1
    y0 = ((index + columns - 1) // columns) * CELL
    # Set previews and headers.
    for i, s in enumerate(SETS):
        light, dark = SET_COLOURS[s["setId"]]
        x = i * 240
        parts.append(f'<rect x="{x + 8}" y="{y0 + 8}" width="224" height="224" rx="36" fill="{dark}"/>'
                     f'<rect x="{x + 18}" y="{y0 + 18}" width="204" height="204" rx="30" fill="{light}"/>')
        for j in range(3):
            parts.append(f'<circle cx="{x + 70 + j * 50}" cy="{y0 + 120 + (j % 2) * 30 - 15}" r="34" fill="#FFFFFF"/>'
                         + emblem(j * 3 + i % 3, x + 70 + j * 50, y0 + 120 + (j % 2) * 30 - 15, 18, dark))
        place(f"Stickers/{s['setId']}/preview", x + 8, y0 + 8, 224, 224)
    y1 = y0 + 240
    for i, s in enumerate(SETS):
        light, dark = SET_COLOURS[s["setId"]]
        x, y = (i % 4) * 480, y1 + (i // 4) * 120
        parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="472" height="112" rx="40" fill="{dark}"/>'
                     f'<rect x="{x + 12}" y="{y + 12}" width="456" height="96" rx="34" fill="{light}"/>')
        place(f"Stickers/{s['setId']}/header", x + 4, y + 4, 472, 112, [48, 48, 48, 48])
    y2 = y1 + 240
    # Stars, the stars currency, the album badge, sun rays, how-to pictures.
    x = 0
    parts.append(f'<polygon points="{star_points(x + 32, y2 + 32, 30, 13)}" fill="#F2C94C" stroke="#B7791F" stroke-width="3"/>')
    place("Stickers/star_full", x, y2, 64, 64)
    x += 64
    parts.append(f'<polygon points="{star_points(x + 32, y2 + 32, 28, 12)}" fill="#5B3F2A" opacity="0.35"/>')
    place("Stickers/star_empty", x, y2, 64, 64)
    x += 64
    parts.append(f'<circle cx="{x + 60}" cy="{y2 + 60}" r="56" fill="#8E5BD6"/>'
                 f'<polygon points="{star_points(x + 60, y2 + 62, 40, 17)}" fill="#F2C94C"/>')
    place("Stickers/stars_currency", x, y2, 120, 120)
    x += 120
    parts.append(f'<rect x="{x + 14}" y="{y2 + 8}" width="92" height="104" rx="14" fill="#A8432F"/>'
                 f'<rect x="{x + 24}" y="{y2 + 16}" width="74" height="88" rx="10" fill="#F6E7B8"/>'
                 f'<circle cx="{x + 50}" cy="{y2 + 46}" r="16" fill="#7BC043"/><circle cx="{x + 76}" cy="{y2 + 78}" r="14" fill="#E8A85A"/>'
                 f'<polygon points="{star_points(x + 76, y2 + 40, 13, 6)}" fill="#F2C94C"/>')
    place("Stickers/album_icon", x, y2, 120, 120)
    x += 120
    rays = []
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 6), math.radians(i * 30 + 6)
        cx, cy = x + 200, y2 + 200
        rays.append(f"M{cx},{cy} L{cx + 200 * math.cos(a0):.1f},{cy + 200 * math.sin(a0):.1f} L{cx + 200 * math.cos(a1):.1f},{cy + 200 * math.sin(a1):.1f} Z")
    parts.append(f'<path d="{" ".join(rays)}" fill="#FFE9A8" opacity="0.7"/>')
    place("Stickers/sun_rays", x, y2, 400, 400)
    x += 400
    # How-to pictures: a pack, a page with a sticker going on, a chest; stars into the shop.
    icons = [("Stickers/howto_pack", lambda cx, cy: f'<rect x="{cx - 60}" y="{cy - 80}" width="120" height="160" rx="16" fill="#D83A2E"/>'
                                                    f'<rect x="{cx - 60}" y="{cy - 80}" width="120" height="36" rx="12" fill="#A8432F"/>'
                                                    f'<polygon points="{star_points(cx, cy + 10, 36, 16)}" fill="#F2C94C"/>'),
             ("Stickers/howto_place", lambda cx, cy: f'<rect x="{cx - 80}" y="{cy - 70}" width="160" height="140" rx="14" fill="#F6E7B8" stroke="#C9A46A" stroke-width="6"/>'
                                                     f'<circle cx="{cx - 30}" cy="{cy - 10}" r="30" fill="#7BC043"/><circle cx="{cx + 36}" cy="{cy + 20}" r="30" fill="none" stroke="#5B3F2A" stroke-width="4" stroke-dasharray="8 6"/>'),
             ("Stickers/howto_reward", lambda cx, cy: f'<rect x="{cx - 70}" y="{cy - 30}" width="140" height="90" rx="12" fill="#9A5B2A"/>'
                                                      f'<rect x="{cx - 74}" y="{cy - 64}" width="148" height="44" rx="14" fill="#C9803F"/>'
                                                      f'<rect x="{cx - 12}" y="{cy - 40}" width="24" height="44" fill="#F2C94C"/>'),
             ("Stickers/howto_stars", lambda cx, cy: f'<circle cx="{cx - 40}" cy="{cy + 20}" r="44" fill="#E8A85A"/><circle cx="{cx + 10}" cy="{cy + 30}" r="44" fill="#E8A85A" stroke="#FFFFFF" stroke-width="6"/>'
                                                     f'<polygon points="{star_points(cx + 50, cy - 40, 34, 15)}" fill="#F2C94C"/>'),
             ("Stickers/howto_shop", lambda cx, cy: f'<rect x="{cx - 80}" y="{cy - 40}" width="160" height="110" rx="12" fill="#3F7D4E"/>'
                                                    f'<path d="M{cx - 90},{cy - 40} L{cx - 70},{cy - 80} L{cx + 70},{cy - 80} L{cx + 90},{cy - 40} Z" fill="#D83A2E"/>'
                                                    f'<polygon points="{star_points(cx, cy + 15, 34, 15)}" fill="#F2C94C"/>')]
    ix, iy = 0, y2 + 400
    for name, draw in icons:
        parts.append(draw(ix + 100, iy + 100))
        place(name, ix, iy, 200, 200)
        ix += 200
    # The album page and a coming-soon card.
    parts.append(f'<rect x="{ix + 4}" y="{iy + 4}" width="192" height="192" rx="28" fill="#FFF6DC" stroke="#C9A46A" stroke-width="8"/>')
    place("Stickers/page_bg", ix, iy, 200, 200, [40, 40, 40, 40])
    ix += 200
    parts.append(f'<rect x="{ix + 8}" y="{iy + 8}" width="184" height="184" rx="28" fill="#C9A46A" opacity="0.6"/>'
                 f'<text/><circle cx="{ix + 100}" cy="{iy + 100}" r="40" fill="none" stroke="#5B3F2A" stroke-width="10"/>'
                 f'<line x1="{ix + 100}" y1="{iy + 100}" x2="{ix + 100}" y2="{iy + 72}" stroke="#5B3F2A" stroke-width="8"/>'
                 f'<line x1="{ix + 100}" y1="{iy + 100}" x2="{ix + 122}" y2="{iy + 100}" stroke="#5B3F2A" stroke-width="8"/>')
    place("Stickers/coming_soon", ix, iy, 200, 200)
    width, height = columns * CELL, iy + 200
    svg = svg_open(width, height) + f'<defs>{"".join(defs)}</defs>{"".join(parts)}</svg>\n'
    svg = svg.replace("<text/>", "")
    open(os.path.join(OUT, "stickers.svg"), "w").write(svg)
    atlas = sheet_atlas("StickersAtlas", "stickers.svg", [width, height], frames)
    json.dump(atlas, open(os.path.join(OUT, "StickersAtlas.json"), "w"), indent=1)
    print(f"{len(frames)} frames, {width}x{height}")


if __name__ == "__main__":
    main()
