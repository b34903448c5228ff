/*
 * Pays a currency reward by adding its count to the promised amount of the storage that matches
 * the reward's currency name. Create resolves the currency service and binds the promise before
 * handing the controller out.
 */
#include "rewards/service/CurrencyRewardController.h"

#include "platform/di/Resolver.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/records/RewardType.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

CurrencyRewardController::CurrencyRewardController(std::shared_ptr<ICurrencyService> currencyService)
    : _currencyService(std::move(currencyService)) {}

std::shared_ptr<CurrencyRewardController> CurrencyRewardController::Create(di::Resolver& resolver,
                                                                           IRewardService& service,
                                                                           std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<CurrencyRewardController>(resolver.Resolve<ICurrencyService>());
    // The grant hook reads _promise, so this has to happen before the controller is returned.
    controller->Construct(service, std::move(promise));
    return controller;
}

void CurrencyRewardController::OnBeforeGrantApply() {
    const std::string name = RewardType::EvaluateCurrencyType(_promise->data());
    const auto storage = _currencyService->TryGetStorageByCurrencyName(name);
    if (!storage) {
        // Skipping ends the promise, so a caller awaiting it is released although no currency was
        // added.
        _promise->Skip("Reward couldn't be granted. Currency storage with key " + name + " not found.");
        return;
    }
    storage->AddPromised(_promise->data().count(), "RewardGranted");
}

} // namespace Orchardy::Scripts::Rewards
