#!/usr/bin/env python3
"""Draws the sale's shop sheet and writes its atlas and the templates of the
presentation window, the market window (nine slots), the same-price window
(three columns and the greeting character) and the market and same-price badges."""
import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "quests"))
from template_kit import centred, fill, rect, image, text, with_window_clips, write_json, write_sheet  # noqa: E402

SAME_PRICE = os.path.join(HERE, "..", "same_price")

FRAMES = {
    "bf_panel": [0, 0, 128, 128],
    "bf_slot": [128, 0, 128, 128],
    "bf_aura": [256, 0, 128, 128],
    "bf_tag": [384, 0, 128, 128],
    "bf_market_icon": [512, 0, 256, 256],
    "bf_same_price_icon": [768, 0, 256, 256],
    "bf_button_gold": [0, 128, 128, 128],
    "bf_button_locked": [128, 128, 128, 128],
    "bf_check": [256, 128, 128, 128],
    "bf_lock": [384, 128, 128, 128],
    "bf_banner": [1024, 0, 512, 256],
}
BORDERS = {"bf_panel": [44, 44, 44, 44], "bf_slot": [36, 36, 36, 36], "bf_aura": [48, 48, 48, 48],
           "bf_tag": [30, 30, 30, 30], "bf_button_gold": [40, 40, 40, 40], "bf_button_locked": [40, 40, 40, 40]}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="1536" height="256" viewBox="0 0 1536 256">
  <defs>
    <linearGradient id="night" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2B2238"/><stop offset="1" stop-color="#15101F"/>
    </linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFE27A"/><stop offset="1" stop-color="#E8A21C"/>
    </linearGradient>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0.55" stop-color="#FFD54A" stop-opacity="0.0"/>
      <stop offset="0.8" stop-color="#FFD54A" stop-opacity="0.75"/>
      <stop offset="1" stop-color="#FFD54A" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <!-- bf_panel: the sale's night-black panel with a gold rim -->
  <rect x="4" y="4" width="120" height="120" rx="30" fill="url(#night)" stroke="#E8B23A" stroke-width="6"/>
  <!-- bf_slot: a market shelf card, deep plum with a thin gold line -->
  <rect x="132" y="4" width="120" height="120" rx="22" fill="#3E2F52" stroke="#C99A3A" stroke-width="4"/>
  <rect x="140" y="12" width="104" height="40" rx="14" fill="#FFFFFF" opacity="0.08"/>
  <!-- bf_aura: the warm ring around a slot that can still be bought -->
  <rect x="262" y="6" width="116" height="116" rx="34" fill="none" stroke="url(#glow)" stroke-width="16"/>
  <rect x="266" y="10" width="108" height="108" rx="30" fill="none" stroke="#FFD54A" stroke-width="4" opacity="0.9"/>
  <!-- bf_tag: the red price tag behind a slot's counter -->
  <rect x="392" y="24" width="112" height="80" rx="24" fill="#D8343D" stroke="#7A1219" stroke-width="5"/>
  <!-- bf_market_icon: a black shopping bag with a gold percent sign -->
  <g transform="translate(512,0)">
    <path d="M88 92 Q88 40 128 40 Q168 40 168 92" fill="none" stroke="#E8B23A" stroke-width="14" stroke-linecap="round"/>
    <path d="M48 88 H208 L196 226 Q194 240 180 240 H76 Q62 240 60 226 Z" fill="#231A30" stroke="#E8B23A" stroke-width="8" stroke-linejoin="round"/>
    <circle cx="104" cy="138" r="16" fill="none" stroke="#FFE27A" stroke-width="10"/>
    <circle cx="152" cy="194" r="16" fill="none" stroke="#FFE27A" stroke-width="10"/>
    <path d="M160 126 L96 206" stroke="#FFE27A" stroke-width="12" stroke-linecap="round"/>
  </g>
  <!-- bf_same_price_icon: three equal gift boxes stacked, one price for all -->
  <g transform="translate(768,0)">
    <rect x="30" y="150" width="90" height="80" rx="10" fill="#D8343D" stroke="#7A1219" stroke-width="6"/>
    <rect x="136" y="150" width="90" height="80" rx="10" fill="#D8343D" stroke="#7A1219" stroke-width="6"/>
    <rect x="83" y="62" width="90" height="80" rx="10" fill="#D8343D" stroke="#7A1219" stroke-width="6"/>
    <rect x="68" y="150" width="14" height="80" fill="url(#gold)"/>
    <rect x="174" y="150" width="14" height="80" fill="url(#gold)"/>
    <rect x="121" y="62" width="14" height="80" fill="url(#gold)"/>
    <rect x="84" y="18" width="88" height="36" rx="18" fill="#231A30" stroke="#E8B23A" stroke-width="5"/>
    <rect x="106" y="28" width="44" height="6" rx="3" fill="#FFE27A"/>
    <rect x="106" y="39" width="44" height="6" rx="3" fill="#FFE27A"/>
  </g>
  <!-- bf_button_gold: the sale's gold buy button -->
  <rect x="4" y="136" width="120" height="112" rx="30" fill="url(#gold)" stroke="#9A5E0C" stroke-width="6"/>
  <rect x="14" y="144" width="100" height="36" rx="16" fill="#FFFFFF" opacity="0.25"/>
  <!-- bf_button_locked: a step not yet open, slate grey -->
  <rect x="132" y="136" width="120" height="112" rx="30" fill="#6E6A78" stroke="#3C3946" stroke-width="6"/>
  <!-- bf_check: the tick of a bought step -->
  <circle cx="320" cy="192" r="54" fill="#4CAF6A" stroke="#FFFFFF" stroke-width="8"/>
  <path d="M292 194 L312 214 L350 172" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
  <!-- bf_lock: a later step's padlock -->
  <path d="M420 188 V168 Q448 128 476 168 V188" fill="none" stroke="#3C3946" stroke-width="12"/>
  <rect x="404" y="184" width="88" height="60" rx="12" fill="#C9C4D6" stroke="#3C3946" stroke-width="6"/>
  <circle cx="448" cy="210" r="8" fill="#3C3946"/>
  <!-- bf_banner: the sale's ribbon banner with price tags -->
  <g transform="translate(1024,0)">
    <path d="M20 70 H492 L468 128 L492 186 H20 L44 128 Z" fill="#231A30" stroke="#E8B23A" stroke-width="8" stroke-linejoin="round"/>
    <rect x="60" y="92" width="392" height="72" rx="16" fill="#D8343D" opacity="0.85"/>
    <g fill="#FFE27A">
      <circle cx="90" cy="40" r="10"/><circle cx="430" cy="36" r="8"/><circle cx="250" cy="222" r="9"/>
      <path d="M380 210 l8 -18 l8 18 l18 8 l-18 8 l-8 18 l-8 -18 l-18 -8 Z"/>
      <path d="M120 200 l6 -14 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 Z"/>
    </g>
  </g>
</svg>
"""

TEXT_DARK = "#FFF4D6"
GOLD = "#FFD54A"


def node(name, components, children=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    return n


def reward_holder(name, size, position, font=40):
    return node(name, [centred(size, position), {"type": "RewardViewHolder", "defaultRewardView": "View"}], [
        node("View", [fill(), {"type": "RewardView", "rewardSprite": "Icon", "amountText": "Amount"}], [
            node("Icon", [centred((size[0] * 0.72, size[0] * 0.72), (0, size[1] * 0.08)),
                          {"type": "Image", "preserveAspect": True, "raycastTarget": False}]),
            node("Amount", [rect((0, 0), (1, 0), (-10, font + 8), (0, font * 0.55))] + text("", font, TEXT_DARK)),
        ]),
    ])


def button(name, size, position, sprite, label, font=44, anchor=(0.5, 0.5), pivot=None, label_name="Label"):
    return node(name, [rect(anchor, anchor, size, position, pivot), image(sprite, sliced=True, raycast=True),
                       {"type": "Button"}], [
        node(label_name, [fill()] + text(label, font, "#3A2208", fit=max(20, font - 18))),
    ])


def close_button():
    return node("Close", [rect((1, 1), (1, 1), (110, 110), (-24, -24)), {"type": "Image", "sprite": "kit_close"},
                          {"type": "Button"}])


def timer(name, size, position):
    return node(name, [rect((0.5, 1), (0.5, 1), size, position, (0.5, 1)), image("bf_tag", sliced=True),
                       {"type": "TimerView", "view": "Label"}], [
        node("Label", [fill()] + text("", 42, "#FFFFFF")),
    ])


def window(name, settings, panel_size, panel_children, extra_content=()):
    return with_window_clips({
        "name": name,
        "components": [{"type": "RectTransform"}, dict({"type": name, "interactableContent": "Content",
                                                        "closeButton": "Content/Panel/Close"}, **settings)],
        "children": [
            node("Dim", [fill(), {"type": "Image", "color": "#0A0612C0"}]),
            node("Content", [fill(), {"type": "CanvasGroup"}],
                 [node("Panel", [centred(panel_size), image("bf_panel", sliced=True)], panel_children)] +
                 list(extra_content)),
        ],
    })


def currency(name, kind, sprite, x, y=-30, collects=None):
    components = [rect((0.5, 1), (0.5, 1), (280, 88), (x, y), (0.5, 1)), image("bf_panel", sliced=True),
                  {"type": kind, "currencyValueText": "Amount", "animationAnchor": "Icon"}]
    if collects:
        # Rewards of this currency fly here, and the bar slides in for them.
        components.append({"type": "RewardCollectorView", "rewardType": collects, "anchorRt": "Icon"})
    return node(name, components, [
        node("Icon", [rect((0, 0.5), (0, 0.5), (96, 96), (0, 0), (0, 0.5)), image(sprite, preserveAspect=True)]),
        node("Amount", [rect((0, 0), (1, 1), (-110, 0), (45, 0))] + text("", 44, TEXT_DARK, fit=26)),
    ])


def gems_with_get_gems(y=-30):
    gems = currency("Gems", "CurrencyGemView", "icon_prem_currency", 0, y)
    gems["children"].append(node("GetGems", [rect((1, 0.5), (1, 0.5), (76, 76), (10, 0), (1, 0.5)),
                                             image("kit_button_green", sliced=True, raycast=True), {"type": "Button"}],
                                 [node("Plus", [fill()] + text("+", 56, "#FFFFFF"))]))
    return gems


def market_slot(index):
    col, row = index % 3, index // 3
    x, y = (col - 1) * 300, 250 - row * 370
    return node(f"Slot{index}", [centred((280, 360), (x, y)), {"type": "CanvasGroup"},
                                 {"type": "BlackFridayMarketSlotView", "reward": "Reward", "counter": "Tag/Counter",
                                  "buyButton": "Buy", "priceText": "Buy/Price", "canvasGroup": "", "aura": "Aura"}], [
        node("Aura", [rect((0, 0), (1, 1), (36, 36)), image("bf_aura", sliced=True)]),
        node("Back", [fill(), image("bf_slot", sliced=True)]),
        reward_holder("Reward", (220, 200), (0, 40)),
        node("Tag", [rect((0.5, 1), (0.5, 1), (130, 54), (0, -10), (0.5, 1)), image("bf_tag", sliced=True)], [
            node("Counter", [fill()] + text("", 32, "#FFFFFF")),
        ]),
        button("Buy", (240, 96), (0, 14), "bf_button_gold", "", 38, anchor=(0.5, 0), pivot=(0.5, 0),
               label_name="Price"),
    ])


def market_window():
    slots = [f"Content/Panel/Grid/Slot{i}" for i in range(9)]
    # The player's counters are part of the window, in its panel between the
    # countdown and the slots: a strip at the screen's top would lie over the
    # top panel the window dims, two sets of counters one over the other.
    return window("BlackFridayMarketWindow", {
        "timer": "Content/Panel/Timer", "slots": slots, "getGemsButton": "Content/Panel/Currencies/Gems/GetGems",
        "coinView": "Content/Panel/Currencies/Coins", "gemView": "Content/Panel/Currencies/Gems",
        "energyView": "Content/Panel/Currencies/Energy"}, (1000, 1560), [
        node("Banner", [rect((0.5, 1), (0.5, 1), (760, 300), (0, 120), (0.5, 1)), image("bf_banner")], [
            node("Title", [centred((560, 90), (0, -8))] + text("Black Friday Market", 50, GOLD, fit=30)),
        ]),
        close_button(),
        node("Subtitle", [rect((0.5, 1), (0.5, 1), (820, 60), (0, -160), (0.5, 1))] +
             text("New deals every day!", 38, TEXT_DARK, bold=False)),
        timer("Timer", (340, 70), (0, -225)),
        node("Grid", [centred((920, 1110), (0, -90))], [market_slot(i) for i in range(9)]),
        node("Currencies", [rect((0, 1), (1, 1), (0, 88), (0, -318), (0.5, 1))], [
            currency("Coins", "CurrencyCoinView", "icon_gold_currency", -320, 0),
            gems_with_get_gems(0),
            currency("Energy", "CurrencyEnergyView", "icon_heart_currency", 320, 0),
        ]),
    ])


def presentation_window():
    return window("BlackFridayPresentationWindow", {"timer": "Content/Panel/Timer", "letsGoButton": "Content/Panel/Go"},
                  (940, 1180), [
        node("Banner", [rect((0.5, 1), (0.5, 1), (900, 450), (0, 170), (0.5, 1)), image("bf_banner")], [
            node("Title", [centred((660, 120), (0, -14))] + text("BLACK FRIDAY", 84, GOLD, fit=40)),
        ]),
        close_button(),
        node("Bag", [centred((300, 300), (0, 90)), image("bf_market_icon", preserveAspect=True)]),
        node("Description", [centred((780, 200), (-0, -170))] +
             text("Prices fall all over the tower!\nCollect stamps, shop the market\nand grab same-price packs.",
                  40, TEXT_DARK, bold=False)),
        timer("Timer", (360, 76), (0, -860)),
        button("Go", (460, 140), (0, 60), "bf_button_gold", "Let's go!", 56, anchor=(0.5, 0), pivot=(0.5, 0)),
    ])


def same_price_column(k):
    x = (k - 1) * 300
    holders = [reward_holder(f"Reward{j}", (200, 170), (0, 230 - j * 185), 36) for j in range(4)]
    for h in holders:
        h["children"].append(node("CheckMark", [rect((1, 1), (1, 1), (70, 70), (-6, -6)), image("bf_check")]))
        # The holder's group: its first child carries the dimming of a bought step.
        h["children"][0]["components"].append({"type": "CanvasGroup"})
    return node(f"Column{k}", [centred((280, 860), (x, 40)), image("bf_slot", sliced=True)], holders)


def same_price_button(k):
    x = (k - 1) * 300
    return node(f"Buy{k}", [centred((260, 110), (x, -470)), image("bf_button_gold", sliced=True, raycast=True),
                            {"type": "Button"}], [
        node("Glow", [rect((0, 0), (1, 1), (40, 40)), image("bf_aura", sliced=True, color="#FFFFFF00")]),
        node("Price", [fill()] + text("", 40, "#3A2208", fit=22)),
        node("CheckMark", [rect((1, 1), (1, 1), (64, 64), (10, 10)), image("bf_check")]),
        node("Lock", [rect((0.5, 0.5), (0.5, 0.5), (84, 84), (0, 0)), {"type": "CanvasGroup"},
                                                                    {"type": "AnimatedLockView", "canvasGroup": "", "lockerHand": "Icon"}],
             [node("Icon", [fill(), image("bf_lock")])]),
    ])


def same_price_window():
    return window("BlackFridaySamePriceWindow", {
        "timer": "Content/Panel/Timer", "currencyBar": "Content/Currencies",
        "characterAnimation": "Content/Panel/Character", "rewardsGroup": "Content/Panel/Columns",
        "step1Rewards": [f"Content/Panel/Columns/Column0/Reward{j}" for j in range(4)],
        "step2Rewards": [f"Content/Panel/Columns/Column1/Reward{j}" for j in range(4)],
        "step3Rewards": [f"Content/Panel/Columns/Column2/Reward{j}" for j in range(4)],
        "buyButtons": [f"Content/Panel/Buy{k}" for k in range(3)],
        "buyButtonGlows": [f"Content/Panel/Buy{k}/Glow" for k in range(3)],
        "prices": [f"Content/Panel/Buy{k}/Price" for k in range(3)],
        "locks": [f"Content/Panel/Buy{k}/Lock" for k in range(3)],
        "activeButton": "bf_button_gold", "lockedButton": "bf_button_locked"}, (1000, 1500), [
        node("Banner", [rect((0.5, 1), (0.5, 1), (760, 300), (0, 120), (0.5, 1)), image("bf_banner")], [
            node("Title", [centred((560, 90), (0, -8))] + text("One Price, Three Packs", 44, GOLD, fit=26)),
        ]),
        close_button(),
        timer("Timer", (340, 70), (0, -190)),
        node("Character", [rect((0, 1), (0, 1), (260, 300), (30, -30), (0, 1)),
                           {"type": "SkeletonGraphic", "skeleton": "skeletons/bf_shopkeeper"}]),
        node("Columns", [centred((920, 900), (0, 40)), {"type": "CanvasGroup"}],
             [same_price_column(k) for k in range(3)]),
    ] + [same_price_button(k) for k in range(3)], extra_content=[
        node("Currencies", [rect((0, 1), (1, 1), (0, 140), (0, 0), (0.5, 1)), {"type": "CanvasGroup"},
                            {"type": "AutoShowCurrencyBarView", "coinView": "Coins", "gemView": "Gems",
                             "energyView": "Energy"}], [
            currency("Coins", "CurrencyCoinView", "icon_gold_currency", -320, collects="CoinCurrency"),
            currency("Gems", "CurrencyGemView", "icon_prem_currency", 0, collects="GemCurrency"),
            currency("Energy", "CurrencyEnergyView", "icon_heart_currency", 320, collects="EnergyCurrency"),
        ])])


def badge(name, icon):
    return {"name": name, "components": [centred((170, 170)), {"type": name, "button": "Button",
                                                                 "timerText": "Button/Label/Text"}],
            "children": [node("Button", [fill(), image("kit_badge", raycast=True, color="#2B2238"), {"type": "Button"}], [
                node("Icon", [centred((124, 124), (0, 12)), image(icon, preserveAspect=True)]),
                node("Label", [rect((0.5, 0), (0.5, 0), (180, 52), (0, -10), (0.5, 0)),
                               image("kit_badge", sliced=True, color="#D8343D")], [
                    node("Text", [fill()] + text("", 30, "#FFFFFF"))]),
            ])]}


def main():
    write_sheet(HERE, "black_friday_shop.svg", SVG, "BlackFridayShopSpriteAtlas", [1536, 256], FRAMES, BORDERS)
    write_json(HERE, "BlackFridayMarketWindow.json", market_window())
    write_json(HERE, "BlackFridayPresentationWindow.json", presentation_window())
    write_json(HERE, "BlackFridayMarketBadge.json", badge("BlackFridayMarketBadge", "bf_market_icon"))
    write_json(SAME_PRICE, "BlackFridaySamePriceWindow.json", same_price_window())
    write_json(SAME_PRICE, "BlackFridaySamePriceBadge.json", badge("BlackFridaySamePriceBadge", "bf_same_price_icon"))


if __name__ == "__main__":
    main()
