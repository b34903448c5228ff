#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }
namespace Orchardy::Scripts::Data { class IStaticDataService; }

namespace Orchardy::Scripts::Rewards {

class IPendingRewardService;
class MergeFieldPlacementGateway;

// "MergeFieldGeneral": the items land on the main field one by one; what does
// not fit (or everything, while the merge screen is closed) waits on the
// pending-reward stack. The promise completes itself, also for an unknown id.
class MergeFieldGeneralRewardController final : public RewardController {
public:
    // Without a gateway no field is ever open, so every item goes to the stack.
    MergeFieldGeneralRewardController(std::shared_ptr<MergeFieldPlacementGateway> gateway,
                                      std::shared_ptr<IPendingRewardService> pendingRewards,
                                      std::shared_ptr<Data::IStaticDataService> staticData);
    static std::shared_ptr<MergeFieldGeneralRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                                     std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;
    void OnAfterGrantApply() override;

private:
    bool IsKnownItem(const std::string& id) const;
    int PlaceOnField(const std::string& id, int count) const;

    std::shared_ptr<MergeFieldPlacementGateway> _gateway;
    std::shared_ptr<IPendingRewardService> _pendingRewardService;
    std::shared_ptr<Data::IStaticDataService> _staticDataService;
};

} // namespace Orchardy::Scripts::Rewards
