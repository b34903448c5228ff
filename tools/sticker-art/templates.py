#!/usr/bin/env python3
"""Writes the sticker album's view templates (assets/ui/collections) from the
sticker table: the windows, the placing animator and one album page per set.
Run from the repository root after the table or the layout changes."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from art_kit import image, node, rect, stretch, text  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "ui", "collections")
STICKERS = json.load(open(os.path.join(ROOT, "Orchardy", "Resources", "Data", "stickerCollectionStickers.json")))

BARK, CREAM, LEAF, BERRY, WHEAT = "#5B3F2A", "#F6E7B8", "#3F7D4E", "#A8432F", "#C9A46A"


def button(name, r, label, colour="kit_button_green", size=56, children=()):
    return node(name, [r, image(colour, sliced=True, raycast=True), {"type": "Button"}],
                [node("Label", [stretch(), text(label, size, "#FFF6DC", True)])] + list(children))


def close_button(pos=(-30, -30)):
    return node("Close", [rect((110, 110), pos, (1, 1), pivot=(1, 1)), image("kit_close", raycast=True), {"type": "Button"}])


def reward_view(name, pos, size=150, amount_colour="#FFF6DC"):
    return node(name, [rect((size, size), pos), {"type": "CommonRewardView", "rewardSprite": "Icon", "amountText": "Amount"},
                       {"type": "LayoutElement", "preferredWidth": size, "preferredHeight": size}], [
        node("Icon", [stretch((-30, -30), (0, 15)), image()]),
        node("Amount", [rect((size + 40, 56), (0, -30), (0.5, 0), pivot=(0.5, 0)), text("", 44, amount_colour, True, wrap=False)])])


def window(name, component, children, dim="#0B1A10B3"):
    return {"name": name, "components": [{"type": "RectTransform"}, component], "children": [
        node("Dim", [stretch(), image(color=dim, raycast=True)]),
        node("Content", [stretch(), {"type": "CanvasGroup"}], children)]}


def save(name, tree):
    path = os.path.join(OUT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    json.dump(tree, open(path, "w"), indent=1)


def stars_row(stars_max=5, star=38):
    width = stars_max * star
    empties, fulls, children = [], [], []
    for i in range(stars_max):
        x = -width / 2 + star / 2 + i * star
        children.append(node(f"Empty{i}", [rect((star, star), (x, 0)), image("Stickers/star_empty")], [
            node("Full", [rect((star, star)), image("Stickers/star_full")])]))
        empties.append(f"Empty{i}")
        fulls.append(f"Empty{i}/Full")
    return node("Stars", [rect((width, star), (0, -8), (0.5, 0), pivot=(0.5, 0.5)),
                          {"type": "CanvasGroup"}, {"type": "StickerStarsView", "emptyStars": empties, "fullStars": fulls}], children)


def sticker_view(sticker_id, pos, size=230):
    return node(sticker_id, [rect((size, size), pos),
        {"type": "StickerView", "animatorTemplate": "ui/collections/StickerAnimator", "stickerImage": "Picture",
         "stickerRawImage": "Backing", "sdfSprite": f"Stickers/{sticker_id}_sdf", "starsView": "Stars", "counterView": "Counter"}], [
        node("Backing", [stretch(), {"type": "RawImage", "raycastTarget": False}]),
        node("Picture", [rect((size * 0.92, size * 0.92)), image(f"Stickers/{sticker_id}")]),
        stars_row(),
        node("Counter", [rect((84, 84), (-6, -6), (1, 1), pivot=(1, 1)), {"type": "CanvasGroup"}, {"type": "StickerCounterView", "holder": "", "value": "Value"}], [
            node("Badge", [stretch(), image("kit_badge")]),
            node("Value", [stretch(), text("", 40, "#FFFFFF", True)])])])


def page(set_id, stickers):
    views, children = {}, []
    for i, s in enumerate(stickers):
        col, row = i % 3, i // 3
        children.append(sticker_view(s["fullId"], (-290 + col * 290, 300 - row * 300)))
        views[s["fullId"]] = s["fullId"]
    return node(f"{set_id}_page", [stretch(), {"type": "StickerSetPageView", "stickerViews": views}], children)


def animator():
    # Graphics of a canvas sit on rects; the mesh's own rect is only its place.
    return {"name": "StickerAnimator", "components": [
        {"type": "RectTransform", "sizeDelta": [0, 0]},
        {"type": "MeshRenderer", "size": [1, 1], "grid": [22, 22], "sortingOrder": 50},
        {"type": "StickerAnimator", "glow": "Glow", "stars": ["Stars"], "starSprite": "Stickers/star_full", "animationDuration": 1,
         "animationEase": "OutQuad", "apexYOffset": -40, "apexXInitialOffset": -30, "thetaAnimationRange": [60, 15]}], "children": [
        {"name": "Glow", "active": False, "components": [
            {"type": "RectTransform", "sizeDelta": [1, 1]},
            {"type": "ParticleSystem", "duration": 0.8, "looping": False, "startLifetime": 0.8, "startSpeed": 0, "startSize": 1.15,
             "startColor": "#FFF3B0", "simulationSpace": "local", "maxParticles": 1, "playOnAwake": False, "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 1, "cycles": 1, "interval": 0.1, "probability": 1}], "shape": "point",
             "colorOverLifetime": [{"time": 0, "color": "#FFFFFFD0"}, {"time": 1, "color": "#FFFFFF00"}],
             "material": {"name": "StickerGlow", "shader": "Effects/TextureDissolve", "properties": {"_Dissolve": 0}, "keywords": []}},
            {"type": "ParticleSystemGraphic"}]},
        {"name": "Stars", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 200]},
            {"type": "ParticleSystem", "duration": 0.6, "looping": False, "startLifetime": [0.5, 0.9], "startSpeed": [60, 160],
             "startSize": [16, 30], "startRotation": [0, 360], "startColor": "#FFE27A", "gravity": [0, -120], "simulationSpace": "local",
             "maxParticles": 40, "playOnAwake": False, "rateOverTime": 0, "seed": 11,
             "bursts": [{"time": 0, "count": [12, 16], "cycles": 1, "interval": 0.1, "probability": 1}], "shape": "box", "boxSize": [200, 200],
             "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
            {"type": "ParticleSystemGraphic"}]}]}


def how_to():
    def step(i, sprite, label):
        return node(f"Step{i}", [rect((260, 380), (-300 + i * 300, -20))], [
            node("Picture", [rect((220, 220), (0, 0), (0.5, 1), pivot=(0.5, 1)), image(sprite)]),
            node("Text", [rect((260, 150), (0, 0), (0.5, 0), pivot=(0.5, 0)), text(label, 36, BARK)])])

    def plain_page(name, sprite, body):
        return node(name, [rect((900, 1000), (0, 0), (0, 0.5), pivot=(0, 0.5))], [
            node("Picture", [rect((320, 320), (0, 150)), image(sprite)]),
            node("Text", [rect((820, 300), (0, -200)), text(body, 46, BARK)])])

    main = node("Page0", [rect((900, 1000), (0, 0), (0, 0.5), pivot=(0, 0.5)),
                          {"type": "StickerHowToMainPageView", "infoSteps": ["Step0", "Step1", "Step2"], "showDuration": 0.7, "stepEase": "OutBack"}], [
        node("Heading", [rect((820, 120), (0, -40), (0.5, 1), pivot=(0.5, 1)), text("Fill your album", 54, BARK, True)]),
        step(0, "Stickers/howto_pack", "Open sticker packs from orders"),
        step(1, "Stickers/howto_place", "New stickers go onto their page"),
        step(2, "Stickers/howto_reward", "Nine stickers complete a set")])
    pages = [main,
             plain_page("Page1", "Stickers/howto_stars", "Repeats are not lost: each copy beyond the first is worth its stars."),
             plain_page("Page2", "Stickers/howto_shop", "Spend stars in the stars shop for energy and large sticker packs.")]
    for i, p in enumerate(pages):
        p["components"][0]["anchoredPosition"] = [i * 900, 0]
    dots = [node(f"Dot{i}", [rect((44, 44), (-60 + i * 60, 0)), image("kit_tab_off", raycast=True), {"type": "Toggle", "graphic": "On", "isOn": False}], [
        node("On", [stretch((-12, -12)), image("kit_tab_on")])]) for i in range(3)]
    # Its own backing, so the page reads when a tutorial raises it over the dim.
    pager = node("HowToPages", [rect((900, 1000), (0, 40)),
        image("kit_panel", sliced=True, raycast=True),
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": True, "vertical": False,
         "inertia": False, "movementType": "Clamped"},
        {"type": "ScrollableHowToPages", "mainPage": "Viewport/Content/Page0",
         "pages": ["Viewport/Content/Page0", "Viewport/Content/Page1", "Viewport/Content/Page2"],
         "pageDots": ["Dots/Dot0", "Dots/Dot1", "Dots/Dot2"], "snapDuration": 0.35, "snapEase": "OutCubic"}], [
        node("Viewport", [stretch(), {"type": "RectMask2D"}], [
            node("Content", [rect((2700, 1000), (0, 0), (0, 0.5), pivot=(0, 0.5))], pages)]),
        node("Dots", [rect((240, 60), (0, -80), (0.5, 0))], dots)])
    panel = node("Panel", [rect((980, 1400)), image("kit_panel", sliced=True)], [
        node("Header", [rect((760, 130), (0, -20), (0.5, 1), pivot=(0.5, 1)), text("How it works", 62, BARK, True, wrap=False)]),
        close_button(), pager])
    return window("StickerHowToWindow", {"type": "StickerHowToWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
                                         "canvasGroup": "Content", "scrollablePages": "Content/Panel/HowToPages"}, [panel])


def set_complete():
    rewards = node("Rewards", [rect((520, 180), (0, -360)),
        {"type": "HorizontalLayoutGroup", "spacing": 60, "childAlignment": "MiddleCenter", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [reward_view("Reward0", (0, 0)), reward_view("Reward1", (0, 0))])
    return window("StickerSetCompleteWindow", {
        "type": "StickerSetCompleteWindow", "interactableContent": "Content", "title": "Content/Title", "setPreview": "Content/Preview",
        "sunRays": "Content/SunRays", "rewards": "Content/Rewards", "claimButtonRect": "Content/Claim", "setPreviewImage": "Content/Preview",
        "stickerSetName": "Content/Title/Name", "claimButton": "Content/Claim", "setRewardViews": ["Content/Rewards/Reward0", "Content/Rewards/Reward1"]}, [
        node("SunRays", [rect((820, 820), (0, 180)), image("Stickers/sun_rays")]),
        node("Preview", [rect((440, 440), (0, 180)), image()]),
        node("Title", [rect((860, 210), (0, 620)), image("kit_panel", sliced=True)], [
            node("Caption", [rect((800, 70), (0, -20), (0.5, 1), pivot=(0.5, 1)), text("Set complete!", 50, LEAF, True, wrap=False)]),
            node("Name", [rect((800, 100), (0, 20), (0.5, 0), pivot=(0.5, 0)), text("", 58, BARK, True, wrap=False)])]),
        rewards,
        button("Claim", rect((460, 150), (0, -620)), "Claim")], dim="#0B1A10E0")


def red_dot(name="RedDot", size=56, pos=(-4, -4)):
    return node(name, [rect((size, size), pos, (1, 1), pivot=(1, 1)), image("kit_badge", color="#D83A2E"),
                                                                      {"type": "RedNotifier", "text": "Count", "defaultDisplayValue": "!"}], [
        node("Count", [stretch(), text("", 32, "#FFFFFF", True, wrap=False)])], active=False)


def progress_bar(name, anchor, size, pos, pivot=(0.5, 0.5)):
    return node(name, [rect(size, pos, anchor, pivot=pivot), image("kit_progress_back", sliced=True), {"type": "RectMask2D"},
                                                              {"type": "RectProgressBar", "fill": "Fill", "progressText": "Value"}], [
        node("Fill", [stretch(), image("kit_progress_fill", sliced=True)]),
        node("Value", [stretch(), text("0/9", 34, "#FFFFFF", True, wrap=False)])])


def set_card(coming_soon=False):
    settings = {"type": "StickerSetButtonView", "content": "Content"}
    if coming_soon:
        children = [node("Back", [stretch(), image("Stickers/coming_soon", sliced=False)]),
                    node("Label", [rect((280, 80), (0, 20), (0.5, 0), pivot=(0.5, 0)), text("Coming soon", 36, BARK, True, wrap=False)])]
        return node("StickerComingSoonCard", [rect((300, 400)), settings],
                    [node("Content", [stretch(), {"type": "CanvasGroup"}], children)])
    settings.update({"stickerImage": "Content/Preview", "stickerSetName": "Content/Name", "button": "Content/Back",
                     "progressBar": "Content/Unlocked/InProgress/Progress", "rewardView": "Content/Unlocked/InProgress/Reward",
                     "unlockText": "Content/Locked/UnlockText", "redNotifier": "Content/RedDot", "newNotifier": "Content/New",
                     "lockedState": "Content/Locked", "unlockedState": "Content/Unlocked", "inProgressState": "Content/Unlocked/InProgress",
                     "completedState": "Content/Unlocked/Completed"})
    content = node("Content", [stretch(), {"type": "CanvasGroup"}], [
        node("Back", [stretch(), image("Stickers/page_bg", sliced=True, raycast=True), {"type": "Button"}]),
        node("Preview", [rect((210, 210), (0, -16), (0.5, 1), pivot=(0.5, 1)), image()]),
        node("Name", [rect((290, 56), (0, -228), (0.5, 1), pivot=(0.5, 1)), text("", 38, BARK, True, wrap=False)]),
        node("Unlocked", [stretch()], [
            node("InProgress", [stretch()], [
                progress_bar("Progress", (0.5, 0), (190, 50), (-40, 22), pivot=(0.5, 0)),
                reward_view("Reward", (100, -140), size=90, amount_colour=BARK)]),
            node("Completed", [rect((260, 60), (0, 22), (0.5, 0), pivot=(0.5, 0)), image("kit_button_green", sliced=True)], [
                node("Label", [stretch(), text("Complete", 34, "#FFF6DC", True, wrap=False)])])]),
        node("Locked", [stretch(), image(color="#5B3F2A99")], [
            node("UnlockText", [rect((280, 110), (0, 12), (0.5, 0), pivot=(0.5, 0)), text("", 34, "#FFF6DC", True)])]),
        node("New", [rect((110, 56), (6, -6), (0, 1), pivot=(0, 1)), image("kit_button_red", sliced=True)], [
            node("Label", [stretch(), text("New", 32, "#FFF6DC", True, wrap=False)])]),
        red_dot()])
    return node("StickerSetCard", [rect((300, 400)), settings], [content])


def stars_badge(name, pos, size=150):
    return node(name, [rect((size, size), pos, (0, 1), pivot=(0, 1)), image("Stickers/stars_currency", raycast=True), {"type": "Button"},
                                                                   {"type": "StickerStarsShopBadge", "button": "", "redDot": "RedDot"}], [red_dot(size=52)])


def main_window():
    grid = node("Content", [rect((960, 0), (0, 0), (0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
        {"type": "GridLayoutGroup", "cellSize": [300, 400], "spacing": [20, 24], "constraint": "FixedColumnCount", "constraintCount": 3,
         "childAlignment": "UpperCenter", "padding": [0, 0, 20, 20]},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    grid["components"][0]["anchoredPosition"] = [0, 0]
    grid["components"][0]["sizeDelta"] = [0, 0]
    scroll = node("Scroll", [rect((960, 1440), (0, -110)), image(color="#00000000", raycast=True),
                                                                        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False}], [
        node("Viewport", [stretch(), {"type": "RectMask2D"}], [grid])])
    panel = node("Panel", [rect((1020, 1780), (0, -20)), image("kit_panel", sliced=True)], [
        node("Header", [rect((640, 130), (0, -20), (0.5, 1), pivot=(0.5, 1)), text("Sticker Album", 62, BARK, True, wrap=False)]),
        close_button(),
        node("HowTo", [rect((110, 110), (30, -30), (0, 1), pivot=(0, 1)), image("kit_button_green", sliced=True, raycast=True), {"type": "Button"}], [
            node("Label", [stretch(), text("?", 64, "#FFF6DC", True, wrap=False)])]),
        stars_badge("StarsShop", (150, -20), size=120),
        scroll])
    return window("StickerCollectionMainWindow", {"type": "StickerCollectionMainWindow", "interactableContent": "Content",
                                                  "closeButton": "Content/Panel/Close", "stickersContainer": "Content/Panel/Scroll/Viewport/Content",
                                                  "setCardTemplate": "ui/collections/StickerSetCard",
                                                  "comingSoonCardTemplate": "ui/collections/StickerComingSoonCard",
                                                  "howToButton": "Content/Panel/HowTo", "starsShopBadge": "Content/Panel/StarsShop"}, [panel])


def set_window():
    rewards = node("Rewards", [rect((260, 130), (-40, -190), (1, 1), pivot=(1, 1)),
        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleRight", "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [reward_view("Reward0", (0, 0), size=110, amount_colour=BARK), reward_view("Reward1", (0, 0), size=110, amount_colour=BARK)])
    header = node("Header", [rect((960, 150), (0, -30), (0.5, 1), pivot=(0.5, 1)), image(sliced=True)], [
        node("Preview", [rect((130, 130), (20, 0), (0, 0.5), pivot=(0, 0.5)), image()]),
        node("Name", [rect((560, 100), (20, 0)), text("", 60, "#FFFFFF", True, wrap=False)])])
    panel = node("Panel", [rect((1020, 1780), (0, -20)), image("kit_panel", sliced=True)], [
        header,
        node("Close", [rect((110, 110), (10, 10), (1, 1), pivot=(1, 1)), image("kit_close", raycast=True), {"type": "Button"}]),
        node("InProgress", [rect((600, 130), (40, -200), (0, 1), pivot=(0, 1))], [
            node("Caption", [rect((600, 50), (0, 0), (0, 1), pivot=(0, 1)), text("Collect all 9 for:", 40, BARK, False, "MiddleLeft", False)]),
            progress_bar("Progress", (0, 0), (420, 60), (0, 0), pivot=(0, 0))]),
        node("Completed", [rect((600, 130), (40, -200), (0, 1), pivot=(0, 1))], [
            node("Caption", [stretch(), text("Set complete!", 54, LEAF, True, "MiddleLeft", False)])]),
        rewards,
        node("PageHolder", [rect((960, 960), (0, 30)), image("Stickers/page_bg", color="#D9BE86", sliced=True)]),
        node("Left", [rect((130, 130), (30, 110), (0, 0), pivot=(0, 0)), image("kit_button_green", sliced=True, raycast=True), {"type": "Button"}], [
            node("Label", [stretch(), text("<", 70, "#FFF6DC", True, wrap=False)])]),
        node("Right", [rect((130, 130), (-30, 110), (1, 0), pivot=(1, 0)), image("kit_button_green", sliced=True, raycast=True), {"type": "Button"}], [
            node("Label", [stretch(), text(">", 70, "#FFF6DC", True, wrap=False)])]),
        node("PageNumber", [rect((200, 80), (0, 40), (0.5, 0), pivot=(0.5, 0)), text("1", 48, BARK, True, wrap=False)]),
        button("GetStickers", rect((480, 130), (0, 130), (0.5, 0), pivot=(0.5, 0)), "Get stickers", size=50)])
    return window("StickerSetWindow", {"type": "StickerSetWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
                                       "headerBGImage": "Content/Panel/Header", "setPreviewImage": "Content/Panel/Header/Preview",
                                       "stickerSetName": "Content/Panel/Header/Name", "pageNumber": "Content/Panel/PageNumber",
                                       "inProgressState": "Content/Panel/InProgress", "progressBar": "Content/Panel/InProgress/Progress",
                                       "setRewardViews": ["Content/Panel/Rewards/Reward0", "Content/Panel/Rewards/Reward1"],
                                       "completedState": "Content/Panel/Completed", "leftArrowButton": "Content/Panel/Left",
                                       "rightArrowButton": "Content/Panel/Right", "pageHolder": "Content/Panel/PageHolder",
                                       "getStickersButton": "Content/Panel/GetStickers"}, [panel])


def stars_shop():
    def offer(i):
        return node(f"Offer{i}", [rect((900, 300), (0, -330 - i * 330), (0.5, 1), pivot=(0.5, 1)),
            image("Stickers/page_bg", sliced=True),
            {"type": "StarsShopOfferView", "tooltipButton": "Rewards", "tooltipTarget": "Rewards", "tooltipParent": "Rewards",
             "buyButton": "Buy", "priceText": "Buy/Price", "priceTextInactive": "Inactive/Price"}], [
            node("Title", [rect((420, 80), (40, -30), (0.5, 1), pivot=(0.5, 1)), text(["Small", "Big", "Huge"][i] + " stars chest", 46, BARK, True, wrap=False)]),
            node("Inactive", [rect((320, 120), (-40, 40), (1, 0), pivot=(1, 0)), image("kit_tab_off", sliced=True)], [
                node("Star", [rect((80, 80), (20, 0), (0, 0.5), pivot=(0, 0.5)), image("Stickers/star_full")]),
                node("Price", [rect((200, 100), (30, 0)), text("", 50, BARK, True, wrap=False)])]),
            node("Buy", [rect((320, 120), (-40, 40), (1, 0), pivot=(1, 0)), image("kit_button_green", sliced=True, raycast=True), {"type": "Button"}], [
                node("Star", [rect((80, 80), (20, 0), (0, 0.5), pivot=(0, 0.5)), image("Stickers/star_full")]),
                node("Price", [rect((200, 100), (30, 0)), text("", 50, "#FFF6DC", True, wrap=False)])]),
            node("Rewards", [rect((300, 240), (40, 0), (0, 0.5), pivot=(0, 0.5)), image("Stickers/howto_pack", raycast=True), {"type": "Button"},
                                                                               {"type": "MultiRewardsTooltipButtonView", "tooltipButton": "",
                                                                                "tooltipPrefab": "ui/reward_views/MultiRewardsTooltip"}])])
    panel = node("Panel", [rect((1000, 1400)), image("kit_panel", sliced=True)], [
        node("Header", [rect((700, 130), (0, -20), (0.5, 1), pivot=(0.5, 1)), text("Stars Shop", 62, BARK, True, wrap=False)]),
        close_button(),
        node("Balance", [rect((360, 110), (0, -160), (0.5, 1), pivot=(0.5, 1)), image("kit_tab_on", sliced=True)], [
            node("Icon", [rect((100, 100), (10, 0), (0, 0.5), pivot=(0, 0.5)), image("Stickers/stars_currency")]),
            node("Value", [rect((220, 100), (40, 0)), text("0", 54, BARK, True, wrap=False)])])] + [offer(i) for i in range(3)])
    for o in panel["children"][3:]:
        o["components"][0]["anchoredPosition"][1] -= 0
    return window("StickerStarsShopWindow", {"type": "StickerStarsShopWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
                                             "offerViews": ["Content/Panel/Offer0", "Content/Panel/Offer1", "Content/Panel/Offer2"],
                                             "starsText": "Content/Panel/Balance/Value"}, [panel])


def tower_badge():
    return node("StickerCollectionBadge", [rect((170, 170), (340, 150), (0, 0)),
        {"type": "StickerCollectionBadge", "button": "Button", "redDot": "Button/RedDot"}], [
        node("Button", [stretch(), image("Stickers/album_icon", raycast=True), {"type": "Button"}], [red_dot(size=50)])])


def granted_slot():
    return node("GrantedStickerSlot", [rect((220, 300), (0, 0), (0, 1), pivot=(0, 1)),
        {"type": "GrantedStickerSlotView", "backplate": "Content/Backplate", "starsView": "Content/Stars", "stickerImage": "Content/Picture",
         "stickerRawImage": "Content/Backing", "stickerCanvasGroup": "Content", "newNotifier": "Content/New", "glowImageHolder": "Content/Glow"}], [
        node("Content", [stretch(), {"type": "CanvasGroup"}], [
            node("Glow", [rect((300, 380)), image("Stickers/sun_rays", color="#FFF3B0")], active=False),
            node("Backplate", [stretch(), image(sliced=True)]),
            node("Card", [stretch((-20, -20)), image("Stickers/page_bg", sliced=True)]),
            node("Backing", [rect((180, 180), (0, 20)), {"type": "RawImage", "raycastTarget": False}]),
            node("Picture", [rect((166, 166), (0, 20)), image()]),
            stars_row(),
            node("New", [rect((130, 56), (0, 10), (0.5, 1), pivot=(0.5, 0.5)), image("kit_button_red", sliced=True)], [
                node("Label", [stretch(), text("New!", 34, "#FFF6DC", True, wrap=False)])], active=False)])])


def pack_opening():
    return node("StickerPackOpening", [rect((400, 500)),
        {"type": "SkeletonGraphic", "skeleton": "skeletons/sticker_pack"}, {"type": "SkeletonAnimationController"},
        {"type": "StickerPackAnimationController"}])


def pack_window():
    section = node("Cards", [rect((960, 700), (0, -60)),
        {"type": "GrantedStickersSectionView", "spacing": [20, 24], "columns": 4, "slotContainer": "Slots",
         "itemSlotViewPrefab": "Prototype", "slotTemplate": "ui/collections/GrantedStickerSlot", "perStickerRevealDelay": 0.3,
         "isResizeParentToFitContent": False}], [
        node("Slots", [rect((960, 700), (0, 0), (0.5, 1), pivot=(0.5, 1))]),
        dict(granted_slot(), name="Prototype", active=False)])
    counter = node("StarsCounter", [rect((360, 120), (0, -200), (0.5, 1), pivot=(0.5, 1)),
        {"type": "CanvasGroup"}, image("kit_tab_on", sliced=True),
        {"type": "GrantStickerRewardStarsCollectorView", "currencyValueText": "Value", "animationAnchor": "Icon", "canvasGroup": ""}], [
        node("Icon", [rect((100, 100), (10, 0), (0, 0.5), pivot=(0, 0.5)), image("Stickers/stars_currency")]),
        node("Value", [rect((220, 100), (40, 0)), text("0", 56, BARK, True, wrap=False)])])
    return window("GrantStickerRewardWindow", {
        "type": "GrantStickerRewardWindow", "interactableContent": "Content", "packAnimationHolder": "Content/Pack",
        "continueButton": "Content/Continue", "grantedStickersSection": "Content/Cards", "stickerRevealStartPoint": "Content/Pack",
        "starsCollector": "Content/StarsCounter", "tapToContinueLabel": "Content/TapLabel", "stickersRevealDelay": 2}, [
        node("Continue", [stretch(), image(color="#00000001", raycast=True), {"type": "Button"}]),
        node("Pack", [rect((400, 500), (0, 500))]),
        counter, section,
        node("TapLabel", [rect((800, 100), (0, 160), (0.5, 0), pivot=(0.5, 0)), {"type": "CanvasGroup"}, text("Tap to continue", 52, "#FFF6DC", True, wrap=False)])],
        dim="#0B1A10E6")


def main():
    save("StickerAnimator", animator())
    save("StickerHowToWindow", how_to())
    save("StickerSetCompleteWindow", set_complete())
    save("StickerSetCard", set_card())
    save("StickerComingSoonCard", set_card(coming_soon=True))
    save("StickerCollectionMainWindow", main_window())
    save("StickerSetWindow", set_window())
    save("StickerStarsShopWindow", stars_shop())
    save("StickerCollectionBadge", tower_badge())
    save("GrantedStickerSlot", granted_slot())
    save("StickerPackOpening", pack_opening())
    save("GrantStickerRewardWindow", pack_window())
    by_set = {}
    for s in STICKERS:
        by_set.setdefault(s["setId"], []).append(s)
    for set_id, stickers in by_set.items():
        save(f"pages/{set_id}", page(set_id, stickers))


if __name__ == "__main__":
    main()
