#pragma once
#include "merge_field/EItemType.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::MergeField {

// One item kind of a merge chain.
struct ItemDescriptor {
    std::string id;
    std::string categoryId;
    int32_t lvl = 0;
    EItemType type = EItemType::None;
    std::string localizationKey;
    // The chain's top: the category's last row in the table, whatever its lvl.
    bool isLvlMax = false;

    bool operator==(const ItemDescriptor&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
