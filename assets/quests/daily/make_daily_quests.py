#!/usr/bin/env python3
"""Draws the daily quests' sheet and writes its atlas, the window's template
(seven day tiles, six task rows, the how-to) and the tower button's template."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from template_kit import centred, fill, rect, image, text, with_window_clips, write_json, write_sheet  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

FRAMES = {
    "daily_tile": [0, 0, 128, 128],
    "daily_tile_today": [128, 0, 128, 128],
    "daily_row": [256, 0, 128, 128],
    "daily_check": [384, 0, 128, 128],
    "daily_lock": [512, 0, 128, 128],
    "daily_gem": [640, 0, 128, 128],
    "daily_energy": [768, 0, 128, 128],
    "daily_piff": [896, 0, 128, 128],
    "daily_button": [0, 128, 128, 128],
    "daily_info": [128, 128, 128, 128],
    "daily_step": [256, 128, 128, 128],
    "daily_path": [384, 128, 32, 128],
    "daily_dot": [448, 128, 64, 64],
    "daily_tooltip": [512, 128, 128, 128],
}
BORDERS = {"daily_tile": [36, 36, 36, 36], "daily_tile_today": [36, 36, 36, 36], "daily_row": [40, 40, 40, 40],
           "daily_tooltip": [40, 40, 40, 40], "daily_step": [40, 40, 40, 40]}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="256" viewBox="0 0 1024 256">
  <!-- daily_tile: a day of the strip, soft mint with a teal rim -->
  <rect x="4" y="4" width="120" height="120" rx="24" fill="#E4F5EC" stroke="#3E9C86" stroke-width="6"/>
  <!-- daily_tile_today: the running day, warm yellow with an orange rim -->
  <rect x="132" y="4" width="120" height="120" rx="24" fill="#FFF1C2" stroke="#E8912D" stroke-width="8"/>
  <!-- daily_row: a task row, cream card -->
  <rect x="260" y="6" width="120" height="116" rx="28" fill="#FFFBF0" stroke="#D8C3A0" stroke-width="5"/>
  <!-- daily_check: done, green disc with a tick -->
  <circle cx="448" cy="64" r="54" fill="#4CAF6A" stroke="#FFFFFF" stroke-width="8"/>
  <path d="M420 66 L440 86 L478 44" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
  <!-- daily_lock: a day still ahead -->
  <rect x="538" y="56" width="76" height="60" rx="12" fill="#8C7BB8" stroke="#5B4C8A" stroke-width="5"/>
  <path d="M552 58 L552 42 Q576 10 600 42 L600 58" fill="none" stroke="#5B4C8A" stroke-width="10"/>
  <circle cx="576" cy="84" r="8" fill="#F2ECFF"/>
  <!-- daily_gem: the gem task, a faceted blue-violet stone -->
  <path d="M672 40 L736 40 L756 62 L704 120 L652 62 Z" fill="#7F6CF2" stroke="#3F2FA8" stroke-width="5" stroke-linejoin="round"/>
  <path d="M652 62 L756 62 M688 40 L704 120 L720 40" fill="none" stroke="#C9C0FF" stroke-width="4"/>
  <!-- daily_energy: the energy task, a yellow bolt -->
  <path d="M842 8 L790 72 L826 72 L810 120 L866 52 L830 52 Z" fill="#FFC93C" stroke="#B87400" stroke-width="5" stroke-linejoin="round"/>
  <!-- daily_piff: the little helper on the running day, a round sprout creature -->
  <ellipse cx="960" cy="82" rx="44" ry="38" fill="#9ED36A" stroke="#4E8A2C" stroke-width="5"/>
  <circle cx="946" cy="76" r="7" fill="#2D3A22"/><circle cx="974" cy="76" r="7" fill="#2D3A22"/>
  <path d="M948 94 Q960 104 972 94" fill="none" stroke="#2D3A22" stroke-width="4" stroke-linecap="round"/>
  <path d="M960 44 Q950 20 932 18 Q944 36 960 44 Q972 18 992 16 Q978 36 960 44" fill="#6FBF45" stroke="#4E8A2C" stroke-width="3"/>
  <!-- daily_button: the tower button, a scroll with a star -->
  <rect x="10" y="148" width="108" height="92" rx="18" fill="#FFE8B0" stroke="#A8652A" stroke-width="6"/>
  <rect x="4" y="140" width="120" height="20" rx="10" fill="#C98C52" stroke="#A8652A" stroke-width="4"/>
  <path d="M64 170 L71 188 L90 189 L75 201 L80 220 L64 209 L48 220 L53 201 L38 189 L57 188 Z" fill="#F2B640" stroke="#A8652A" stroke-width="3"/>
  <!-- daily_info: the how-to button, a blue disc with an i -->
  <circle cx="192" cy="192" r="54" fill="#4A90D9" stroke="#FFFFFF" stroke-width="8"/>
  <circle cx="192" cy="166" r="9" fill="#FFFFFF"/>
  <rect x="184" y="182" width="16" height="44" rx="6" fill="#FFFFFF"/>
  <!-- daily_step: a how-to card -->
  <rect x="262" y="134" width="116" height="116" rx="26" fill="#FFFFFF" stroke="#4A90D9" stroke-width="6"/>
  <!-- daily_path: the how-to's path, filled from the top -->
  <rect x="392" y="130" width="16" height="124" rx="8" fill="#F2B640"/>
  <!-- daily_dot: the red dot -->
  <circle cx="480" cy="160" r="26" fill="#E0524F" stroke="#FFFFFF" stroke-width="5"/>
  <!-- daily_tooltip: the day-complete bubble -->
  <rect x="516" y="132" width="120" height="120" rx="30" fill="#5B3F2A" stroke="#FFE28A" stroke-width="5"/>
</svg>
"""












def bar(name, size, position, fill_path_name="Fill"):
    return {"name": name, "components": [centred(size, position), image("kit_progress_back", sliced=True)],
            "children": [{"name": fill_path_name, "components": [rect((0, 0), (1, 1), (-8, -8)),
                                                                 image("kit_progress_fill", imageType="Filled", fillMethod="Horizontal",
                                                                       fillOrigin="Left", fillAmount=0)]}]}


def green_button(name, label, size, position, sprite="kit_button_green", key=None):
    return {"name": name, "components": [centred(size, position), image(sprite, sliced=True, raycast=True), {"type": "Button"}],
            "children": [{"name": "Label", "components": [fill()] + text(label, 34, "#FFFFFF", key=key)}]}


TILE_W, TILE_H = 180, 230


def day_tile(i):
    return {
        "name": f"Day{i + 1}",
        "components": [rect((0, 0.5), (0, 0.5), (TILE_W - 12, TILE_H), (TILE_W * i + TILE_W / 2, 0)), {
            "type": "DailyQuestsDayView", "rewardCanvasGroup": "Reward", "rewardView": "Reward",
            "progressFill": "Progress/Bar/Fill", "dayTitleOnProgress": "Progress/Title", "dayTitleOnLocked": "Locker/Number",
            "piffHolder": "PiffHolder", "doneCheckMark": "Check", "progressBarHolder": "Progress",
            "lockerHolder": "Locker", "claimButton": "Claim", "energyCollectSprite": "icon_heart_currency"},
            image("daily_tile", sliced=True)],
        "children": [
            {"name": "Reward", "components": [centred((120, 120), (0, 20)), {"type": "CanvasGroup", "blocksRaycasts": False},
                                              {"type": "RewardViewHolder", "defaultRewardView": "View"}],
             "children": [{"name": "View", "components": [fill(), {"type": "RewardView", "rewardSprite": "Icon", "amountText": "Amount"}],
                           "children": [
                               {"name": "Icon", "components": [centred((96, 96), (0, 10)), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                               {"name": "Amount", "components": [rect((0, 0), (1, 0), (20, 36), (0, 4))] + text("", 30)}]}]},
            {"name": "Progress", "active": False, "components": [rect((0, 0), (1, 0), (0, 80), (0, 40))],
             "children": [{"name": "Title", "components": [centred((160, 36), (0, 14))] + text("Day 1", 28)},
                          bar("Bar", (140, 26), (0, -18))]},
            {"name": "Locker", "active": False, "components": [fill()],
             "children": [{"name": "Lock", "components": [centred((76, 76), (0, -66)), image("daily_lock", preserveAspect=True)]},
                          {"name": "Number", "components": [centred((60, 30), (0, -76))] + text("1", 22, "#F2ECFF")}]},
            green_button("Claim", "Claim", (150, 64), (0, -76), key="daily_quests.claim"),
            {"name": "Check", "active": False, "components": [rect((1, 1), (1, 1), (64, 64), (-20, -20)), image("daily_check", preserveAspect=True)]},
            {"name": "PiffHolder", "components": [rect((0.5, 1), (0.5, 1), (10, 10), (0, 12))]},
        ],
    }


ROW_W, ROW_H = 900, 150


def task_row(i):
    return {
        "name": f"Task{i + 1}",
        "components": [centred((ROW_W, ROW_H), (0, -ROW_H * 1.07 * i)), {
            "type": "DailyQuestTaskView", "canvasGroup": "", "gemIcon": "Gem", "energyIcon": "Energy",
            "description": "Description", "value": "Bar/Value", "progressFill": "Bar/Fill",
            "rewardValue": "Reward/Value", "rewardImage": "Reward/Icon", "claimButton": "Claim", "goButton": "Go",
            "doneCheckMark": "Check"},
            {"type": "CanvasGroup"}, image("daily_row", sliced=True)],
        "children": [
            {"name": "Gem", "components": [rect((0, 0.5), (0, 0.5), (100, 100), (80, 0)), image("icon_prem_currency", preserveAspect=True)]},
            {"name": "Energy", "components": [rect((0, 0.5), (0, 0.5), (100, 100), (80, 0)), image("icon_heart_currency", preserveAspect=True)]},
            {"name": "Description", "components": [rect((0, 0.5), (0, 0.5), (360, 50), (330, 28))] + text("", 34, align="MiddleLeft", fit=22)},
            dict(bar("Bar", (340, 36), (-120, -28)), children=bar("Bar", (340, 36), (-120, -28))["children"] + [
                {"name": "Value", "components": [fill()] + text("0/0", 24, "#FFFFFF")}]),
            {"name": "Reward", "components": [rect((1, 0.5), (1, 0.5), (110, 110), (-270, 0))],
             "children": [{"name": "Icon", "components": [centred((70, 70), (0, 12)), image("icon_heart_currency", preserveAspect=True)]},
                          {"name": "Value", "components": [rect((0, 0), (1, 0), (0, 36), (0, 16))] + text("0", 30)}]},
            green_button("Claim", "Claim", (170, 84), (330, 0), key="daily_quests.claim"),
            dict(green_button("Go", "Go", (170, 84), (330, 0), "kit_tab_on"), children=[{"name": "Label", "components": [fill()] + text("Go", 34, "#5B3F2A", key="daily_quests.go")}]),
            {"name": "Check", "active": False, "components": [rect((1, 0.5), (1, 0.5), (90, 90), (-120, 0)), image("daily_check", preserveAspect=True)]},
        ],
    }


HOW_TO = ["Spend energy and gems on the field: every task counts what you use.",
          "A finished task pays energy: claim it here.",
          "Claim all six tasks to finish the day and take its reward.",
          "A new day starts at midnight. Keep going for seven days!"]


def info_popup():
    steps = []
    for i, line in enumerate(HOW_TO):
        steps.append({"name": f"Step{i + 1}", "components": [centred((680, 170), (50, 270 - 200 * i)), image("daily_step", sliced=True)],
                      "children": [{"name": "Number", "components": [rect((0, 0.5), (0, 0.5), (70, 70), (-70, 0)), image("daily_dot")],
                                    "children": [{"name": "N", "components": [fill()] + text(str(i + 1), 34, "#FFFFFF")}]},
                                   {"name": "Text", "components": [rect((0, 0), (1, 1), (-40, -20))] + text(line, 32, key=f"daily_quests.how_to.step_{i + 1}")}]})
    return {
        "name": "InfoPopup",
        "components": [fill(), {"type": "DailyQuestsInfoPopup", "background": "", "closeButton": "Panel/Close",
                                "infoSteps": [f"Panel/Step{i + 1}" for i in range(len(HOW_TO))], "path": "Panel/Path",
                                "showDuration": 0.7, "hideDuration": 0.3},
                       {"type": "Image", "color": "#0B1A10C0", "raycastTarget": True}],
        "children": [{"name": "Panel", "components": [centred((900, 1100)), image("kit_panel", sliced=True, raycast=True)],
                      "children": [
                          {"name": "Title", "components": [rect((0, 1), (1, 1), (-120, 100), (0, -30), (0.5, 1))] + text("How daily quests work", 52, key="daily_quests.how_to.title")},
                          {"name": "Path", "components": [centred((24, 640), (-330, -30)),
                                                          image("daily_path", imageType="Filled", fillMethod="Vertical", fillOrigin="Top", fillAmount=0)]},
                      ] + steps + [
                          green_button("Close", "Got it!", (320, 100), (0, -470), key="daily_quests.how_to.close"),
                      ]}],
    }


def window():
    panel = {
        "name": "Panel",
        "components": [centred((1000, 1560), (0, -20)), image("kit_panel", sliced=True, raycast=True)],
        "children": [
            {"name": "Header", "components": [rect((0, 1), (1, 1), (-300, 100), (0, -36), (0.5, 1))] + text("Daily Quests", 66, key="daily_quests.title", fit=36)},
            {"name": "Info", "components": [rect((0, 1), (0, 1), (100, 100), (80, -80)), image("daily_info", raycast=True), {"type": "Button"}]},
            {"name": "Close", "components": [rect((1, 1), (1, 1), (110, 110), (-30, -30)), image("kit_close", raycast=True), {"type": "Button"}]},
            {"name": "Timer", "components": [rect((0, 1), (1, 1), (-200, 50), (0, -140), (0.5, 1))],
             "children": [{"name": "Label", "components": [rect((0, 0), (0.5, 1), (0, 0))] + text("Day ends in", 32, "#7A5A3C", False, key="daily_quests.day_ends_in", align="MiddleRight", fit=20)},
                          {"name": "Value", "components": [rect((0.5, 0), (1, 1), (-20, 0), (10, 0))] + text("00h:00m", 34, "#E8912D", True, align="MiddleLeft")}]},
            {"name": "Strip", "components": [rect((0.5, 1), (0.5, 1), (TILE_W * 5, TILE_H + 130), (0, -305)), {"type": "RectMask2D"}],
             "children": [{"name": "Content", "components": [rect((0, 0.5), (0, 0.5), (TILE_W * 7, TILE_H), (0, -45), (0, 0.5))],
                           "children": [day_tile(i) for i in range(7)]}]},
            {"name": "Tooltip", "components": [rect((0.5, 1), (0.5, 1), (620, 90), (0, -520)), image("daily_tooltip", sliced=True)],
             "children": [{"name": "Text", "components": [fill()] + text("Day complete! Claim its reward above.", 30, "#FFE28A", key="daily_quests.day_complete")}]},
            {"name": "Tasks", "components": [rect((0.5, 1), (0.5, 1), (ROW_W, 6 * ROW_H), (0, -680))],
             "children": [task_row(i) for i in range(6)]},
            {"name": "Piff", "scale": [0.85, 0.85, 1], "components": [centred((110, 110)), {"type": "SkeletonGraphic", "skeleton": "skeletons/daily_piff",
                                                                "animation": "idle_1", "loop": True}]},
        ],
    }
    return {
        "name": "DailyQuestsWindow",
        "components": [{"type": "RectTransform"}, {
            "type": "DailyQuestsWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
            "infoPopup": "Content/InfoPopup", "infoButton": "Content/Panel/Info", "daysContent": "Content/Panel/Strip/Content",
            "dayViews": [f"Content/Panel/Strip/Content/Day{i + 1}" for i in range(7)],
            "taskViews": [f"Content/Panel/Tasks/Task{i + 1}" for i in range(6)],
            "piff": "Content/Panel/Piff", "piffSkeleton": "Content/Panel/Piff",
            "dayCompleteTooltip": "Content/Panel/Tooltip", "timerValue": "Content/Panel/Timer/Value"}],
        "children": [
            {"name": "Dim", "components": [fill(), {"type": "Image", "color": "#0B1A10B3"}]},
            {"name": "Content", "components": [fill(), {"type": "CanvasGroup"}], "children": [panel, info_popup()]},
        ],
    }


def button():
    return {
        "name": "DailyQuestsButton",
        "components": [fill(), {"type": "DailyQuestsButton", "button": "", "redDot": "RedDot"},
                       {"type": "Image", "color": "#FFFFFF00", "raycastTarget": True}, {"type": "Button"},
                       {"type": "DragSafeButton"}],
        "children": [
            {"name": "Icon", "components": [centred((150, 150), (0, 14)), image("daily_button", preserveAspect=True)]},
            {"name": "Label", "components": [rect((0, 0), (1, 0), (40, 50), (0, 20))] + text("Quests", 32, "#FFFFFF", key="daily_quests.button")},
            {"name": "RedDot", "active": False, "components": [rect((1, 1), (1, 1), (48, 48), (-24, -24)), image("daily_dot")]},
        ],
    }





def main():
    write_sheet(HERE, "daily_quests.svg", SVG, "DailyQuestsSpriteAtlas", [1024, 256], FRAMES, BORDERS)
    write_json(HERE, "DailyQuestsWindow.json", with_window_clips(window()))
    write_json(HERE, "DailyQuestsButton.json", button())


if __name__ == "__main__":
    main()
