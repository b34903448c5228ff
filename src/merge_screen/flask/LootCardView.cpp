/*
 * Runs one bonus card through its states: Setup locks it and hides its reward, Unlock flips it and
 * shows the reward, and Block covers it with the block image. The state kept here is what Interact
 * hands to the animator to choose the motion. Child parts are looked up in Awake by template path,
 * and most uses check for a missing one, so a card without some of its pictures still changes
 * state.
 */
#include "merge_screen/flask/FlaskSettings.h"
#include "merge_screen/flask/LootCardView.h"

#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/records/PendingRewardData.h"
#include "ui/reward_views/RewardViewWithRays.h"

#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

LootCardView::LootCardView(platform::scene::ComponentSettings& s)
    : _buttonPath(s.GetString("button", "")), _rewardViewPath(s.GetString("rewardView", "Reward")),
      _blockImagePath(s.GetString("blockImage", "Block")), _faceItemPath(s.GetString("faceItem", "FaceItem")),
      _animatorPath(s.GetString("animator", "")) {}

void LootCardView::Awake() {
    Core::InnerView<>::Awake();
    _button = FlaskSettings::ComponentAt<platform::ui::Button>(node(), _buttonPath);
    _rewardView = FlaskSettings::ComponentAt<Core::RewardViewWithRays>(node(), _rewardViewPath);
    _blockImage = FlaskSettings::ComponentAt<platform::ui::Image>(node(), _blockImagePath);
    _faceItem = FlaskSettings::ComponentAt<platform::ui::Image>(node(), _faceItemPath);
    _animator = FlaskSettings::ComponentAt<LootCardAnimator>(node(), _animatorPath);
}

void LootCardView::Construct(std::shared_ptr<const MergeField::MergeFieldConfig> fieldConfig, const platform::render::ISpriteSource* sprites) {
    // Shared ownership keeps the config alive as long as the card, while the sprite source is a
    // plain pointer that must outlive its use in Unlock.
    _fieldConfig = std::move(fieldConfig);
    _sprites = sprites;
}

void LootCardView::Setup() {
    Core::InnerView<>::Setup();
    _state = ELootCardState::Locked;
    if (auto* view = _rewardView.get()) {
        view->node().SetActive(false);
        view->SetAuraActive(false);
        view->HideAmount();
    }
    if (auto* block = _blockImage.get()) block->node().SetActive(false);
    if (auto* face = _faceItem.get()) face->node().SetActive(false);
}

// The reward is taken by value so that the coroutine owns its copy while it waits for the flip.
task::Task<void> LootCardView::Unlock(Rewards::PendingRewardData reward) {
    // Set before the flip is awaited, so an Interact during the turn already sees an unlocked card
    // and plays neither punch nor shake.
    _state = ELootCardState::Unlocked;
    const MergeField::ItemConfig* config = _fieldConfig ? _fieldConfig->TryGetItemConfig(reward.id) : nullptr;
    // The source given to Construct wins; the current UI system's is a fallback. With neither, or
    // with no config for the reward's id, the card still flips but with no picture on its face.
    const platform::render::ISpriteSource* sprites = _sprites;
    if (!sprites)
        if (const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current()) sprites = ui->sprites();
    // The item rides on the face while it turns; the reward view takes over once the card lies open.
    if (auto* face = _faceItem.get(); face && config && sprites) {
        face->setSprite(sprites->FindSprite(config->sprite));
        face->node().SetActive(true);
    }
    PlaySound("CardClip");
    // Without an animator there is nothing to wait for and the reward appears at once.
    if (_animator) co_await _animator->PlayOpenCardAnimation();
    // The face is cleared before the reward view is activated, so the item is not drawn twice.
    if (auto* face = _faceItem.get()) {
        face->setSprite(nullptr);
        face->node().SetActive(false);
    }
    Core::RewardViewWithRays* view = _rewardView.get();
    if (!view) co_return;
    view->node().SetActive(true);
    view->Setup(reward);
    view->RevealItemImmediately();
    view->SetAuraActive(true);
    view->HideAmount();
}

void LootCardView::Block() {
    _state = ELootCardState::Blocked;
    if (auto* block = _blockImage.get()) block->node().SetActive(true);
}

void LootCardView::Interact() {
    if (_animator) _animator->PlayTriggerAnimation(_state);
}

void LootCardView::Hint() {
    if (_animator) _animator->PlayHintAnimation();
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
