/*
 * Turns a chest's generator configuration into rewards in two steps. Generate performs the draws
 * and yields pending rewards of one unit each; Plan expands pending rewards into single field
 * items. Neither keeps state between calls, though random draws advance the shared random source.
 */
#include "events/ruvara/RuvaraChest.h"

#include "merge_field/GeneratorConfig.h"
#include "merge_field/production/IOrdersHelperFilterService.h"

#include <stdexcept>

namespace Orchardy::Scripts::Events::Ruvara {

RuvaraChestContentGenerator::RuvaraChestContentGenerator(MergeField::IOrdersHelperFilterService* ordersHelperFilter,
                                                         platform::Random* random)
    : _ordersHelperFilter(ordersHelperFilter), _random(random) {}

std::vector<Rewards::PendingRewardData> RuvaraChestContentGenerator::Generate(const MergeField::GeneratorConfig* config) const {
    if (!config) throw std::invalid_argument("RuvaraChestContentGenerator: no chest generator config");
    // Checked up front because the loop below would otherwise return an empty list,
    // indistinguishable from draws that gave nothing.
    if (config->charges <= 0) throw std::runtime_error("chest generator config " + config->id + " has no charges");
    std::vector<Rewards::PendingRewardData> drawn;
    for (int32_t i = 0; i < config->charges; ++i) {
        std::string id;
        // The mode alone picks the source: a steered draw without a filter, or with no pick from
        // it, stays empty and does not fall back to a random one.
        if (config->selectionMode == MergeField::ESelectionMode::OrdersHelper) {
            if (_ordersHelperFilter) id = _ordersHelperFilter->PickVariantId(*config).value_or(std::string());
        } else if (_random) {
            id = config->GetNextProductVariantId(*_random);
        }
        // A skipped draw isn't repeated, so the result can be shorter than `charges`: three
        // charges with one empty draw give two rewards. Equal ids stay separate entries.
        if (id.empty()) continue;
        drawn.emplace_back(id, 1, Rewards::ERewardType::General);
    }
    return drawn;
}

std::vector<Rewards::RewardData> RuvaraChestPromisePlanner::Plan(const std::vector<Rewards::PendingRewardData>& drawnItems) {
    std::vector<Rewards::RewardData> plan;
    for (const auto& item : drawnItems)
        for (int32_t i = 0; i < item.count; ++i) plan.emplace_back(item.id, 1, "MergeFieldGeneral");
    return plan;
}

} // namespace Orchardy::Scripts::Events::Ruvara
