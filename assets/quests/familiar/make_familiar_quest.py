#!/usr/bin/env python3
"""Draws the familiar quest's sheet and writes its atlas, the quest window's
template (four stops on a path, each with its rewards and a tooltip) and the
templates of its two badges: the tower's and the one among the orders."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from template_kit import centred, fill, rect, text, with_window_clips, write_json, write_sheet  # noqa: E402
from template_kit import image as kit_image  # noqa: E402


def image(sprite, **settings):
    return kit_image(sprite, keep_empty_sprite=False, **settings)

HERE = os.path.dirname(os.path.abspath(__file__))

FRAMES = {
    "fq_stage_frame": [0, 0, 128, 128],
    "fq_question": [128, 0, 128, 128],
    "fq_check": [256, 0, 128, 128],
    "fq_tooltip": [384, 0, 128, 128],
    "fq_order_card": [512, 0, 128, 128],
    "fq_target_progress": [640, 0, 128, 128],
    "fq_target_complete": [768, 0, 128, 128],
    "fq_aura": [896, 0, 128, 128],
    "fq_path": [0, 128, 64, 256],
    "fq_path_back": [64, 128, 64, 256],
    "fq_badge_icon": [128, 128, 128, 128],
    "fq_reward_plate": [256, 128, 128, 128],
}
BORDERS = {"fq_tooltip": [40, 40, 40, 40], "fq_order_card": [40, 40, 40, 40], "fq_reward_plate": [40, 40, 40, 40],
           "fq_path": [0, 24, 0, 24], "fq_path_back": [0, 24, 0, 24]}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="384" viewBox="0 0 1024 384">
  <defs>
    <radialGradient id="aura" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FFF6B0" stop-opacity="1"/>
      <stop offset="0.6" stop-color="#FFD24A" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#FFB300" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <!-- fq_stage_frame: a stop on the path, a violet medallion with a gold rim -->
  <circle cx="64" cy="64" r="58" fill="#EDE4FF" stroke="#D9A441" stroke-width="8"/>
  <circle cx="64" cy="64" r="46" fill="none" stroke="#B9A6E8" stroke-width="3"/>
  <!-- fq_question: a stage still locked -->
  <circle cx="192" cy="64" r="50" fill="#7E57C2" stroke="#FFFFFF" stroke-width="6"/>
  <path d="M174 50 Q174 30 192 30 Q212 30 212 48 Q212 60 198 66 Q192 70 192 80" fill="none" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>
  <circle cx="192" cy="98" r="7" fill="#FFFFFF"/>
  <!-- fq_check: a stage collected -->
  <circle cx="320" cy="64" r="54" fill="#4CAF6A" stroke="#FFFFFF" stroke-width="8"/>
  <path d="M292 66 L312 86 L350 44" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
  <!-- fq_tooltip: the speech bubble naming the stage's box -->
  <rect x="388" y="4" width="120" height="120" rx="30" fill="#FFFDF4" stroke="#7E57C2" stroke-width="6"/>
  <!-- fq_order_card: the familiar's card among the orders -->
  <rect x="516" y="4" width="120" height="120" rx="26" fill="#F3ECFF" stroke="#7E57C2" stroke-width="6"/>
  <rect x="528" y="16" width="96" height="96" rx="18" fill="none" stroke="#D8CBF5" stroke-width="3"/>
  <!-- fq_target_progress: the target's plate while it is still being made -->
  <circle cx="704" cy="64" r="56" fill="#FFFFFF" stroke="#B9A6E8" stroke-width="6" stroke-dasharray="10 8"/>
  <!-- fq_target_complete: the target's plate once the item lies on the field -->
  <circle cx="832" cy="64" r="56" fill="#FFF3C4" stroke="#F2B640" stroke-width="8"/>
  <!-- fq_aura: the glow around a ready target -->
  <circle cx="960" cy="64" r="64" fill="url(#aura)"/>
  <!-- fq_path: the path drawn up to the stage reached -->
  <rect x="16" y="132" width="32" height="248" rx="16" fill="#F2B640" stroke="#B97F16" stroke-width="4"/>
  <circle cx="32" cy="180" r="5" fill="#FFF3C4"/><circle cx="32" cy="256" r="5" fill="#FFF3C4"/><circle cx="32" cy="332" r="5" fill="#FFF3C4"/>
  <!-- fq_path_back: the path still ahead -->
  <rect x="80" y="132" width="32" height="248" rx="16" fill="#DCD2EE" stroke="#A99BC8" stroke-width="4"/>
  <!-- fq_badge_icon: the tower's badge, the familiar's paw on a star -->
  <path d="M192 134 L208 170 L248 174 L218 200 L228 240 L192 218 L156 240 L166 200 L136 174 L176 170 Z" fill="#B39DDB" stroke="#5E35B1" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="192" cy="200" rx="16" ry="13" fill="#FFFFFF"/>
  <circle cx="176" cy="182" r="6" fill="#FFFFFF"/><circle cx="190" cy="176" r="6" fill="#FFFFFF"/>
  <circle cx="204" cy="177" r="6" fill="#FFFFFF"/><circle cx="214" cy="186" r="6" fill="#FFFFFF"/>
  <!-- fq_reward_plate: the shelf under a stage's rewards -->
  <rect x="260" y="132" width="120" height="120" rx="24" fill="#FFF6DC" stroke="#D9A441" stroke-width="5"/>
</svg>
"""












def reward_slot(name, x):
    return {"name": name, "components": [centred((110, 120), (x, 0))],
            "children": [{"name": "View", "components": [fill(), {"type": "CommonRewardView", "rewardSprite": "Icon", "amountText": "Amount"}],
                          "children": [
                              {"name": "Icon", "components": [centred((88, 88), (0, 12)), image("", preserveAspect=True)]},
                              {"name": "Amount", "components": [rect((0, 0), (1, 0), (0, 34), (0, 12))] + text("", 28)}]}]}


PATH_H = 1200
STAGES = 4


def stage_y(i):
    # The path's fill reaches stage i at (i + 1) / (n + 1) of its height.
    return -PATH_H / 2 + PATH_H * (i + 1) / (STAGES + 1)


def stage_view(i):
    return {
        "name": f"Stage{i + 1}",
        "components": [centred((820, 240), (60, stage_y(i))), {
            "type": "FamiliarQuestStageView",
            "rewardViews": ["Rewards/Slot0/View", "Rewards/Slot1/View", "Rewards/Slot2/View"],
            "tooltipButton": "Frame", "tooltip": "Tooltip", "tooltipGeneratorImage": "Tooltip/Generator",
            "taskImage": "Frame/Task", "taskQuestionMarkImage": "Frame/Question", "doneCheckMarkImage": "Frame/Check",
            "rewardHolder": "Rewards"}],
        "children": [
            {"name": "Rewards", "components": [centred((420, 170), (130, 0)), {"type": "CanvasGroup", "blocksRaycasts": False},
                                                image("fq_reward_plate", sliced=True)],
             "children": [reward_slot("Slot0", -130), reward_slot("Slot1", 0), reward_slot("Slot2", 130)]},
            {"name": "Frame", "components": [centred((220, 220), (-300, 0)), image("fq_stage_frame", raycast=True), {"type": "Button"}],
             "children": [
                 {"name": "Task", "active": False, "components": [centred((150, 150)), image("", preserveAspect=True)]},
                 {"name": "Question", "active": False, "components": [centred((130, 130)), image("fq_question", preserveAspect=True)]},
                 {"name": "Check", "active": False, "components": [centred((150, 150)), image("fq_check", preserveAspect=True)]},
                 {"name": "Number", "components": [rect((0, 0), (0, 0), (64, 64), (30, 30)), image("kit_badge", color="#7E57C2")],
                  "children": [{"name": "Value", "components": [fill()] + text(str(i + 1), 34, "#FFFFFF")}]},
             ]},
            {"name": "Tooltip", "components": [centred((360, 150), (130, 0)), image("fq_tooltip", sliced=True)],
             "children": [
                 {"name": "Label", "components": [centred((190, 110), (-55, 0))] + text("Made in this box", 26, "#5E35B1", True, "familiar_quest.tooltip")},
                 {"name": "Generator", "components": [centred((110, 110), (110, 0)), image("", preserveAspect=True)]},
             ]},
        ],
    }


def window():
    panel = {
        "name": "Panel",
        "components": [centred((1000, 1640)), image("kit_panel", sliced=True, raycast=True)],
        "children": [
            {"name": "Header", "components": [rect((0, 1), (1, 1), (-200, 110), (0, -40), (0.5, 1))] + text("The Familiar's Wishes", 60, key="familiar_quest.title")},
            {"name": "Subtitle", "components": [rect((0, 1), (1, 1), (-160, 80), (0, -145), (0.5, 1))] + text("Make what the familiar asks for and bring it from the orders.", 32, "#7A5A3C", False, "familiar_quest.subtitle")},
            {"name": "Close", "components": [rect((1, 1), (1, 1), (110, 110), (-30, -30)), image("kit_close", raycast=True), {"type": "Button"}]},
            {"name": "Path", "components": [centred((1000, PATH_H), (0, -110))],
             "children": [
                 {"name": "Back", "components": [centred((40, PATH_H), (-240, 0)), image("fq_path_back", sliced=True)]},
                 {"name": "Fill", "components": [centred((40, PATH_H), (-240, 0)),
                                                 image("fq_path", imageType="Filled", fillMethod="Vertical", fillOrigin="Bottom", fillAmount=0)]},
             ] + [stage_view(i) for i in range(STAGES)]},
        ],
    }
    return {
        "name": "FamiliarQuestWindow",
        "components": [{"type": "RectTransform"}, {
            "type": "FamiliarQuestWindow", "interactableContent": "Content", "closeButton": "Content/Panel/Close",
            "stageViews": [f"Content/Panel/Path/Stage{i + 1}" for i in range(STAGES)],
            "pathImage": "Content/Panel/Path/Fill"}],
        "children": [
            {"name": "Dim", "components": [fill(), {"type": "Image", "color": "#0B1A10B3"}]},
            {"name": "Content", "components": [fill(), {"type": "CanvasGroup"}], "children": [panel]},
        ],
    }


def tower_badge():
    return {
        "name": "FamiliarQuestBadge",
        "components": [centred((170, 170)), {"type": "FamiliarQuestBadge", "button": "Button"}],
        "children": [
            {"name": "Button", "components": [fill(), image("fq_stage_frame", raycast=True), {"type": "Button"}],
             "children": [
                 {"name": "Icon", "components": [centred((120, 120), (0, 12)), image("fq_badge_icon", preserveAspect=True)]},
                 {"name": "LabelBack", "components": [rect((0, 0), (1, 0), (10, 48), (0, 6)), image("fq_order_card", sliced=True)],
                  "children": [{"name": "Label", "components": [fill()] + text("Familiar", 26, "#3E2A6B", True, "familiar_quest.badge")}]},
             ]},
        ],
    }


def order_badge():
    return {
        "name": "FamiliarQuestOrderBadge",
        "components": [centred((240, 330)), {"type": "LayoutElement", "preferredWidth": 240, "preferredHeight": 330}, {
            "type": "FamiliarQuestOrderBadge", "skeleton": "Card/Familiar", "animationTarget": "Card/Target",
            "button": "Card", "completeButton": "Card/Complete", "targetItemImage": "Card/Target/Item",
            "targetItemImageBG": "Card/Target", "spriteInProgress": "fq_target_progress",
            "spriteComplete": "fq_target_complete", "completedAuraFx": "Card/Aura"}],
        "children": [
            {"name": "Card", "components": [fill(), image("fq_order_card", sliced=True, raycast=True), {"type": "Button"}],
             "children": [
                 {"name": "Familiar", "components": [rect((0.5, 1), (0.5, 1), (170, 200), (0, -175), (0.5, 0)),
                                                     {"type": "SkeletonGraphic", "skeleton": "skeletons/characters", "skin": "familiar",
                                                      "animation": "emotions/calm_idle", "loop": True}]},
                 {"name": "Aura", "active": False, "components": [centred((200, 200), (0, -60)), {"type": "CanvasGroup", "alpha": 0,
                                                                                                  "blocksRaycasts": False},
                                                                   image("fq_aura")]},
                 {"name": "Target", "components": [centred((130, 130), (0, -60)), image("fq_target_progress")],
                  "children": [{"name": "Item", "components": [centred((100, 100)), image("", preserveAspect=True)]}]},
                 {"name": "Complete", "active": False, "components": [rect((0.5, 0), (0.5, 0), (200, 70), (0, 42)),
                                                                       image("kit_button_green", sliced=True, raycast=True), {"type": "Button"}],
                  "children": [{"name": "Label", "components": [fill()] + text("Collect", 30, "#FFFFFF", True, "familiar_quest.collect")}]},
             ]},
        ],
    }





def main():
    write_sheet(HERE, "familiar_quest.svg", SVG, "FamiliarQuestSpriteAtlas", [1024, 384], FRAMES, BORDERS)
    write_json(HERE, "FamiliarQuestWindow.json", with_window_clips(window()))
    write_json(HERE, "FamiliarQuestBadge.json", tower_badge())
    write_json(HERE, "FamiliarQuestOrderBadge.json", order_badge())


if __name__ == "__main__":
    main()
