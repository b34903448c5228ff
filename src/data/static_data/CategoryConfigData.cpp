/*
 * Turns a category record into a hash and into readable text.
 */
#include "data/static_data/CategoryConfigData.h"

#include "data/static_data/HashCombine.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Data {

// Covers the same two fields that equality compares, so equal records hash alike.
size_t CategoryConfigData::Hash() const {
    size_t seed = 0;
    HashCombine(seed, id);
    HashCombine(seed, isAllowInRandomOrders);
    return seed;
}

std::string CategoryConfigData::ToString() const {
    return fmt::format("CategoryConfigData {{ id = {}, isAllowInRandomOrders = {} }}", id, isAllowInRandomOrders);
}

} // namespace Orchardy::Scripts::Data
