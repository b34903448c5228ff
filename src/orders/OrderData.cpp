/*
 * Moves an order through its statuses, keeps its extra rewards, compares it with other orders and
 * sums its ingredients' figures. Status and extra-reward changes are published to subscribers, and
 * calls that change nothing stay silent. Comparison first looks for an exact pairing of
 * ingredients and otherwise builds a matrix of effort scores that MaxScoreSum searches. The sums
 * read `requirements` at the moment of the call, so the creator has to fill that list first.
 */
#include "orders/OrderData.h"

#include "core/time/ServerTime.h"
#include "merge_field/model/ItemConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace Orchardy::Scripts::Orders {

namespace {

// Row k takes a free column; the best sum of the rows from k on.
float MaxScoreSum(const std::vector<std::vector<float>>& matrix, size_t row, uint32_t usedColumns) {
    if (row >= matrix.size()) return 0.0f;
    float best = 0.0f;
    bool any = false;
    for (size_t column = 0; column < matrix[row].size(); ++column) {
        // One bit per column, so the mask can tell at most 32 columns apart.
        const uint32_t bit = 1u << column;
        if (usedColumns & bit) continue;
        // Weighs the column together with what the later rows can still get, because taking the
        // row's own highest cell can lose: for {0.9, 0.8} and {0.9, 0}, 0.8 + 0.9 = 1.7 beats 0.9
        // + 0.
        const float sum = matrix[row][column] + MaxScoreSum(matrix, row + 1, usedColumns | bit);
        if (!any || sum > best) best = sum;
        any = true;
    }
    return any ? best : MaxScoreSum(matrix, row + 1, usedColumns);
}

} // namespace

OrderData::OrderData(int32_t id, int32_t staticOrderId, Data::EStaticOrderDifficulty difficulty,
                     const std::vector<Rewards::RewardData>* extraRewards, const std::string& name,
                     int32_t overrideCraftTime, bool isSpecial)
    : _staticOrderId(staticOrderId),
      _id(id),
      _name(name.empty() ? fmt::format("Order_{}", id) : name),
      _overrideCraftTime(overrideCraftTime),
      _isSpecial(isSpecial),
      _difficulty(difficulty) {
    // Null stands for no extra rewards; a given list is copied, so later changes to it don't reach
    // the order.
    if (extraRewards) _extraRewards = *extraRewards;
}

void OrderData::AddExtraReward(const std::optional<Rewards::RewardData>& reward) {
    if (!reward) return;
    _extraRewards.push_back(*reward);
    _extraRewardsChanged.OnNext(rx::Unit{});
}

void OrderData::RemoveExtraRewards(const std::function<bool(const Rewards::RewardData&)>& match) {
    if (!match) return;
    const auto removed = std::erase_if(_extraRewards, match);
    // One notice however many rewards went, none when nothing matched.
    if (removed > 0) _extraRewardsChanged.OnNext(rx::Unit{});
}

void OrderData::SetStatus(EOrderStatus status, std::optional<Core::DateTime> timestamp) {
    if (_statusRx.Value() == status) return;
    _statusUpdateTimestamp = timestamp ? *timestamp : Core::ServerTime::UtcNow();
    _statusRx.SetValue(status);
}

bool OrderData::IsEquivalent(const OrderData& other) const {
    if (requirements.size() != other.requirements.size()) return false;
    std::vector<bool> taken(requirements.size(), false);
    for (const auto& wanted : other.requirements) {
        bool found = false;
        for (size_t i = 0; i < requirements.size(); ++i) {
            if (taken[i] || !requirements[i].SameAs(wanted)) continue;
            // A used slot can't match again, so duplicates count: {A1, B1} against an `other` of
            // {A1, A1} fails at the second A1.
            taken[i] = true;
            found = true;
            break;
        }
        if (!found) return false;
    }
    return true;
}

int32_t OrderData::GetMatchingScore(const OrderData& other,
                                    std::optional<std::vector<std::vector<float>>>& scoreMatrix) const {
    scoreMatrix.reset();
    // An exact match leaves the matrix empty, so callers have to check it before reading.
    if (IsEquivalent(other)) return INT_MAX;
    std::vector<std::vector<float>> matrix(other.requirements.size(), std::vector<float>(requirements.size(), 0.0f));
    for (size_t i = 0; i < other.requirements.size(); ++i)
        for (size_t j = 0; j < requirements.size(); ++j)
            matrix[i][j] = IngredientData::EffortScore(other.requirements[i], requirements[j]);
    const float best = MaxScoreSum(matrix, 0, 0);
    scoreMatrix = std::move(matrix);
    // Cuts to whole thousandths: one exact item and one a level short in a chain of five make 1 +
    // 0.9375 = 1.9375, scored 1937.
    return static_cast<int32_t>(best * 1000.0f);
}

Core::TimeSpan OrderData::EvaluateCraftTime() const {
    int64_t seconds = 0;
    // An override of 0 or below falls through to the sum, where items of 30 and 45 seconds give
    // 75.
    if (_overrideCraftTime >= 1) {
        seconds = _overrideCraftTime;
    } else {
        for (const auto& ingredient : requirements) {
            // An item without data adds nothing, but a level the chain lacks makes itemConfig()
            // raise.
            const auto& data = ingredient.itemConfig().data;
            if (data) seconds += data->craftTime;
        }
    }
    return std::chrono::duration_cast<Core::TimeSpan>(std::chrono::seconds(seconds));
}

int32_t OrderData::EvaluateValuability() const {
    int32_t sum = 0;
    for (const auto& ingredient : requirements) {
        const auto& data = ingredient.itemConfig().data;
        if (data) sum += data->valuability;
    }
    return sum;
}

int32_t OrderData::EvaluateOrderPrice() const {
    int32_t sum = 0;
    for (const auto& ingredient : requirements) {
        const auto& data = ingredient.itemConfig().data;
        if (data) sum += data->orderPrice;
    }
    return sum;
}

namespace {
const char* StatusName(EOrderStatus status) {
    switch (status) {
    case EOrderStatus::Open: return "Open";
    case EOrderStatus::InProgress: return "InProgress";
    case EOrderStatus::Completed: return "Completed";
    }
    return "Unknown";
}
} // namespace

std::string OrderData::ToString() const {
    std::string items;
    for (const auto& ingredient : requirements) {
        if (!items.empty()) items += ", ";
        items += ingredient.ToString();
    }
    return fmt::format("id: {}, sId: {}, name: {}, status: {}, items: [{}]", _id, _staticOrderId, _name,
                       StatusName(status()), items);
}

} // namespace Orchardy::Scripts::Orders
