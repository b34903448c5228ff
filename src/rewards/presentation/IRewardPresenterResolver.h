#pragma once
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Rewards {

class IRewardPresenter;
class RewardData;

// Presenter of a reward from the presentation configuration: id + "_" +
// context, id, type + "_" + context, type, then the fallback entry.
class IRewardPresenterResolver {
public:
    virtual ~IRewardPresenterResolver() = default;
    virtual std::shared_ptr<IRewardPresenter> Resolve(const RewardData& data,
                                                      const std::optional<std::string>& featureContext) = 0;
};

} // namespace Orchardy::Scripts::Rewards
