#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Rewards {

class ICurrencySpender {
public:
    virtual ~ICurrencySpender() = default;
    // Takes the amount off both balances when the promised one covers it;
    // `source` names the cause for analytics. Refused: false, nothing changes.
    virtual bool TrySpend(int32_t amount, const std::string& source) = 0;
    // Fires once for every refused spend.
    virtual rx::Observable<rx::Unit> notEnoughCurrencyRx() const = 0;
};

} // namespace Orchardy::Scripts::Rewards
