#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Orchardy::Scripts::Cloud {

// What a player recognises a copy of the save by: level, experience, wallet,
// day and when it was last played. Read from the copy's own records with the
// readers the save uses; a record that is missing or unreadable leaves its
// values at the fresh game's.
struct CopySummary {
    int32_t level = 1;
    int32_t totalExperience = 0;
    int32_t coins = 0;
    int32_t gems = 0;
    int32_t day = 1;
    // Unix seconds; 0 when not known.
    int64_t playedAt = 0;

    static CopySummary Of(const std::map<std::string, std::string>& keys, int64_t playedAt);
    // "level=2 xp=140 coins=31 gems=5 day=2 at=1767000000", for the log and analytics.
    std::string ToString() const;
    bool operator==(const CopySummary&) const = default;
};

} // namespace Orchardy::Scripts::Cloud
