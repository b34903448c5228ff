/*
 * Holds the rules that move a hat trick run through its states, along with its JSON form. Start
 * makes a run Pending, BeginStages makes it Running, and CompleteStage, Expire or Close lead to
 * Completed or Failed. The functions keep no state of their own: they work on the run data and the
 * current time they are handed, so the caller decides when to check and when to save. The pending
 * flags record follow-up work that survives a save and reload.
 */
#include "events/hat_trick/HatTrickRun.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::HatTrick {

namespace {

// A missing or null key leaves the field as it was, which is why from_json resets the data first.
// A value of the wrong type still throws.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

} // namespace

void to_json(nlohmann::json& json, const HatTrickRunData& data) {
    // The state is stored as its number, so renumbering the enum would change the meaning of
    // existing saves.
    json = {{"eventId", data.eventId},
            {"configId", data.configId},
            {"isCheatRun", data.isCheatRun},
            {"state", static_cast<int>(data.state)},
            {"runEndDate", data.runEndDate},
            {"stageIndex", data.stageIndex},
            {"stageDeadline", data.stageDeadline},
            {"finishDate", data.finishDate},
            {"isActivationShown", data.isActivationShown},
            {"isEndFlowPending", data.isEndFlowPending},
            {"isStageTransitionPending", data.isStageTransitionPending},
            {"isGrandPrizeGranted", data.isGrandPrizeGranted}};
}

void from_json(const nlohmann::json& json, HatTrickRunData& data) {
    data = {};
    Read(json, "eventId", data.eventId);
    Read(json, "configId", data.configId);
    Read(json, "isCheatRun", data.isCheatRun);
    // Wide, so a number past 32 bits is named as it was saved.
    int64_t state = 0;
    Read(json, "state", state);
    data.state = Core::SavedEnumFrom<EHatTrickRunState>(state, "state");
    Read(json, "runEndDate", data.runEndDate);
    Read(json, "stageIndex", data.stageIndex);
    Read(json, "stageDeadline", data.stageDeadline);
    Read(json, "finishDate", data.finishDate);
    Read(json, "isActivationShown", data.isActivationShown);
    Read(json, "isEndFlowPending", data.isEndFlowPending);
    Read(json, "isStageTransitionPending", data.isStageTransitionPending);
    Read(json, "isGrandPrizeGranted", data.isGrandPrizeGranted);
}

// Null covers an absent list, an index out of range and an empty row, so callers need just one
// check.
const HatTrickStageBalanceData* HatTrickRun::StageAt(const HatTrickConfigBalanceData& config, int index) {
    if (!config.stages || index < 0 || index >= static_cast<int>(config.stages->size())) return nullptr;
    const auto& stage = (*config.stages)[static_cast<size_t>(index)];
    return stage ? &*stage : nullptr;
}

// A stage that cannot be found lasts zero time, so it adds nothing to the total.
Core::TimeSpan HatTrickRun::StageDuration(const HatTrickConfigBalanceData& config, int index) {
    const auto* stage = StageAt(config, index);
    return stage ? std::chrono::minutes(stage->durationMinutes) : Core::TimeSpan::zero();
}

Core::TimeSpan HatTrickRun::TotalDuration(const HatTrickConfigBalanceData& config) {
    Core::TimeSpan total = Core::TimeSpan::zero();
    if (config.stages)
        for (int i = 0; i < static_cast<int>(config.stages->size()); ++i) total += StageDuration(config, i);
    return total;
}

// Overwrites each field that is saved, so nothing from the previous run carries over. The stage
// deadline stays unset until BeginStages.
void HatTrickRun::Start(HatTrickRunData& data, const std::string& eventId, const std::string& configId, Core::DateTime runEndDate,
                        bool isCheat) {
    data.eventId = eventId;
    data.configId = configId;
    data.isCheatRun = isCheat;
    data.state = EHatTrickRunState::Pending;
    data.runEndDate = runEndDate;
    data.stageIndex = 0;
    data.stageDeadline = {};
    data.finishDate = {};
    data.isActivationShown = false;
    data.isEndFlowPending = false;
    data.isStageTransitionPending = false;
    data.isGrandPrizeGranted = false;
}

void HatTrickRun::BeginStages(HatTrickRunData& data, const HatTrickConfigBalanceData& config, Core::DateTime now) {
    data.state = EHatTrickRunState::Running;
    data.stageIndex = 0;
    data.stageDeadline = now + StageDuration(config, 0);
}

bool HatTrickRun::IsStageExpired(const HatTrickRunData& data, Core::DateTime now) {
    // The deadline itself already counts as expired. A stage of zero length therefore expires at
    // the moment it begins.
    return data.state == EHatTrickRunState::Running && now.ticks >= data.stageDeadline.ticks;
}

// The next deadline counts from now, so time left over from the finished stage is not carried on.
// With 5 stages, going from index 3 to 4 sets a new deadline; going from 4 to 5 completes the run
// and leaves the index one past the last stage.
void HatTrickRun::CompleteStage(HatTrickRunData& data, const HatTrickConfigBalanceData& config, Core::DateTime now) {
    ++data.stageIndex;
    data.isStageTransitionPending = true;
    const int stages = config.stages ? static_cast<int>(config.stages->size()) : 0;
    if (data.stageIndex < stages) {
        data.stageDeadline = now + StageDuration(config, data.stageIndex);
        return;
    }
    data.finishDate = now;
    data.state = EHatTrickRunState::Completed;
    data.isEndFlowPending = true;
}

void HatTrickRun::Expire(HatTrickRunData& data) {
    // Finishes at the deadline, not at the moment the expiry is noticed, so the grace period in
    // ShouldRunEndFlow also counts time spent away.
    data.finishDate = data.stageDeadline;
    data.state = EHatTrickRunState::Failed;
    data.isEndFlowPending = true;
}

void HatTrickRun::Close(HatTrickRunData& data, Core::DateTime now) {
    data.finishDate = now;
    data.state = EHatTrickRunState::Failed;
    // Unlike Expire, this leaves no end flow to run.
    data.isEndFlowPending = false;
}

bool HatTrickRun::IsFinished(const HatTrickRunData& data) {
    return data.state == EHatTrickRunState::Completed || data.state == EHatTrickRunState::Failed;
}

// A completed run keeps its end flow however late it is. A failed one loses it once
// END_WINDOW_GRACE has passed since finishDate, and exactly at the limit it is already too late.
bool HatTrickRun::ShouldRunEndFlow(const HatTrickRunData& data, Core::DateTime now) {
    if (!data.isEndFlowPending) return false;
    if (data.state == EHatTrickRunState::Completed) return true;
    return data.state == EHatTrickRunState::Failed && now - data.finishDate < END_WINDOW_GRACE;
}

// The date handed over depends on the state: the run's end while Pending, the current stage's
// deadline while Running, and the finish date afterwards. Completed and Failed share the default
// branch, the one that sets the third value to true.
std::optional<Flow::Calendar::SavedRun> HatTrickRun::ToSavedRun(const HatTrickRunData& data) {
    switch (data.state) {
    case EHatTrickRunState::None: return std::nullopt;
    case EHatTrickRunState::Pending: return Flow::Calendar::SavedRun{data.eventId, data.runEndDate, false, data.isCheatRun};
    case EHatTrickRunState::Running: return Flow::Calendar::SavedRun{data.eventId, data.stageDeadline, false, true};
    default: return Flow::Calendar::SavedRun{data.eventId, data.finishDate, true, false};
    }
}

} // namespace Orchardy::Scripts::Events::HatTrick
