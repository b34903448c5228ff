#!/usr/bin/env python3
"""Draws the four profile avatars: one 128x128 SVG each, named <name>.svg.

Every portrait shares the same round face, eyes, cheeks, smile and shoulders
on a rounded tile, so they read as one set beside the kit; what tells them
apart is the backdrop colour and what each wears on the head. Flat fills with
a darker outline of the same hue, like the item icons. The renderer has no
clipping, so the shoulders stop on the tile's straight bottom edge instead of
being cut by it. Run from this folder after a change; the portraits are
committed."""
import os

OUT = os.path.dirname(os.path.abspath(__file__))

INK = "#3B2A1E"


def svg(backdrop, rim, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<rect x="4" y="4" width="120" height="120" rx="28" fill="{backdrop}"/>\n'
            f'<rect x="4" y="4" width="120" height="120" rx="28" fill="none" stroke="{rim}" stroke-width="3"/>\n'
            '<circle cx="64" cy="60" r="44" fill="#FFFFFF" opacity="0.22"/>\n' + body + '</svg>\n')


def shoulders(shirt, dark):
    return (f'<path d="M30 124 C30 104 44 95 64 95 C84 95 98 104 98 124 Z" fill="{shirt}"/>\n'
            f'<path d="M52 96 L64 108 L76 96" fill="none" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>\n')


def face(skin, edge):
    return (f'<circle cx="34" cy="66" r="7" fill="{skin}" stroke="{edge}" stroke-width="2.5"/>\n'
            f'<circle cx="94" cy="66" r="7" fill="{skin}" stroke="{edge}" stroke-width="2.5"/>\n'
            f'<circle cx="64" cy="63" r="30" fill="{skin}" stroke="{edge}" stroke-width="3"/>\n'
            f'<ellipse cx="53" cy="66" rx="4" ry="5" fill="{INK}"/>\n'
            f'<ellipse cx="75" cy="66" rx="4" ry="5" fill="{INK}"/>\n'
            '<circle cx="54.5" cy="64" r="1.6" fill="#FFFFFF"/>\n'
            '<circle cx="76.5" cy="64" r="1.6" fill="#FFFFFF"/>\n'
            '<ellipse cx="45" cy="75" rx="6" ry="3.5" fill="#E8705F" opacity="0.45"/>\n'
            '<ellipse cx="83" cy="75" rx="6" ry="3.5" fill="#E8705F" opacity="0.45"/>\n'
            f'<path d="M57 77 Q64 84 71 77" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n')


def leaf(cx, cy, rx, ry, angle, fill, stroke):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{stroke}" stroke-width="2" '
            f'transform="rotate({angle} {cx} {cy})"/>\n')


def willow():
    # The tower keeper: willow fronds for hair and the tower key on a cord.
    fronds = ""
    for side in (-1, 1):
        for i, y in enumerate((58, 72, 86)):
            x = 64 + side * (33 + i * 2)
            fronds += leaf(x, y, 6, 12, side * -12, "#3F7D4E" if i % 2 == 0 else "#5E9E6C", "#2C5C38")
    crown = ('<path d="M33 62 C30 38 46 27 64 27 C82 27 98 38 95 62 C92 54 86 48 78 47 C74 52 68 53 64 49 '
             'C60 53 54 52 50 47 C42 48 36 54 33 62 Z" fill="#3F7D4E" stroke="#2C5C38" stroke-width="3" '
             'stroke-linejoin="round"/>\n'
             + leaf(52, 36, 5, 9, -50, "#7BC043", "#4E8A2A")
             + leaf(70, 33, 5, 9, 40, "#7BC043", "#4E8A2A"))
    key = ('<path d="M64 104 L64 118 M64 113 L69 113 M64 117 L68 117" stroke="#C08A1E" stroke-width="3" '
           'stroke-linecap="round" fill="none"/>\n'
           '<circle cx="64" cy="104" r="5" fill="none" stroke="#F2C14E" stroke-width="3"/>\n')
    body = (fronds + shoulders("#5B3F2A", "#3E2A1B") + face("#F2C9A0", "#C99A72") + crown + key)
    return svg("#A9D8E8", "#7FB6CA", body)


def acorn():
    # An acorn cap, scaled and all, with a sprig of brown hair under the brim.
    cap = ('<path d="M28 52 C28 30 44 20 64 20 C84 20 100 30 100 52 Z" fill="#8A5A2B" stroke="#5E3A19" '
           'stroke-width="3" stroke-linejoin="round"/>\n'
           '<path d="M40 30 L52 50 M54 23 L66 50 M70 22 L80 48 M86 28 L92 46 M40 44 L60 24 M50 50 L76 22 '
           'M70 50 L90 30" stroke="#6B4420" stroke-width="2" stroke-linecap="round" fill="none"/>\n'
           '<path d="M64 20 C64 14 68 10 73 9" stroke="#5E3A19" stroke-width="4" stroke-linecap="round" fill="none"/>\n'
           '<rect x="26" y="48" width="76" height="9" rx="4.5" fill="#A8743D" stroke="#5E3A19" stroke-width="2.5"/>\n')
    tufts = ('<path d="M36 56 Q39 64 46 58 Q51 64 57 58 Q62 63 67 56 Z" fill="#6B4420" stroke="#4A2E14" '
             'stroke-width="2" stroke-linejoin="round"/>\n')
    body = shoulders("#3F7D4E", "#2C5C38") + face("#D9A077", "#A87148") + tufts + cap
    return svg("#F2B36B", "#D9914A", body)


def fern():
    # A dark bob with a fern frond tucked in and its curled tip unrolling.
    hair_back = ('<path d="M30 66 C26 40 42 28 64 28 C86 28 102 40 98 66 L98 84 C98 90 92 90 90 84 L38 84 '
                 'C36 90 30 90 30 84 Z" fill="#4A2E1F" stroke="#2F1C12" stroke-width="3" stroke-linejoin="round"/>\n')
    fringe = ('<path d="M35 58 C36 40 48 32 64 32 C80 32 92 40 93 58 C84 50 74 46 66 50 C58 44 44 48 35 58 Z" '
              'fill="#4A2E1F" stroke="#2F1C12" stroke-width="3" stroke-linejoin="round"/>\n')
    frond = '<path d="M88 50 C94 38 96 26 90 16 C86 10 78 12 80 18 C82 22 87 20 86 17" fill="none" ' \
            'stroke="#3F7D4E" stroke-width="3" stroke-linecap="round"/>\n'
    for cx, cy, angle in ((95, 42, 60), (86, 40, -60), (97, 32, 75), (88, 30, -45), (95, 23, 95)):
        frond += leaf(cx, cy, 3.5, 6.5, angle, "#7BC043", "#3F7D4E")
    body = hair_back + shoulders("#E9CF8F", "#B8965A") + face("#F6D3B5", "#D0A583") + fringe + frond
    return svg("#F3B9B2", "#D98F86", body)


def pebble():
    # A knitted stone-grey beanie with a bobble, and freckles.
    hat = ('<path d="M32 54 C30 32 46 22 64 22 C82 22 98 32 96 54 Z" fill="#8E99A3" stroke="#5F6A74" '
           'stroke-width="3" stroke-linejoin="round"/>\n'
           '<path d="M48 28 L46 52 M64 23 L64 52 M80 28 L82 52" stroke="#77838D" stroke-width="2.5" '
           'stroke-linecap="round" fill="none"/>\n'
           '<rect x="30" y="48" width="68" height="12" rx="6" fill="#6F7A84" stroke="#4E5862" stroke-width="2.5"/>\n'
           '<circle cx="64" cy="19" r="8" fill="#C9D0D6" stroke="#5F6A74" stroke-width="2.5"/>\n')
    freckles = "".join(f'<circle cx="{x}" cy="{y}" r="1.3" fill="#8A5637"/>\n'
                       for x, y in ((42, 71), (46, 68), (49, 72), (79, 72), (82, 68), (86, 71)))
    body = shoulders("#A8432F", "#7A2E20") + face("#C98E63", "#9A6640") + freckles + hat
    return svg("#C7D3A0", "#9DAE6E", body)


def main():
    for name, draw in (("willow", willow), ("acorn", acorn), ("fern", fern), ("pebble", pebble)):
        with open(os.path.join(OUT, name + ".svg"), "w") as out:
            out.write(draw())


if __name__ == "__main__":
    main()
