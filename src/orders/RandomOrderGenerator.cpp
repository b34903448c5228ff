/*
 * Builds a random order of one to three ingredients whose summed worth stays within a randomly
 * drawn budget. The complexity is drawn first, steered away from the average of the open orders,
 * and then turned into the budget. Items of the unlocked, permitted categories become candidates
 * sorted by worth, and each pick lowers the budget and drops what no longer fits. Every draw uses
 * the one shared random source, so adding, removing or reordering draws changes the results that
 * follow.
 */
#include "orders/RandomOrderGenerator.h"

#include "core/utils/GaussianRandom.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/discovery/ItemStateBits.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/OrderData.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {
using Core::Utils::GaussianRandom;
using MergeField::ItemCategoryConfig;
using MergeField::ItemConfig;

// An item without data counts as worth 0, so it fits every budget and sorts among the cheapest.
int32_t ValuabilityOf(const ItemConfig& item) { return item.data ? item.data->valuability : 0; }
} // namespace

RandomOrderGenerator::RandomOrderGenerator(std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                           std::shared_ptr<const Data::IStaticDataService> staticData,
                                           std::shared_ptr<const MergeField::IItemProgressServiceFacade> itemProgress,
                                           std::shared_ptr<platform::Random> random)
    : _config(std::move(config)), _staticData(std::move(staticData)), _itemProgress(std::move(itemProgress)),
      _random(std::move(random)) {
    if (!_config || !_staticData || !_itemProgress || !_random)
        throw std::invalid_argument("RandomOrderGenerator needs the field configuration, static data, item progress and a random source");
}

// Not the inverse of TargetValueOf: an order worth 300 scores 0.5, while 0.5 maps to a target of
// 350. Orders worth more than 600 score above 1.
float RandomOrderGenerator::ComplexityOf(const OrderData& order) {
    return static_cast<float>(order.EvaluateValuability()) / 600.0f;
}

// Maps 0..1 linearly onto 100..600, so 0.4 gives 300. The clamp keeps the result at 100 or more,
// which lets the caller divide by it.
float RandomOrderGenerator::TargetValueOf(float complexity) { return std::clamp(complexity, 0.0f, 1.0f) * 500.0f + 100.0f; }

float RandomOrderGenerator::DrawComplexity(const std::vector<std::shared_ptr<const OrderData>>& openOrders) {
    // Drawn even when orders are open, though only an empty board uses the value. The early return
    // also keeps the mean below from dividing by zero.
    float complexity = GaussianRandom::GenerateClamped01(*_random, _config->initialComplexityMean,
                                                         _config->initialComplexityStdDev);
    if (openOrders.empty()) return complexity;
    float sum = 0.0f;
    for (const auto& order : openOrders) sum += ComplexityOf(*order);
    const float mean = sum / static_cast<float>(openOrders.size());
    // Here complexityMean serves as a distance from the board's average, wrapping around the 0..1
    // range. With a distance of 0.4, an average of 0.7 limits the draw to 0..0.3, and an average
    // of 0.2 limits it to 0.8..1. Hard boards thus get easier orders and easy boards harder ones.
    const float distance = _config->complexityMean;
    if (mean > distance) {
        complexity = GaussianRandom::GenerateTruncated(*_random, mean - distance, _config->complexityStdDev, 0.0f, mean - distance);
    } else {
        const float low = 1.0f - distance + mean;
        complexity = GaussianRandom::GenerateTruncated(*_random, low, _config->complexityStdDev, low, 1.0f);
    }
    return complexity;
}

// Returns null when no category qualifies, but throws when categories qualify and none of their
// items does, so callers have to expect both.
std::shared_ptr<OrderData> RandomOrderGenerator::CreateRandomOrderData(
    int32_t orderId, const std::string& clientId, const std::vector<std::shared_ptr<const OrderData>>& openOrders) {
    auto order = std::make_shared<OrderData>(orderId, -1, Data::EStaticOrderDifficulty::Undefined, nullptr, "", -1, false);
    order->clientId(clientId);

    const auto& categoryRows = _staticData->categoryConfigsData().configs();
    std::vector<std::shared_ptr<ItemCategoryConfig>> categories;
    for (const auto& category : _config->categoryConfigs) {
        if (!category || category->type != MergeField::EItemType::Item) continue;
        auto row = categoryRows.find(category->id);
        if (row == categoryRows.end() || !row->second.isAllowInRandomOrders) continue;
        MergeField::ECategoryState state = MergeField::ECategoryState::Locked;
        if (!_itemProgress->TryGetCategoryState(category->id, state)) continue;
        // The state is tested as bits, so a category with other flags set besides Unlocked still
        // qualifies.
        if ((static_cast<int32_t>(state) & static_cast<int32_t>(MergeField::ECategoryState::Unlocked)) == 0) continue;
        categories.push_back(category);
    }
    if (categories.empty()) return nullptr;

    const float complexity = DrawComplexity(openOrders);
    const float target = TargetValueOf(complexity);
    float left = target;
    // Only the debug line below reads this. It interpolates between 100 and 600 on a log2 scale
    // and rounds up: complexity 0.5 gives about 7.94, hence 8.
    const auto middle = static_cast<int32_t>(std::ceil(
        std::log2(100.0) + (std::log2(600.0) - std::log2(100.0)) * std::clamp(complexity, 0.0f, 1.0f)));

    // The raw item pointer stays valid because the category held beside it owns the item.
    struct Candidate {
        std::shared_ptr<ItemCategoryConfig> category;
        const ItemConfig* item;
        int32_t shuffleKey;
    };
    std::vector<Candidate> candidates;
    for (const auto& category : categories)
        for (const auto& item : category->itemConfigs) {
            if (!item) continue;
            if (static_cast<float>(ValuabilityOf(*item)) > target || item->descriptor.lvl < 3) continue;
            if (!_itemProgress->IsAllowedToProduce(item->descriptor, 2)) continue;
            candidates.push_back({category, item.get(), 0});
        }
    // Ascending worth gives the index drawn later its meaning, low for cheap and high for dear.
    // The grouping below also relies on equal worths being adjacent.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return ValuabilityOf(*a.item) < ValuabilityOf(*b.item); });
    // Items of equal worth are shuffled among themselves.
    for (size_t begin = 0; begin < candidates.size();) {
        size_t end = begin;
        while (end < candidates.size() && ValuabilityOf(*candidates[end].item) == ValuabilityOf(*candidates[begin].item)) ++end;
        const auto groupSize = static_cast<int>(end - begin);
        // Keys within a group may coincide; the stable sort then leaves those items in their
        // earlier order.
        for (size_t i = begin; i < end; ++i) candidates[i].shuffleKey = _random->Range(0, groupSize);
        std::stable_sort(candidates.begin() + static_cast<std::ptrdiff_t>(begin), candidates.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Candidate& a, const Candidate& b) { return a.shuffleKey < b.shuffleKey; });
        begin = end;
    }

    platform::Log::Debug("ORDER GENERATED: Order complexity: {}, Middle value: {}, Target value: {}", complexity, middle,
                         target);

    // Also protects the first pass below, where size() - 1 on an empty list would wrap around.
    // Later passes are covered by the loop's own exit on an empty list.
    if (candidates.empty())
        throw std::runtime_error("RandomOrderGenerator: no item of the unlocked chains can be an ingredient");
    for (int picked = 0;; ++picked) {
        const float t = GaussianRandom::GenerateTruncated(*_random, _config->indexMean, _config->indexStdDev);
        // The fraction is cut off: with five candidates, 0.9 gives 3.6 and so index 3, and only a
        // full 1 reaches the last entry.
        const auto index = static_cast<size_t>(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(candidates.size() - 1));
        // A copy, because the swaps and the erase below move entries and a reference would end up
        // naming another candidate.
        const Candidate chosen = candidates[index];
        if (candidates.size() >= 2) {
            // The chosen chain's items gather behind the first entry, which never moves.
            size_t write = 1;
            // With chains A, B, C, B and B chosen, the list becomes A, B, B, C. From here on it
            // need not be sorted by worth, so later indexes follow this arrangement instead.
            for (size_t read = 1; read < candidates.size() && write < candidates.size(); ++read) {
                if (candidates[read].category->id != chosen.category->id) continue;
                if (read != write) std::swap(candidates[read], candidates[write]);
                ++write;
            }
        }
        order->requirements.emplace_back(chosen.category, chosen.item->descriptor.lvl);
        left -= static_cast<float>(ValuabilityOf(*chosen.item));
        // The chosen item itself stays if it still fits, so an order can ask for it twice. With a
        // target of 300 and a pick worth 200, items worth up to 100 remain.
        std::erase_if(candidates, [left](const Candidate& c) { return static_cast<float>(ValuabilityOf(*c.item)) > left; });
        const double r = _random->NextDouble();
        // The chance of another ingredient shrinks with the unspent share of the budget: 150 left
        // of 300 at power 2 gives 0.25. Three picks end the loop whatever the draw.
        const double f = std::pow(static_cast<double>(left / target), static_cast<double>(_config->nextIngredientChancePower));
        if (candidates.empty() || r > f || picked + 1 >= 3) break;
    }
    return order;
}

} // namespace Orchardy::Scripts::Orders
