/*
 * Pays a reward by activating Coin Craze through its event service. Create resolves that service
 * and hands over the promise; the before hook passes on the count held by the promise, and the
 * after hook completes it.
 */
#include "rewards/service/CoinCrazeRewardController.h"

#include "events/coin_craze/ICoinCrazeService.h"
#include "platform/di/Resolver.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

CoinCrazeRewardController::CoinCrazeRewardController(
    std::shared_ptr<SpecialEvents::CoinCraze::ICoinCrazeService> coinCraze)
    : _coinCrazeService(std::move(coinCraze)) {}

std::shared_ptr<CoinCrazeRewardController> CoinCrazeRewardController::Create(di::Resolver& resolver,
                                                                             IRewardService& service,
                                                                             std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<CoinCrazeRewardController>(
        resolver.Resolve<SpecialEvents::CoinCraze::ICoinCrazeService>());
    // The constructor sets only the event service. The promise that both hooks use is handed over
    // here, so this has to happen before either hook runs.
    controller->Construct(service, std::move(promise));
    return controller;
}

void CoinCrazeRewardController::OnBeforeGrantApply() {
    _coinCrazeService->ActivateCoinCraze(_promise->data().count());
}

void CoinCrazeRewardController::OnAfterGrantApply() { _promise->Complete(); }

} // namespace Orchardy::Scripts::Rewards
