/*
 * Picks a product for a generator by weighing, category by category, the valuability open orders
 * require against the valuability already at hand. PickVariantId gathers the generator's variants,
 * then the needs, then the supply, which is counted against the needs and so has to come after
 * them. Variants whose category is still short go into a weighted draw; when there are none, the
 * variants that item progress allows take their place. No result is kept, so each pick reads the
 * orders, cells, storage and pending rewards afresh.
 */
#include "merge_field/production/OrdersHelperFilterService.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfig.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "rewards/service/IPendingRewardService.h"

namespace Orchardy::Scripts::MergeField {

OrdersHelperFilterService::OrdersHelperFilterService(
    std::shared_ptr<const Orders::IOrdersService> ordersService,
    std::shared_ptr<const Orders::IItemStorageService> itemStorageService,
    std::shared_ptr<const MergeFieldState> fieldState,
    std::shared_ptr<const Rewards::IPendingRewardService> pendingRewardService,
    std::shared_ptr<const Data::IStaticDataService> staticDataService,
    std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
    std::shared_ptr<const IItemProgressServiceFacade> itemProgress, std::shared_ptr<platform::Random> random)
    : _orders(std::move(ordersService)), _storage(std::move(itemStorageService)), _fieldState(std::move(fieldState)),
      _pending(std::move(pendingRewardService)), _staticData(std::move(staticDataService)),
      _config(std::move(mergeFieldConfig)), _itemProgress(std::move(itemProgress)), _random(std::move(random)) {
    // These five are used later without a null test, so a missing one has to be refused here.
    if (!_fieldState || !_staticData || !_config || !_itemProgress || !_random)
        throw std::invalid_argument("OrdersHelperFilterService needs the field, static data, its config, progress and a random source");
}

OrdersHelperFilterService::~OrdersHelperFilterService() = default;

std::optional<std::string> OrdersHelperFilterService::PickVariantId(const GeneratorConfig& config) {
    const auto candidates = CollectCandidates(config);
    const auto needs = CollectNeeds();
    const auto supply = CollectSupply(needs);

    std::vector<Candidate> eligible;
    for (const auto& candidate : candidates) {
        // A variant without a positive chance is not steered to, however short its category is.
        if (candidate.chance <= 0) continue;
        auto need = needs.find(candidate.descriptor->categoryId);
        // The level ceiling is per category: with orders asking for levels 3 and 5, a level 5
        // variant stays and a level 6 one is dropped.
        if (need == needs.end() || candidate.descriptor->lvl > need->second.highestLvl) continue;
        auto have = supply.find(candidate.descriptor->categoryId);
        const int32_t supplied = have == supply.end() ? 0 : have->second;
        // Strictly less, so a category that is exactly covered no longer pulls: a need of 40
        // against a supply of 25 qualifies, against 40 it does not. A need worth 0 never
        // qualifies.
        if (supplied < need->second.value) eligible.push_back(candidate);
    }
    // Here progress is the sole filter, so zero-chance variants can come back in; this is how
    // ChooseWeighted can meet a weight sum of zero. If nothing passes either, the result is none.
    if (eligible.empty())
        for (const auto& candidate : candidates)
            if (_itemProgress->IsAllowedToProduce(*candidate.descriptor, 0)) eligible.push_back(candidate);
    return ChooseWeighted(eligible);
}

std::vector<OrdersHelperFilterService::Candidate> OrdersHelperFilterService::CollectCandidates(
    const GeneratorConfig& config) const {
    const auto& descriptors = _staticData->itemDescriptors().descriptors();
    std::vector<Candidate> candidates;
    for (const auto& variant : config.productVariants) {
        if (variant.id.empty()) continue;
        auto it = descriptors.find(variant.id);
        if (it == descriptors.end()) {
            platform::Log::Warning("OrdersHelperFilterService: variant id '{}' on generator '{}' has no descriptor; skipping.",
                                   variant.id, config.id);
            continue;
        }
        // The candidate borrows the descriptor from the map instead of copying it, so it must not
        // outlive that entry.
        candidates.push_back({&it->second, variant.chance});
    }
    return candidates;
}

std::map<std::string, OrdersHelperFilterService::Need> OrdersHelperFilterService::CollectNeeds() const {
    std::map<std::string, Need> needs;
    if (!_orders) return needs;
    for (const auto& [id, order] : _orders->ordersRx()) {
        if (!order || order->status() != Orders::EOrderStatus::Open) continue;
        for (const auto& ingredient : order->requirements) {
            const ItemConfig& item = ingredient.itemConfig();
            // The first requirement of a category creates a zeroed entry and later ones add to it,
            // across orders too: 8 at level 3 and 20 at level 5 give value 28 and highestLvl 5. An
            // item without data adds no value but can still raise the level.
            Need& need = needs[item.descriptor.categoryId];
            need.value += item.data ? item.data->valuability : 0;
            need.highestLvl = std::max(need.highestLvl, ingredient.lvl());
        }
    }
    return needs;
}

void OrdersHelperFilterService::AddSupply(const ItemDescriptor& descriptor, const std::map<std::string, Need>& needs,
                                          std::map<std::string, int32_t>& supply) const {
    auto need = needs.find(descriptor.categoryId);
    // Uses the same ceiling as PickVariantId, so an item above the highest level asked for does
    // not hide a shortage below it.
    if (need == needs.end() || descriptor.lvl > need->second.highestLvl) return;
    const ItemConfig* config = _config->TryGetItemConfig(descriptor.id);
    if (!config) {
        platform::Log::Warning(
            "OrdersHelperFilterService: supply item id '{}' has no MergeFieldConfig entry; treating as zero valuability.",
            descriptor.id);
        return;
    }
    supply[descriptor.categoryId] += config->data ? config->data->valuability : 0;
}

std::map<std::string, int32_t> OrdersHelperFilterService::CollectSupply(const std::map<std::string, Need>& needs) const {
    std::map<std::string, int32_t> supply;
    // Without needs no variant can be short, so the walk over field, storage and rewards is
    // spared.
    if (needs.empty()) return supply;
    for (const auto& cell : _fieldState->cells()) {
        if (!cell || !cell->hasItem()) continue;
        const auto& item = cell->itemReactive();
        // Bubbled items and items of another type are not counted as supply.
        if (item->isBubbled() || item->descriptor().type != EItemType::Item) continue;
        AddSupply(item->descriptor(), needs, supply);
    }
    if (_storage)
        for (const auto& slot : _storage->slots())
            if (slot && slot->storedItemRx().Value()) AddSupply(slot->storedItemRx().Value()->descriptor, needs, supply);
    if (_pending) {
        const auto& descriptors = _staticData->itemDescriptors().descriptors();
        for (const auto& reward : _pending->mergeFieldPendingRewards()) {
            // A pending reward counts only if it is of the General type and its id names a
            // descriptor of type Item; others are passed over without a warning.
            if (reward.type != Rewards::ERewardType::General) continue;
            auto it = descriptors.find(reward.id);
            if (it == descriptors.end() || it->second.type != EItemType::Item) continue;
            AddSupply(it->second, needs, supply);
        }
    }
    return supply;
}

std::optional<std::string> OrdersHelperFilterService::ChooseWeighted(const std::vector<Candidate>& variants) const {
    if (variants.empty()) return std::nullopt;
    double weightSum = 0;
    for (const auto& variant : variants) weightSum += variant.chance;
    if (weightSum <= 0) {
        platform::Log::Warning(
            "OrdersHelperFilterService: all variant chances are zero; returning the first variant. Check the generator config weights.");
        return variants.front().descriptor->id;
    }
    // With chances 1 and 3 the sum is 4; a draw of 0.5 gives target 2, which the first running
    // total of 1 misses and the second, 4, reaches. Chances are relative and need not add up to 1.
    const double target = _random->NextDouble() * weightSum;
    double running = 0;
    for (const auto& variant : variants) {
        running += variant.chance;
        if (running >= target) return variant.descriptor->id;
    }
    // Both loops add the same chances in the same order, so a target up to the sum is met inside
    // the loop; this return covers what is left.
    return variants.back().descriptor->id;
}

} // namespace Orchardy::Scripts::MergeField
