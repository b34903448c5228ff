#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class ICurrencyHolder;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

// The shown amount moves in portions while flights land, so one sum can
// arrive as several reports; their total is the sum.
class CurrencyTaskControllerBase : public WeeklyGoalsTaskControllerBase {
public:
    CurrencyTaskControllerBase(std::shared_ptr<IWeeklyGoalsService> service,
                               std::shared_ptr<Rewards::ICurrencyService> currencies, bool countRises);

protected:
    virtual const Rewards::ICurrencyHolder* Storage() const = 0;
    Rewards::ICurrencyService* currencies() const { return _currencies.get(); }

private:
    void OnActivate() final;

    std::shared_ptr<Rewards::ICurrencyService> _currencies;
    bool _countRises;
};

// Any rise of the shown coins, whatever its source.
class CollectCoinsTaskController final : public CurrencyTaskControllerBase {
public:
    CollectCoinsTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Rewards::ICurrencyService> currencies)
        : CurrencyTaskControllerBase(std::move(service), std::move(currencies), true) {}
    ~CollectCoinsTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::CollectCoins; }

protected:
    const Rewards::ICurrencyHolder* Storage() const override;
};

// Any fall of the shown energy.
class SpendEnergyTaskController final : public CurrencyTaskControllerBase {
public:
    SpendEnergyTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Rewards::ICurrencyService> currencies)
        : CurrencyTaskControllerBase(std::move(service), std::move(currencies), false) {}
    ~SpendEnergyTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::SpendEnergy; }

protected:
    const Rewards::ICurrencyHolder* Storage() const override;
};

// Any fall of the shown gems.
class SpendGemsTaskController final : public CurrencyTaskControllerBase {
public:
    SpendGemsTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Rewards::ICurrencyService> currencies)
        : CurrencyTaskControllerBase(std::move(service), std::move(currencies), false) {}
    ~SpendGemsTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::SpendGems; }

protected:
    const Rewards::ICurrencyHolder* Storage() const override;
};

} // namespace Orchardy::Scripts::Quests
