#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

// One row of the Ruvara order chain, as written in the table.
struct StaticOrder {
    // Brewing time override; used when at least 1.
    int32_t timeSec = 0;
    // One to three ingredient item ids.
    std::vector<std::string> items;
    std::string clientName;
    std::string overrideName;
    // Generator configuration that fills the chest; empty for no chest.
    std::string chestConfigId;

    bool operator==(const StaticOrder&) const = default;
    auto Deconstruct() const { return std::tie(timeSec, items, clientName, overrideName, chestConfigId); }
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
