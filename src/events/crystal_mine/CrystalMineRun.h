#pragma once
#include "events/crystal_mine/CrystalMineBalance.h"

#include "core/save/SavedEnum.h"
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/calendar/CalendarRunPolicy.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Events::CrystalMine {

enum class ECrystalMineRunState : int32_t { None = 0, Running = 1, Completed = 2, Failed = 3 };
enum class ECrystalMineSource : int32_t { Merge = 0, Orders = 1, Bubbles = 2, Purchases = 3 };

// One run of the mine, and the record "CrystalMineSpecialEvent" (docs/crystal-mine.md).
struct CrystalMineRunData {
    std::string eventId;
    std::string configId;
    bool isCheatRun = false;
    ECrystalMineRunState state = ECrystalMineRunState::None;
    Core::DateTime endDate{};
    Core::DateTime finishDate{};
    int32_t currency = 0;
    int32_t currencyMerge = 0;
    int32_t currencyOrders = 0;
    int32_t currencyBubbles = 0;
    int32_t currencyPurchases = 0;
    // Missions claimed so far: also the index of the next one to claim.
    int32_t claimedMissionIndex = 0;
    // The latest claim covered [lastClaimStart, claimedMissionIndex).
    int32_t lastClaimStart = 0;
    // Missions the currency has reached; never falls within a run.
    int32_t reportedMissionIndex = 0;
    bool isIntroPending = false;
    bool isEndFlowPending = false;

    bool operator==(const CrystalMineRunData&) const = default;
};

void to_json(nlohmann::json& json, const CrystalMineRunData& data);
void from_json(const nlohmann::json& json, CrystalMineRunData& data);

// The rules of one run over its record; no state of their own.
struct CrystalMineRun {
    // A calendar run with less time than this left does not start.
    static constexpr auto MIN_START_LEAD = std::chrono::hours(3);
    // A failed run's end window is shown only this long after it finished.
    static constexpr auto END_WINDOW_GRACE = std::chrono::hours(24);

    static bool IsFinished(const CrystalMineRunData& data);
    static std::optional<Flow::Calendar::SavedRun> ToSavedRun(const CrystalMineRunData& data);
    static bool CanStart(const Flow::Calendar::CalendarEventData& row, Core::DateTime now);
    static void Start(CrystalMineRunData& data, const std::string& eventId, const std::string& configId, Core::DateTime runEndDate,
                      bool isCheat);
    static bool IsExpired(const CrystalMineRunData& data, Core::DateTime now);
    // The number of missions newly reached.
    static int32_t AddCurrency(CrystalMineRunData& data, const CrystalMineConfigBalanceData& config, int32_t amount,
                               ECrystalMineSource source);
    static int32_t MissionsReached(const CrystalMineConfigBalanceData& config, int32_t currency);
    static int32_t TargetsBefore(const CrystalMineConfigBalanceData& config, int32_t missionIndex);
    static int32_t ProgressIn(const CrystalMineConfigBalanceData& config, int32_t currency, int32_t missionIndex);
    static bool HasUnclaimed(const CrystalMineRunData& data, const CrystalMineConfigBalanceData* config);
    static bool Claim(CrystalMineRunData& data, const CrystalMineConfigBalanceData& config, Core::DateTime now, int32_t& from,
                      int32_t& to);
    static void Expire(CrystalMineRunData& data);
    static void Close(CrystalMineRunData& data, Core::DateTime now);
    static bool ShouldRunEndFlow(const CrystalMineRunData& data, Core::DateTime now);
    static bool IsSuccess(const CrystalMineRunData& data, const CrystalMineConfigBalanceData* config);

    static int32_t MergePoints(int32_t itemLevel, int32_t mergeLevelOffset);
    static int32_t OrderPoints(float orderPrice, double ordersFactor);
    static int32_t BubblePoints(int32_t itemLevel, double bubbleFactor);
};

} // namespace Orchardy::Scripts::Events::CrystalMine

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Events::CrystalMine::ECrystalMineRunState> {
    static constexpr std::array values{
        Events::CrystalMine::ECrystalMineRunState::None,
        Events::CrystalMine::ECrystalMineRunState::Running,
        Events::CrystalMine::ECrystalMineRunState::Completed,
        Events::CrystalMine::ECrystalMineRunState::Failed};
    static constexpr const char* name = "crystal mine run state";
};
} // namespace Orchardy::Scripts::Core
