/*
 * Turns a merge item's reward id into its picture, scale and max-level flag. Resolve finds the
 * item's configuration first, since the sprite name, scale and level all come from it.
 */
#include "rewards/presentation/MergeFieldItemSpriteSource.h"

#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "rewards/records/RewardData.h"
#include "core/reporting/DebugExtension.h"

#include "platform/render/Sprite.h"

namespace Orchardy::Scripts::Rewards {

MergeFieldItemSpriteSource::MergeFieldItemSpriteSource(std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                                       const platform::render::ISpriteSource* sprites)
    : _config(std::move(config)), _sprites(sprites) {}

ResolvedRewardSprite MergeFieldItemSpriteSource::Resolve(const RewardData& data) {
    // A missing configuration is handled like an unknown id: the error is reported and an empty
    // result goes back.
    const MergeField::ItemConfig* item = _config ? _config->TryGetItemConfig(data.id()) : nullptr;
    if (!item) {
        Core::DebugExtension::ReportErrorAsException("[RewardView] Invalid reward skipped: type=" + data.type() +
                                                     ", id=" + data.id() + " — item config not found");
        return {};
    }
    ResolvedRewardSprite resolved;
    // An unknown sprite name leaves this null, and the scale below is then evaluated with that
    // null.
    resolved.sprite = LookUpRewardSprite(_sprites, item->sprite);
    const platform::Vector3 scale = item->EvaluateContentDerivedScaleForUi(resolved.sprite.get());
    // Only x and y are carried over, because the result's scale is flat.
    resolved.scaleToExtend = platform::Vector2{scale.x, scale.y};
    resolved.isMaxLvl = item->descriptor.isLvlMax;
    return resolved;
}

} // namespace Orchardy::Scripts::Rewards
