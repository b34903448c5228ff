/*
 * Folds an item's fields into one hash and renders them as one line of text.
 */
#include "data/static_data/ItemConfigData.h"

#include "data/static_data/HashCombine.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Data {

size_t ItemConfigData::Hash() const {
    size_t seed = 0;
    // The comma fold runs left to right, so fields enter the seed in Deconstruct's order; a field
    // missing from that tie would still count in operator==.
    std::apply([&seed](const auto&... field) { (HashCombine(seed, field), ...); }, Deconstruct());
    return seed;
}

std::string ItemConfigData::ToString() const {
    return fmt::format("ItemConfigData {{ id = {}, foamColor = {}, valuability = {}, orderPrice = {}, amount = {}, "
                       "bubbleCloneChance = {}, bubblePopCost = {}, craftTime = {}, isRewardAble = {}, isSellable = {} }}",
                       id, foamColor, valuability, orderPrice, amount, bubbleCloneChance, bubblePopCost, craftTime,
                       isRewardAble, isSellable);
}

} // namespace Orchardy::Scripts::Data
