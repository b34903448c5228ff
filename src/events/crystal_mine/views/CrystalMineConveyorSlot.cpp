/*
 * Shows one mission's reward on a plate and plays its collection. Awake finds the parts by their
 * configured paths and records where the reward rests; Setup puts them into the waiting look, and
 * PlayCollect moves them out of it. Parts that were not found are skipped, so a template may leave
 * some out.
 */
#include "events/crystal_mine/views/CrystalMineConveyorSlot.h"

#include "rewards/presentation/RewardViewHolder.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Events::CrystalMine {

using platform::scene::FindComponentAt;

CrystalMineConveyorSlot::CrystalMineConveyorSlot(platform::scene::ComponentSettings& settings)
    : _platePath(settings.GetString("plate", "")),
      _auraPath(settings.GetString("aura", "")),
      _rewardRootPath(settings.GetString("rewardRoot", "")),
      _rewardPath(settings.GetString("reward", "")) {}

void CrystalMineConveyorSlot::Awake() {
    InnerView::Awake();
    _plate = FindComponentAt<platform::ui::CanvasGroup>(node(), _platePath);
    _aura = _auraPath.empty() ? nullptr : node().Find(_auraPath);
    _rewardRoot = FindComponentAt<platform::ui::RectTransform>(node(), _rewardRootPath);
    _reward = FindComponentAt<Rewards::RewardViewHolder>(node(), _rewardPath);
    // Read once, before any animation moves the root. Setup and PlayCollect both measure from this
    // value; reading it after a hop would add that hop to the next one.
    if (auto* root = _rewardRoot.get()) _rewardRestPosition = root->anchoredPosition();
}

platform::ui::RectTransform* CrystalMineConveyorSlot::rectTransform() const { return node().GetComponent<platform::ui::RectTransform>(); }

platform::Vector3 CrystalMineConveyorSlot::rewardWorldCenter() const {
    // Without a reward root the slot's own rectangle stands in; with neither, the result is the
    // origin.
    const platform::ui::RectTransform* rect = _rewardRoot ? _rewardRoot.get() : rectTransform();
    if (!rect) return {};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their average is the centre: x of 100 and 180 gives 140.
    // Depth is flattened to 0.
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
}

void CrystalMineConveyorSlot::Setup(const Rewards::RewardData& reward) {
    InnerView::Setup(reward);
    if (auto* view = _reward.get()) view->Setup(reward);
    // From here on Setup undoes what PlayCollect leaves behind: aura off, plate transparent,
    // reward raised and scaled to zero.
    if (_aura) _aura->SetActive(true);
    if (auto* plate = _plate.get()) plate->alpha = 1;
    if (auto* root = _rewardRoot.get()) {
        root->setAnchoredPosition(_rewardRestPosition);
        root->node().setLocalScale(platform::Vector3::One());
    }
}

task::Task<void> CrystalMineConveyorSlot::PlayCollect(float hopHeight, float hopDuration, platform::tween::Ease hopEase,
                                                      float holdDuration, float shrinkDuration, platform::tween::Ease shrinkEase,
                                                      float plateFadeDuration) {
    using namespace platform::tween;
    if (_aura) _aura->SetActive(false);
    Sequence sequence = Sequence::Create();
    if (auto* root = _rewardRoot.get()) {
        sequence.Append(DOAnchorPos(root, _rewardRestPosition + platform::Vector2{0, hopHeight}, hopDuration).SetEase(hopEase));
        sequence.AppendInterval(holdDuration);
        sequence.Append(DOScale(&root->node(), 0.0f, shrinkDuration).SetEase(shrinkEase));
    }
    // Inserted at time 0, so the plate fades alongside the hop instead of after the shrink.
    if (auto* plate = _plate.get()) sequence.Insert(0, DOFade(plate, 0.0f, plateFadeDuration));
    // Linked to the node, and awaited with its destroy token, so the animation does not outlive
    // the slot.
    sequence.SetLink(&node()).SetOwner(this);
    auto done = AsTask(sequence, destroyCancellationToken());
    co_await done;
}

} // namespace Orchardy::Scripts::Events::CrystalMine
