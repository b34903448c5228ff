#pragma once
#include "rewards/records/RewardData.h"
#include "rewards/service/IContainerRewardController.h"
#include "rewards/service/RewardController.h"

#include <optional>
#include <vector>

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

// Unwraps a container into child promises when it is applied and completes
// it once every child is settled (completed, failed or never registered).
class ContainerRewardController final : public RewardController, public IContainerRewardController {
public:
    static std::shared_ptr<ContainerRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                             std::shared_ptr<RewardPromise> promise);

    std::vector<std::shared_ptr<RewardPromise>> GetInnerPromises() const override { return _innerPromises; }
    // Children made elsewhere (the missed rewards): no unwrapping from the table.
    void BindInnerRewards(std::vector<std::shared_ptr<RewardPromise>> innerPromises);
    // The rewards to open into, fixed when the promise was registered (or
    // saved), instead of the container table's entry at opening time.
    void UseContents(std::vector<RewardData> contents) { _contents = std::move(contents); }

protected:
    void OnBeforeGrantApply() override;
    void OnAfterGrantApply() override { TryCompleteContainer(); }

private:
    bool UnwrapInnerPromises();
    void WatchInnerPromises();
    void TryCompleteContainer();

    std::vector<std::shared_ptr<RewardPromise>> _innerPromises;
    std::optional<std::vector<RewardData>> _contents;
    bool _hasInnerPromises = false;
    bool _isInnerPromisesBound = false;
};

} // namespace Orchardy::Scripts::Rewards
