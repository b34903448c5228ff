#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

// A reward card the player may pick; `type` stays as the sheet writes it
// (empty means a general reward).
struct StaticChoiceCard {
    std::string id;
    int32_t amount = 0;
    std::string type;

    bool operator==(const StaticChoiceCard&) const = default;
};

// One variant of the Ruvara choice order, found by `configId`.
struct StaticChoiceOrder {
    std::string configId;
    int32_t timeSec = 0;
    int64_t expireSec = 0;
    std::vector<std::string> items;
    // Always three.
    std::vector<StaticChoiceCard> cards;
    std::string clientName;
    // Names the row in error messages only.
    std::string overrideName;

    bool operator==(const StaticChoiceOrder&) const = default;
    auto Deconstruct() const { return std::tie(configId, timeSec, expireSec, items, cards, clientName, overrideName); }
    std::string ToString() const;
};

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
