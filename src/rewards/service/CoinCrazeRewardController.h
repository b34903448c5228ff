#pragma once
#include "rewards/service/RewardController.h"

namespace di { class Resolver; }
namespace Orchardy::Scripts::SpecialEvents::CoinCraze { class ICoinCrazeService; }

namespace Orchardy::Scripts::Rewards {

// "CoinCraze": the count is minutes of coin craze, started or extended at
// once; nothing is left to present, so the promise completes itself.
class CoinCrazeRewardController final : public RewardController {
public:
    explicit CoinCrazeRewardController(std::shared_ptr<SpecialEvents::CoinCraze::ICoinCrazeService> coinCraze);
    static std::shared_ptr<CoinCrazeRewardController> Create(di::Resolver& resolver, IRewardService& service,
                                                             std::shared_ptr<RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;
    void OnAfterGrantApply() override;

private:
    std::shared_ptr<SpecialEvents::CoinCraze::ICoinCrazeService> _coinCrazeService;
};

} // namespace Orchardy::Scripts::Rewards
