#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Events::StarlightCup {

// The record "StarlightCupSpecialEvent" (docs/starlight-cup.md).
struct StarlightCupSaveData {
    // Empty while the cup never ran.
    std::string eventId;
    Core::DateTime endDate{};
    bool isFinished = false;
    bool isCheatRun = false;
    // Kept across runs.
    std::string selectedBalloonId;
    int32_t roundStreak = 0;
    // The current round, shared with its controller; none before the first round of a run.
    std::shared_ptr<SpecialEvents::StarlightCup::Data::StarlightCupRoundData> roundData;
    int32_t promisedPoints = 0;
    Core::DateTime roundStartedDateTime{};
};

void to_json(nlohmann::json& json, const StarlightCupSaveData& save);
void from_json(const nlohmann::json& json, StarlightCupSaveData& save);

} // namespace Orchardy::Scripts::Events::StarlightCup
