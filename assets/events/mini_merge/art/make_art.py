#!/usr/bin/env python3
"""Draws the event boards' item pictures: one 128x128 SVG per item id, named <id>.svg.

The boards' items are drawn as the merge field's are (assets/items/make_icons.py,
whose frame, shadow, growth and sparkles this reuses): each chain keeps one
motif and palette and a higher level draws it bigger and richer, so a player
reads the chain and its level at a glance. Currencies on the boards are the
field's own coins and energy. Run from this folder after changing a chain; the
pictures are committed."""
import math
import os
import sys

OUT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(OUT, "..", "..", "..", "items"))
import make_icons as field  # noqa: E402

svg, group, scale, sparkles, top_sparkles = field.svg, field.group, field.scale, field.sparkles, field.top_sparkles


def dough(cx, cy, rx, ry):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#f6e3c0" stroke="#a07845" stroke-width="3"/>'
            f'<ellipse cx="{cx - rx * 0.35:.1f}" cy="{cy - ry * 0.35:.1f}" rx="{rx * 0.3:.1f}" ry="{ry * 0.2:.1f}" fill="#fff8ea"/>')


def cake_tier(cx, y, w, h, fill, cream):
    drips = "".join(f'<circle cx="{cx - w / 2 + 8 + i * (w - 16) / 4:.1f}" cy="{y + 6}" r="4" fill="{cream}"/>' for i in range(5))
    return (f'<rect x="{cx - w / 2:.1f}" y="{y}" width="{w}" height="{h}" rx="6" fill="{fill}" stroke="#6d3b1f" stroke-width="3"/>'
            f'<rect x="{cx - w / 2:.1f}" y="{y}" width="{w}" height="8" rx="4" fill="{cream}"/>' + drips)


def pastry(lvl, top):
    # Dough, a bun, a croissant, a berry pie, a layer cake, a wedding cake.
    parts = []
    if lvl == 1:
        parts.append(dough(64, 88, 34, 22))
        for x, y in ((50, 70), (76, 74), (62, 64)):
            parts.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#ffffff" opacity="0.9"/>')
    elif lvl == 2:
        parts.append('<path d="M26 96 Q26 52 64 50 Q102 52 102 96 Z" fill="#e5a54b" stroke="#8d5524" stroke-width="3"/>')
        parts.append('<rect x="24" y="92" width="80" height="10" rx="5" fill="#c98635" stroke="#8d5524" stroke-width="3"/>')
        for x, y in ((48, 66), (62, 60), (78, 66), (56, 76), (72, 76)):
            parts.append(f'<ellipse cx="{x}" cy="{y}" rx="3" ry="1.8" fill="#fff3d6"/>')
    elif lvl == 3:
        parts.append('<path d="M20 90 Q30 46 64 44 Q98 46 108 90 Q96 78 88 82 Q78 62 64 62 Q50 62 40 82 Q32 78 20 90 Z" '
                     'fill="#e9a94e" stroke="#8d5524" stroke-width="3" stroke-linejoin="round"/>')
        for x in (42, 54, 74, 86):
            parts.append(f'<path d="M{x} {58 if x in (54, 74) else 66} q4 10 0 18" stroke="#b5702b" stroke-width="3" fill="none"/>')
    elif lvl == 4:
        parts.append('<path d="M22 80 L106 80 L96 104 L32 104 Z" fill="#d9984a" stroke="#8d5524" stroke-width="3"/>')
        parts.append('<ellipse cx="64" cy="80" rx="42" ry="14" fill="#b3203f" stroke="#8d5524" stroke-width="3"/>')
        for i in range(4):
            x = 36 + i * 19
            parts.append(f'<path d="M{x} 69 L{x + 8} 91" stroke="#f0c27a" stroke-width="5" stroke-linecap="round"/>')
        parts.append('<path d="M30 80 L98 80" stroke="#f0c27a" stroke-width="5" stroke-linecap="round"/>')
    else:
        tiers = 2 if lvl == 5 else 3
        widths = [76, 56, 38][:tiers]
        y = 104
        for t, w in enumerate(widths):
            h = 26 if t == 0 else 22
            y -= h
            fill = "#f6c6d4" if lvl == 5 else "#fff8ee"
            cream = "#ffffff" if lvl == 5 else "#f4d8e2"
            parts.append(cake_tier(64, y, w, h, fill, cream))
        if lvl == 5:
            for x in (52, 64, 76):
                parts.append(f'<circle cx="{x}" cy="{y - 4}" r="5" fill="#c2185b" stroke="#6d0e34" stroke-width="1.5"/>')
        else:
            parts.append(f'<path d="M56 {y} L56 {y - 14} M72 {y} L72 {y - 14}" stroke="#a07845" stroke-width="2"/>')
            parts.append(f'<path d="M64 {y - 6} m-8 -8 a6 6 0 0 1 8 0 a6 6 0 0 1 8 0 q0 8 -8 14 q-8 -6 -8 -14 Z" '
                         'fill="#e53950" stroke="#8e1b2f" stroke-width="2"/>')
    return group(scale(lvl, top, 0.66), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def berry(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#c2185b" stroke="#6d0e34" stroke-width="2.5"/>'
            f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.25:.1f}" fill="#f8bbd0"/>'
            f'<path d="M{cx} {cy - r} l-4 -6 M{cx} {cy - r} l5 -5" stroke="#3d7f25" stroke-width="2.5" stroke-linecap="round"/>')


def jam(lvl, top):
    # Berries, a bowl of them, jam in its pan, a jar of jam.
    parts = []
    if lvl == 1:
        parts += [berry(52, 84, 14), berry(76, 84, 14), berry(64, 64, 14)]
        parts.append('<ellipse cx="88" cy="58" rx="12" ry="6" fill="#6cc04a" stroke="#3d7f25" stroke-width="2" transform="rotate(-30 88 58)"/>')
    elif lvl == 2:
        for x, y in ((46, 66), (62, 60), (78, 64), (54, 72), (72, 72)):
            parts.append(berry(x, y, 10))
        parts.append('<path d="M22 72 L106 72 Q102 104 64 106 Q26 104 22 72 Z" fill="#90caf9" stroke="#1e5a8a" stroke-width="3"/>')
        parts.append('<path d="M36 84 Q64 92 92 84" stroke="#e3f2fd" stroke-width="4" fill="none" stroke-linecap="round"/>')
    elif lvl == 3:
        parts.append('<rect x="96" y="66" width="26" height="8" rx="4" fill="#5d4037"/>')
        parts.append('<path d="M26 66 L102 66 L96 102 Q64 110 32 102 Z" fill="#b0bec5" stroke="#37474f" stroke-width="3"/>')
        parts.append('<ellipse cx="64" cy="66" rx="38" ry="10" fill="#d81b60" stroke="#37474f" stroke-width="3"/>')
        parts.append('<path d="M60 64 L44 30" stroke="#8d6e63" stroke-width="6" stroke-linecap="round"/>')
        parts.append('<circle cx="76" cy="64" r="3" fill="#f48fb1"/><circle cx="50" cy="68" r="2.5" fill="#f48fb1"/>')
    else:
        # The field's jam jar, full, its label dotted with berries.
        parts += ['<rect x="38" y="44" width="52" height="62" rx="10" fill="#fce4ec" stroke="#880e4f" stroke-width="3"/>',
                  '<rect x="41" y="50" width="46" height="53" rx="8" fill="#d81b60"/>',
                  '<rect x="34" y="34" width="60" height="14" rx="4" fill="#ffb74d" stroke="#e65100" stroke-width="3"/>',
                  '<rect x="46" y="70" width="36" height="18" rx="3" fill="#fff8e1" stroke="#880e4f" stroke-width="2"/>']
        parts += [f'<circle cx="{54 + i * 10}" cy="79" r="3" fill="#d81b60"/>' for i in range(3)]
    return group(scale(lvl, top, 0.7), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def oven(lvl, top):
    parts = ['<rect x="20" y="44" width="88" height="62" rx="10" fill="#a1442c" stroke="#4e1d10" stroke-width="3"/>',
             '<rect x="82" y="20" width="14" height="26" fill="#6d4c41" stroke="#3e2723" stroke-width="2.5"/>',
             '<path d="M40 104 L40 80 Q64 56 88 80 L88 104 Z" fill="#3e2723"/>',
             '<path d="M50 104 Q54 88 60 96 Q64 80 70 96 Q74 88 78 104 Z" fill="#ffb300"/>',
             '<path d="M56 104 Q62 94 64 100 Q68 94 72 104 Z" fill="#fff176"/>']
    for i in range(4):
        parts.append(f'<path d="M{28 + i * 20} 56 l12 0" stroke="#d17a5c" stroke-width="3" stroke-linecap="round"/>')
    return group(0.9, "\n".join(parts) + "\n")


def pantry_jar(lvl, top):
    parts = ['<rect x="34" y="40" width="60" height="68" rx="14" fill="#e1f5fe" stroke="#37474f" stroke-width="3" opacity="0.95"/>',
             '<rect x="42" y="26" width="44" height="16" rx="4" fill="#a1887f" stroke="#4e342e" stroke-width="3"/>']
    for x, y in ((50, 90), (66, 94), (80, 88), (58, 76), (74, 74), (64, 60)):
        parts.append(berry(x, y, 8))
    parts.append('<path d="M40 50 L40 96" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
    return group(0.9, "\n".join(parts) + "\n")


def piggy(lvl, top):
    parts = ['<ellipse cx="62" cy="76" rx="40" ry="30" fill="#f48fb1" stroke="#3e2723" stroke-width="3.5"/>',
             '<ellipse cx="100" cy="76" rx="10" ry="12" fill="#f8bbd0" stroke="#3e2723" stroke-width="3"/>',
             '<circle cx="98" cy="73" r="2" fill="#3e2723"/><circle cx="102" cy="79" r="2" fill="#3e2723"/>',
             '<path d="M40 52 L48 36 L58 50 Z" fill="#f48fb1" stroke="#3e2723" stroke-width="3" stroke-linejoin="round"/>',
             '<circle cx="80" cy="66" r="3.5" fill="#3e2723"/>',
             '<rect x="52" y="46" width="20" height="5" rx="2.5" fill="#3e2723"/>',
             '<rect x="36" y="98" width="10" height="12" rx="3" fill="#f48fb1" stroke="#3e2723" stroke-width="3"/>',
             '<rect x="74" y="98" width="10" height="12" rx="3" fill="#f48fb1" stroke="#3e2723" stroke-width="3"/>',
             '<path d="M22 72 q-10 -4 -6 -12" stroke="#3e2723" stroke-width="3" fill="none" stroke-linecap="round"/>',
             '<circle cx="62" cy="30" r="12" fill="#ffd54f" stroke="#b77900" stroke-width="3"/>']
    return group(0.92, "\n".join(parts) + "\n")


def shell_fan(cx, cy, r, ribs, fill, line):
    body = f'<path d="M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy} Z" fill="{fill}" stroke="{line}" stroke-width="3"/>'
    for i in range(1, ribs):
        a = math.pi * i / ribs
        body += (f'<path d="M{cx} {cy + 2} L{cx - r * math.cos(a):.1f} {cy - r * math.sin(a):.1f}" '
                 f'stroke="{line}" stroke-width="2" opacity="0.7"/>')
    return body + f'<rect x="{cx - r * 0.25:.1f}" y="{cy - 2}" width="{r * 0.5:.1f}" height="10" rx="3" fill="{fill}" stroke="{line}" stroke-width="2.5"/>'


def spiral(cx, cy, r, turns, fill, line):
    pts = []
    steps = int(turns * 24)
    for i in range(steps + 1):
        t = i / steps
        a = t * turns * 2 * math.pi
        rr = r * (1 - t * 0.85)
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{line}" stroke-width="3"/>'
            f'<polyline points="{" ".join(pts)}" fill="none" stroke="{line}" stroke-width="2.5"/>')


def shell(lvl, top):
    # A grain of sand, a tiny shell, a cockle, a scallop, a conch, a nautilus,
    # a shell necklace and the sea's treasure shell.
    parts = []
    if lvl == 1:
        parts.append('<path d="M28 100 Q64 62 100 100 Z" fill="#f3d9a4" stroke="#a1793f" stroke-width="3"/>')
        for x, y in ((50, 92), (64, 84), (78, 94), (58, 96), (72, 90)):
            parts.append(f'<circle cx="{x}" cy="{y}" r="2" fill="#a1793f"/>')
        parts.append('<path d="M64 56 L67 63 L74 66 L67 69 L64 76 L61 69 L54 66 L61 63 Z" fill="#fff6a8" stroke="#e0b000" stroke-width="1"/>')
    elif lvl == 2:
        parts.append(spiral(64, 78, 20, 1.6, "#ffe0cc", "#a0522d"))
    elif lvl == 3:
        parts.append(shell_fan(64, 92, 34, 7, "#ffcc80", "#8d5524"))
    elif lvl == 4:
        parts.append(shell_fan(64, 96, 42, 9, "#f59f5a", "#5a2410"))
        parts.append('<path d="M30 96 Q64 70 98 96" stroke="#ffd8b0" stroke-width="3" fill="none"/>')
    elif lvl == 5:
        parts.append('<path d="M30 92 Q22 60 52 40 L96 24 Q108 52 96 78 Q80 104 46 104 Z" fill="#ffab91" stroke="#6d2c12" stroke-width="3"/>')
        parts.append('<path d="M52 40 Q70 60 96 78 M60 36 Q74 56 100 64" stroke="#6d2c12" stroke-width="2.5" fill="none"/>')
        parts.append('<ellipse cx="56" cy="80" rx="14" ry="10" fill="#ffe0e6" stroke="#6d2c12" stroke-width="2.5"/>')
    elif lvl == 6:
        parts.append(spiral(64, 70, 40, 2.2, "#fff3e0", "#8d4b20"))
        for i in range(6):
            a = math.pi * (0.9 + i * 0.2)
            parts.append(f'<path d="M64 70 L{64 + 40 * math.cos(a):.1f} {70 + 40 * math.sin(a):.1f}" stroke="#d48a54" stroke-width="3"/>')
    elif lvl == 7:
        parts.append('<path d="M20 44 Q64 96 108 44" stroke="#5d4037" stroke-width="3" fill="none"/>')
        for i, (x, y) in enumerate(((30, 58), (46, 72), (64, 78), (82, 72), (98, 58))):
            r = 14 if i == 2 else 10
            parts.append(shell_fan(x, y + r * 0.5, r, 5, "#ffcc80" if i % 2 else "#f59f5a", "#5a2410"))
    else:
        parts.append(shell_fan(64, 98, 46, 11, "#f8bbd0", "#880e4f"))
        parts.append('<path d="M18 98 Q64 40 110 98" stroke="#fce4ec" stroke-width="3" fill="none"/>')
        parts.append('<circle cx="64" cy="84" r="12" fill="#f5f5ff" stroke="#5e4b8b" stroke-width="3"/>')
        parts.append('<circle cx="60" cy="80" r="4" fill="#ffffff"/>')
    return group(scale(lvl, top, 0.66), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def pearl_ball(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ece6ff" stroke="#5e4b8b" stroke-width="3"/>'
            f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.35:.1f}" r="{r * 0.28:.1f}" fill="#ffffff"/>')


def pearl(lvl, top):
    # A pearl, a pair, a string of them, a crown set with them.
    parts = []
    if lvl == 1:
        parts.append('<path d="M30 92 Q64 116 98 92 Q64 100 30 92 Z" fill="#90a4ae" stroke="#455a64" stroke-width="3"/>')
        parts.append(pearl_ball(64, 76, 20))
    elif lvl == 2:
        parts += [pearl_ball(50, 80, 18), pearl_ball(80, 72, 16)]
    elif lvl == 3:
        parts.append('<path d="M22 40 Q64 120 106 40" stroke="#b39ddb" stroke-width="2" fill="none"/>')
        for i in range(7):
            t = i / 6
            x = 22 + 84 * t
            y = 40 + 80 * 2 * t * (1 - t) * 1.0
            parts.append(pearl_ball(round(x, 1), round(y, 1), 9 if i == 3 else 7))
    else:
        parts.append('<path d="M24 98 L20 50 L44 72 L64 36 L84 72 L108 50 L104 98 Z" fill="#ffd54f" stroke="#a67c00" stroke-width="3" stroke-linejoin="round"/>')
        parts.append('<rect x="24" y="94" width="80" height="12" rx="4" fill="#ffca28" stroke="#a67c00" stroke-width="3"/>')
        for x, y, r in ((20, 48, 7), (64, 34, 9), (108, 48, 7), (44, 100, 5), (64, 100, 5), (84, 100, 5)):
            parts.append(pearl_ball(x, y, r))
    return group(scale(lvl, top, 0.7), "\n".join(parts) + "\n") + top_sparkles(lvl, top)


def board_coin(lvl, top):
    return field.coin(lvl, top)


def board_energy(lvl, top):
    return field.energy(lvl, top)


CHAINS = {
    "mm_pastry": (6, pastry), "mm_jam": (4, jam), "mm_oven": (1, oven), "mm_jar": (1, pantry_jar), "mm_piggy": (1, piggy),
    "mm_coin": (3, board_coin), "mm_energy": (2, board_energy), "mm_shell": (8, shell), "mm_pearl": (4, pearl),
}

if __name__ == "__main__":
    for chain, (top, draw) in CHAINS.items():
        for lvl in range(1, top + 1):
            with open(os.path.join(OUT, f"{chain}_{lvl}.svg"), "w") as f:
                f.write(svg(draw(lvl, top)))
