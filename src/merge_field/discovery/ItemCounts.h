#pragma once
#include <cstdint>

namespace Orchardy::Scripts::MergeField {

// Copies of one item kind on the field, in the item storage and waiting as pending rewards.
struct ItemCounts {
    int32_t field = 0;
    int32_t storage = 0;
    int32_t pending = 0;

    int32_t total() const { return field + storage + pending; }
    bool operator==(const ItemCounts&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
