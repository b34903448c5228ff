/*
 * Picks the presentation entry for a reward and wraps it in a presenter that can ask back for the
 * picture. FindEntry chooses the entry by key, and SpriteProvider later turns it into a sprite,
 * through a registered sprite source where the entry asks for one.
 */
#include "rewards/presentation/RewardPresenterResolver.h"

#include "rewards/presentation/ConfigDrivenPresenter.h"
#include "rewards/presentation/ISpriteSource.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/records/RewardData.h"

#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

// Null sources are skipped, but two with the same key are refused, since an entry's key must lead
// to one source.
RewardPresenterResolver::RewardPresenterResolver(std::shared_ptr<const RewardsPresentationConfig> config,
                                                 const std::vector<std::shared_ptr<ISpriteSource>>& spriteSources)
    : _config(std::move(config)) {
    if (!_config) throw std::invalid_argument("RewardPresenterResolver needs the presentation configuration");
    for (const auto& source : spriteSources) {
        if (!source) continue;
        if (!_spriteSources.emplace(source->type(), source).second)
            throw std::invalid_argument("Two sprite sources share the key '" + source->type() + "'");
    }
}

std::shared_ptr<IRewardPresenter> RewardPresenterResolver::Resolve(const RewardData& data,
                                                                   const std::optional<std::string>& featureContext) {
    auto entry = FindEntry(data, featureContext);
    if (!entry) throw std::logic_error("The presentation configuration has no fallback entry");
    // The callback captures this resolver by plain pointer, so the resolver must outlive the
    // presenters that still use it.
    return std::make_shared<ConfigDrivenPresenter>(
        std::move(entry), [this](const RewardPresenterConfig& config, const RewardData& reward) {
            return SpriteProvider(config, reward);
        });
}

std::shared_ptr<const RewardPresenterConfig> RewardPresenterResolver::FindEntry(
    const RewardData& data, const std::optional<std::string>& featureContext) const {
    const auto& entries = _config->entries();
    auto lookup = [&entries](const std::string& key) -> std::shared_ptr<const RewardPresenterConfig> {
        // A key stored with a null entry counts as not found, and the search moves on.
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : found->second;
    };
    std::vector<std::string> keys;
    if (featureContext) {
        // Most specific first. Id "apple", type "item" and context "shop" try "apple_shop",
        // "apple", "item_shop", then "item"; a plain id therefore wins over a type with context.
        keys = {data.id() + "_" + *featureContext, data.id(), data.type() + "_" + *featureContext, data.type()};
    } else {
        keys = {data.id(), data.type()};
    }
    for (const std::string& key : keys)
        if (auto entry = lookup(key)) return entry;
    return _config->fallbackConfig();
}

ResolvedRewardSprite RewardPresenterResolver::SpriteProvider(const RewardPresenterConfig& config,
                                                             const RewardData& data) const {
    switch (config.rewardViewType) {
    case ERewardViewType::DirectSprite: return ResolvedRewardSprite{config.directSprite, std::nullopt, false};
    case ERewardViewType::Default: {
        const auto source = _spriteSources.find(config.spriteSource);
        // An unknown source key gives an empty result rather than an error.
        return source == _spriteSources.end() ? ResolvedRewardSprite{} : source->second->Resolve(data);
    }
    // A custom view draws itself, so no picture is supplied.
    case ERewardViewType::CustomPrefab: break;
    }
    return {};
}

} // namespace Orchardy::Scripts::Rewards
