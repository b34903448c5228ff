/*
 * Shows two kinds of unlock effect on track rows: one lasting aura that is moved from row to row,
 * and short bursts that grow and then fade. Both are placed by Attach, which makes the effect node
 * a child of the row. A burst rents an aura, plays a sequence on it and hands it back on
 * completion. The pool keeps no separate busy list: an aura's node being active is what marks it
 * as taken.
 */
#include "events/season_pass/views/SeasonPassUnlockVfxView.h"

#include "events/season_pass/views/SeasonPassLevelView.h"

#include "ui/layout/RectTransformUtils.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;

SeasonPassUnlockVfxView::SeasonPassUnlockVfxView(platform::scene::ComponentSettings& s)
    : _levelAuraTemplate(s.GetString("levelAuraTemplate", "events/season_pass/SeasonPassLevelAura")),
      _slotAuraTemplate(s.GetString("slotAuraTemplate", "events/season_pass/SeasonPassSlotAura")),
      _slotAuraRewardScale(s.GetFloat("slotAuraRewardScale", 3.0f)),
      _slotAuraScaleDuration(s.GetFloat("slotAuraScaleDuration", 0.6f)),
      _slotAuraFadeDuration(s.GetFloat("slotAuraFadeDuration", 0.2f)) {}

void SeasonPassUnlockVfxView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void SeasonPassUnlockVfxView::Setup(platform::ui::RectTransform* viewport) {
    InnerView::Setup();
    _viewport = viewport;
}

void SeasonPassUnlockVfxView::Attach(platform::scene::Node& aura, SeasonPassLevelView& levelView, const platform::ui::RectTransform& target,
                                     float scale) {
    // The parent is set before the position and scale, so both are applied under the new row and
    // replace what the last use left.
    aura.SetParent(&levelView.node(), false);
    aura.SetAsFirstSibling();
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(target);
    const platform::Vector2 centre = world.center();
    // The rectangle's centre has only x and y, so the depth comes from the target's own node.
    aura.setPosition({centre.x, centre.y, target.node().position().z});
    aura.setLocalScale({scale, scale, scale});
    aura.SetActive(true);
}

void SeasonPassUnlockVfxView::PlaceLevelAura(SeasonPassLevelView* levelView) {
    const platform::ui::RectTransform* medal = levelView ? levelView->levelIndicatorRect() : nullptr;
    // A row without a medal is treated like no row: the aura is hidden but kept for the next call.
    if (!levelView || !medal) {
        if (_levelAura) _levelAura->SetActive(false);
        return;
    }
    // Made on first need and then reused. If it was destroyed along with the row it sat under, the
    // reference is empty and a new one is made.
    if (!_levelAura && _templates) _levelAura = _templates->Instantiate(_levelAuraTemplate, node());
    if (platform::scene::Node* aura = _levelAura.get()) Attach(*aura, *levelView, *medal, 1.0f);
}

void SeasonPassUnlockVfxView::PlayLevelUnlock(SeasonPassLevelView& levelView) {
    if (const platform::ui::RectTransform* medal = levelView.levelIndicatorRect()) PlayBurst(levelView, *medal, 1.0f);
}

void SeasonPassUnlockVfxView::PlaySlotUnlock(SeasonPassLevelView& levelView, const platform::ui::RectTransform& slotRect) {
    PlayBurst(levelView, slotRect, _slotAuraRewardScale);
}

// Without a viewport the visibility test is skipped and the burst plays. False also comes back
// when no aura can be rented.
bool SeasonPassUnlockVfxView::PlayBurst(SeasonPassLevelView& levelView, const platform::ui::RectTransform& target, float scale) {
    if (const platform::ui::RectTransform* viewport = _viewport.get())
        if (!Core::RectTransformUtils::GetWorldRect(target).Overlaps(Core::RectTransformUtils::GetWorldRect(*viewport))) return false;
    platform::ui::CanvasGroup* aura = RentSlotAura();
    if (!aura) return false;
    Attach(aura->node(), levelView, target, 0.0f);
    // A reused aura ended its last burst at alpha 0, so it must be made opaque again.
    aura->alpha = 1;
    platform::scene::Node* auraNode = &aura->node();
    const platform::scene::Ref<platform::ui::CanvasGroup> rented(aura);
    tw::Sequence burst = tw::Sequence::Create();
    burst.Append(tw::DOScale(auraNode, scale, _slotAuraScaleDuration).SetEase(tw::Ease::OutQuad));
    // The fade is timed to end with the growth: with 0.6 and 0.2 it starts at 0.4 and both finish
    // at 0.6. A fade longer than the growth starts at 0.
    burst.Insert(std::max(0.0f, _slotAuraScaleDuration - _slotAuraFadeDuration),
                 tw::DOFade(aura, 0.0f, _slotAuraFadeDuration).SetEase(tw::Ease::OutQuad));
    burst.SetLink(auraNode);
    // The effects view may go first (the window closes): the aura then goes with its row.
    burst.OnComplete([self = platform::scene::Ref<SeasonPassUnlockVfxView>(this), rented] {
        if (self && rented) self->ReturnSlotAura(*rented.get());
    });
    return true;
}

platform::ui::CanvasGroup* SeasonPassUnlockVfxView::RentSlotAura() {
    // An aura playing under a row can be destroyed with it, so emptied references are dropped
    // before the loop dereferences them.
    std::erase_if(_slotAuraPool, [](const auto& aura) { return !aura; });
    // The aura is handed out still inactive, so the caller must activate it, as Attach does,
    // before the next rent, or the same one is given out twice.
    for (const auto& aura : _slotAuraPool)
        if (!aura->node().activeSelf()) return aura.get();
    if (!_templates) return nullptr;
    platform::scene::Node* made = _templates->Instantiate(_slotAuraTemplate, node());
    auto* group = made ? made->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    if (!group) return nullptr;
    made->SetActive(false);
    _slotAuraPool.emplace_back(group);
    return group;
}

void SeasonPassUnlockVfxView::ReturnSlotAura(platform::ui::CanvasGroup& aura) {
    aura.node().SetActive(false);
    // Moving it back under this view keeps an idle aura from being destroyed with the row it last
    // played on.
    aura.node().SetParent(&node(), false);
}

int SeasonPassUnlockVfxView::playingBursts() const {
    int playing = 0;
    // Emptied references stay in the pool until the next rent, so they are tested here and count
    // as 0.
    for (const auto& aura : _slotAuraPool) playing += aura && aura->node().activeSelf();
    return playing;
}

} // namespace Orchardy::Scripts::Events::SeasonPass
