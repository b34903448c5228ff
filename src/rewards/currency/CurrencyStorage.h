#pragma once
#include "rewards/currency/ICurrencyStorage.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Rewards {

// The storage of one currency with its two balances. The promised amount is
// the true balance; the shown amount trails it while collect flights land
// and is what the counters display. Every write goes through the reactive
// properties, which notify only on a change. Amounts saturate at the limits
// of 32 bits instead of wrapping.
class CurrencyStorage : public virtual ICurrencyStorage {
public:
    CurrencyStorage(int32_t initAmount, std::string id);
    CurrencyStorage(const CurrencyStorage&) = delete;
    CurrencyStorage& operator=(const CurrencyStorage&) = delete;

    const rx::IReadOnlyReactiveProperty<int32_t>& amountRx() const override { return _amountRx; }
    const rx::IReadOnlyReactiveProperty<int32_t>& promisedAmountRx() const override { return _promisedAmountRx; }
    const std::string& id() const override { return _id; }
    int32_t amount() const override { return _amountRx.Value(); }
    int32_t promisedAmount() const override { return _promisedAmountRx.Value(); }
    bool IsEnough(int32_t subAmount) const override { return promisedAmount() >= subAmount; }

    void AddToBalance(int32_t addAmount) override;
    void SyncBalance() override;
    rx::Observable<rx::Unit> notEnoughCurrencyRx() const override { return _notEnoughCurrencyRx.AsObservable(); }
    void Add(int32_t addAmount, const std::string& source) override;
    void AddPromised(int32_t addAmount, const std::string& source) override;
    bool TrySpend(int32_t subAmount, const std::string& source) override;

    // Both balances as loaded: shown first, then promised.
    void Set(int32_t newAmount, int32_t newPromisedAmount);

protected:
    static int32_t Saturated(int64_t value);

private:
    std::string _id;
    rx::Subject<rx::Unit> _notEnoughCurrencyRx;
    rx::ReactiveProperty<int32_t> _amountRx;
    rx::ReactiveProperty<int32_t> _promisedAmountRx;
};

} // namespace Orchardy::Scripts::Rewards
