#pragma once
#include "orders/hints/views/ChoresCardHint.h"

namespace Orchardy::Scripts::Orders {

// On the first story day, once the current chore is fulfilled: points at the chores card.
class OpenChoresHint : public ChoresCardHint {
public:
    using ChoresCardHint::ChoresCardHint;
    void Construct(const Progress::IPlayerProgressService* playerProgress) { _playerProgress = playerProgress; }

protected:
    bool IsWanted() const override;
    platform::ui::RectTransform* Target() const override;
};

} // namespace Orchardy::Scripts::Orders
