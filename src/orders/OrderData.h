#pragma once
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "data/static_data/EStaticOrderDifficulty.h"
#include "orders/EOrderStatus.h"
#include "orders/IngredientData.h"
#include "orders/rewards/OrderRewardCollection.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Orders {

// A customer order: one to three ingredients, its status on the way through
// the pots, and the rewards it pays when claimed.
class OrderData {
public:
    // An empty name becomes "Order_<id>".
    OrderData(int32_t id, int32_t staticOrderId, Data::EStaticOrderDifficulty difficulty,
              const std::vector<Rewards::RewardData>* extraRewards, const std::string& name, int32_t overrideCraftTime,
              bool isSpecial);
    OrderData(const OrderData&) = delete;
    OrderData& operator=(const OrderData&) = delete;

    int32_t staticOrderId() const { return _staticOrderId; }
    int32_t id() const { return _id; }
    const std::string& name() const { return _name; }
    int32_t overrideCraftTime() const { return _overrideCraftTime; }
    // Another feature's order: no coin reward of its own, left out of the counts that drive creation.
    bool isSpecial() const { return _isSpecial; }
    const std::string& clientId() const { return _clientId; }
    void clientId(std::string value) { _clientId = std::move(value); }
    Data::EStaticOrderDifficulty difficulty() const { return _difficulty; }
    Core::DateTime statusUpdateTimestamp() const { return _statusUpdateTimestamp; }
    void statusUpdateTimestamp(Core::DateTime value) { _statusUpdateTimestamp = value; }
    IOrderRewardCollection& reward() { return _reward; }
    const IOrderRewardCollection& reward() const { return _reward; }

    // Filled by the order's creator, in order; the same item may appear twice.
    std::vector<IngredientData> requirements;

    const rx::IReadOnlyReactiveProperty<EOrderStatus>& statusRx() const { return _statusRx; }
    EOrderStatus status() const { return _statusRx.Value(); }
    rx::ReactiveProperty<bool>& ingredientsReadyRx() { return _ingredientsReadyRx; }
    const rx::IReadOnlyReactiveProperty<bool>& ingredientsReadyRx() const { return _ingredientsReadyRx; }
    const std::vector<Rewards::RewardData>& extraRewards() const { return _extraRewards; }
    rx::Observable<rx::Unit> extraRewardsChanged() const { return _extraRewardsChanged.AsObservable(); }

    void AddExtraReward(const std::optional<Rewards::RewardData>& reward);
    void RemoveExtraRewards(const std::function<bool(const Rewards::RewardData&)>& match);
    // The same status changes nothing, the stamp included; otherwise the stamp
    // (now on the server clock when none is given) is set before subscribers hear.
    void SetStatus(EOrderStatus status, std::optional<Core::DateTime> timestamp = std::nullopt);

    // Same ingredients, paired one to one, in any order.
    bool IsEquivalent(const OrderData& other) const;
    // INT_MAX for an equivalent order; otherwise the best one-to-one effort sum
    // of `other`'s ingredients (rows) against this order's (columns), times 1000.
    int32_t GetMatchingScore(const OrderData& other, std::optional<std::vector<std::vector<float>>>& scoreMatrix) const;
    Core::TimeSpan EvaluateCraftTime() const;
    int32_t EvaluateValuability() const;
    int32_t EvaluateOrderPrice() const;

    std::string ToString() const;

private:
    int32_t _staticOrderId = -1;
    int32_t _id = -1;
    std::string _name;
    int32_t _overrideCraftTime = -1;
    bool _isSpecial = false;
    std::string _clientId;
    Data::EStaticOrderDifficulty _difficulty = Data::EStaticOrderDifficulty::Undefined;
    Core::DateTime _statusUpdateTimestamp{};
    OrderRewardCollection _reward;
    rx::ReactiveProperty<EOrderStatus> _statusRx{EOrderStatus::Open};
    rx::ReactiveProperty<bool> _ingredientsReadyRx{false};
    std::vector<Rewards::RewardData> _extraRewards;
    rx::Subject<rx::Unit> _extraRewardsChanged;
};

} // namespace Orchardy::Scripts::Orders
