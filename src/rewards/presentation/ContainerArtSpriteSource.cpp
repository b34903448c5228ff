/*
 * Picks a container's picture by the longest id prefix that matches, then looks the sprite up by
 * that name. An id that matches no prefix gets the fallback name.
 */
#include "rewards/presentation/ContainerArtSpriteSource.h"

#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/RewardSpriteLookup.h"
#include "rewards/records/RewardData.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace Orchardy::Scripts::Rewards {

const std::string& ContainerArt::SpriteNameFor(std::string_view containerId) const {
    const std::string* best = &fallbackSprite;
    size_t bestLength = 0;
    for (const auto& [prefix, sprite] : spriteByIdPrefix) {
        // With prefixes "box" and "box_gold", the id "box_gold_2" takes the second, whatever their
        // order. The strict comparison lets an empty prefix, which matches any id, replace the
        // fallback.
        if (prefix.size() < bestLength || !containerId.starts_with(prefix)) continue;
        best = &sprite;
        bestLength = prefix.size();
    }
    return *best;
}

ContainerArtSpriteSource::ContainerArtSpriteSource(ContainerArt art, const platform::render::ISpriteSource* sprites)
    : _art(std::move(art)), _sprites(sprites) {}

ResolvedRewardSprite ContainerArtSpriteSource::Resolve(const RewardData& data) {
    const std::string& name = _art.SpriteNameFor(data.id());
    ResolvedRewardSprite resolved;
    resolved.sprite = LookUpRewardSprite(_sprites, name);
    // A missing sprite is only logged; the caller gets a result whose sprite is null.
    if (!resolved.sprite)
        platform::Log::Warning("[ContainerArt] no sprite '{}' for the container {}", name, data.id());
    return resolved;
}

} // namespace Orchardy::Scripts::Rewards
