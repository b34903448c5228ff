#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>

namespace Orchardy::Scripts::Rewards {

// What a counter shows: the shown amount, trailing the promised one while
// collect flights are on their way.
class ICurrencyHolder {
public:
    virtual ~ICurrencyHolder() = default;
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& amountRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& promisedAmountRx() const = 0;
};

} // namespace Orchardy::Scripts::Rewards
