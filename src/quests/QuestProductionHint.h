#pragma once
#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Quests {

// The item a running quest needs produced.
struct QuestProductionHint {
    std::string itemCategoryId;
    int32_t lvl = 0;

    bool operator==(const QuestProductionHint&) const = default;
};

} // namespace Orchardy::Scripts::Quests
