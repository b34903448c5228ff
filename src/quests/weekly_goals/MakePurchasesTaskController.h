/*
 * Feeds successful purchases into the MakePurchases kind of weekly task; a null purchase service
 * means nothing is ever reported.
 */
#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}

namespace Orchardy::Scripts::Quests {

// One per successful real-money purchase.
class MakePurchasesTaskController final : public WeeklyGoalsTaskControllerBase {
public:
    MakePurchasesTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Shop::IPurchaseService> purchases)
        : WeeklyGoalsTaskControllerBase(std::move(service)), _purchases(std::move(purchases)) {}
    // Dispose() belongs in the most derived destructor, where _purchases still exists and virtual
    // calls still resolve to this class.
    ~MakePurchasesTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::MakePurchases; }

protected:
    void OnActivate() override;

private:
    std::shared_ptr<Shop::IPurchaseService> _purchases;
};

} // namespace Orchardy::Scripts::Quests
