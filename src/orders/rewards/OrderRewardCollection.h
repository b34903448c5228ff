#pragma once
#include "orders/rewards/OrderRewards.h"
#include "orders/SlotReactiveDictionary.h"

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Orchardy::Scripts::Orders {

// The rewards of one order, at most one per key. The key is the type named at
// the call (`Add<CoinsOrderReward>`), not the reward object's own class.
// Callers ask TryGet before Add and before Get on an order that is not new.
class IOrderRewardCollection {
public:
    using Rewards = SlotReactiveDictionary<std::type_index, std::shared_ptr<IOrderReward>>;
    virtual ~IOrderRewardCollection() = default;
    virtual const Rewards& rewardsRx() const = 0;

    template <class T>
    IOrderRewardCollection& Add(std::shared_ptr<T> reward) {
        AddUnder(typeid(T), std::move(reward));
        return *this;
    }
    template <class T>
    IOrderRewardCollection& Remove(const std::shared_ptr<T>& = nullptr) {
        RemoveUnder(typeid(T));
        return *this;
    }
    virtual void Clear() = 0;
    template <class T>
    int32_t Get() const {
        return GetUnder(typeid(T)).amountRx().Value();
    }
    template <class T>
    bool TryGet(int32_t& amount) const {
        const IOrderReward* reward = FindUnder(typeid(T));
        amount = reward ? reward->amountRx().Value() : 0;
        return reward != nullptr;
    }
    template <class T>
    const rx::IReadOnlyReactiveProperty<int32_t>& GetRx() const {
        return GetUnder(typeid(T)).amountRx();
    }
    // The reward held under `T`, as the class it was added as; null when absent.
    template <class T>
    std::shared_ptr<T> Find() const {
        std::shared_ptr<IOrderReward> held;
        if (!rewardsRx().TryGet(typeid(T), held)) return nullptr;
        return std::dynamic_pointer_cast<T>(held);
    }

protected:
    virtual void AddUnder(std::type_index key, std::shared_ptr<IOrderReward> reward) = 0;
    virtual void RemoveUnder(std::type_index key) = 0;
    virtual const IOrderReward* FindUnder(std::type_index key) const = 0;
    const IOrderReward& GetUnder(std::type_index key) const;
};

class OrderRewardCollection final : public IOrderRewardCollection {
public:
    const Rewards& rewardsRx() const override { return _rewards; }
    void Clear() override;

protected:
    void AddUnder(std::type_index key, std::shared_ptr<IOrderReward> reward) override;
    void RemoveUnder(std::type_index key) override;
    const IOrderReward* FindUnder(std::type_index key) const override;

private:
    Rewards _rewards;
};

} // namespace Orchardy::Scripts::Orders
