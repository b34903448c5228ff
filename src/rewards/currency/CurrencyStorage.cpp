/*
 * Keeps the shown and the promised amount of one currency in step. Add and TrySpend move both,
 * AddPromised raises only the promised one, and AddToBalance or SyncBalance later lets the shown
 * one catch up. Sums are formed in 64 bits and then clamped.
 */
#include "rewards/currency/CurrencyStorage.h"

#include <algorithm>
#include <limits>

namespace Orchardy::Scripts::Rewards {

CurrencyStorage::CurrencyStorage(int32_t initAmount, std::string id)
    : _id(std::move(id)), _amountRx(initAmount), _promisedAmountRx(initAmount) {}

int32_t CurrencyStorage::Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void CurrencyStorage::AddToBalance(int32_t addAmount) {
    // The shown amount stops at the promised one: from 10 shown and 30 promised, adding 15 gives
    // 25, and adding 25 gives 30.
    _amountRx.SetValue(std::min(Saturated(int64_t{amount()} + addAmount), promisedAmount()));
}

void CurrencyStorage::SyncBalance() { _amountRx.SetValue(promisedAmount()); }

void CurrencyStorage::Add(int32_t addAmount, const std::string&) {
    _amountRx.SetValue(Saturated(int64_t{amount()} + addAmount));
    _promisedAmountRx.SetValue(Saturated(int64_t{promisedAmount()} + addAmount));
}

void CurrencyStorage::AddPromised(int32_t addAmount, const std::string&) {
    _promisedAmountRx.SetValue(Saturated(int64_t{promisedAmount()} + addAmount));
}

bool CurrencyStorage::TrySpend(int32_t subAmount, const std::string&) {
    // The check uses the promised amount, so coins in flight can be spent. A refusal changes
    // neither balance and only signals the shortage.
    if (!IsEnough(subAmount)) {
        _notEnoughCurrencyRx.OnNext(rx::Unit{});
        return false;
    }
    // The shown amount may be smaller than the price: with 40 shown and 100 promised, spending 60
    // leaves 0 and 40.
    _amountRx.SetValue(std::max(0, Saturated(int64_t{amount()} - subAmount)));
    _promisedAmountRx.SetValue(std::max(0, Saturated(int64_t{promisedAmount()} - subAmount)));
    return true;
}

void CurrencyStorage::Set(int32_t newAmount, int32_t newPromisedAmount) {
    _amountRx.SetValue(newAmount);
    _promisedAmountRx.SetValue(newPromisedAmount);
}

} // namespace Orchardy::Scripts::Rewards
