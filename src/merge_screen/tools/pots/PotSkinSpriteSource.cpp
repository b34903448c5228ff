/*
 * Finds the pot skin named by a reward's id and looks up that skin's icon as the sprite to show.
 */
#include "merge_screen/tools/pots/PotSkinSpriteSource.h"

#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "platform/render/Sprite.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "rewards/records/RewardData.h"
#include "core/reporting/DebugExtension.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

PotSkinSpriteSource::PotSkinSpriteSource(std::shared_ptr<const PotTableRenderingConfig> config,
                                         const platform::render::ISpriteSource* sprites)
    : _config(std::move(config)), _sprites(sprites) {}

Rewards::ResolvedRewardSprite PotSkinSpriteSource::Resolve(const Rewards::RewardData& data) {
    // A missing config and an unknown id take the same path: the reward is reported with its type
    // and id, and the caller gets a default result with no sprite filled in.
    const PotSkinConfig* skin = _config ? _config->TryGetConfig(data.id()) : nullptr;
    if (!skin) {
        Core::DebugExtension::ReportErrorAsException("[RewardView] Invalid reward skipped: type=" + data.type() +
                                                     ", id=" + data.id() + " — item config not found");
        return {};
    }
    // Only the sprite is set; the other members keep their defaults.
    Rewards::ResolvedRewardSprite resolved;
    resolved.sprite = Rewards::LookUpRewardSprite(_sprites, skin->icon);
    return resolved;
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
