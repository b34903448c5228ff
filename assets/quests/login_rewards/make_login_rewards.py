#!/usr/bin/env python3
"""Draws the login rewards' sheet and writes its atlas, the window's template
(seven day cards, the milestone track) and the tower board's template."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from template_kit import centred, fill, rect, image, text, with_window_clips, write_json, write_sheet  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

FRAMES = {
    "login_card_face": [0, 0, 128, 128],
    "login_card_locked": [128, 0, 128, 128],
    "login_sticker": [256, 0, 128, 128],
    "login_flap": [384, 0, 128, 128],
    "login_check": [512, 0, 128, 128],
    "login_chest": [640, 0, 128, 128],
    "login_dot": [768, 0, 64, 64],
    "login_dot_empty": [832, 0, 64, 64],
    "login_spark": [896, 0, 64, 64],
    "login_board": [0, 128, 256, 128],
    "login_broom": [256, 128, 128, 128],
    "login_stand": [384, 128, 128, 128],
    "login_calendar": [512, 128, 128, 128],
}
BORDERS = {"login_card_face": [40, 40, 40, 40], "login_card_locked": [40, 40, 40, 40]}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="256" viewBox="0 0 1024 256">
  <!-- login_card_face: the card under the sticker, warm cream with a gold rim -->
  <rect x="4" y="4" width="120" height="120" rx="26" fill="#FFF6DC" stroke="#D9A441" stroke-width="6"/>
  <!-- login_card_locked: a day still to come, cool lilac with a darker rim -->
  <rect x="132" y="4" width="120" height="120" rx="26" fill="#C9C2E6" stroke="#7E72B0" stroke-width="6"/>
  <rect x="146" y="18" width="92" height="92" rx="18" fill="none" stroke="#E6E1F7" stroke-width="3"/>
  <!-- login_sticker: the sticker over today's card, a pink gift wrap with a ribbon -->
  <rect x="262" y="6" width="116" height="116" rx="24" fill="#F07BA5" stroke="#FFFFFF" stroke-width="6"/>
  <rect x="312" y="6" width="16" height="116" fill="#FFD35C"/>
  <rect x="262" y="56" width="116" height="16" fill="#FFD35C"/>
  <circle cx="290" cy="34" r="7" fill="#FFFFFF" fill-opacity="0.6"/>
  <circle cx="352" cy="96" r="7" fill="#FFFFFF" fill-opacity="0.6"/>
  <circle cx="352" cy="34" r="5" fill="#FFFFFF" fill-opacity="0.5"/>
  <circle cx="290" cy="96" r="5" fill="#FFFFFF" fill-opacity="0.5"/>
  <!-- login_flap: the corner that lifts as the sticker peels -->
  <path d="M392 8 L504 8 L504 120 Z" fill="#FBC6D9" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>
  <path d="M404 14 L498 14 L498 108" fill="none" stroke="#E28AAE" stroke-width="3"/>
  <!-- login_check: a claimed day, a green disc with a white tick -->
  <circle cx="576" cy="64" r="54" fill="#4CAF6A" stroke="#FFFFFF" stroke-width="8"/>
  <path d="M548 66 L568 86 L606 44" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
  <!-- login_chest: a milestone's chest, wood with gold bands -->
  <rect x="654" y="58" width="100" height="58" rx="8" fill="#A0622D" stroke="#5B3F2A" stroke-width="5"/>
  <path d="M654 62 Q704 14 754 62 Z" fill="#B8733A" stroke="#5B3F2A" stroke-width="5" stroke-linejoin="round"/>
  <rect x="696" y="30" width="16" height="86" fill="#F2C14E"/>
  <rect x="694" y="66" width="20" height="20" rx="4" fill="#FFE28A" stroke="#5B3F2A" stroke-width="3"/>
  <!-- login_dot: a reached milestone on the track -->
  <circle cx="800" cy="32" r="26" fill="#F2B640" stroke="#FFFFFF" stroke-width="6"/>
  <!-- login_dot_empty: a milestone still ahead -->
  <circle cx="864" cy="32" r="24" fill="#E8DCC0" stroke="#A58563" stroke-width="5"/>
  <!-- login_spark: the hint's and the confetti's soft star -->
  <path d="M928 4 L936 24 L956 32 L936 40 L928 60 L920 40 L900 32 L920 24 Z" fill="#FFFFFF"/>
  <!-- login_board: the tower's notice board, planks in a frame -->
  <rect x="8" y="136" width="240" height="112" rx="14" fill="#7A4E2A"/>
  <rect x="18" y="146" width="220" height="92" rx="8" fill="#C98C52"/>
  <line x1="18" y1="176" x2="238" y2="176" stroke="#A86F3C" stroke-width="4"/>
  <line x1="18" y1="206" x2="238" y2="206" stroke="#A86F3C" stroke-width="4"/>
  <circle cx="30" cy="158" r="5" fill="#5B3F2A"/>
  <circle cx="226" cy="158" r="5" fill="#5B3F2A"/>
  <circle cx="30" cy="226" r="5" fill="#5B3F2A"/>
  <circle cx="226" cy="226" r="5" fill="#5B3F2A"/>
  <!-- login_broom: leans on the board while login rewards are still off -->
  <line x1="288" y1="140" x2="346" y2="222" stroke="#8B5A2B" stroke-width="10" stroke-linecap="round"/>
  <path d="M330 206 L376 244 L352 252 L318 226 Z" fill="#E3B54A" stroke="#9C7420" stroke-width="4" stroke-linejoin="round"/>
  <!-- login_stand: the board's legs once it is open -->
  <line x1="412" y1="140" x2="396" y2="252" stroke="#6B4423" stroke-width="12" stroke-linecap="round"/>
  <line x1="484" y1="140" x2="500" y2="252" stroke="#6B4423" stroke-width="12" stroke-linecap="round"/>
  <line x1="404" y1="216" x2="492" y2="216" stroke="#6B4423" stroke-width="8" stroke-linecap="round"/>
  <!-- login_calendar: the board's page, a calendar leaf with a star -->
  <rect x="528" y="148" width="96" height="96" rx="12" fill="#FFFFFF" stroke="#5B3F2A" stroke-width="5"/>
  <rect x="528" y="148" width="96" height="26" rx="10" fill="#E0524F"/>
  <path d="M576 188 L583 204 L600 206 L587 217 L591 234 L576 225 L561 234 L565 217 L552 206 L569 204 Z" fill="#F2B640"/>
</svg>
"""












def peel_material():
    return {"shader": "UI/Peel", "properties": {"_Progress": 0, "_Angle": 185}}


def reward_slot(name):
    return {"name": name, "components": [centred((96, 110)), {"type": "RewardViewHolder", "defaultRewardView": "View"},
                                         {"type": "LayoutElement", "preferredWidth": 96, "preferredHeight": 110}],
            "children": [{"name": "View", "components": [fill(), {"type": "RewardView", "rewardSprite": "Icon", "amountText": "Amount"}],
                          "children": [
                              {"name": "Icon", "components": [centred((84, 84), (0, 14)), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                              {"name": "Amount", "components": [rect((0, 0), (1, 0), (0, 34), (0, 14))] + text("", 28)}]}]}


CARD_W, CARD_H = 220, 270


def day_card(i, position):
    return {
        "name": f"Day{i + 1}",
        "components": [centred((CARD_W, CARD_H), position), {
            "type": "LoginRewardsDayView",
            "rewardViews": ["Rewards/Slot0", "Rewards/Slot1"],
            "claimButton": "", "lockedGroup": "Locked", "rewardsGroup": "Rewards",
            "checkmark": "Check", "cover": "Sticker/Cover", "flap": "Sticker/Flap", "dayText": "DayText",
            "animDuration": 0.5, "startAngle": 185, "fadeDuration": 0.5, "fadeDelay": 0.25},
            image("login_card_face", sliced=True, raycast=True), {"type": "Button"}],
        "children": [
            {"name": "Locked", "components": [fill(), {"type": "CanvasGroup", "blocksRaycasts": False}, image("login_card_locked", sliced=True)],
             "children": [{"name": "Calendar", "components": [centred((96, 96), (0, -10)), image("login_calendar", preserveAspect=True)]}]},
            {"name": "Rewards", "components": [rect((0, 0), (1, 1), (-16, -70), (0, -16)), {"type": "CanvasGroup", "blocksRaycasts": False},
                                                {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter",
                                                 "childControlWidth": False, "childControlHeight": False,
                                                 "childForceExpandWidth": False, "childForceExpandHeight": False}],
             "children": [reward_slot("Slot0"), reward_slot("Slot1")]},
            {"name": "Sticker", "components": [rect((0, 0), (1, 1), (-24, -24)), {"type": "RectMask2D"}],
             "children": [
                 {"name": "Cover", "components": [fill(), image("login_sticker", material=peel_material())]},
                 {"name": "Flap", "active": False, "components": [centred((70, 70)), image("login_flap", material=peel_material())]}]},
            {"name": "DayText", "components": [rect((0, 1), (1, 1), (0, 56), (0, -36))] + text(f"Day {i + 1}", 36, "#5B3F2A")},
            {"name": "Check", "active": False, "components": [rect((1, 0), (1, 0), (72, 72), (-30, 30)), image("login_check", preserveAspect=True)]},
        ],
    }


MILESTONES = [7, 14, 28]
BAR_W = 760
BAR_X = 60


def milestone_reward():
    return {"name": "Reward", "components": [fill(), {
                "type": "RewardViewHolder", "defaultRewardView": "View", "rewardViewPrefabContainer": "Contents",
                "featureContext": "milestone"}],
            "children": [
                {"name": "View", "components": [fill(), {"type": "RewardView", "rewardSprite": "Icon", "amountText": "Amount"}],
                 "children": [
                     {"name": "Icon", "components": [centred((84, 84), (0, 14)), {"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                     {"name": "Amount", "components": [rect((0, 0), (1, 0), (0, 34), (0, 14))] + text("", 28)}]},
                {"name": "Contents", "active": False, "components": [fill()]}]}


def milestone_view(i, milestone):
    x = BAR_X - BAR_W / 2 + BAR_W * milestone / MILESTONES[-1]
    return {
        "name": f"Milestone{i}",
        "components": [centred((140, 260), (x, 30)), {
            "type": "LoginRewardsMilestoneView", "milestoneText": "Count",
            "chest": "Chest", "rewardViewHolder": "Chest/Reward", "milestoneDot": "Dot", "checkmark": "Dot/Check"}],
        "children": [
            # The chest stands for the milestone; its reward holder lines up what the chest pays across its foot.
            # A tap on the chest tells what it holds.
            {"name": "Chest", "components": [centred((120, 120), (0, 70)), image("login_chest", preserveAspect=True, raycast=True),
                                             {"type": "Button"}],
             "children": [milestone_reward()]},
            {"name": "Empty", "components": [centred((52, 52), (0, -30)), image("login_dot_empty")]},
            {"name": "Dot", "active": False, "components": [centred((56, 56), (0, -30)), image("login_dot")],
             "children": [{"name": "Check", "components": [centred((44, 44)), image("login_check", preserveAspect=True)]}]},
            {"name": "Count", "components": [centred((120, 50), (0, -86))] + text(str(milestone), 36)},
        ],
    }


def particles(name, position, size, **settings):
    ps = {"type": "ParticleSystem", "playOnAwake": False, "sprite": "login_spark", "seed": 7}
    ps.update(settings)
    return {"name": name, "components": [centred(size, position), ps, {"type": "ParticleSystemGraphic"}]}


def window():
    row1 = [(-360, 0), (-120, 0), (120, 0), (360, 0)]
    row2 = [(-240, -320), (0, -320), (240, -320)]
    cards = [day_card(i, (x, y + 300)) for i, (x, y) in enumerate(row1 + row2)]
    panel = {
        "name": "Panel",
        "components": [centred((1000, 1380)), image("kit_panel", sliced=True, raycast=True)],
        "children": [
            {"name": "Header", "components": [rect((0, 1), (1, 1), (-200, 110), (0, -40), (0.5, 1))] + text("Daily Rewards", 66, key="login_rewards.title")},
            {"name": "Subtitle", "components": [rect((0, 1), (1, 1), (-160, 80), (0, -150), (0.5, 1))] + text("Play every day: the rewards grow along the week!", 34, "#7A5A3C", False, "login_rewards.subtitle")},
            {"name": "Close", "components": [rect((1, 1), (1, 1), (110, 110), (-30, -30)), image("kit_close", raycast=True), {"type": "Button"}]},
            {"name": "Days", "components": [centred((960, 600), (0, -10))], "children": cards},
            {"name": "Track", "components": [centred((960, 330), (0, -470))],
             "children": [
                 {"name": "TrackTitle", "components": [rect((0, 1), (1, 1), (0, 50), (0, 10), (0.5, 1))] + text("Days claimed", 34, "#7A5A3C", True, "login_rewards.days_claimed")},
                 {"name": "Bar", "components": [centred((BAR_W, 40), (BAR_X, 0)), image("kit_progress_back", sliced=True),
                                                {"type": "RectMask2D"}, {"type": "RectProgressBar", "fill": "Fill"}],
                  "children": [{"name": "Fill", "components": [fill(), image("kit_progress_fill", sliced=True)]}]},
                 {"name": "Counter", "components": [centred((110, 110), (-410, 0)), image("login_dot")],
                  "children": [{"name": "Value", "components": [fill()] + text("0", 44, "#FFFFFF")}]},
             ] + [milestone_view(i, m) for i, m in enumerate(MILESTONES)]},
        ],
    }
    return {
        "name": "LoginRewardsWindow",
        "components": [{"type": "RectTransform"}, {
            "type": "LoginRewardsWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
            "totalDaysCounter": "Content/Panel/Track/Counter/Value",
            "dayViews": [f"Content/Panel/Days/Day{i + 1}" for i in range(7)],
            "milestoneViews": [f"Content/Panel/Track/Milestone{i}" for i in range(len(MILESTONES))],
            "milestoneProgressBar": "Content/Panel/Track/Bar", "hintVfx": "Content/Panel/Hint", "confetti": "Confetti"}],
        "children": [
            {"name": "Dim", "components": [fill(), {"type": "Image", "color": "#0B1A10B3"}]},
            {"name": "Content", "components": [fill(), {"type": "CanvasGroup"}],
             "children": [dict(panel, children=panel["children"] + [
                 particles("Hint", (0, 0), (10, 10), duration=1, looping=True, shape="box", boxSize=[230, 280],
                           startLifetime=[0.8, 1.4], startSpeed=[20, 60], startSize=[26, 46], rateOverTime=22,
                           maxParticles=40, colorOverLifetime=[{"time": 0, "color": "#FFF3B0FF"}, {"time": 1, "color": "#FFD24A00"}])])]},
            dict(particles("Confetti", (0, 760), (10, 10), duration=3, looping=False, shape="box", boxSize=[900, 40],
                           startLifetime=[1.4, 2.4], startSpeed=[120, 320], startSize=[14, 30], rateOverTime=80,
                           maxParticles=160, colorOverLifetime=[{"time": 0, "color": "#FFD24AFF"}, {"time": 0.5, "color": "#F07BA5FF"},
                                                                {"time": 1, "color": "#7ED6A500"}])),
        ],
    }


def board():
    return {
        "name": "LoginRewardsBoard",
        "components": [fill(),
                       {"type": "LoginRewardsBoard", "button": "", "broom": "Broom", "stand": "Stand"},
                       {"type": "Image", "color": "#FFFFFF00", "raycastTarget": True}, {"type": "Button"},
                       {"type": "DragSafeButton"}],
        "children": [
            {"name": "Stand", "active": False, "components": [centred((150, 150), (0, -50)), image("login_stand")]},
            {"name": "Plank", "components": [centred((220, 110), (0, 30)), image("login_board")],
             "children": [{"name": "Page", "components": [centred((70, 70), (-62, 0)), image("login_calendar")]},
                          {"name": "Label", "components": [centred((130, 80), (34, 0))] + text("Daily Rewards", 26, "#FFF6DC", True, "login_rewards.board")}]},
            {"name": "Broom", "components": [centred((120, 120), (70, -40)), image("login_broom")]},
        ],
    }





def main():
    write_sheet(HERE, "login_rewards.svg", SVG, "LoginRewardsSpriteAtlas", [1024, 256], FRAMES, BORDERS)
    write_json(HERE, "LoginRewardsWindow.json", with_window_clips(window()))
    write_json(HERE, "LoginRewardsBoard.json", board())


if __name__ == "__main__":
    main()
