#!/usr/bin/env python3
"""Draws the field item icons: one 128x128 SVG per item id, named <id>.svg.

Each chain keeps one shape and palette; a higher level draws the same motif
bigger and richer (more parts, a rim, then sparkles at the chain's top), so
neighbouring levels are told apart at a glance; a level that read as its
neighbour at another size gets a drawing of its own. Run from this folder after
changing a chain; the icons are committed."""
import math
import os

OUT = os.path.dirname(os.path.abspath(__file__))


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            '<ellipse cx="64" cy="116" rx="40" ry="7" fill="#000" opacity="0.18"/>\n' + body + '</svg>\n')


def sparkles(count):
    out = []
    spots = [(18, 20), (110, 26), (104, 92), (22, 86), (64, 10)]
    for x, y in spots[:count]:
        out.append(f'<path d="M{x} {y-7} L{x+2} {y-2} L{x+7} {y} L{x+2} {y+2} L{x} {y+7} L{x-2} {y+2} '
                   f'L{x-7} {y} L{x-2} {y-2} Z" fill="#fff6a8" stroke="#e0b000" stroke-width="1"/>')
    return "\n".join(out) + "\n"


def top_sparkles(lvl, top):
    # Long chains crown their last three levels, short ones only their top.
    if top < 6:
        return sparkles(2) if lvl == top and top > 1 else ""
    return sparkles(lvl - (top - 3)) if lvl > top - 3 else ""


def scale(lvl, top, lo=0.62, hi=1.0):
    return lo + (hi - lo) * (lvl - 1) / max(1, top - 1)


def group(s, body):
    return f'<g transform="translate(64 64) scale({s:.3f}) translate(-64 -64)">\n{body}</g>\n'


def plant(lvl, top):
    parts = ['<path d="M64 108 C62 90 66 70 64 46" stroke="#4d7a2a" stroke-width="6" fill="none" stroke-linecap="round"/>']
    if lvl >= 7:  # a young tree: trunk and crown
        parts = ['<rect x="58" y="66" width="12" height="44" rx="4" fill="#8a5a2b"/>',
                 f'<circle cx="64" cy="52" r="{26 + 2 * (lvl - 7)}" fill="#3f9a3a" stroke="#2a6b26" stroke-width="3"/>']
        for i in range(lvl - 6):
            a = i * 2 * math.pi / max(1, lvl - 6)
            parts.append(f'<circle cx="{64 + 14 * math.cos(a):.1f}" cy="{50 + 12 * math.sin(a):.1f}" r="6" fill="#e2463c"/>')
    else:
        for i in range(lvl + 1):
            side = -1 if i % 2 else 1
            y = 96 - i * 10
            parts.append(f'<ellipse cx="{64 + side * 14}" cy="{y}" rx="15" ry="7" fill="#6cc04a" stroke="#3d7f25" '
                         f'stroke-width="2" transform="rotate({side * -28} {64 + side * 14} {y})"/>')
    if lvl == 1:
        parts = ['<ellipse cx="64" cy="92" rx="16" ry="11" fill="#b07a3e" stroke="#7a4f22" stroke-width="3"/>',
                 '<path d="M64 82 C60 72 70 66 64 58" stroke="#6cc04a" stroke-width="5" fill="none" stroke-linecap="round"/>']
    if lvl == 3:
        # The Seedling in its soil plug with two round seed leaves: one leaf more
        # on the same sprig read as the Shoot below it and the Sprout above.
        parts = ['<path d="M38 110 C38 92 50 86 64 86 C78 86 90 92 90 110 Z" fill="#8a5a2b" stroke="#5e3b18" stroke-width="3"/>',
                 '<ellipse cx="54" cy="97" rx="4" ry="2.5" fill="#a8733d"/>',
                 '<ellipse cx="75" cy="101" rx="3" ry="2" fill="#a8733d"/>',
                 '<path d="M64 88 C63 76 65 66 64 56" stroke="#4d7a2a" stroke-width="5" fill="none" stroke-linecap="round"/>',
                 '<path d="M63 62 C52 46 30 46 24 58 C34 70 54 70 63 62 Z" fill="#b7e06a" stroke="#5d8f22" stroke-width="3"/>',
                 '<path d="M65 62 C76 46 98 46 104 58 C94 70 74 70 65 62 Z" fill="#b7e06a" stroke="#5d8f22" stroke-width="3"/>',
                 '<path d="M63 62 C52 56 38 56 30 58" stroke="#5d8f22" stroke-width="2" fill="none" stroke-linecap="round"/>',
                 '<path d="M65 62 C76 56 90 56 98 58" stroke="#5d8f22" stroke-width="2" fill="none" stroke-linecap="round"/>',
                 '<path d="M64 57 C58 48 58 40 64 34 C70 40 70 48 64 57 Z" fill="#6cc04a" stroke="#3d7f25" stroke-width="2"/>']
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def flower(lvl, top):
    petals = 4 + lvl
    parts = ['<path d="M64 110 L64 70" stroke="#4d7a2a" stroke-width="6" stroke-linecap="round"/>']
    r = 20 + lvl
    for i in range(petals):
        a = i * 360 / petals
        parts.append(f'<ellipse cx="64" cy="{56 - r / 2:.1f}" rx="9" ry="{r / 2:.1f}" fill="#f48fb1" stroke="#c2185b" '
                     f'stroke-width="2" transform="rotate({a:.1f} 64 56)"/>')
    if lvl >= 5:
        parts.append('<circle cx="64" cy="56" r="14" fill="#f8bbd0" stroke="#c2185b" stroke-width="2"/>')
    parts.append(f'<circle cx="64" cy="56" r="{7 + lvl // 2}" fill="#ffd54f" stroke="#f9a825" stroke-width="2"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def polygon(cx, cy, r, sides, rot=0):
    pts = []
    for i in range(sides):
        a = math.radians(rot + i * 360 / sides)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def stone(lvl, top):
    parts = []
    blocks = 1 + (lvl - 1) // 3
    for b in range(blocks):
        y = 88 - b * 22
        sides = 5 + (lvl + b) % 3
        parts.append(f'<polygon points="{polygon(64 + (b % 2) * 8 - 4, y, 28 - b * 4, sides, 12 * lvl)}" '
                     f'fill="#{0x9e - 8 * b:02x}{0x9e - 8 * b:02x}{0xa8 - 6 * b:02x}" stroke="#5f5f66" stroke-width="3"/>')
    for i in range((lvl - 1) % 3 + 1):
        parts.append(f'<path d="M{52 + i * 10} {80 - i * 4} l8 6" stroke="#e6e6ea" stroke-width="3" stroke-linecap="round"/>')
    if lvl == 1:
        # The Pebble smooth, small and sandy, where a smaller grey Stone read as the Stone.
        parts = ['<g transform="translate(64 100) scale(0.72) translate(-64 -100)">',
                 '<path d="M26 96 C24 78 44 66 66 66 C90 66 106 78 104 94 C102 108 86 114 64 114 C42 114 28 108 26 96 Z" '
                 'fill="#c9b8a0" stroke="#7d6a52" stroke-width="3"/>',
                 '<path d="M34 100 C44 110 84 112 98 100 C92 110 78 113 64 113 C48 113 38 108 34 100 Z" fill="#a8967e"/>',
                 '<ellipse cx="52" cy="80" rx="13" ry="5" fill="#f4ece0" opacity="0.9" transform="rotate(-12 52 80)"/>',
                 '<circle cx="80" cy="92" r="2.5" fill="#9a876e"/>',
                 '<circle cx="70" cy="101" r="2" fill="#9a876e"/>',
                 '<circle cx="88" cy="84" r="1.8" fill="#9a876e"/>',
                 '</g>']
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def crystal(lvl, top):
    parts = []
    count = 1 + (lvl - 1) // 2
    for i in range(count):
        x = 64 + (i - (count - 1) / 2) * 18
        h = 56 - abs(i - (count - 1) / 2) * 10
        parts.append(f'<polygon points="{x:.1f},{100 - h:.1f} {x + 11:.1f},{100 - h + 14:.1f} {x + 8:.1f},100 '
                     f'{x - 8:.1f},100 {x - 11:.1f},{100 - h + 14:.1f}" fill="#4fc3f7" stroke="#01579b" stroke-width="2.5"/>')
        parts.append(f'<path d="M{x:.1f} {100 - h:.1f} L{x:.1f} 100" stroke="#b3e5fc" stroke-width="2"/>')
    if lvl % 2 == 0:
        parts.append('<rect x="30" y="100" width="68" height="8" rx="4" fill="#7e57c2"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def bread(lvl, top):
    parts = []
    tiers = 1 + (lvl - 1) // 4
    for t in range(tiers):
        y = 90 - t * 20
        w = 40 - t * 8
        parts.append(f'<ellipse cx="64" cy="{y}" rx="{w}" ry="16" fill="#e0a458" stroke="#8d5524" stroke-width="3"/>')
    cuts = (lvl - 1) % 4 + 1
    y = 90 - (tiers - 1) * 20
    for i in range(cuts):
        x = 64 + (i - (cuts - 1) / 2) * 12
        parts.append(f'<path d="M{x - 4:.1f} {y + 5} L{x + 4:.1f} {y - 5}" stroke="#fbe3b8" stroke-width="3" stroke-linecap="round"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def jam(lvl, top):
    fill = 40 - lvl * 3
    parts = ['<rect x="38" y="44" width="52" height="62" rx="10" fill="#fce4ec" stroke="#880e4f" stroke-width="3"/>',
             f'<rect x="41" y="{44 + fill}" width="46" height="{59 - fill}" rx="8" fill="#d81b60"/>',
             '<rect x="34" y="34" width="60" height="14" rx="4" fill="#ffb74d" stroke="#e65100" stroke-width="3"/>']
    if lvl >= 3:
        parts.append('<rect x="46" y="70" width="36" height="18" rx="3" fill="#fff8e1" stroke="#880e4f" stroke-width="2"/>')
    for i in range(max(0, lvl - 3)):
        parts.append(f'<circle cx="{52 + i * 8}" cy="79" r="3" fill="#d81b60"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def mushroom(lvl, top):
    # One more small mushroom beside the big one every second level, the big cap growing; spots on each cap.
    count = 1 + (lvl - 1) // 2
    parts = []
    for i in range(count):
        front = i == count - 1
        side = -1 if i % 2 else 1
        x = 64 if front else 64 + side * (24 + 6 * (i // 2))
        cap = (20 + lvl * 1.5) if front else 11 + lvl
        stem_h = cap * 1.1
        y = (108 if front else 104 - 6 * (i // 2)) - stem_h * 0.65
        parts.append(f'<rect x="{x - cap * 0.32:.1f}" y="{y - stem_h * 0.35:.1f}" width="{cap * 0.64:.1f}" '
                     f'height="{stem_h:.1f}" rx="{cap * 0.25:.1f}" fill="#fff3e0" stroke="#a1887f" stroke-width="2.5"/>')
        parts.append(f'<path d="M{x - cap:.1f} {y - stem_h * 0.3:.1f} A{cap:.1f} {cap * 0.85:.1f} 0 0 1 {x + cap:.1f} '
                     f'{y - stem_h * 0.3:.1f} Z" fill="#e53935" stroke="#8e1b17" stroke-width="3"/>')
        spots = 2 + (lvl if front else 1) // 2
        for s in range(spots):
            a = math.pi * (0.2 + 0.6 * (s + 0.5) / spots)
            parts.append(f'<circle cx="{x - cap * 0.62 * math.cos(a):.1f}" cy="{y - stem_h * 0.3 - cap * 0.5 * math.sin(a):.1f}" '
                         f'r="{2.5 + cap * 0.08:.1f}" fill="#fffde7"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def candy(lvl, top):
    # A wrapped sweet, its stripes one more a level up to six; from level 4 a lollipop, growing, stands behind it.
    parts = []
    if lvl >= 4:
        parts.append('<path d="M64 100 L64 44" stroke="#f5f5f5" stroke-width="6" stroke-linecap="round"/>')
        parts.append(f'<circle cx="64" cy="40" r="{16 + (lvl - 4) * 3}" fill="#ab47bc" stroke="#6a1b9a" stroke-width="3"/>')
        parts.append(f'<path d="M64 40 m-{8 + (lvl - 4) * 2} 0 a{8 + (lvl - 4) * 2} {8 + (lvl - 4) * 2} 0 1 1 '
                     f'{8 + (lvl - 4) * 2} {8 + (lvl - 4) * 2}" stroke="#f3e5f5" stroke-width="4" fill="none"/>')
    parts.append('<polygon points="30,84 14,70 14,98" fill="#4dd0e1" stroke="#00838f" stroke-width="3"/>')
    parts.append('<polygon points="98,84 114,70 114,98" fill="#4dd0e1" stroke="#00838f" stroke-width="3"/>')
    parts.append('<ellipse cx="64" cy="84" rx="36" ry="20" fill="#ff80ab" stroke="#c51162" stroke-width="3"/>')
    stripes = min(lvl, 6)
    for i in range(stripes):
        x = 64 + (i - (stripes - 1) / 2) * 9
        parts.append(f'<path d="M{x - 3:.1f} 68 L{x + 3:.1f} 100" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity="0.85"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


GENERATOR_COLOURS = {"PlantGenerator": ("#8d6e63", "#6cc04a"), "StoneGenerator": ("#607d8b", "#bdbdbd"),
                     "KitchenGenerator": ("#bf360c", "#e0a458")}


def generator(family):
    base, motif = GENERATOR_COLOURS[family]

    def draw(lvl, top):
        parts = [f'<rect x="22" y="40" width="84" height="66" rx="12" fill="{base}" stroke="#3e2723" stroke-width="3"/>']
        if family == "PlantGenerator":
            parts.append(f'<path d="M34 52 Q64 {30 - lvl * 2} 94 52" fill="{motif}" stroke="#33691e" stroke-width="3"/>')
        elif family == "StoneGenerator":
            parts.append(f'<polygon points="40,52 52,{34 - lvl} 64,48 78,{30 - lvl} 90,52" fill="{motif}" stroke="#424242" stroke-width="3"/>')
        else:
            parts.append(f'<rect x="40" y="{30 - lvl}" width="14" height="{14 + lvl}" fill="#5d4037"/>')
            parts.append(f'<rect x="36" y="64" width="56" height="28" rx="6" fill="#ffcc80" stroke="#3e2723" stroke-width="2"/>')
        for i in range(lvl):  # one stud a level
            parts.append(f'<circle cx="{34 + i * 12}" cy="98" r="4" fill="#ffe082" stroke="#3e2723" stroke-width="1.5"/>')
        if lvl >= 4:
            parts.append('<rect x="18" y="36" width="92" height="74" rx="15" fill="none" stroke="#ffca28" stroke-width="4"/>')
        return group(scale(lvl, top, 0.75), "\n".join(parts) + "\n") + top_sparkles(lvl, top)
    return draw


def chest(lvl, top):
    gold = "#ffca28" if lvl >= 2 else "#a1887f"
    parts = ['<rect x="26" y="56" width="76" height="48" rx="6" fill="#8d5524" stroke="#4e342e" stroke-width="3"/>',
             '<path d="M26 58 Q64 22 102 58 Z" fill="#a0522d" stroke="#4e342e" stroke-width="3"/>',
             f'<rect x="58" y="60" width="12" height="16" rx="2" fill="{gold}" stroke="#4e342e" stroke-width="2"/>']
    for i in range(lvl):
        parts.append(f'<rect x="{34 + i * 22}" y="56" width="6" height="48" fill="{gold}"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def coin(lvl, top):
    parts = []
    for i in range(lvl):
        parts.append(f'<ellipse cx="{64 + (i % 2) * 6 - 3}" cy="{96 - i * 9}" rx="28" ry="9" fill="#ffc107" stroke="#b77900" stroke-width="2.5"/>')
    parts.append(f'<circle cx="64" cy="{60 - lvl * 4}" r="22" fill="#ffd54f" stroke="#b77900" stroke-width="3"/>')
    parts.append(f'<text x="64" y="{68 - lvl * 4}" font-size="22" font-family="DejaVu Sans" font-weight="bold" '
                 f'text-anchor="middle" fill="#b77900">C</text>')
    return group(scale(lvl, top, 0.7), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def gem(lvl, top):
    parts = []
    for i in range(lvl):
        x = 64 + (i - (lvl - 1) / 2) * 20
        y = 70 + (i % 2) * 10
        parts.append(f'<polygon points="{polygon(x, y, 22, 6, 30)}" fill="#ab47bc" stroke="#4a148c" stroke-width="3"/>')
        parts.append(f'<polygon points="{polygon(x, y - 3, 10, 6, 30)}" fill="#e1bee7"/>')
    return group(scale(lvl, top, 0.72), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def energy(lvl, top):
    parts = []
    for i in range(lvl - 1):
        parts.append(f'<circle cx="64" cy="64" r="{30 + i * 7}" fill="none" stroke="#7cb342" stroke-width="3" opacity="{0.9 - i * 0.15:.2f}"/>')
    parts.append('<polygon points="70,18 36,70 60,70 54,110 92,54 66,54" fill="#c6ff00" stroke="#33691e" stroke-width="3.5" stroke-linejoin="round"/>')
    return group(scale(lvl, top, 0.7), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def cloner(lvl, top):
    # Bigger cloners keep the two discs and add a ring a level around them.
    rings = "".join(f'<circle cx="64" cy="64" r="{40 + i * 6}" fill="none" stroke="#00acc1" stroke-width="3" '
                    f'opacity="{0.8 - i * 0.2:.1f}"/>' for i in range(lvl - 1))
    return svg_body_booster(rings + '<circle cx="52" cy="64" r="26" fill="#4dd0e1" stroke="#006064" stroke-width="3"/>'
                            '<circle cx="76" cy="64" r="26" fill="#80deea" stroke="#006064" stroke-width="3" opacity="0.85"/>'
                            '<path d="M70 64 h14 M77 57 v14" stroke="#006064" stroke-width="4" stroke-linecap="round"/>'
                            + level_pips(lvl, "#006064") + ("" if lvl < top else sparkles(2)))


def splitter(lvl, top):
    blade = '<path d="M64 10 L72 22 L64 30 L56 22 Z" fill="#cfd8dc" stroke="#37474f" stroke-width="2.5"/>' if lvl > 1 else ""
    return svg_body_booster('<path d="M60 30 A34 34 0 0 0 60 98 Z" fill="#ff8a65" stroke="#bf360c" stroke-width="3"/>'
                            '<path d="M68 30 A34 34 0 0 1 68 98 Z" fill="#ffab91" stroke="#bf360c" stroke-width="3"/>'
                            '<path d="M64 18 L64 110" stroke="#37474f" stroke-width="4" stroke-dasharray="6 5"/>'
                            + blade + level_pips(lvl, "#bf360c") + ("" if lvl < top or top == 1 else sparkles(2)))


def level_pips(lvl, colour):
    # Level one stays the plain booster; higher levels show one pip a level along the bottom.
    if lvl < 2:
        return ""
    return "".join(f'<circle cx="{64 + (i - (lvl - 1) / 2) * 12:.1f}" cy="112" r="4.5" fill="#fff8e1" stroke="{colour}" '
                   f'stroke-width="2"/>' for i in range(lvl))


def brew_skipper(lvl, top):
    body = ['<path d="M42 24 H86 M42 104 H86" stroke="#5d4037" stroke-width="6" stroke-linecap="round"/>',
            '<path d="M46 26 Q46 58 64 64 Q82 58 82 26 Z M46 102 Q46 70 64 64 Q82 70 82 102 Z" fill="#fff3e0" stroke="#5d4037" stroke-width="3"/>',
            f'<path d="M50 102 Q64 {92 - lvl * 8} 78 102 Z" fill="#ffb300"/>']
    for i in range(lvl):
        body.append(f'<circle cx="{100}" cy="{40 + i * 16}" r="5" fill="#ffb300" stroke="#5d4037" stroke-width="1.5"/>')
    return group(scale(lvl, top, 0.8), "\n".join(body) + "\n") + top_sparkles(lvl, top)


def svg_body_booster(body):
    return body + "\n"


def dust(lvl, top):
    parts = [f'<ellipse cx="64" cy="98" rx="{24 + lvl * 2}" ry="{8 + lvl}" fill="#a1887f" stroke="#5d4037" stroke-width="2"/>']
    for i in range(lvl * 2):
        a = i * 2.4
        r = 4 + (i * 3.1) % (8 + lvl * 2)
        parts.append(f'<circle cx="{64 + r * math.cos(a):.1f}" cy="{92 - lvl - abs(r * math.sin(a)) * 0.6:.1f}" r="3" fill="#d7ccc8"/>')
    return group(scale(lvl, top, 0.95, 1.15), "\n".join(parts) + "\n") + top_sparkles(lvl, top)



# The gift generators of the timed events: boxes and ovens that pour out items of the field's chains.
def gift_box(lvl, top):
    parts = ['<rect x="28" y="56" width="72" height="52" rx="6" fill="#e53935" stroke="#7f1d1d" stroke-width="3"/>',
             '<rect x="22" y="44" width="84" height="18" rx="5" fill="#ef5350" stroke="#7f1d1d" stroke-width="3"/>',
             '<rect x="58" y="44" width="12" height="64" fill="#ffca28" stroke="#a67c00" stroke-width="2"/>',
             '<path d="M64 44 C48 22 30 34 46 44 Z M64 44 C80 22 98 34 82 44 Z" fill="#ffca28" stroke="#a67c00" stroke-width="2.5"/>']
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def treasure_pot(lvl, top):
    # Copper, silver, then gold; the heap of coins on top grows a level.
    body, rim = [("#b87333", "#6d3f16"), ("#b0bec5", "#455a64"), ("#ffca28", "#a67c00")][min(lvl, 3) - 1]
    parts = []
    for i in range(2 + lvl * 2):
        x = 64 + ((i % 5) - 2) * 12
        y = 52 - (i // 5) * 10
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="5" fill="#ffd54f" stroke="#b77900" stroke-width="2"/>')
    parts.append(f'<path d="M30 58 Q24 108 64 108 Q104 108 98 58 Z" fill="{body}" stroke="{rim}" stroke-width="3"/>')
    parts.append(f'<rect x="26" y="52" width="76" height="10" rx="5" fill="{body}" stroke="{rim}" stroke-width="3"/>')
    parts.append(f'<circle cx="64" cy="84" r="9" fill="#fff8e1" stroke="{rim}" stroke-width="2"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def skipper_case(lvl, top):
    parts = ['<rect x="24" y="38" width="80" height="70" rx="10" fill="#3949ab" stroke="#1a237e" stroke-width="3"/>',
             '<rect x="50" y="28" width="28" height="12" rx="4" fill="none" stroke="#1a237e" stroke-width="4"/>',
             '<path d="M50 52 H78 M50 96 H78" stroke="#fff3e0" stroke-width="4" stroke-linecap="round"/>',
             '<path d="M53 54 Q53 72 64 74 Q75 72 75 54 Z M53 94 Q53 76 64 74 Q75 76 75 94 Z" fill="#fff3e0" stroke="#1a237e" stroke-width="2"/>',
             '<path d="M56 94 Q64 84 72 94 Z" fill="#ffb300"/>']
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def pyro_casket(lvl, top):
    # An iron oven with a fire in its mouth; the bigger oven burns higher and wears a gold rim.
    parts = ['<rect x="24" y="40" width="80" height="68" rx="10" fill="#4e342e" stroke="#1b0f0b" stroke-width="3"/>',
             '<rect x="30" y="30" width="14" height="14" fill="#3e2723"/>',
             '<path d="M40 108 V80 A24 24 0 0 1 88 80 V108 Z" fill="#1b0f0b"/>',
             f'<path d="M46 106 C44 {90 - lvl * 6} 58 {86 - lvl * 6} 56 {72 - lvl * 8} C66 {82 - lvl * 6} 84 {88 - lvl * 6} 82 106 Z" '
             'fill="#ff7043" stroke="#e64a19" stroke-width="2"/>',
             f'<path d="M56 106 C56 {96 - lvl * 3} 64 {94 - lvl * 3} 64 {86 - lvl * 4} C70 {96 - lvl * 3} 74 100 72 106 Z" fill="#ffd54f"/>']
    if lvl >= 2:
        parts.append('<rect x="20" y="36" width="88" height="76" rx="13" fill="none" stroke="#ffca28" stroke-width="4"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def charcoal_kiln(lvl, top):
    parts = ['<path d="M22 108 V78 A42 42 0 0 1 106 78 V108 Z" fill="#8d6e63" stroke="#4e342e" stroke-width="3"/>']
    for row, y in enumerate((96, 82, 68)):
        for i in range(4 - row % 2):
            x = 30 + i * 20 + (10 if row % 2 else 0)
            parts.append(f'<path d="M{x} {y} h14" stroke="#5d4037" stroke-width="2"/>')
    parts.append('<path d="M48 108 V90 A16 16 0 0 1 80 90 V108 Z" fill="#ff8f00"/>')
    for x, y in ((56, 100), (66, 96), (72, 102)):
        parts.append(f'<circle cx="{x}" cy="{y}" r="5" fill="#212121"/>')
    parts.append('<path d="M60 34 C54 26 66 22 60 14 M72 34 C66 26 78 22 72 14" stroke="#9e9e9e" stroke-width="3" fill="none" stroke-linecap="round"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def choco_box(lvl, top):
    parts = ['<path d="M64 108 L24 70 A20 20 0 0 1 64 42 A20 20 0 0 1 104 70 Z" fill="#6d4c41" stroke="#3e2723" stroke-width="3"/>',
             '<path d="M64 98 L34 70 A14 14 0 0 1 64 52 A14 14 0 0 1 94 70 Z" fill="#d7a86e"/>']
    for x, y in ((48, 66), (64, 64), (80, 66), (56, 78), (72, 78), (64, 90)):
        parts.append(f'<circle cx="{x}" cy="{y}" r="6" fill="#4e342e" stroke="#2d1b15" stroke-width="1.5"/>')
    parts.append('<path d="M84 40 l8 -10 l8 10 l-8 4 Z" fill="#ec407a" stroke="#880e4f" stroke-width="2"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def golden_dome(lvl, top):
    parts = ['<rect x="26" y="84" width="76" height="24" rx="4" fill="#fff3e0" stroke="#8d6e63" stroke-width="3"/>',
             '<path d="M30 86 A34 34 0 0 1 98 86 Z" fill="#ffca28" stroke="#a67c00" stroke-width="3"/>',
             '<path d="M44 86 A20 30 0 0 1 64 52 M84 86 A20 30 0 0 0 64 52" stroke="#ffe082" stroke-width="3" fill="none"/>',
             f'<polygon points="{polygon(64, 40, 12, 6, 30)}" fill="#4fc3f7" stroke="#01579b" stroke-width="2.5"/>',
             '<path d="M42 108 V94 M56 108 V94 M72 108 V94 M86 108 V94" stroke="#8d6e63" stroke-width="3"/>']
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n") + sparkles(2)


# The familiar's quest: a box of its own for each stage and the chain it asks for.
def bookshelf(lvl, top):
    parts = ['<rect x="26" y="24" width="76" height="86" rx="5" fill="#8d6e63" stroke="#4e342e" stroke-width="3"/>',
             '<path d="M30 54 H98 M30 82 H98" stroke="#4e342e" stroke-width="4"/>']
    for row, y in enumerate((30, 58, 86)):
        for i, colour in enumerate(("#e57373", "#64b5f6", "#81c784", "#ffd54f", "#ba68c8")):
            h = 20 - (i + row) % 3 * 3
            parts.append(f'<rect x="{33 + i * 12}" y="{y + 22 - h}" width="9" height="{h}" rx="1.5" fill="{colour}" stroke="#4e342e" stroke-width="1"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def telescope_toolbox(lvl, top):
    parts = ['<rect x="22" y="64" width="84" height="44" rx="6" fill="#546e7a" stroke="#263238" stroke-width="3"/>',
             '<rect x="54" y="58" width="20" height="10" rx="3" fill="none" stroke="#263238" stroke-width="4"/>',
             '<path d="M30 58 L92 22" stroke="#b0874f" stroke-width="14" stroke-linecap="round"/>',
             '<path d="M30 58 L92 22" stroke="#ffca28" stroke-width="3" stroke-dasharray="4 10"/>',
             '<circle cx="94" cy="21" r="8" fill="#81d4fa" stroke="#263238" stroke-width="2.5"/>',
             '<rect x="34" y="78" width="60" height="6" rx="3" fill="#90a4ae"/>']
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def cookie_jar(lvl, top):
    parts = ['<rect x="30" y="40" width="68" height="68" rx="18" fill="#e1f5fe" stroke="#4fc3f7" stroke-width="3" opacity="0.95"/>',
             '<rect x="36" y="28" width="56" height="14" rx="5" fill="#ef6c00" stroke="#8d3d00" stroke-width="3"/>']
    for x, y in ((50, 70), (76, 66), (62, 90), (46, 94), (82, 92)):
        parts.append(f'<circle cx="{x}" cy="{y}" r="11" fill="#d7a15a" stroke="#8d5a22" stroke-width="2"/>')
        parts.append(f'<circle cx="{x - 3}" cy="{y - 2}" r="2" fill="#4e342e"/><circle cx="{x + 4}" cy="{y + 3}" r="2" fill="#4e342e"/>')
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def wardrobe(lvl, top):
    parts = ['<rect x="30" y="20" width="68" height="90" rx="6" fill="#7e57c2" stroke="#311b92" stroke-width="3"/>',
             '<path d="M64 22 V108" stroke="#311b92" stroke-width="3"/>',
             '<circle cx="58" cy="66" r="3.5" fill="#ffca28"/><circle cx="70" cy="66" r="3.5" fill="#ffca28"/>',
             '<path d="M40 32 h16 M72 32 h16" stroke="#b39ddb" stroke-width="4" stroke-linecap="round"/>',
             '<path d="M96 58 l10 -6 l-2 14 Z" fill="#ec407a" stroke="#880e4f" stroke-width="2"/>']
    return group(scale(lvl, top, 0.8), "\n".join(parts) + "\n")


def quest_map(lvl, top):
    # A scrap of map grows into a whole chart, the route drawn further and the goal marked at the top.
    width = 40 + lvl * 6
    parts = [f'<path d="M{64 - width / 2:.0f} 34 L{64 - width / 6:.0f} 28 L{64 + width / 6:.0f} 34 L{64 + width / 2:.0f} 28 '
             f'L{64 + width / 2:.0f} 100 L{64 + width / 6:.0f} 106 L{64 - width / 6:.0f} 100 L{64 - width / 2:.0f} 106 Z" '
             'fill="#fff3c4" stroke="#a1762f" stroke-width="3" stroke-linejoin="round"/>']
    steps = " ".join(f"L{64 - width / 2 + 8 + i * (width - 16) / max(1, lvl):.0f} {90 - (i % 2) * 22 - i * 3:.0f}" for i in range(1, lvl + 1))
    parts.append(f'<path d="M{64 - width / 2 + 8:.0f} 92 {steps}" stroke="#c62828" stroke-width="3" fill="none" stroke-dasharray="5 4"/>')
    if lvl >= top:
        parts.append('<path d="M80 44 l8 8 M88 44 l-8 8" stroke="#c62828" stroke-width="4" stroke-linecap="round"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def quest_telescope(lvl, top):
    # A lens first, then a longer tube with more brass rings, and a stand at the top levels.
    length = 30 + lvl * 7
    parts = []
    if lvl >= 6:
        parts.append('<path d="M64 70 L44 110 M64 70 L84 110 M64 70 V110" stroke="#6d4c41" stroke-width="5" stroke-linecap="round"/>')
    parts.append(f'<g transform="rotate(-30 64 64)"><rect x="{64 - length / 2:.0f}" y="54" width="{length}" height="20" rx="6" '
                 'fill="#3f51b5" stroke="#1a237e" stroke-width="3"/>')
    for i in range(lvl // 2):
        x = 64 - length / 2 + 10 + i * (length - 20) / max(1, lvl // 2)
        parts.append(f'<rect x="{x:.0f}" y="52" width="5" height="24" rx="2" fill="#ffca28" stroke="#a67c00" stroke-width="1"/>')
    parts.append(f'<circle cx="{64 + length / 2:.0f}" cy="64" r="12" fill="#81d4fa" stroke="#1a237e" stroke-width="3"/></g>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def quest_sweets(lvl, top):
    # A cookie, then a plate piled higher, a cake on top from level 6.
    parts = [f'<ellipse cx="64" cy="100" rx="{26 + lvl * 2}" ry="8" fill="#eceff1" stroke="#90a4ae" stroke-width="2"/>']
    for i in range(min(lvl, 5)):
        parts.append(f'<ellipse cx="64" cy="{92 - i * 9}" rx="{24 - i * 2}" ry="7" fill="#d7a15a" stroke="#8d5a22" stroke-width="2"/>')
    if lvl >= 6:
        parts.append(f'<rect x="44" y="{24 - (lvl - 6) * 2}" width="40" height="26" rx="6" fill="#f8bbd0" stroke="#ad1457" stroke-width="2.5"/>')
        parts.append(f'<circle cx="64" cy="{20 - (lvl - 6) * 2}" r="6" fill="#e53935"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def quest_clothing(lvl, top):
    # A ribbon, a scarf, then the familiar's cloak with a clasp and a longer hem each level.
    hem = 80 + lvl * 3
    parts = [f'<path d="M44 30 Q64 40 84 30 L{84 + lvl * 2} {hem} Q64 {hem + 10} {44 - lvl * 2} {hem} Z" '
             'fill="#5e35b1" stroke="#311b92" stroke-width="3" stroke-linejoin="round"/>',
             '<path d="M44 30 Q64 46 84 30" stroke="#b39ddb" stroke-width="5" fill="none"/>']
    for i in range(lvl // 2):
        parts.append(f'<circle cx="64" cy="{50 + i * 12}" r="3.5" fill="#ffca28" stroke="#a67c00" stroke-width="1"/>')
    if lvl >= 4:
        parts.append('<circle cx="64" cy="38" r="7" fill="#ffca28" stroke="#a67c00" stroke-width="2"/>')
    return group(scale(lvl, top), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


CHAINS = {
    "PlantItem": (10, plant), "FlowerItem": (9, flower), "StoneItem": (10, stone), "CrystalItem": (8, crystal),
    "BreadItem": (12, bread), "JamItem": (8, jam), "MushroomItem": (8, mushroom), "CandyItem": (8, candy),
    "PlantGenerator": (6, generator("PlantGenerator")), "StoneGenerator": (6, generator("StoneGenerator")),
    "KitchenGenerator": (6, generator("KitchenGenerator")), "TreasureChest": (3, chest),
    "CoinCurrency": (5, coin), "GemCurrency": (4, gem), "EnergyCurrency": (5, energy),
    "ClonerBooster": (5, cloner), "SplitterBooster": (2, splitter), "BrewSkipperBooster": (3, brew_skipper),
    "DustItem": (12, dust),
    "GiftBoxGenerator": (1, gift_box), "TreasuresPotGenerator": (3, treasure_pot), "SkipperGenerator": (1, skipper_case),
    "PyroCasketGenerator": (3, pyro_casket), "PyroCharcoalGenerator": (1, charcoal_kiln), "ChocoBoxGenerator": (1, choco_box),
    "CyrGoldenDomeGenerator": (1, golden_dome),
    "BookshelfGenerator": (1, bookshelf), "TelescopeToolboxGenerator": (1, telescope_toolbox),
    "CookieGenerator": (1, cookie_jar), "QuestClothingGenerator": (1, wardrobe),
    "QuestMapItem": (8, quest_map), "QuestTelescopeItem": (9, quest_telescope), "QuestSweetsItem": (9, quest_sweets),
    "QuestClothingItem": (9, quest_clothing),
}

if __name__ == "__main__":
    for category, (top, draw) in CHAINS.items():
        for lvl in range(1, top + 1):
            with open(os.path.join(OUT, f"{category}{lvl}.svg"), "w") as f:
                f.write(svg(draw(lvl, top)))
