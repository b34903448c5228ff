/*
 * Adds a promised amount to its storage's balance in parts, cutting the last one to fit.
 */
#include "events/mini_merge/collect/MiniMergeCurrencyPayout.h"

#include "rewards/currency/ICurrencyStorage.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void MiniMergeCurrencyPayout::Settle(int32_t part) {
    if (part < 1 || isFullySettled()) return;
    // With amount 10 and 8 settled, a part of 5 adds 2.
    const int32_t step = std::min(part, amount - _settled);
    _settled += step;
    if (_storage) _storage->AddToBalance(step);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
