/*
 * Ties completed orders to the CompleteOrders kind of weekly task; given a null order service,
 * activation subscribes to nothing.
 */
#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

namespace Orchardy::Scripts::Orders {
class IOrdersService;
}

namespace Orchardy::Scripts::Quests {

// One per completed order; lives with the merge screen.
class CompleteOrdersTaskController final : public WeeklyGoalsTaskControllerBase {
public:
    CompleteOrdersTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Orders::IOrdersService> orders)
        : WeeklyGoalsTaskControllerBase(std::move(service)), _orders(std::move(orders)) {}
    // Disposing here runs while _orders is alive and virtual calls still reach this class; neither
    // holds in the base destructor.
    ~CompleteOrdersTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::CompleteOrders; }

protected:
    void OnActivate() override;

private:
    std::shared_ptr<Orders::IOrdersService> _orders;
};

} // namespace Orchardy::Scripts::Quests
