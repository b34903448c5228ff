/*
 * Shows one item of the collection book in one of three states and reports taps on its reward.
 * Setup gives the slot its item, picture and claim callback, and Render then switches its parts by
 * state. A tap passes the item's id and the slot's centre to the callback without changing the
 * slot, which looks different only after the next Render. The hop of the reward button follows the
 * claimable state through SetHopping.
 */
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSlotView.h"

#include "progress/collections/CategorySectionView.h"
#include "ui/layout/RectTransformUtils.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// Returns null for an empty name, or when the node has no UI system or sprite source. Render then
// keeps the sprite it has.
const platform::render::Sprite* SpriteNamed(const platform::scene::Node& node, const std::string& name) {
    const auto* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() && !name.empty() ? ui->sprites()->FindSprite(name) : nullptr;
}

} // namespace

MiniMergeCollectionsSlotView::MiniMergeCollectionsSlotView(platform::scene::ComponentSettings& settings)
    : _iconPath(settings.GetString("icon", "")),
      _defaultBgPath(settings.GetString("defaultBg", "")),
      _unknownBgPath(settings.GetString("unknownBg", "")),
      _rewardButtonPath(settings.GetString("rewardButton", "")),
      _bgDefaultName(settings.GetString("bgDefault", "")),
      _bgRewardName(settings.GetString("bgReward", "")) {}

void MiniMergeCollectionsSlotView::Awake() {
    InnerView::Awake();
    _icon = platform::scene::FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _defaultBg = platform::scene::FindComponentAt<platform::ui::Image>(node(), _defaultBgPath);
    _unknownBg = _unknownBgPath.empty() ? nullptr : node().Find(_unknownBgPath);
    _rewardButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _rewardButtonPath);
}

void MiniMergeCollectionsSlotView::OnDestroy() {
    // The hop's tweens target the button's node, so they are stopped before the slot goes away.
    if (auto* button = _rewardButton.get())
        if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(&button->node(), false);
    InnerView::OnDestroy();
}

void MiniMergeCollectionsSlotView::Setup(const MiniMergeCollectionsSlotViewData& data) {
    InnerView::Setup(data);
    _itemId = data.itemId;
    if (auto* icon = _icon.get()) {
        icon->setSprite(data.sprite);
        icon->setColor(platform::Color::White());
    }
    if (!data.sprite)
        platform::Log::Error("{}", "[MiniMergeCollectionsSlotView] item '" + data.itemId + "' has no sprite — the slot renders as a blank rect.");
    if (auto* button = _rewardButton.get()) {
        // The subscription outlives this call, so it holds its own copies and no reference into
        // data.
        auto onClaim = data.onClaim;
        const std::string id = data.itemId;
        // Every click goes on: the window drops claims while it handles one.
        button->OnClickAsObservable()
            .Subscribe([this, onClaim, id](const rx::Unit&) {
                PlaySound("ClickClip");
                if (onClaim) onClaim(id, ClaimPoint());
            })
            .AddTo(collector());
    }
}

platform::Vector2 MiniMergeCollectionsSlotView::ClaimPoint() const {
    const auto* rect = node().GetComponent<platform::ui::RectTransform>();
    // Without a RectTransform the point is zero. A world rect at 100, 40 that is 80 wide and 60
    // high gives 140, 70.
    if (!rect) return {};
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
    return {world.x + world.width / 2, world.y + world.height / 2};
}

// Locked shows the unknown background alone. Claimable shows the default background with its
// reward sprite and the button, and claimed shows the icon on the ordinary background.
void MiniMergeCollectionsSlotView::Render(SlotState state) {
    const bool locked = state == SlotState::Locked;
    const bool claimable = state == SlotState::ClaimableSlot;
    if (_unknownBg) _unknownBg->SetActive(locked);
    if (auto* bg = _defaultBg.get()) {
        bg->node().SetActive(!locked);
        if (!locked)
            if (const auto* sprite = SpriteNamed(node(), claimable ? _bgRewardName : _bgDefaultName)) bg->setSprite(sprite);
    }
    if (auto* icon = _icon.get()) icon->node().SetActive(state == SlotState::SlotClaimed);
    if (auto* button = _rewardButton.get()) {
        button->node().SetActive(claimable);
        button->setInteractable(claimable);
    }
    SetHopping(claimable);
}

void MiniMergeCollectionsSlotView::SetHopping(bool hopping) {
    // Render runs often with an unchanged state. Without this return each run would start another
    // jump and record a pose from the middle of a hop as the rest pose.
    if (hopping == _isHopping) return;
    _isHopping = hopping;
    platform::ui::Button* button = _rewardButton.get();
    if (!button) return;
    platform::scene::Node& target = button->node();
    if (hopping) {
        // The rest pose must be read before the jump starts to move the node.
        _hopRestPosition = target.localPosition();
        _hopRestScale = target.localScale();
        Progress::CategorySectionView::RewardJump(target);
        return;
    }
    // Tweens are stopped first, since a running one could move the button away from the restored
    // pose.
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(&target, false);
    target.setLocalPosition(_hopRestPosition);
    target.setLocalScale(_hopRestScale);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
