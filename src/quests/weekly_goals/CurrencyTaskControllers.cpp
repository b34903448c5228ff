/*
 * Watches one currency's amount and reports its movement in the direction the task counts. The
 * base class owns the subscription, and each subclass only picks the storage to watch.
 */
#include "quests/weekly_goals/CurrencyTaskControllers.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"

namespace Orchardy::Scripts::Quests {

CurrencyTaskControllerBase::CurrencyTaskControllerBase(std::shared_ptr<IWeeklyGoalsService> service,
                                                       std::shared_ptr<Rewards::ICurrencyService> currencies, bool countRises)
    : WeeklyGoalsTaskControllerBase(std::move(service)), _currencies(std::move(currencies)), _countRises(countRises) {}

void CurrencyTaskControllerBase::OnActivate() {
    // The subclasses' Storage() dereferences the currency service, so the null check has to come
    // first.
    const Rewards::ICurrencyHolder* storage = _currencies ? Storage() : nullptr;
    if (!storage) return;
    // The property delivers its value on subscription: the first pair starts at activation.
    storage->amountRx()
        .AsObservable()
        .Pairwise()
        .Subscribe([this](const rx::Pair<int32_t>& pair) {
            // With rises counted, 100 to 130 reports 30; with falls counted, 50 to 45 reports 5. A
            // move the other way comes out negative and is dropped.
            const int32_t delta = _countRises ? pair.current - pair.previous : pair.previous - pair.current;
            if (delta > 0) Report(delta);
        })
        .AddTo(subscriptions());
}

const Rewards::ICurrencyHolder* CollectCoinsTaskController::Storage() const { return &currencies()->coinStorage(); }
const Rewards::ICurrencyHolder* SpendEnergyTaskController::Storage() const { return &currencies()->energyStorage(); }
const Rewards::ICurrencyHolder* SpendGemsTaskController::Storage() const { return &currencies()->gemsStorage(); }

} // namespace Orchardy::Scripts::Quests
