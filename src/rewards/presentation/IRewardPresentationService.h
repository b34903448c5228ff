#pragma once
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class IRewardCollector;
class IRewardPromise;
class IRewardPresenter;

using StartPositions = std::map<std::string, platform::Vector2>;

// Shows granted rewards: as a flight from a recorded start position, as a
// window, or as a container's window; keeps the collector anchors.
class IRewardPresentationService {
public:
    virtual ~IRewardPresentationService() = default;

    // Records every start position of `from` (by promise uid), then grants the
    // promises together (`isParallel`) or one by one in list order.
    virtual void PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>& promises,
                                 const StartPositions& from, bool isParallel, bool isEnqueue) = 0;
    virtual IRewardPromise& PresentAndGrant(const std::shared_ptr<IRewardPromise>& promise, platform::Vector2 from,
                                            bool isToEnqueue) = 0;
    // Records the start position and flies the promise from it.
    virtual task::Task<void> Collect(const std::shared_ptr<IRewardPromise>& promise, platform::Vector2 from) = 0;

    // A later record for a uid replaces the earlier one.
    virtual void RegisterAnimationSource(const IRewardPromise& promise, platform::Vector2 source) = 0;
    virtual void RegisterAnimationSources(const StartPositions& sources) = 0;
    // Flies the promise from its recorded start; skipped without one.
    virtual task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>& promise) = 0;

    // Collectors are not owned; they unregister before they go away.
    virtual void RegisterAnchor(IRewardCollector& collector) = 0;
    virtual void UnregisterAnchor(IRewardCollector& collector) = 0;
    // The last registered collector of the type, or null.
    virtual IRewardCollector* GetAnchorForReward(const std::string& type) const = 0;
};

} // namespace Orchardy::Scripts::Rewards
