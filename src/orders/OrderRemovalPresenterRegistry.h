#pragma once
#include "orders/IOrderRemovalPresenter.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::Orders {

// The effects to play on a card before its removal, in the order they were
// registered; features add themselves when they start and leave when disposed.
class OrderRemovalPresenterRegistry {
public:
    // A missing presenter or one already registered is ignored.
    void Add(std::shared_ptr<IOrderRemovalPresenter> presenter);
    void Remove(const std::shared_ptr<IOrderRemovalPresenter>& presenter);
    // Starts every presenter at once; ends when all have ended (at once with none).
    // A presenter's failure is the task's.
    task::Task<void> PlayAll(const OrderData& order, OrderView* view) const;

    size_t count() const { return _presenters.size(); }

private:
    std::vector<std::shared_ptr<IOrderRemovalPresenter>> _presenters;
};

} // namespace Orchardy::Scripts::Orders
