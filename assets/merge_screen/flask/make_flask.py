#!/usr/bin/env python3
"""Draws the flask, its loot window's copy and the bonus card, and writes
their skeletons, sheets and templates.

Outputs, all committed:
- here: "flask.svg" with "FlaskSpriteAtlas.json" and the field skeleton
  "flask.json" (world units), the field template "FlaskView.json", the loot
  window's sheet "flask_loot.svg" with "FlaskLootAtlas.json", the window
  "FlaskLootWindowView.json" and its loot view "FlaskLootRewardView.json";
- in ../../skeletons: the copy "flask_copy" and the card "loot_card" (canvas
  pixels), each with its svg and atlas.

The same drawing serves the field and the copy: a round-bottomed flask with a
cork, a face and a liquid whose colour tells the stage. Run from this folder
after a change."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SKELETONS = os.path.join(HERE, "..", "..", "skeletons")
INK = "#263A5C"
LIQUID = {1: ("#7BD67B", "#4E9F52"), 2: ("#B07CF0", "#7A4DB8"), 3: ("#FFB347", "#D9822B")}
STAGES = range(4)


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- drawings (in a 160 x 200 box) ---------------------------------------------

def glass():
    return (f'<rect x="66" y="8" width="28" height="18" rx="5" fill="#B9855A" stroke="#6E4A2C" stroke-width="4"/>'
            f'<path d="M62 26 L98 26 L98 72 A62 62 0 1 1 62 72 Z" fill="#DFF3FF" fill-opacity="0.55" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M40 110 Q44 88 60 80" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.8"/>')


def liquid(stage):
    # The part of the bulb below the level, drawn as its own shape (the sheet's renderer knows no clip paths).
    light, dark = LIQUID[stage]
    top = {1: 150, 2: 122, 3: 96}[stage]
    r = 56
    dx = round((r * r - (top - 128) ** 2) ** 0.5, 2)
    large = 1 if top < 128 else 0
    return (f'<path d="M{80 - dx} {top} A{r} {r} 0 {large} 0 {80 + dx} {top} Z" fill="{light}"/>'
            f'<path d="M{80 - dx + 4} {top} L{80 + dx - 4} {top}" stroke="{dark}" stroke-width="5" stroke-linecap="round"/>')


def eyes():
    return '<ellipse cx="26" cy="20" rx="20" ry="18" fill="#FFFFFF" stroke="#263A5C" stroke-width="4"/>' \
           '<ellipse cx="70" cy="20" rx="20" ry="18" fill="#FFFFFF" stroke="#263A5C" stroke-width="4"/>'


def pupils():
    return '<circle cx="14" cy="12" r="9" fill="#263A5C"/><circle cx="66" cy="12" r="9" fill="#263A5C"/>' \
           '<circle cx="11" cy="9" r="3" fill="#FFFFFF"/><circle cx="63" cy="9" r="3" fill="#FFFFFF"/>'


def mouth(open_):
    if open_:
        return '<ellipse cx="24" cy="18" rx="20" ry="15" fill="#7A2632" stroke="#263A5C" stroke-width="4"/>' \
               '<ellipse cx="24" cy="25" rx="10" ry="5" fill="#E86A7A"/>'
    return '<path d="M6 6 Q24 20 42 6" fill="none" stroke="#263A5C" stroke-width="5" stroke-linecap="round"/>'


def crack(index):
    # Each crack adds a line to the ones before it.
    lines = ["M80 72 L70 96 L84 112 L74 136", "M112 118 L96 128 L104 146", "M46 104 L60 120 L52 140",
             "M84 112 L104 104 L122 110", "M74 136 L88 160 L80 180", "M60 120 L36 126 L30 146"]
    return "".join(f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>'
                   f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>' for d in lines[:index])


def bar_contour():
    return '<rect x="3" y="3" width="134" height="22" rx="11" fill="#263A5C" stroke="#F6E7C1" stroke-width="4"/>'


def bar_fill():
    return '<rect x="0" y="0" width="128" height="16" rx="8" fill="#FFC94A"/><rect x="4" y="2" width="120" height="5" rx="2" fill="#FFF1B0"/>'


def stand():
    return '<ellipse cx="100" cy="26" rx="92" ry="18" fill="#000000" opacity="0.25"/>'


class Sheet:
    def __init__(self, width, height):
        self.width, self.height, self.parts, self.frames = width, height, [], {}

    def add(self, name, x, y, w, h, body, scale=1.0):
        self.frames[name] = {"rect": [x, y, w, h]}
        self.parts.append(f'<!-- {name} {x},{y},{w},{h} --><g transform="translate({x},{y}) scale({scale})">{body}</g>')

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n' + "\n".join(self.parts) + "\n</svg>\n")


def flask_parts(sheet, scale, with_cracks):
    s = scale
    sheet.add("flask_glass", 0, 0, int(160 * s), int(200 * s), glass(), s)
    for stage in (1, 2, 3):
        sheet.add(f"flask_liquid_{stage}", int(160 * s) * stage, 0, int(160 * s), int(200 * s), liquid(stage), s)
    y = int(200 * s)
    sheet.add("flask_eyes", 0, y, int(96 * s), int(40 * s), eyes(), s)
    sheet.add("flask_pupils", int(96 * s), y, int(80 * s), int(24 * s), pupils(), s)
    sheet.add("flask_mouth_closed", int(176 * s), y, int(48 * s), int(24 * s), mouth(False), s)
    sheet.add("flask_mouth_open", int(224 * s), y, int(48 * s), int(40 * s), mouth(True), s)
    if with_cracks:
        for c in range(1, 7):
            col, row = (c - 1) % 3, (c - 1) // 3
            sheet.add(f"flask_crack_{c}", int(160 * s) * col, int(240 * s) + int(200 * s) * row, int(160 * s), int(200 * s), crack(c), s)


# ---- the field's flask ----------------------------------------------------------

PPU = 128


def world(px):
    return round(px / PPU, 4)


def flask_skeleton(name, unit, with_cracks, appear_empty, centred=False):
    """unit: size of one drawing pixel in skeleton units; the field's flask stands on its origin, the copy is centred on it."""
    u = lambda px: round(px * unit, 4)
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 0 if centred else u(100)},
             {"name": "liquid", "parent": "body"}, {"name": "eyes", "parent": "body", "y": u(-22)},
             {"name": "pupils", "parent": "eyes", "y": u(2)}, {"name": "mouth", "parent": "body", "y": u(-58)}]
    slots = [{"name": "liquid", "bone": "liquid"}, {"name": "glass", "bone": "body", "attachment": "flask_glass"}]
    if with_cracks:
        slots.append({"name": "crack", "bone": "body"})
    slots += [{"name": "eyes", "bone": "eyes", "attachment": "flask_eyes"}, {"name": "pupils", "bone": "pupils", "attachment": "flask_pupils"},
              {"name": "mouth", "bone": "mouth", "attachment": "flask_mouth_closed"}]
    att = [{"slot": "glass", "name": "flask_glass", "width": u(160), "height": u(200)},
           {"slot": "eyes", "name": "flask_eyes", "width": u(96), "height": u(40)},
           {"slot": "pupils", "name": "flask_pupils", "width": u(80), "height": u(24)},
           {"slot": "mouth", "name": "flask_mouth_closed", "width": u(48), "height": u(24)},
           {"slot": "mouth", "name": "flask_mouth_open", "width": u(48), "height": u(40)}]
    for stage in (1, 2, 3):
        att.append({"slot": "liquid", "name": f"flask_liquid_{stage}", "width": u(160), "height": u(200)})
    if with_cracks:
        for c in range(1, 7):
            att.append({"slot": "crack", "name": f"flask_crack_{c}", "width": u(160), "height": u(200)})

    def liquid_key(stage):
        return {"slot": "liquid", "attachment": [{"time": 0, "name": f"flask_liquid_{stage}" if stage else None}]}

    def mouth_key(*keys):
        return {"slot": "mouth", "attachment": [{"time": t, "name": n} for t, n in keys]}

    def scale(*keys):
        return {"bone": "body", "scale": [{"time": t, "x": x, "y": y} for t, x, y in keys]}

    anims = []
    for s in STAGES:
        anims.append({"name": f"idle_{s}", "duration": 1.6, "bones": [scale((0, 1, 1), (0.8, 1.03, 0.97), (1.6, 1, 1))],
                      "slots": [liquid_key(s), mouth_key((0, "flask_mouth_closed"))]})
    if name == "flask":
        for s in STAGES:
            anims.append({"name": f"open_mouth_{s}", "duration": 0.5, "bones": [scale((0, 1, 1), (0.25, 1.04, 1.07), (0.5, 1, 1))],
                          "slots": [liquid_key(s), mouth_key((0, "flask_mouth_open"))]})
            anims.append({"name": f"add_{s}", "duration": 0.4,
                          "bones": [scale((0, 1, 1), (0.12, 1.18, 0.85), (0.26, 0.93, 1.08), (0.4, 1, 1))],
                          "slots": [liquid_key(s), mouth_key((0, "flask_mouth_open"), (0.2, "flask_mouth_closed"))]})
        anims.append({"name": "eye_control", "duration": 0.3,
                      "bones": [{"bone": "pupils", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.2, "y": 1.2}]}]})
    else:
        for s in STAGES:
            anims.append({"name": f"tap_{s}", "duration": 0.25, "bones": [scale((0, 1, 1), (0.08, 1.1, 0.9), (0.25, 1, 1))],
                          "slots": [liquid_key(s), mouth_key((0, "flask_mouth_open"), (0.2, "flask_mouth_closed"))]})
            anims.append({"name": f"activation_{s}", "duration": 0.6,
                          "bones": [scale((0, 1, 1), (0.3, 1.3, 1.3), (0.6, 1.6, 1.6)),
                                    {"bone": "body", "rotate": [{"time": 0, "angle": 0}, {"time": 0.1, "angle": 6}, {"time": 0.2, "angle": -6},
                                                                {"time": 0.3, "angle": 0}]}],
                          "slots": [liquid_key(s)] + [{"slot": k, "color": [{"time": 0.3, "color": "#FFFFFFFF"}, {"time": 0.6, "color": "#FFFFFF00"}]}
                                                     for k in ("glass", "liquid", "eyes", "pupils", "mouth")]})
        for c in range(1, 7):
            anims.append({"name": f"crack_{c}_idle", "duration": 1.0, "slots": [{"slot": "crack", "attachment": [{"time": 0, "name": f"flask_crack_{c}"}]}]})
    appear_slots = [liquid_key(0)] if appear_empty else []
    anims.append({"name": "appear", "duration": 0.8, "bones": [scale((0, 0.01, 0.01), (0.5, 1.12, 1.12), (0.8, 1, 1))], "slots": appear_slots})
    return {"name": name, "bones": bones, "slots": slots, "skins": [{"name": "default", "attachments": att}], "animations": anims}


def field_flask():
    sheet = Sheet(640, 256)
    flask_parts(sheet, 1.0, False)
    sheet.add("flask_bar_contour", 272, 200, 140, 28, bar_contour())
    sheet.add("flask_bar_fill", 412, 200, 128, 16, bar_fill())
    sheet.add("flask_stand", 440, 0, 200, 48, stand())
    with open(os.path.join(HERE, "flask.svg"), "w") as f:
        f.write(sheet.svg())
    dump(os.path.join(HERE, "FlaskSpriteAtlas.json"),
         {"name": "FlaskSpriteAtlas", "image": "flask.svg", "size": [640, 256], "pixelsPerUnit": PPU, "frames": sheet.frames})
    dump(os.path.join(HERE, "flask.json"), flask_skeleton("flask", 1.0 / PPU, False, False))


def field_template():
    dump(os.path.join(HERE, "FlaskView.json"), {
        "name": "FlaskTool", "position": [5.75, 6.7, 0], "scale": [0.85, 0.85, 1], "layer": 10,
        "components": [
            {"type": "FlaskView", "animationController": "", "openMouthRadius": 2.0, "openMouthAreaOffsetY": 0.5,
             "graphicsBoundsCentre": [0, 0.78, 0], "graphicsBoundsSize": [1.25, 1.56, 0],
             "tapPunch": {"addScale": [0.12, 0.12, 0], "duration": 0.35, "vibrato": 8, "overshoot": 1, "easeType": "OutQuad"},
             "parentRenderer": "Body", "flaskRenderer": "Body", "progressBarContourRenderer": "Bar/Contour",
             "progressBarRenderer": "Bar/Fill", "hintMessagesOffset": [0, 1.9, 0], "levelBlocker": "",
             "collider": ""},
            {"type": "FlaskAnimationController", "skeleton": "Body", "eyeBone": "pupils", "eyeRange": 0.06, "progressBar": "Bar/Fill",
             "eatingAnimationDuration": 0.3, "disablingEyeControlMixTime": 0.2},
            {"type": "FlaskInteraction"},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.3, 1.7], "offset": [0, 0.8]},
        ],
        "children": [
            {"name": "Stand", "position": [0, 0.05, 0.02], "components": [{"type": "SpriteRenderer", "sprite": "flask_stand", "sortingOrder": 2}]},
            {"name": "Body", "components": [{"type": "SkeletonAnimation", "skeleton": "merge_screen/flask/flask", "animation": "idle_0", "loop": True, "order": 3}]},
            {"name": "Bar", "position": [0, -0.2, -0.01], "children": [
                {"name": "Contour", "components": [{"type": "SpriteRenderer", "sprite": "flask_bar_contour", "sortingOrder": 4}]},
                {"name": "Fill", "position": [0, 0, -0.01], "components": [
                    {"type": "SpriteRenderer", "sprite": "flask_bar_fill", "sortingOrder": 5,
                     "material": {"shader": "Effects/EdgeReveal", "properties": {"_AppearEdge": 0}}}]}]},
            {"name": "Canvas", "position": [0, 0.3, -0.5], "scale": [0.012, 0.012, 1], "components": [
                {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Canvas", "renderMode": "World", "sortingOrder": 20}],
             "children": []},
        ],
    })


# ---- the loot window ------------------------------------------------------------

def copy_and_card():
    sheet = Sheet(1024, 1024)
    flask_parts(sheet, 1.6, True)
    with open(os.path.join(SKELETONS, "flask_copy.svg"), "w") as f:
        f.write(sheet.svg())
    dump(os.path.join(SKELETONS, "flask_copy.atlas.json"), {"image": "flask_copy.svg", "pixelsPerUnit": 100, "size": [1024, 1024], "frames": sheet.frames})
    dump(os.path.join(SKELETONS, "flask_copy.json"), flask_skeleton("flask_copy", 1.6, True, True, centred=True))

    card = Sheet(512, 320)
    card.add("card_back", 0, 0, 240, 320, card_back())
    card.add("card_face", 256, 0, 240, 320, card_face())
    with open(os.path.join(SKELETONS, "loot_card.svg"), "w") as f:
        f.write(card.svg())
    dump(os.path.join(SKELETONS, "loot_card.atlas.json"), {"image": "loot_card.svg", "pixelsPerUnit": 100, "size": [512, 320], "frames": card.frames})
    dump(os.path.join(SKELETONS, "loot_card.json"), {
        "name": "loot_card", "bones": [{"name": "root"}, {"name": "card", "parent": "root"}],
        "slots": [{"name": "back", "bone": "card", "attachment": "card_back"}, {"name": "face", "bone": "card"}],
        "skins": [{"name": "default", "attachments": [{"slot": "back", "name": "card_back", "width": 240, "height": 320},
                                                      {"slot": "face", "name": "card_face", "width": 240, "height": 320}]}],
        "animations": [{"name": "flip", "duration": 0.5,
                        "bones": [{"bone": "card", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 0.02, "y": 1.06},
                                                             {"time": 0.5, "x": 1, "y": 1}]}],
                        "slots": [{"slot": "back", "attachment": [{"time": 0, "name": "card_back"}, {"time": 0.25, "name": None}]},
                                  {"slot": "face", "attachment": [{"time": 0, "name": None}, {"time": 0.25, "name": "card_face"}]}]},
                       {"name": "idle", "duration": 1}]})


def card_back():
    return ('<rect x="6" y="6" width="228" height="308" rx="22" fill="#5B3FA8" stroke="#2E1F5C" stroke-width="8"/>'
            '<rect x="24" y="24" width="192" height="272" rx="14" fill="none" stroke="#C9B2FF" stroke-width="5" stroke-dasharray="14 10"/>'
            '<path d="M120 100 L134 140 L176 140 L142 164 L155 206 L120 180 L85 206 L98 164 L64 140 L106 140 Z" fill="#FFD45C" stroke="#B8861E" stroke-width="5"/>')


def card_face():
    return ('<rect x="6" y="6" width="228" height="308" rx="22" fill="#FFF6DE" stroke="#B8861E" stroke-width="8"/>'
            '<circle cx="120" cy="150" r="86" fill="#FFE9A8"/>')


def loot_sheet():
    sheet = Sheet(1024, 512)
    sheet.add("loot_lock", 0, 0, 112, 112,
              '<rect x="18" y="48" width="76" height="56" rx="10" fill="#7C7C90" stroke="#3A3A4A" stroke-width="6"/>'
              '<path d="M34 50 V36 A22 22 0 0 1 78 36 V50" fill="none" stroke="#3A3A4A" stroke-width="10"/>'
              '<circle cx="56" cy="74" r="8" fill="#3A3A4A"/>')
    star = 'M32 4 L40 24 L62 24 L44 38 L51 60 L32 46 L13 60 L20 38 L2 24 L24 24 Z'
    sheet.add("loot_star_on", 112, 0, 64, 64, f'<path d="{star}" fill="#FFD45C" stroke="#B8861E" stroke-width="4"/>')
    sheet.add("loot_star_off", 176, 0, 64, 64, f'<path d="{star}" fill="#4A3A72" stroke="#2E1F5C" stroke-width="4"/>')
    sheet.add("loot_reward_star", 240, 0, 64, 64,
              '<defs><radialGradient id="rs"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.5" stop-color="#FFE680"/>'
              '<stop offset="1" stop-color="#FFB000" stop-opacity="0"/></radialGradient></defs><circle cx="32" cy="32" r="32" fill="url(#rs)"/>'
              f'<path d="{star}" fill="#FFFFFF" opacity="0.9"/>')
    sheet.add("loot_reward_aura", 304, 0, 192, 192,
              '<defs><radialGradient id="au"><stop offset="0" stop-color="#FFF4C0" stop-opacity="0.95"/>'
              '<stop offset="0.6" stop-color="#FFD060" stop-opacity="0.35"/><stop offset="1" stop-color="#FFB000" stop-opacity="0"/></radialGradient></defs>'
              '<circle cx="96" cy="96" r="96" fill="url(#au)"/>')
    sheet.add("loot_flame", 496, 0, 96, 96,
              '<defs><radialGradient id="fl"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.4" stop-color="#FFFFFF" stop-opacity="0.8"/>'
              '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs><circle cx="48" cy="48" r="48" fill="url(#fl)"/>')
    sheet.add("loot_spark", 592, 0, 32, 32, '<path d="M16 0 L19 13 L32 16 L19 19 L16 32 L13 19 L0 16 L13 13 Z" fill="#FFFFFF"/>')
    sheet.add("loot_smoke", 624, 0, 96, 96,
              '<defs><radialGradient id="sm"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.5"/>'
              '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs><circle cx="48" cy="48" r="48" fill="url(#sm)"/>')
    sheet.add("loot_backglow", 0, 192, 320, 320,
              '<defs><radialGradient id="bg"><stop offset="0" stop-color="#8A5CFF" stop-opacity="0.8"/>'
              '<stop offset="0.7" stop-color="#4B2A99" stop-opacity="0.35"/><stop offset="1" stop-color="#2A1660" stop-opacity="0"/></radialGradient></defs>'
              '<circle cx="160" cy="160" r="160" fill="url(#bg)"/>')
    with open(os.path.join(HERE, "flask_loot.svg"), "w") as f:
        f.write(sheet.svg())
    dump(os.path.join(HERE, "FlaskLootAtlas.json"), {"name": "FlaskLootAtlas", "image": "flask_loot.svg", "size": [1024, 512], "pixelsPerUnit": 100,
                                                      "frames": sheet.frames})


def rect(size=None, pos=None, amin=None, amax=None, pivot=None):
    r = {"type": "RectTransform"}
    if amin is not None:
        r["anchorMin"], r["anchorMax"] = amin, amax
    if pivot is not None:
        r["pivot"] = pivot
    r["sizeDelta"] = size or [0, 0]
    r["anchoredPosition"] = pos or [0, 0]
    return r


STRETCH = dict(amin=[0, 0], amax=[1, 1])


def image(sprite=None, color=None, raycast=False, **extra):
    i = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    i.update(extra)
    return i


def particles(name, **settings):
    system = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "simulationSpace": "world", "maxParticles": 300}
    system.update(settings)
    return {"name": name, "components": [rect([10, 10]), system, {"type": "ParticleSystemGraphic"}]}


def gradient(*keys):
    return [{"time": t, "color": c} for t, c in keys]


def curve(*keys):
    return [{"time": t, "value": v} for t, v in keys]


def flame():
    return {
        "name": "Flame",
        "components": [rect([10, 10]),
                       {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "simulationSpace": "world", "maxParticles": 400,
                        "startSpeed": 0, "startSize": [70, 90], "rateOverTime": 90, "shape": "point", "sprite": "loot_flame"},
                       {"type": "ParticleSystemGraphic"},
                       {"type": "OrbitingFlameAnimator", "baseRoot": "", "coreFlames": "CoreFlames", "coreHalo": "CoreHalo",
                        "sparks": "Sparks", "pulse": "Pulse", "smoke": "Smoke", "glow": "Glow",
                        "baseGradients": [gradient((0, "#7BD67BFF"), (0.2, "#3E9F4AAA"), (1, "#1E5F2A00")),
                                          gradient((0, "#C9A0FFFF"), (0.2, "#8A4DE0AA"), (1, "#3A1A7000")),
                                          gradient((0, "#FFD070FF"), (0.2, "#FF8A20AA"), (1, "#A0300000"))],
                        "coreFlameGradients": [gradient((0, "#FFFFFFFF"), (0.15, "#C8FFC0DD"), (1, "#7BD67B00")),
                                               gradient((0, "#FFFFFFFF"), (0.15, "#E8D0FFDD"), (1, "#B07CF000")),
                                               gradient((0, "#FFFFFFFF"), (0.15, "#FFF0B0DD"), (1, "#FFB34700"))],
                        "sparkGradients": [gradient((0, "#D8FFD0")), gradient((0, "#F0E0FF")), gradient((0, "#FFF4C0"))],
                        "sizeCurves": [curve((0, 0.6), (0.1, 1), (1, 0.2)), curve((0, 0.7), (0.1, 1.1), (1, 0.25)),
                                       curve((0, 0.8), (0.1, 1.2), (1, 0.3))]}],
        "children": [
            particles("CoreFlames", startSpeed=0, startSize=[44, 56], rateOverTime=70, shape="point", sprite="loot_flame"),
            particles("CoreHalo", startSpeed=0, startSize=[120, 140], rateOverTime=20, shape="point", sprite="loot_flame"),
            particles("Sparks", startSpeed=[160, 320], startSize=[14, 26], startLifetime=[0.4, 0.8], rateOverTime=0, shape="circle", radius=10,
                      sprite="loot_spark"),
            particles("Pulse", startSpeed=0, startSize=[220, 260], startLifetime=0.35, rateOverTime=0, shape="point", sprite="loot_flame",
                      colorOverLifetime=gradient((0, "#FFFFFFAA"), (1, "#FFFFFF00"))),
            particles("Smoke", startSpeed=[10, 30], startSize=[60, 90], rateOverTime=18, shape="point", sprite="loot_smoke", gravity=[0, 40],
                      startColor="#FFFFFF55"),
            particles("Glow", startSpeed=0, startSize=[180, 200], rateOverTime=10, shape="point", sprite="loot_flame", startColor="#FFFFFF66"),
        ],
    }


def k_circle():
    k = 0.5523
    top_to_left = [[-k, 1], [-1, k], [-1, 0]]
    left_to_bottom = [[-1, -k], [-k, -1], [0, -1]]
    bottom_to_right = [[k, -1], [1, -k], [1, 0]]
    right_to_top = [[1, k], [k, 1], [0, 1]]
    # Out from the heart to the top, a turn and a half anticlockwise, and back to the heart.
    return ([[0, 0.33], [0, 0.66], [0, 1]] + top_to_left + left_to_bottom + bottom_to_right + right_to_top + top_to_left + left_to_bottom
            + [[0, -0.66], [0, -0.33], [0, 0]])


def card(index):
    x = (index - 1) * 300
    return {
        "name": f"Card{index}",
        "components": [rect([240, 320], [x, 0]), {"type": "SkeletonGraphic", "skeleton": "skeletons/loot_card"},
                       {"type": "LootCardAnimator", "flipAnimation": "flip", "root": "",
                        "lockedPunch": {"addScale": [0.12, 0.12, 0], "duration": 0.3, "vibrato": 8},
                        "blockedShake": {"direction": [18, 0, 0], "duration": 0.35, "vibrato": 14},
                        "hintPunch": {"direction": [0, 22, 0], "duration": 0.4, "vibrato": 6, "overshoot": 1}},
                       {"type": "LootCardView", "button": "Button", "rewardView": "Reward", "blockImage": "Block", "faceItem": "FaceItem",
                        "animator": ""}],
        "children": [
            {"name": "FaceItem", "components": [rect([150, 150], [0, 10]), image(preserveAspect=True)]},
            reward_view("Reward"),
            {"name": "Block", "components": [rect([112, 112], [0, 0]), image("loot_lock")]},
            {"name": "Button", "components": [rect(**STRETCH), image(color="#00000000", raycast=True), {"type": "Button"}]},
        ],
    }


def reward_view(name):
    return {
        "name": name,
        "components": [rect([180, 180]), {"type": "RewardViewWithRays", "rewardSprite": "Icon", "amountText": "Amount",
                                          "starRenderer": "Star", "auraVfx": "Aura", "starBorn": "StarBorn", "isShowRewardAmount": False}],
        "children": [
            {"name": "Aura", "components": [rect([280, 280]), image("loot_reward_aura")]},
            {"name": "StarBorn", "components": [rect([10, 10]),
                                                {"type": "ParticleSystem", "duration": 0.5, "looping": False, "playOnAwake": False,
                                                 "startLifetime": [0.3, 0.5], "startSpeed": [80, 160], "startSize": [14, 24], "rateOverTime": 0,
                                                 "bursts": [{"time": 0, "count": [10, 14]}], "shape": "circle", "radius": 6,
                                                 "simulationSpace": "world", "sprite": "loot_spark", "startColor": "#FFF4C0"},
                                                {"type": "ParticleSystemGraphic"}]},
            {"name": "Star", "components": [rect([90, 90]), image("loot_reward_star")]},
            {"name": "Icon", "components": [rect([150, 150]), image(preserveAspect=True)]},
            {"name": "Amount", "components": [rect([160, 48], [0, -70]), {"type": "Text", "text": "", "font": "DejaVuSans-Bold", "fontSize": 36,
                                                                           "color": "#FFFFFF", "alignment": "MiddleCenter", "raycastTarget": False}]},
        ],
    }


def star(index):
    return {"name": f"Star{index}", "components": [rect([64, 64], [(index - 1) * 90, 0]), {"type": "Toggle", "graphic": "On", "isOn": False}],
            "children": [{"name": "Off", "components": [rect(**STRETCH), image("loot_star_off")]},
                         {"name": "On", "components": [rect(**STRETCH), image("loot_star_on")]}]}


def window():
    card_paths = [[[-0.6, 0.3, 0], [-0.4, 0.9, 0], [0, 1, 0]], [[0, 0.4, 0], [0, 0.8, 0], [0, 1, 0]], [[0.6, 0.3, 0], [0.4, 0.9, 0], [0, 1, 0]]]
    dump(os.path.join(HERE, "FlaskLootWindowView.json"), {
        "name": "FlaskLootWindowView",
        "components": [
            rect(**STRETCH),
            {"type": "FlaskLootWindow", "closeButton": "Content/Close", "flaskButton": "Content/FlaskCopy/Tap", "canvasGroup": "Content",
             "lootParent": "Content/Loot", "cardsSection": "Content/Cards", "lootCards": ["Content/Cards/Card0", "Content/Cards/Card1", "Content/Cards/Card2"],
             "tapToContinueLabel": "Content/TapToContinue", "rewardViewTemplate": "merge_screen/flask/FlaskLootRewardView", "tapsToBreak": 5},
            {"type": "FlaskLootWindowAnimationController", "flaskCopy": "Content/FlaskCopy", "itemsOrbitRadius": 0.85, "itemsOrbitOffsetY": 0.0,
             "lootCards": ["Content/Cards/Card0", "Content/Cards/Card1", "Content/Cards/Card2"],
             "lootStars": ["Content/Stars/Star0", "Content/Stars/Star1", "Content/Stars/Star2"], "punchExtraScale": 0.25,
             "flyLootItemsToPendingRewards": {"duration": 0.6, "easeType": "InBack"},
             "lootItemsPopping": {"duration": 0.45, "delay": 0.08, "easeType": "OutBack", "overshoot": 1.6},
             "lootItemsPacking": {"duration": 0.7, "delay": 0.1, "easeType": "InOutSine"},
             "lootItemsPackingPunch": {"duration": 0.3, "easeType": "OutQuad"},
             "bonusLootCardAppear": {"duration": 0.4, "delay": 0.12, "easeType": "OutBack", "overshoot": 1.4},
             "bonusLootCardDisappear": {"duration": 0.3, "delay": 0.08, "easeType": "InBack"},
             "bonusLootItemsPacking": {"duration": 0.8, "delay": 0.1, "easeType": "InOutSine"},
             "orbitingFlameAnimSettings": {"duration": 2.6, "easeType": "InOutSine"},
             "lootCardPaths": card_paths, "orbitingFlamePath": k_circle(), "orbitingFlame": "Content/Flame", "startAngle": 60,
             "flamePathToOrbitTolerance": 3},
        ],
        "children": [
            {"name": "Dim", "components": [rect(**STRETCH), image(color="#140A26D9", raycast=True)]},
            {"name": "Content", "components": [rect(**STRETCH), {"type": "CanvasGroup"}], "children": [
                {"name": "BackGlow", "components": [rect([980, 980], [0, 230]), image("loot_backglow")]},
                {"name": "FlaskCopy", "components": [rect([320, 0], [0, 0], amin=[0.5, 0.5], amax=[0.5, 0.7], pivot=[0.5, 0.5]),
                                                     {"type": "SkeletonGraphic", "skeleton": "skeletons/flask_copy"},
                                                     {"type": "FlaskLootAnimationController", "copyRect": "",
                                                      "flyToCenter": {"duration": 0.5, "easeType": "OutCubic"},
                                                      "flyBackToCorner": {"duration": 0.6, "easeType": "InOutCubic"},
                                                      "flameRebornAnimationSpeed": 1.2, "flameRebornAnimationDelay": 0.2, "explosionAwaitTime": 0.05}],
                 "children": [{"name": "Tap", "components": [rect([300, 0], amin=[0.5, 0], amax=[0.5, 1]), image(color="#00000000", raycast=True),
                                                             {"type": "Button"}]}]},
                flame(),
                {"name": "Loot", "components": [rect(**STRETCH)]},
                {"name": "Stars", "components": [rect([300, 70], [0, -200])], "children": [star(i) for i in range(3)]},
                {"name": "Cards", "components": [rect([900, 320], [0, -420])], "children": [card(i) for i in range(3)]},
                {"name": "TapToContinue", "components": [rect([800, 80], [0, -700]),
                                                         {"type": "Text", "text": "Tap to continue", "font": "DejaVuSans-Bold", "fontSize": 48,
                                                          "color": "#FFF4D0", "alignment": "MiddleCenter", "raycastTarget": False}]},
                {"name": "Close", "components": [rect([110, 110], [-40, -180], amin=[1, 1], amax=[1, 1], pivot=[1, 1]), image("kit_close", raycast=True),
                                                 {"type": "Button"}]},
            ]},
        ],
    })
    loot = reward_view("FlaskLootRewardView")
    dump(os.path.join(HERE, "FlaskLootRewardView.json"), loot)


if __name__ == "__main__":
    field_flask()
    field_template()
    copy_and_card()
    loot_sheet()
    window()
