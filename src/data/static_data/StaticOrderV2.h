#pragma once
#include "data/static_data/EStaticOrderDifficulty.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Orchardy::Scripts::Data {

// One hand-authored order. Immutable; the item list is shared, and equality
// compares it by identity, so two orders are equal only when they share it.
struct StaticOrderV2 {
    using Items = std::shared_ptr<const std::vector<std::string>>;

    int32_t staticOrderId = 0;
    int32_t level = 0;
    Items items;
    EStaticOrderDifficulty difficulty = EStaticOrderDifficulty::Undefined;
    std::string clientName;
    std::string overrideName;

    bool operator==(const StaticOrderV2&) const = default;
    size_t Hash() const;
    std::string ToString() const;
    auto Deconstruct() const { return std::tie(staticOrderId, level, items, difficulty, clientName, overrideName); }
};

} // namespace Orchardy::Scripts::Data
