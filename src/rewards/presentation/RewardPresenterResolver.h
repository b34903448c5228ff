#pragma once
#include "rewards/presentation/IRewardPresenterResolver.h"

#include <map>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class ISpriteSource;
class RewardsPresentationConfig;
struct RewardPresenterConfig;
struct ResolvedRewardSprite;

// Builds a fresh presenter over the entry that fits a reward; presenters are
// not cached, so a holder set up again gets a new one.
class RewardPresenterResolver final : public IRewardPresenterResolver {
public:
    RewardPresenterResolver(std::shared_ptr<const RewardsPresentationConfig> config,
                            const std::vector<std::shared_ptr<ISpriteSource>>& spriteSources);

    std::shared_ptr<IRewardPresenter> Resolve(const RewardData& data,
                                              const std::optional<std::string>& featureContext) override;

private:
    ResolvedRewardSprite SpriteProvider(const RewardPresenterConfig& config, const RewardData& data) const;
    std::shared_ptr<const RewardPresenterConfig> FindEntry(const RewardData& data,
                                                           const std::optional<std::string>& featureContext) const;

    std::shared_ptr<const RewardsPresentationConfig> _config;
    std::map<std::string, std::shared_ptr<ISpriteSource>, std::less<>> _spriteSources;
};

} // namespace Orchardy::Scripts::Rewards
