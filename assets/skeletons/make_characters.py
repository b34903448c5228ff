#!/usr/bin/env python3
"""Draws the people of the game on one rig and writes their avatar templates.

One skeleton ("characters.json") serves every character: a skin per
character, and a "<id>_cloak" skin that adds the familiar's cloak over the
clothes. The art is one sprite sheet ("characters.svg" with its atlas
"characters.atlas.json"): per character a robe, a head with its face and hair,
a hat (the familiar's ears) and a sleeve with its hand; shared are the
shadow, the cloak, the teleport puff and sparkle and the heart.

Per character it writes three templates under ../Avatars: the order avatar
("<id>_order", an AvatarAnimator in a canvas), the messenger avatar
("<id>_messenger", a MessengerAvatarAnimator in a canvas) and the tower
avatar ("<id>_tower", a character view in the world with the avatar and its
teleport effects on "Avatar" under it). It also lists the templates in the
content catalogue and refreshes the catalogue's hash.

Flat fills with a darker outline of the same hue, like the item icons.
Run from this folder after a change; the outputs are committed."""
import hashlib
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
AVATARS = os.path.join(HERE, "..", "Avatars")
CATALOG = os.path.join(HERE, "..", "content", "catalog_1.126.json")
INK = "#3B2A1E"
ROW = 136

# id, robe, robe edge, skin, skin edge, hair, hair edge, hat kind, hat, hat edge
PEOPLE = [
    ("wren", "#6E9E4F", "#4A7034", "#F2C9A0", "#C99A72", "#8A5A2B", "#5E3A19", "cap", "#B5652E", "#7A3F17"),
    ("bramble", "#8A5A2B", "#5E3A19", "#D9A077", "#A87148", "#5A3A22", "#3A2412", "beanie", "#C0392B", "#7D2118"),
    ("hazel", "#4F7FB3", "#345A86", "#F5D3B3", "#C9A080", "#B0572B", "#7A3A17", "bun", "#B0572B", "#7A3A17"),
    ("tobin", "#E08A3C", "#A85E1E", "#E8B58C", "#B8855C", "#6B4420", "#4A2E14", "straw", "#E8C765", "#B0912F"),
    ("villager", "#8C8C8C", "#5E5E5E", "#EBC29C", "#BB916B", "#7A6A5A", "#4E4236", "flat", "#6B5B4B", "#43382C"),
    ("Willow", "#5B3F2A", "#3E2A1B", "#F2C9A0", "#C99A72", "#3F7D4E", "#2C5C38", "fronds", "#7BC043", "#4E8A2A"),
    ("Familiar", "#3A3350", "#221D33", "#3A3350", "#221D33", "#3A3350", "#221D33", "ears", "#3A3350", "#221D33"),
    ("RuvaraQueen", "#7B3FA0", "#52276E", "#F2D0B0", "#C9A080", "#2E2233", "#1A121E", "crown", "#F2C14E", "#B8861B"),
]
QUEEN = "RuvaraQueen"
# The chests the queen's orders pay, by chest configuration id: lid, body and band colours.
CHESTS = [("TreasureChest1", "#A0652E", "#6E4219", "#C9CED6"),
          ("TreasureChest2", "#8E3B3B", "#5E2222", "#F2C14E"),
          ("TreasureChest3", "#3F5FA0", "#263C6E", "#F2C14E")]


def key(pid):
    return pid.lower()


def rect_of(row, col):
    x = [0, 128, 256, 400][col]
    w = [112, 112, 136, 40][col]
    h = [120, 112, 88, 80][col]
    return [x, row * ROW, w, h]


def robe(x, y, fill, edge, familiar):
    if familiar:
        return (f'<ellipse cx="{x+56}" cy="{y+66}" rx="46" ry="50" fill="{fill}" stroke="{edge}" stroke-width="4"/>\n'
                f'<ellipse cx="{x+56}" cy="{y+78}" rx="26" ry="30" fill="#5A5175"/>\n'
                f'<path d="M{x+96} {y+96} C{x+112} {y+80} {x+110} {y+50} {x+100} {y+40}" fill="none" stroke="{edge}" '
                'stroke-width="10" stroke-linecap="round"/>\n')
    return (f'<path d="M{x+30} {y+6} L{x+82} {y+6} C{x+96} {y+40} {x+104} {y+80} {x+108} {y+114} '
            f'L{x+4} {y+114} C{x+8} {y+80} {x+16} {y+40} {x+30} {y+6} Z" fill="{fill}" stroke="{edge}" '
            'stroke-width="4" stroke-linejoin="round"/>\n'
            f'<rect x="{x+14}" y="{y+62}" width="84" height="10" rx="4" fill="{edge}"/>\n'
            f'<rect x="{x+50}" y="{y+60}" width="12" height="14" rx="3" fill="#F2C14E" stroke="#C08A1E" stroke-width="2"/>\n'
            f'<path d="M{x+44} {y+8} L{x+56} {y+24} L{x+68} {y+8}" fill="none" stroke="{edge}" stroke-width="3"/>\n')


def head(x, y, skin, skin_edge, hair, hair_edge, familiar):
    cx, cy = x + 56, y + 60
    if familiar:
        return (f'<ellipse cx="{cx}" cy="{cy}" rx="44" ry="38" fill="{skin}" stroke="{skin_edge}" stroke-width="4"/>\n'
                f'<ellipse cx="{cx-16}" cy="{cy-4}" rx="9" ry="11" fill="#F2C14E"/>\n'
                f'<ellipse cx="{cx+16}" cy="{cy-4}" rx="9" ry="11" fill="#F2C14E"/>\n'
                f'<ellipse cx="{cx-16}" cy="{cy-4}" rx="3" ry="8" fill="{INK}"/>\n'
                f'<ellipse cx="{cx+16}" cy="{cy-4}" rx="3" ry="8" fill="{INK}"/>\n'
                f'<path d="M{cx-5} {cy+10} L{cx+5} {cy+10} L{cx} {cy+15} Z" fill="#E8889A"/>\n'
                f'<path d="M{cx-10} {cy+20} Q{cx} {cy+26} {cx+10} {cy+20}" fill="none" stroke="#8E86A8" stroke-width="2.5"/>\n'
                f'<path d="M{cx-22} {cy+12} L{cx-46} {cy+8} M{cx-22} {cy+17} L{cx-44} {cy+20} M{cx+22} {cy+12} '
                f'L{cx+46} {cy+8} M{cx+22} {cy+17} L{cx+44} {cy+20}" stroke="#8E86A8" stroke-width="2"/>\n')
    return (f'<path d="M{cx-42} {cy+4} C{cx-46} {cy-40} {cx+46} {cy-40} {cx+42} {cy+4} L{cx+44} {cy+30} '
            f'L{cx-44} {cy+30} Z" fill="{hair}" stroke="{hair_edge}" stroke-width="3"/>\n'
            f'<circle cx="{cx}" cy="{cy+4}" r="36" fill="{skin}" stroke="{skin_edge}" stroke-width="3.5"/>\n'
            f'<path d="M{cx-36} {cy-6} C{cx-30} {cy-38} {cx+30} {cy-38} {cx+36} {cy-6} C{cx+24} {cy-18} {cx-10} {cy-22} '
            f'{cx-36} {cy-6} Z" fill="{hair}" stroke="{hair_edge}" stroke-width="3" stroke-linejoin="round"/>\n'
            f'<ellipse cx="{cx-13}" cy="{cy+6}" rx="4.5" ry="6" fill="{INK}"/>\n'
            f'<ellipse cx="{cx+13}" cy="{cy+6}" rx="4.5" ry="6" fill="{INK}"/>\n'
            f'<circle cx="{cx-11.5}" cy="{cy+4}" r="1.8" fill="#FFFFFF"/>\n'
            f'<circle cx="{cx+14.5}" cy="{cy+4}" r="1.8" fill="#FFFFFF"/>\n'
            f'<ellipse cx="{cx-22}" cy="{cy+18}" rx="7" ry="4" fill="#E8705F" opacity="0.45"/>\n'
            f'<ellipse cx="{cx+22}" cy="{cy+18}" rx="7" ry="4" fill="#E8705F" opacity="0.45"/>\n'
            f'<path d="M{cx-8} {cy+20} Q{cx} {cy+28} {cx+8} {cy+20}" fill="none" stroke="{INK}" stroke-width="3" '
            'stroke-linecap="round"/>\n')


def hat(x, y, kind, fill, edge):
    cx = x + 68
    if kind == "cap":
        return (f'<path d="M{cx-44} {y+70} C{cx-44} {y+30} {cx+44} {y+30} {cx+44} {y+70} Z" fill="{fill}" stroke="{edge}" stroke-width="4"/>\n'
                f'<path d="M{cx+20} {y+66} L{cx+64} {y+70} L{cx+30} {y+78} Z" fill="{edge}"/>\n')
    if kind == "beanie":
        return (f'<path d="M{cx-42} {y+76} C{cx-44} {y+26} {cx+44} {y+26} {cx+42} {y+76} Z" fill="{fill}" stroke="{edge}" stroke-width="4"/>\n'
                f'<rect x="{cx-46}" y="{y+64}" width="92" height="16" rx="7" fill="{edge}"/>\n'
                f'<circle cx="{cx}" cy="{y+22}" r="12" fill="#F4E3C1" stroke="#C8B48E" stroke-width="3"/>\n')
    if kind == "bun":
        return (f'<circle cx="{cx}" cy="{y+44}" r="26" fill="{fill}" stroke="{edge}" stroke-width="4"/>\n'
                f'<path d="M{cx-18} {y+40} Q{cx} {y+28} {cx+18} {y+40}" fill="none" stroke="{edge}" stroke-width="3"/>\n'
                f'<rect x="{cx-28}" y="{y+62}" width="56" height="10" rx="5" fill="#F2C14E" stroke="#C08A1E" stroke-width="2"/>\n')
    if kind == "straw":
        return (f'<ellipse cx="{cx}" cy="{y+70}" rx="64" ry="12" fill="{fill}" stroke="{edge}" stroke-width="4"/>\n'
                f'<path d="M{cx-34} {y+68} C{cx-34} {y+28} {cx+34} {y+28} {cx+34} {y+68} Z" fill="{fill}" stroke="{edge}" stroke-width="4"/>\n'
                f'<rect x="{cx-34}" y="{y+56}" width="68" height="10" fill="#C0392B"/>\n')
    if kind == "crown":
        return (f'<path d="M{cx-40} {y+76} L{cx-44} {y+30} L{cx-22} {y+52} L{cx} {y+20} L{cx+22} {y+52} L{cx+44} {y+30} '
                f'L{cx+40} {y+76} Z" fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>\n'
                f'<circle cx="{cx}" cy="{y+56}" r="7" fill="#C0392B" stroke="{edge}" stroke-width="2"/>\n'
                f'<circle cx="{cx-26}" cy="{y+62}" r="5" fill="#3F8FD0"/>\n<circle cx="{cx+26}" cy="{y+62}" r="5" fill="#3F8FD0"/>\n')
    if kind == "flat":
        return (f'<path d="M{cx-46} {y+74} C{cx-40} {y+44} {cx+40} {y+40} {cx+52} {y+62} L{cx+60} {y+74} Z" fill="{fill}" '
                f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>\n')
    if kind == "fronds":
        leaves = ""
        for i, (lx, ly, a) in enumerate(((-40, 60, -40), (-22, 44, -20), (0, 38, 0), (22, 44, 20), (40, 60, 40))):
            c = fill if i % 2 == 0 else "#5E9E6C"
            leaves += (f'<ellipse cx="{cx+lx}" cy="{y+ly}" rx="10" ry="22" fill="{c}" stroke="{edge}" stroke-width="3" '
                       f'transform="rotate({a} {cx+lx} {y+ly})"/>\n')
        return leaves
    # The familiar's ears.
    return (f'<path d="M{cx-44} {y+84} L{cx-34} {y+24} L{cx-6} {y+70} Z" fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'<path d="M{cx+44} {y+84} L{cx+34} {y+24} L{cx+6} {y+70} Z" fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'<path d="M{cx-34} {y+40} L{cx-16} {y+68} L{cx-38} {y+72} Z" fill="#E8889A"/>\n'
            f'<path d="M{cx+34} {y+40} L{cx+16} {y+68} L{cx+38} {y+72} Z" fill="#E8889A"/>\n')


def arm(x, y, fill, edge, skin, skin_edge, familiar):
    if familiar:
        return f'<ellipse cx="{x+20}" cy="{y+58}" rx="14" ry="18" fill="{fill}" stroke="{edge}" stroke-width="3"/>\n'
    return (f'<rect x="{x+6}" y="{y+4}" width="28" height="58" rx="12" fill="{fill}" stroke="{edge}" stroke-width="3"/>\n'
            f'<circle cx="{x+20}" cy="{y+64}" r="12" fill="{skin}" stroke="{skin_edge}" stroke-width="3"/>\n')


def shared(y):
    # shadow, cloak, puff, sparkle, heart
    return [
        ("shadow", [0, y, 112, 28], f'<ellipse cx="56" cy="{y+14}" rx="52" ry="12" fill="#000000" opacity="0.22"/>\n'),
        ("cloak", [128, y, 120, 124],
         f'<path d="M168 {y+6} L208 {y+6} C232 {y+40} 244 {y+84} 246 {y+120} L130 {y+120} C132 {y+84} 144 {y+40} 168 {y+6} Z" '
         'fill="#6C4A9E" stroke="#47306B" stroke-width="4" stroke-linejoin="round"/>\n'
         f'<path d="M188 {y+10} L188 {y+116}" stroke="#47306B" stroke-width="3"/>\n'
         f'<circle cx="188" cy="{y+16}" r="7" fill="#F2C14E" stroke="#C08A1E" stroke-width="2"/>\n'
         f'<path d="M150 {y+100} L160 {y+92} M222 {y+92} L232 {y+100}" stroke="#B79BE0" stroke-width="3"/>\n'),
        ("puff", [256, y, 56, 56],
         f'<circle cx="284" cy="{y+30}" r="20" fill="#FFFFFF" opacity="0.9"/>\n'
         f'<circle cx="270" cy="{y+22}" r="12" fill="#F3EEFF" opacity="0.9"/>\n'
         f'<circle cx="298" cy="{y+20}" r="11" fill="#F3EEFF" opacity="0.9"/>\n'),
        ("sparkle", [320, y, 40, 40],
         f'<path d="M340 {y} L345 {y+15} L360 {y+20} L345 {y+25} L340 {y+40} L335 {y+25} L320 {y+20} L335 {y+15} Z" fill="#FFF4B0"/>\n'),
        ("heart", [368, y, 40, 40],
         f'<path d="M388 {y+36} C370 {y+24} 364 {y+14} 372 {y+6} C378 {y+1} 386 {y+4} 388 {y+10} C390 {y+4} 398 {y+1} 404 {y+6} '
         f'C412 {y+14} 406 {y+24} 388 {y+36} Z" fill="#E8586E" stroke="#A8324A" stroke-width="2.5"/>\n'),
    ]


def chest(x, y, lid, body, band):
    return (f'<rect x="{x+4}" y="{y+30}" width="88" height="50" rx="6" fill="{body}" stroke="{INK}" stroke-width="3"/>\n'
            f'<path d="M{x+4} {y+34} C{x+4} {y+4} {x+92} {y+4} {x+92} {y+34} Z" fill="{lid}" stroke="{INK}" stroke-width="3"/>\n'
            f'<rect x="{x+40}" y="{y+8}" width="16" height="72" fill="{band}" stroke="{INK}" stroke-width="2"/>\n'
            f'<rect x="{x+38}" y="{y+34}" width="20" height="18" rx="3" fill="#F2C14E" stroke="{INK}" stroke-width="2"/>\n')


def sheet():
    frames, art = {}, ""
    for row, (pid, robe_c, robe_e, skin, skin_e, hair, hair_e, kind, hat_c, hat_e) in enumerate(PEOPLE):
        fam = pid == "Familiar"
        parts = [("body", robe(*rect_of(row, 0)[:2], robe_c, robe_e, fam)),
                 ("head", head(*rect_of(row, 1)[:2], skin, skin_e, hair, hair_e, fam)),
                 ("hat", hat(*rect_of(row, 2)[:2], kind, hat_c, hat_e)),
                 ("arm", arm(*rect_of(row, 3)[:2], robe_c, robe_e, skin, skin_e, fam))]
        for col, (part, drawn) in enumerate(parts):
            frames[f"{key(pid)}_{part}"] = {"rect": rect_of(row, col)}
            art += drawn
    for name, rect, drawn in shared(len(PEOPLE) * ROW):
        frames[name] = {"rect": rect}
        art += drawn
    chest_y = len(PEOPLE) * ROW + 128
    for i, (cid, lid, body, band) in enumerate(CHESTS):
        frames[f"chest_{cid}"] = {"rect": [i * 112, chest_y, 96, 84]}
        art += chest(i * 112, chest_y, lid, body, band)
    height = chest_y + 96
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="448" height="{height}" viewBox="0 0 448 {height}">\n'
           + art + '</svg>\n')
    atlas = {"image": "characters.svg", "pixelsPerUnit": 100, "size": [448, height], "frames": frames}
    return svg, atlas


def skins():
    out = []
    for pid, *_rest in PEOPLE:
        k = key(pid)
        fam = pid == "Familiar"
        kind = _rest[6]
        # Each hat's brim (the familiar's ears' base) sits on the hair line.
        hat_y = {"cap": 24, "beanie": 30, "bun": 34, "straw": 34, "flat": 26, "fronds": 44, "ears": 20, "crown": 30}[kind]
        head_y = 0 if fam else 22
        base = [
            {"slot": "shadow", "name": "shadow", "sprite": "shadow", "x": 0, "y": 6, "width": 112, "height": 28},
            {"slot": "body", "name": "body", "sprite": f"{k}_body", "x": 0, "y": 34, "width": 112, "height": 120},
            {"slot": "head", "name": "head", "sprite": f"{k}_head", "x": 0, "y": head_y, "width": 112, "height": 112},
            {"slot": "hat", "name": "hat", "sprite": f"{k}_hat", "x": 0, "y": hat_y, "width": 136, "height": 88},
            {"slot": "arm_l", "name": "arm", "sprite": f"{k}_arm", "x": 0, "y": -30, "width": 40, "height": 80},
            {"slot": "arm_r", "name": "arm", "sprite": f"{k}_arm", "x": 0, "y": -30, "width": 40, "height": 80, "scaleX": -1},
        ]
        cloak = [{"slot": "cloak", "name": "cloak", "sprite": "cloak", "x": 0, "y": 30, "width": 124, "height": 128}]
        out.append({"name": k, "attachments": base})
        out.append({"name": f"{k}_cloak", "attachments": base + cloak})
        if pid == QUEEN:
            # The queen holds her order's chest: one skin per chest id.
            for cid, *_c in CHESTS:
                held = [{"slot": "chest", "name": "chest", "sprite": f"chest_{cid}", "x": 0, "y": 0, "width": 96, "height": 84}]
                out.append({"name": cid, "attachments": base + held})
    return out


def rotate(bone, keys):
    return {"bone": bone, "rotate": [{"time": t, "angle": a} for t, a in keys]}


def translate(bone, keys):
    return {"bone": bone, "translate": [{"time": t, "x": 0, "y": v} for t, v in keys]}


def scale(bone, keys):
    return {"bone": bone, "scale": [{"time": t, "x": 1 / v if v else 1, "y": v} for t, v in keys]}


def anim(name, duration, *bones):
    return {"name": name, "duration": duration, "bones": list(bones)}


SMOOTH = [0.42, 0, 0.58, 1]


def animations():
    breathe = [(0, 1), (1.0, 1.035), (2.0, 1)]
    return [
        # Order avatar: base idle, two variants, complete and done.
        anim("idle_0", 2.0, scale("body", breathe), rotate("head", [(0, 0), (1.0, -3), (2.0, 0)])),
        anim("idle_1", 1.4, rotate("arm_r", [(0, 0), (0.3, 150), (0.55, 120), (0.8, 150), (1.05, 120), (1.4, 0)]),
             rotate("head", [(0, 0), (0.4, 6), (1.0, 6), (1.4, 0)])),
        anim("idle_2", 1.6, rotate("head", [(0, 0), (0.4, 14), (0.8, 14), (1.2, -12), (1.6, 0)])),
        anim("complete", 1.0, translate("root", [(0, 0), (0.25, 46), (0.5, 0), (0.7, 16), (0.85, 0), (1.0, 0)]),
             rotate("arm_l", [(0, 0), (0.25, -150), (0.85, -150), (1.0, -130)]),
             rotate("arm_r", [(0, 0), (0.25, 150), (0.85, 150), (1.0, 130)])),
        anim("done", 1.6, rotate("arm_l", [(0, -130), (0.8, -145), (1.6, -130)]),
             rotate("arm_r", [(0, 130), (0.8, 145), (1.6, 130)]),
             translate("root", [(0, 0), (0.4, 10), (0.8, 0), (1.2, 10), (1.6, 0)])),
        # Messenger: the shipped scenarios' emotions and their idles.
        anim("happy", 0.8, translate("root", [(0, 0), (0.2, 30), (0.4, 0), (0.55, 10), (0.8, 0)]),
             rotate("arm_r", [(0, 0), (0.2, 120), (0.6, 120), (0.8, 0)])),
        anim("happy_idle", 2.0, scale("body", breathe), rotate("head", [(0, 4), (1.0, -4), (2.0, 4)])),
        anim("worried", 0.8, rotate("head", [(0, 0), (0.2, 8), (0.4, -8), (0.6, 8), (0.8, 10)]),
             rotate("arm_l", [(0, 0), (0.4, -40), (0.8, -40)]), rotate("arm_r", [(0, 0), (0.4, 40), (0.8, 40)])),
        anim("worried_idle", 2.0, rotate("head", [(0, 10), (1.0, 6), (2.0, 10)]),
             rotate("arm_l", [(0, -40), (2.0, -40)]), rotate("arm_r", [(0, 40), (2.0, 40)]), scale("body", breathe)),
        # The familiar's card among the orders: calm while its item is made, delighted once it lies on the field.
        anim("emotions/calm_idle", 2.4, scale("body", breathe), rotate("head", [(0, 0), (1.2, 4), (2.4, 0)])),
        anim("emotions/eureka_idle", 0.9, translate("root", [(0, 0), (0.25, 24), (0.45, 0), (0.9, 0)]),
             rotate("arm_l", [(0, -40), (0.25, -150), (0.7, -150), (0.9, -40)]),
             rotate("arm_r", [(0, 40), (0.25, 150), (0.7, 150), (0.9, 40)])),
        # Tower: a held look with its lead-in and -out, and the acts.
        anim("look_in", 0.4, rotate("head", [(0, 0), (0.4, 14)])),
        anim("look", 1.0, rotate("head", [(0, 14), (1.0, 14)]), scale("body", [(0, 1), (0.5, 1.03), (1.0, 1)])),
        anim("look_out", 0.4, rotate("head", [(0, 14), (0.4, 0)])),
        anim("wave", 1.4, rotate("arm_r", [(0, 0), (0.3, 150), (0.55, 120), (0.8, 150), (1.05, 120), (1.4, 0)]),
             translate("root", [(0, 0), (0.3, 8), (1.1, 8), (1.4, 0)])),
        anim("cheer", 1.0, translate("root", [(0, 0), (0.25, 40), (0.5, 0), (0.75, 20), (1.0, 0)]),
             rotate("arm_l", [(0, 0), (0.25, -150), (0.75, -150), (1.0, 0)]),
             rotate("arm_r", [(0, 0), (0.25, 150), (0.75, 150), (1.0, 0)])),
        # The queen's chest: lifted and opened, then shaken while its items fly out.
        anim("chest_open", 1.0, translate("chest", [(0, 0), (0.4, 60), (0.7, 50), (1.0, 60)]),
             scale("chest", [(0, 1), (0.4, 1.15), (0.7, 0.95), (1.0, 1.1)]),
             rotate("arm_l", [(0, 0), (0.4, -120), (1.0, -120)]), rotate("arm_r", [(0, 0), (0.4, 120), (1.0, 120)])),
        anim("chest_shaking", 0.4, rotate("chest", [(0, 0), (0.1, 8), (0.2, 0), (0.3, -8), (0.4, 0)]),
             translate("chest", [(0, 60), (0.4, 60)]),
             rotate("arm_l", [(0, -120), (0.4, -120)]), rotate("arm_r", [(0, 120), (0.4, 120)])),
    ]


def rig():
    return {
        "name": "characters",
        "bones": [
            {"name": "root"},
            {"name": "body", "parent": "root", "y": 18, "length": 100},
            {"name": "head", "parent": "body", "y": 112, "length": 80},
            {"name": "hat", "parent": "head", "y": 40},
            {"name": "arm_l", "parent": "body", "x": -40, "y": 86, "length": 60},
            {"name": "arm_r", "parent": "body", "x": 40, "y": 86, "length": 60},
            {"name": "chest", "parent": "root", "y": 70},
        ],
        "slots": [
            {"name": "shadow", "bone": "root", "attachment": "shadow"},
            {"name": "arm_l", "bone": "arm_l", "attachment": "arm"},
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "cloak", "bone": "body", "attachment": "cloak"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "hat", "bone": "hat", "attachment": "hat"},
            {"name": "arm_r", "bone": "arm_r", "attachment": "arm"},
            {"name": "chest", "bone": "chest", "attachment": "chest"},
        ],
        "skins": skins(),
        "animations": animations(),
    }


def effect(name, sprite, at, colour, count):
    return {"name": name, "position": at, "active": False, "components": [{
        "type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
        "startLifetime": [0.35, 0.6], "startSpeed": [0.6, 1.6], "startSize": [0.25, 0.5], "startRotation": [0, 360],
        "startColor": colour, "simulationSpace": "world", "maxParticles": 40, "seed": 5,
        "bursts": [{"time": 0, "count": count}], "shape": "circle", "radius": 0.35,
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}],
        "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 0.4, "value": 1}, {"time": 1, "value": 0.3}],
        "sprite": sprite, "sortingLayer": 0, "order": 30}]}


def queen_order_avatar(k):
    # The queen starts with no chest; her card dresses her in its order's.
    return {"name": f"{k}_order", "components": [
        {"type": "RectTransform", "sizeDelta": [220, 260], "pivot": [0.5, 0]},
        {"type": "SkeletonGraphic", "skeleton": "skeletons/characters", "skin": k, "animation": "idle_0", "loop": True},
        {"type": "RuvaraQueenAvatarAnimator", "completeAnimationId": "complete", "doneIdleAnimationId": "done",
         "idleAnimationPrefix": "idle_", "idleAnimationStartIndex": 0, "idleAnimationCount": 2,
         "idleInterruptionChance": 0.2, "chestOpenAnimationId": "chest_open", "chestShakeAnimationId": "chest_shaking",
         "chestAnchor": "ChestAnchor", "itemFlightTrail": "merge_screen/effects/LuckyGiftTrailPs",
         "itemLandingFx": "merge_screen/effects/GeneratedItemPs"}],
        "children": [{"name": "ChestAnchor", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 150],
             "sizeDelta": [10, 10]}]}]}


def order_avatar(k):
    return {"name": f"{k}_order", "components": [
        {"type": "RectTransform", "sizeDelta": [220, 260], "pivot": [0.5, 0]},
        {"type": "SkeletonGraphic", "skeleton": "skeletons/characters", "skin": k, "animation": "idle_0", "loop": True},
        {"type": "AvatarAnimator", "completeAnimationId": "complete", "doneIdleAnimationId": "done",
         "idleAnimationPrefix": "idle_", "idleAnimationStartIndex": 0, "idleAnimationCount": 2,
         "idleInterruptionChance": 0.2}]}


def messenger_avatar(k):
    return {"name": f"{k}_messenger", "components": [
        {"type": "RectTransform", "sizeDelta": [220, 260], "pivot": [0.5, 0]},
        {"type": "SkeletonGraphic", "skeleton": "skeletons/characters", "skin": k, "animation": "happy_idle", "loop": True},
        {"type": "MessengerAvatarAnimator", "cloakSkin": f"{k}_cloak"}]}


def tower_avatar(pid):
    k = key(pid)
    animator = {"type": "TowerAvatarAnimator", "teleportOutFx": "TeleportOut", "teleportInFx": "TeleportIn",
                "disappearAnimationDuration": 0.3, "appearAnimationDuration": 0.4, "act": "wave", "idleMinTimeToChange": 2, "idleMaxTimeToChange": 6, "animationCooldown": 10,
                "idleAnimations": [{"id": "idle_0", "isLoop": True}, {"id": "look", "inId": "look_in",
                                                                      "outId": "look_out", "isLoop": True},
                                   {"id": "idle_2", "isLoop": False}]}
    children = [effect("TeleportOut", "puff", [0, 0.8, 0], "#F3EEFF", [10, 14]),
                effect("TeleportIn", "sparkle", [0, 0.9, 0], "#FFF4B0", [12, 16])]
    view = {"type": "SimpleTowerSideCharacter", "animator": "Avatar", "taskViewOffset": [0, 2.5, 0]}
    root_children = []
    if pid == "Willow":
        animator["type"] = "WillowCharacterAnimator"
        view = {"type": "WillowCharacter", "animator": "Avatar", "taskViewOffset": [0, 2.5, 0],
                "familiarAnchor": "FamiliarAnchor"}
        root_children.append({"name": "FamiliarAnchor", "position": [0.95, 1.9, 0]})
    if pid == "Familiar":
        animator["type"] = "FamiliarTowerCharacterAnimator"
        animator.update({"defaultSkin": k, "cloakSkin": f"{k}_cloak", "heartsTrail": "Hearts", "act": "cheer"})
        hearts = effect("Hearts", "heart", [0, 0.6, 0], "#FFFFFF", [1, 1])
        particles = hearts["components"][0]
        particles.update({"looping": True, "playOnAwake": True, "rateOverTime": 4, "bursts": [],
                          "startSpeed": [0.3, 0.6], "gravity": [0, 0.6], "startLifetime": [0.8, 1.2]})
        children.append(hearts)
        view = {"type": "FamiliarTowerCharacter", "animator": "Avatar", "taskViewOffset": [0, 2.5, 0]}
    avatar = {"name": "Avatar", "scale": [0.01, 0.01, 1], "components": [
        {"type": "SkeletonAnimation", "skeleton": "skeletons/characters", "skin": k, "animation": "idle_0", "loop": True,
         "order": 20},
        animator], "children": children}
    template = {"name": f"{k}_tower", "components": [view], "children": [avatar] + root_children}
    return template


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    svg, atlas = sheet()
    with open(os.path.join(HERE, "characters.svg"), "w") as f:
        f.write(svg)
    write_json(os.path.join(HERE, "characters.atlas.json"), atlas)
    write_json(os.path.join(HERE, "characters.json"), rig())
    os.makedirs(AVATARS, exist_ok=True)
    addresses = []
    for pid, *_rest in PEOPLE:
        k = key(pid)
        for kind, make in (("order", queen_order_avatar if pid == QUEEN else order_avatar), ("messenger", messenger_avatar)):
            write_json(os.path.join(AVATARS, f"{k}_{kind}.json"), make(k))
            addresses.append(f"{k}_{kind}")
        write_json(os.path.join(AVATARS, f"{k}_tower.json"), tower_avatar(pid))
        addresses.append(f"{k}_tower")
    # One asset a line, as the catalogue is written; earlier avatar lines are replaced.
    with open(CATALOG) as f:
        lines = [line for line in f.read().split("\n") if '"Avatars/' not in line]
    last = max(i for i, line in enumerate(lines) if line.strip().startswith('{ "address"'))
    lines[last] = lines[last].rstrip().rstrip(",") + ","
    added = [f'    {{ "address": "Avatars/{a}", "path": "Avatars/{a}.json" }},' for a in addresses]
    added[-1] = added[-1].rstrip(",")
    lines[last + 1:last + 1] = added
    with open(CATALOG, "w") as f:
        f.write("\n".join(lines))
    with open(CATALOG, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(CATALOG[:-len(".json")] + ".hash", "w") as f:
        f.write(digest)


if __name__ == "__main__":
    main()
