#include "orders/rewards/OrderRewardCollection.h"

#include <stdexcept>
#include <vector>

namespace Orchardy::Scripts::Orders {

const IOrderReward& IOrderRewardCollection::GetUnder(std::type_index key) const {
    const IOrderReward* reward = FindUnder(key);
    if (!reward) throw std::out_of_range(std::string("the order holds no reward under ") + key.name());
    return *reward;
}

void OrderRewardCollection::AddUnder(std::type_index key, std::shared_ptr<IOrderReward> reward) {
    if (!_rewards.Add(key, std::move(reward)))
        throw std::logic_error(std::string("the order already holds a reward under ") + key.name());
}

void OrderRewardCollection::RemoveUnder(std::type_index key) { _rewards.Remove(key); }

const IOrderReward* OrderRewardCollection::FindUnder(std::type_index key) const {
    std::shared_ptr<IOrderReward> reward;
    return _rewards.TryGet(key, reward) ? reward.get() : nullptr;
}

void OrderRewardCollection::Clear() {
    std::vector<std::type_index> keys;
    for (const auto& [key, reward] : _rewards) keys.push_back(key);
    for (const auto& key : keys) _rewards.Remove(key);
}

} // namespace Orchardy::Scripts::Orders
