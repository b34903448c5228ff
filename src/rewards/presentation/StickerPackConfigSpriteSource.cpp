/*
 * Resolves a sticker pack reward to its icon: FindPack looks the reward's id up in the
 * collection's asset tables, then Resolve turns the pack's icon entry into a sprite through
 * LookUpRewardSprite. A reward with no matching pack is reported and gives an empty result.
 * Nothing is cached here, so each call goes through the tables again.
 */
#include "rewards/presentation/StickerPackConfigSpriteSource.h"

#include "collections/tables/StickerCollectionAssetsConfig.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "rewards/records/RewardData.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {
// Null when the game has no sticker collection tables or no pack of that id.
const Collections::StickerPackAssetConfig* FindPack(const Data::IStaticDataService& staticData, const std::string& id) {
    // A logic_error thrown while reaching the tables is logged and becomes null, so Resolve treats
    // missing tables and an unknown id alike.
    try {
        const auto& assets = staticData.stickerCollectionConfig().assetsConfig();
        if (!assets) return nullptr;
        const auto pack = assets->packs.find(id);
        // Points at the map's own entry, not a copy; Resolve uses it at once and does not store
        // it.
        return pack == assets->packs.end() ? nullptr : &pack->second;
    } catch (const std::logic_error& e) {
        platform::Log::Error("[StickerPackConfigSpriteSource] no sticker collection config: {}", e.what());
        return nullptr;
    }
}
} // namespace

StickerPackConfigSpriteSource::StickerPackConfigSpriteSource(std::shared_ptr<const Data::IStaticDataService> staticData,
                                                             const platform::render::ISpriteSource* sprites)
    : _staticData(std::move(staticData)), _sprites(sprites) {}

ResolvedRewardSprite StickerPackConfigSpriteSource::Resolve(const RewardData& data) {
    const Collections::StickerPackAssetConfig* pack = _staticData ? FindPack(*_staticData, data.id()) : nullptr;
    if (!pack) {
        Core::DebugExtension::ReportErrorAsException("[RewardView] Invalid reward skipped: type=" + data.type() +
                                                     ", id=" + data.id() + " — sticker pack config not found");
        return {};
    }
    ResolvedRewardSprite resolved;
    resolved.sprite = LookUpRewardSprite(_sprites, pack->rewardIcon);
    return resolved;
}

} // namespace Orchardy::Scripts::Rewards
