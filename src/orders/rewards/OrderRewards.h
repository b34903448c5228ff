#pragma once
#include "platform/rx/ReactiveProperty.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orchardy::Scripts::Orders {

class OrderData;

// One reward an order pays; the panel sorts icons by `priority` and flies
// rewards group by group.
class IOrderReward {
public:
    virtual ~IOrderReward() = default;
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& amountRx() const = 0;
    virtual int32_t priority() const = 0;
    virtual int32_t group() const = 0;
};

class SimpleOrderReward : public IOrderReward {
public:
    const rx::IReadOnlyReactiveProperty<int32_t>& amountRx() const override { return _amountRx; }
    int32_t amount() const { return _amountRx.Value(); }
    int32_t priority() const override { return _priority; }
    int32_t group() const override { return _group; }
    void group(int32_t value) { _group = value; }
    // "+<amount>"
    std::string ToString() const;

protected:
    explicit SimpleOrderReward(int32_t amount = 0, int32_t priority = 1000) : _amountRx(amount), _priority(priority) {}
    rx::ReactiveProperty<int32_t> _amountRx{0};

private:
    int32_t _priority = 1000;
    int32_t _group = 0;
};

// A reward that is paid once at the claim (`Commit`) and shown as its flight
// lands (`ApplyAnimationProgress`), never more than its amount in all.
class CollectableOrderReward : public SimpleOrderReward {
public:
    using AmountCallback = std::function<void(int32_t)>;

    CollectableOrderReward(int32_t amount, int32_t priority, std::string collectSoundPath, AmountCallback onCommitted,
                           AmountCallback onAnimationProgress);

    const std::string& collectSoundPath() const { return _collectSoundPath; }
    bool isCommitted() const { return _isCommitted; }
    int32_t animatedAmount() const { return _animatedAmount; }

    void Commit();
    void ApplyAnimationProgress(int32_t amount);

private:
    std::string _collectSoundPath;
    AmountCallback _onCommitted;
    AmountCallback _onAnimationProgress;
    bool _isCommitted = false;
    int32_t _animatedAmount = 0;
};

class CoinsOrderReward final : public CollectableOrderReward {
public:
    // The order's price times `factor`, halves to even, at least 1; later
    // changes of the order do not move it.
    CoinsOrderReward(const OrderData& orderData, AmountCallback onCommitted, AmountCallback onAnimationProgress,
                     float factor = 1.0f);
    static int32_t EvaluateAmount(int32_t orderPrice, float factor);
};

class EnergyOrderReward final : public CollectableOrderReward {
public:
    EnergyOrderReward(int32_t amount, AmountCallback onCommitted, AmountCallback onAnimationProgress);
};

// Tokens of the running mini-merge event: the event's board spends them as
// energy. Flies to the event's order widget ("MiniMergeCurrency").
class MiniMergeEnergyOrderReward final : public CollectableOrderReward {
public:
    MiniMergeEnergyOrderReward(int32_t amount, AmountCallback onCommitted);
    // "x<amount>"
    std::string ToString() const;
};

// Points of the running starlight cup round; fly to the cup's order widget
// ("StarlightCupCurrency"). The order's price times 0.35, halves to even, at least 1.
class StarlightCupPointsOrderReward final : public CollectableOrderReward {
public:
    static constexpr float CURRENCY_FACTOR = 0.35f;
    StarlightCupPointsOrderReward(const OrderData& orderData, AmountCallback onCommitted, AmountCallback onAnimationProgress);
    // "x<amount>"
    std::string ToString() const;
};

// The running vitrage's currency; claimed, it becomes currency items on the
// field ("VitrageCurrency"). The order's price times `factor`, halves to even, at least 1.
class VitrageCurrencyOrderReward final : public CollectableOrderReward {
public:
    VitrageCurrencyOrderReward(const OrderData& orderData, float factor, AmountCallback onCommitted,
                               AmountCallback onAnimationProgress);
    // "x<amount>"
    std::string ToString() const;
};

// The running crystal mine's currency; flies to the mine's order widget
// ("CrystalMineCurrency"). The order's single-precision price times `factor`,
// through single precision, halves to even, at least 1; fixed when made.
class CrystalMinePointsOrderReward final : public CollectableOrderReward {
public:
    CrystalMinePointsOrderReward(const OrderData& orderData, double ordersFactor, AmountCallback onCommitted,
                                 AmountCallback onAnimationProgress);
    static int32_t EvaluateAmount(float orderPrice, double ordersFactor);
    // "x<amount>"
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::Orders
