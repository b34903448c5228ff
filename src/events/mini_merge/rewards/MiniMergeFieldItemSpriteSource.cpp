/*
 * Resolves a board item reward to its sprite, UI scale and top-level flag through the skin of the
 * active event. The path runs from the directory getter to the directory, the active event, its
 * skin and then the item config. A break in that path is reported, and the result is then empty.
 */
#include "events/mini_merge/rewards/MiniMergeFieldItemSpriteSource.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "rewards/records/RewardData.h"
#include "core/reporting/DebugExtension.h"

#include "platform/render/Sprite.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

Rewards::ResolvedRewardSprite MiniMergeFieldItemSpriteSource::Resolve(const Rewards::RewardData& data) {
    MiniMergeEventDirectory* directory = _directory ? _directory() : nullptr;
    MiniMergeSpecialEventBase* active = directory ? directory->active() : nullptr;
    // A missing getter, directory, event or skin all end in one null, so the single check below
    // covers the four cases.
    const auto* skin = active ? active->skinConfig().get() : nullptr;
    if (!skin) {
        Core::DebugExtension::ReportErrorAsException("[RewardView] Mini-merge reward '" + data.id() +
                                                     "' resolved with no active event skin — skipped");
        return {};
    }
    const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig* item = skin->TryGetItemConfig(data.id());
    if (!item) {
        Core::DebugExtension::ReportErrorAsException("[RewardView] Invalid reward skipped: type=" + data.type() + ", id=" + data.id() +
                                                     " — item config not found");
        return {};
    }
    Rewards::ResolvedRewardSprite resolved;
    resolved.sprite = Rewards::LookUpRewardSprite(_sprites, item->sprite);
    // The scale is worked out from the sprite just looked up, so the look-up has to come first;
    // the z part is dropped.
    const platform::Vector3 scale = item->EvaluateContentDerivedScaleForUi(resolved.sprite.get());
    resolved.scaleToExtend = platform::Vector2{scale.x, scale.y};
    resolved.isMaxLvl = item->descriptor.isLvlMax;
    return resolved;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
