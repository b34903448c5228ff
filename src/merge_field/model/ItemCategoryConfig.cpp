/*
 * Finds a chain's item by level with a linear scan.
 */
#include "merge_field/model/ItemCategoryConfig.h"

#include "merge_field/model/ItemConfig.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

const ItemConfig& ItemCategoryConfig::operator[](int32_t lvl) const {
    // Compares the stored level, not the position, so the items may be in any order; null entries
    // are skipped.
    for (const auto& item : itemConfigs)
        if (item && item->descriptor.lvl == lvl) return *item;
    const std::string message = fmt::format("ItemCategoryConfig: {} doesn't have item with lvl {}", id, lvl);
    platform::Log::Error("{}", message);
    throw std::out_of_range(message);
}

} // namespace Orchardy::Scripts::MergeField
