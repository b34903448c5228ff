/*
 * Declares the saved record of one run, the states it passes through, and the static rules that
 * change or read it. The rules keep nothing themselves: a caller passes in the record and, where
 * timing matters, the current moment. Publishing the result and saving it is left to that caller.
 */
#pragma once
#include "events/hat_trick/HatTrickBalance.h"

#include "core/save/SavedEnum.h"
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "flow/calendar/CalendarRunPolicy.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Events::HatTrick {

// None means the record holds no run. The list in the SavedEnumValues specialisation below is kept
// by hand, so a new state has to be added there too.
enum class EHatTrickRunState { None = 0, Pending = 1, Running = 2, Completed = 3, Failed = 4 };

// The record "HatTrickSpecialEvent" (docs/hat-trick.md).
struct HatTrickRunData {
    std::string eventId;
    std::string configId;
    bool isCheatRun = false;
    EHatTrickRunState state = EHatTrickRunState::None;
    Core::DateTime runEndDate{};
    // 0 to 4 while a stage is live; 5 once the last one was delivered.
    int32_t stageIndex = 0;
    // An absolute moment, not a countdown, so time spent with the game closed still counts against
    // the stage.
    Core::DateTime stageDeadline{};
    Core::DateTime finishDate{};
    bool isActivationShown = false;
    // Cleared once the closing windows were shown or are no longer owed; while it is set, a
    // restart can still find the end flow due.
    bool isEndFlowPending = false;
    bool isStageTransitionPending = false;
    // Blocks a second payment: a Completed run with this set no longer has a prize pending.
    bool isGrandPrizeGranted = false;

    bool operator==(const HatTrickRunData&) const = default;
};

// A new field joins operator== by itself, but it reaches the save only if both of these functions
// handle it.
void to_json(nlohmann::json& json, const HatTrickRunData& data);
void from_json(const nlohmann::json& json, HatTrickRunData& data);

// The rules of one run over its record.
struct HatTrickRun {
    // A failed run's end windows are shown only this long after it failed.
    static constexpr auto END_WINDOW_GRACE = std::chrono::hours(24);

    static Core::TimeSpan StageDuration(const HatTrickConfigBalanceData& config, int index);
    static Core::TimeSpan TotalDuration(const HatTrickConfigBalanceData& config);
    static void Start(HatTrickRunData& data, const std::string& eventId, const std::string& configId, Core::DateTime runEndDate,
                      bool isCheat);
    static void BeginStages(HatTrickRunData& data, const HatTrickConfigBalanceData& config, Core::DateTime now);
    static bool IsStageExpired(const HatTrickRunData& data, Core::DateTime now);
    static void CompleteStage(HatTrickRunData& data, const HatTrickConfigBalanceData& config, Core::DateTime now);
    static void Expire(HatTrickRunData& data);
    static void Close(HatTrickRunData& data, Core::DateTime now);
    static bool IsFinished(const HatTrickRunData& data);
    static bool ShouldRunEndFlow(const HatTrickRunData& data, Core::DateTime now);
    static std::optional<Flow::Calendar::SavedRun> ToSavedRun(const HatTrickRunData& data);
    // The stage the record names, bounds-checked: null when the index names none.
    static const HatTrickStageBalanceData* StageAt(const HatTrickConfigBalanceData& config, int index);
};

} // namespace Orchardy::Scripts::Events::HatTrick

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Events::HatTrick::EHatTrickRunState> {
    static constexpr std::array values{
        Events::HatTrick::EHatTrickRunState::None,
        Events::HatTrick::EHatTrickRunState::Pending,
        Events::HatTrick::EHatTrickRunState::Running,
        Events::HatTrick::EHatTrickRunState::Completed,
        Events::HatTrick::EHatTrickRunState::Failed};
    static constexpr const char* name = "hat trick run state";
};
} // namespace Orchardy::Scripts::Core
