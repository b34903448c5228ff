#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }

namespace Orchardy::Scripts::Rewards {

class ICurrencyService;

// Currency rewards: the count is promised to the storage when applied; the
// shown balance catches up during the collect flight.
class CurrencyRewardController final : public RewardController {
public:
    explicit CurrencyRewardController(std::shared_ptr<ICurrencyService> currencyService);
    static std::shared_ptr<CurrencyRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                            std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;

private:
    std::shared_ptr<ICurrencyService> _currencyService;
};

} // namespace Orchardy::Scripts::Rewards
