/*
 * Holds the presenters in registration order and runs their effects on a card together. PlayAll
 * gathers one task per presenter and returns a single task over them; `order` goes in by
 * reference, so it has to live until that task ends.
 */
#include "orders/OrderRemovalPresenterRegistry.h"

#include "platform/task/CompletedTasks.h"
#include "platform/task/WhenAll.h"

#include <algorithm>

namespace Orchardy::Scripts::Orders {

void OrderRemovalPresenterRegistry::Add(std::shared_ptr<IOrderRemovalPresenter> presenter) {
    // Compared by pointer, so one registered presenter can't play twice on the same card.
    if (!presenter || std::find(_presenters.begin(), _presenters.end(), presenter) != _presenters.end()) return;
    _presenters.push_back(std::move(presenter));
}

void OrderRemovalPresenterRegistry::Remove(const std::shared_ptr<IOrderRemovalPresenter>& presenter) {
    if (!presenter) return;
    std::erase(_presenters, presenter);
}

task::Task<void> OrderRemovalPresenterRegistry::PlayAll(const OrderData& order, OrderView* view) const {
    if (_presenters.empty()) return task::CompletedTask();
    std::vector<task::Task<void>> effects;
    // A copy: a presenter may unregister itself while it plays.
    for (const auto& presenter : std::vector(_presenters)) effects.push_back(presenter->PlayBeforeRemoval(order, view));
    return task::WhenAll(std::move(effects));
}

} // namespace Orchardy::Scripts::Orders
