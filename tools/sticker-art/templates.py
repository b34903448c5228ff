#!/usr/bin/env python3
"""Writes the sticker album's view templates (assets/ui/collections) from the
sticker table: the windows, the placing animator and one album page per set.
Run from the repository root after the table or the layout changes."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "ui", "collections")
STICKERS = json.load(open(os.path.join(ROOT, "Orchardy", "Resources", "Data", "stickerCollectionStickers.json")))

BARK, CREAM, LEAF, BERRY, WHEAT = "#5B3F2A", "#F6E7B8", "#3F7D4E", "#A8432F", "#C9A46A"


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, stretch=False, anchor_max=None):
    r = {"type": "RectTransform"}
    if stretch:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[size[0], size[1]], anchoredPosition=list(pos))
    else:
        r.update(anchorMin=list(anchor), anchorMax=list(anchor_max or anchor), sizeDelta=list(size), anchoredPosition=list(pos))
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, r, comps=(), children=(), active=True):
    n = {"name": name, "components": [r] + list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(sprite=None, color=None, sliced=False, raycast=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size=48, color=BARK, bold=False, align="MiddleCenter", wrap=True):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": wrap, "color": color, "raycastTarget": False}
    if bold:
        c["font"] = "DejaVuSans-Bold"
    return c


def button(name, r, label, colour="kit_button_green", size=56, children=()):
    return node(name, r, [image(colour, sliced=True, raycast=True), {"type": "Button"}],
                [node("Label", rect(stretch=True, size=(0, 0)), [text(label, size, "#FFF6DC", True)])] + list(children))


def close_button(pos=(-30, -30)):
    return node("Close", rect((1, 1), (110, 110), pos, pivot=(1, 1)), [image("kit_close", raycast=True), {"type": "Button"}])


def reward_view(name, pos, size=150, amount_colour="#FFF6DC"):
    return node(name, rect((0.5, 0.5), (size, size), pos), [{"type": "CommonRewardView", "rewardSprite": "Icon", "amountText": "Amount"},
                                                           {"type": "LayoutElement", "preferredWidth": size, "preferredHeight": size}], [
        node("Icon", rect(stretch=True, size=(-30, -30), pos=(0, 15)), [image()]),
        node("Amount", rect((0.5, 0), (size + 40, 56), (0, -30), pivot=(0.5, 0)), [text("", 44, amount_colour, True, wrap=False)])])


def window(name, component, children, dim="#0B1A10B3"):
    return {"name": name, "components": [{"type": "RectTransform"}, component], "children": [
        node("Dim", rect(stretch=True, size=(0, 0)), [image(color=dim, raycast=True)]),
        node("Content", rect(stretch=True, size=(0, 0)), [{"type": "CanvasGroup"}], children)]}


def save(name, tree):
    path = os.path.join(OUT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    json.dump(tree, open(path, "w"), indent=1)


def stars_row(stars_max=5, star=38):
    width = stars_max * star
    empties, fulls, children = [], [], []
    for i in range(stars_max):
        x = -width / 2 + star / 2 + i * star
        children.append(node(f"Empty{i}", rect((0.5, 0.5), (star, star), (x, 0)), [image("Stickers/star_empty")], [
            node("Full", rect((0.5, 0.5), (star, star), (0, 0)), [image("Stickers/star_full")])]))
        empties.append(f"Empty{i}")
        fulls.append(f"Empty{i}/Full")
    return node("Stars", rect((0.5, 0), (width, star), (0, -8), pivot=(0.5, 0.5)),
                [{"type": "CanvasGroup"}, {"type": "StickerStarsView", "emptyStars": empties, "fullStars": fulls}], children)


def sticker_view(sticker_id, pos, size=230):
    return node(sticker_id, rect((0.5, 0.5), (size, size), pos), [
        {"type": "StickerView", "animatorTemplate": "ui/collections/StickerAnimator", "stickerImage": "Picture",
         "stickerRawImage": "Backing", "sdfSprite": f"Stickers/{sticker_id}_sdf", "starsView": "Stars", "counterView": "Counter"}], [
        node("Backing", rect(stretch=True, size=(0, 0)), [{"type": "RawImage", "raycastTarget": False}]),
        node("Picture", rect((0.5, 0.5), (size * 0.92, size * 0.92), (0, 0)), [image(f"Stickers/{sticker_id}")]),
        stars_row(),
        node("Counter", rect((1, 1), (84, 84), (-6, -6), pivot=(1, 1)), [{"type": "CanvasGroup"}, {"type": "StickerCounterView", "holder": "", "value": "Value"}], [
            node("Badge", rect(stretch=True, size=(0, 0)), [image("kit_badge")]),
            node("Value", rect(stretch=True, size=(0, 0)), [text("", 40, "#FFFFFF", True)])])])


def page(set_id, stickers):
    views, children = {}, []
    for i, s in enumerate(stickers):
        col, row = i % 3, i // 3
        children.append(sticker_view(s["fullId"], (-290 + col * 290, 300 - row * 300)))
        views[s["fullId"]] = s["fullId"]
    return node(f"{set_id}_page", rect(stretch=True, size=(0, 0)), [{"type": "StickerSetPageView", "stickerViews": views}], children)


def animator():
    return {"name": "StickerAnimator", "components": [
        {"type": "MeshRenderer", "size": [1, 1], "grid": [22, 22], "sortingOrder": 50},
        {"type": "StickerAnimator", "glow": "Glow", "stars": ["Stars"], "starSprite": "Stickers/star_full", "animationDuration": 1,
         "animationEase": "OutQuad", "apexYOffset": -40, "apexXInitialOffset": -30, "thetaAnimationRange": [60, 15]}], "children": [
        {"name": "Glow", "active": False, "components": [
            {"type": "ParticleSystem", "duration": 0.8, "looping": False, "startLifetime": 0.8, "startSpeed": 0, "startSize": 1.15,
             "startColor": "#FFF3B0", "simulationSpace": "local", "maxParticles": 1, "playOnAwake": False, "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 1, "cycles": 1, "interval": 0.1, "probability": 1}], "shape": "point",
             "colorOverLifetime": [{"time": 0, "color": "#FFFFFFD0"}, {"time": 1, "color": "#FFFFFF00"}],
             "material": {"name": "StickerGlow", "shader": "Effects/TextureDissolve", "properties": {"_Dissolve": 0}, "keywords": []}},
            {"type": "ParticleSystemGraphic"}]},
        {"name": "Stars", "components": [
            {"type": "ParticleSystem", "duration": 0.6, "looping": False, "startLifetime": [0.5, 0.9], "startSpeed": [60, 160],
             "startSize": [16, 30], "startRotation": [0, 360], "startColor": "#FFE27A", "gravity": [0, -120], "simulationSpace": "local",
             "maxParticles": 40, "playOnAwake": False, "rateOverTime": 0, "seed": 11,
             "bursts": [{"time": 0, "count": [12, 16], "cycles": 1, "interval": 0.1, "probability": 1}], "shape": "box", "boxSize": [200, 200],
             "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
            {"type": "ParticleSystemGraphic"}]}]}


def how_to():
    def step(i, sprite, label):
        return node(f"Step{i}", rect((0.5, 0.5), (260, 380), (-300 + i * 300, -20)), [], [
            node("Picture", rect((0.5, 1), (220, 220), (0, 0), pivot=(0.5, 1)), [image(sprite)]),
            node("Text", rect((0.5, 0), (260, 150), (0, 0), pivot=(0.5, 0)), [text(label, 36, BARK)])])

    def plain_page(name, sprite, body):
        return node(name, rect((0, 0.5), (900, 1000), (0, 0), pivot=(0, 0.5)), [], [
            node("Picture", rect((0.5, 0.5), (320, 320), (0, 150)), [image(sprite)]),
            node("Text", rect((0.5, 0.5), (820, 300), (0, -200)), [text(body, 46, BARK)])])

    main = node("Page0", rect((0, 0.5), (900, 1000), (0, 0), pivot=(0, 0.5)),
                [{"type": "StickerHowToMainPageView", "infoSteps": ["Step0", "Step1", "Step2"], "showDuration": 0.7, "stepEase": "OutBack"}], [
        node("Heading", rect((0.5, 1), (820, 120), (0, -40), pivot=(0.5, 1)), [text("Fill your album", 54, BARK, True)]),
        step(0, "Stickers/howto_pack", "Open sticker packs from orders"),
        step(1, "Stickers/howto_place", "New stickers go onto their page"),
        step(2, "Stickers/howto_reward", "Nine stickers complete a set")])
    pages = [main,
             plain_page("Page1", "Stickers/howto_stars", "Repeats are not lost: each copy beyond the first is worth its stars."),
             plain_page("Page2", "Stickers/howto_shop", "Spend stars in the stars shop for energy and large sticker packs.")]
    for i, p in enumerate(pages):
        p["components"][0]["anchoredPosition"] = [i * 900, 0]
    dots = [node(f"Dot{i}", rect((0.5, 0.5), (44, 44), (-60 + i * 60, 0)), [image("kit_tab_off", raycast=True), {"type": "Toggle", "graphic": "On", "isOn": False}], [
        node("On", rect(stretch=True, size=(-12, -12)), [image("kit_tab_on")])]) for i in range(3)]
    pager = node("Pages", rect((0.5, 0.5), (900, 1000), (0, 40)), [
        image(color="#00000000", raycast=True),
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": True, "vertical": False,
         "inertia": False, "movementType": "Clamped"},
        {"type": "ScrollableHowToPages", "mainPage": "Viewport/Content/Page0",
         "pages": ["Viewport/Content/Page0", "Viewport/Content/Page1", "Viewport/Content/Page2"],
         "pageDots": ["Dots/Dot0", "Dots/Dot1", "Dots/Dot2"], "snapDuration": 0.35, "snapEase": "OutCubic"}], [
        node("Viewport", rect(stretch=True, size=(0, 0)), [{"type": "RectMask2D"}], [
            node("Content", rect((0, 0.5), (2700, 1000), (0, 0), pivot=(0, 0.5)), [], pages)]),
        node("Dots", rect((0.5, 0), (240, 60), (0, -80)), [], dots)])
    panel = node("Panel", rect((0.5, 0.5), (980, 1400), (0, 0)), [image("kit_panel", sliced=True)], [
        node("Header", rect((0.5, 1), (760, 130), (0, -20), pivot=(0.5, 1)), [text("How it works", 62, BARK, True, wrap=False)]),
        close_button(), pager])
    return window("StickerHowToWindow", {"type": "StickerHowToWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
                                         "canvasGroup": "Content", "scrollablePages": "Content/Panel/Pages"}, [panel])


def set_complete():
    rewards = node("Rewards", rect((0.5, 0.5), (520, 180), (0, -360)), [
        {"type": "HorizontalLayoutGroup", "spacing": 60, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [reward_view("Reward0", (0, 0)), reward_view("Reward1", (0, 0))])
    return window("StickerSetCompleteWindow", {
        "type": "StickerSetCompleteWindow", "interactableContent": "Content", "title": "Content/Title", "setPreview": "Content/Preview",
        "sunRays": "Content/SunRays", "rewards": "Content/Rewards", "claimButtonRect": "Content/Claim", "setPreviewImage": "Content/Preview",
        "stickerSetName": "Content/Title/Name", "claimButton": "Content/Claim", "setRewardViews": ["Content/Rewards/Reward0", "Content/Rewards/Reward1"]}, [
        node("SunRays", rect((0.5, 0.5), (820, 820), (0, 180)), [image("Stickers/sun_rays")]),
        node("Preview", rect((0.5, 0.5), (440, 440), (0, 180)), [image()]),
        node("Title", rect((0.5, 0.5), (860, 210), (0, 620)), [image("kit_panel", sliced=True)], [
            node("Caption", rect((0.5, 1), (800, 70), (0, -20), pivot=(0.5, 1)), [text("Set complete!", 50, LEAF, True, wrap=False)]),
            node("Name", rect((0.5, 0), (800, 100), (0, 20), pivot=(0.5, 0)), [text("", 58, BARK, True, wrap=False)])]),
        rewards,
        button("Claim", rect((0.5, 0.5), (460, 150), (0, -620)), "Claim")], dim="#0B1A10E0")


def main():
    save("StickerAnimator", animator())
    save("StickerHowToWindow", how_to())
    save("StickerSetCompleteWindow", set_complete())
    by_set = {}
    for s in STICKERS:
        by_set.setdefault(s["setId"], []).append(s)
    for set_id, stickers in by_set.items():
        save(f"pages/{set_id}", page(set_id, stickers))


if __name__ == "__main__":
    main()
