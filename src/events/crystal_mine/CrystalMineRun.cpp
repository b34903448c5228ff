/*
 * Holds the rules of one crystal mine run as functions over a CrystalMineRunData record that the
 * caller owns; the current time is passed in where it matters. Start resets the record and sets it
 * running, AddCurrency collects points, and Claim moves the claimed index up to what the currency
 * has reached. Claiming the last mission completes the run, while Expire and Close fail it.
 * Reached missions are worked out from total currency and the config at each call. The JSON
 * functions save and load the same record.
 */
#include "events/crystal_mine/CrystalMineRun.h"

#include "core/time/DateTimeJson.h"
#include "orders/rewards/OrderRewards.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Events::CrystalMine {

namespace {

// A key that is absent or null leaves the field alone, so the defaults set by from_json's reset
// stay.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

// The product goes through single precision before it is rounded, halves to
// even: 90 × 0.35 is 31.4999… in double but 31.5 in float, and pays 32.
int32_t RoundThroughFloat(double product) {
    const float single = static_cast<float>(product);
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(single)));
}

} // namespace

// The state is saved as its number, so renumbering ECrystalMineRunState would change what existing
// saves mean. A new field needs its key both here and in from_json.
void to_json(nlohmann::json& json, const CrystalMineRunData& data) {
    json = {{"eventId", data.eventId},
            {"configId", data.configId},
            {"isCheatRun", data.isCheatRun},
            {"state", static_cast<int>(data.state)},
            {"endDate", data.endDate},
            {"finishDate", data.finishDate},
            {"currency", data.currency},
            {"currencyMerge", data.currencyMerge},
            {"currencyOrders", data.currencyOrders},
            {"currencyBubbles", data.currencyBubbles},
            {"currencyPurchases", data.currencyPurchases},
            {"claimedMissionIndex", data.claimedMissionIndex},
            {"lastClaimStart", data.lastClaimStart},
            {"reportedMissionIndex", data.reportedMissionIndex},
            {"isIntroPending", data.isIntroPending},
            {"isEndFlowPending", data.isEndFlowPending}};
}

void from_json(const nlohmann::json& json, CrystalMineRunData& data) {
    data = {};
    Read(json, "eventId", data.eventId);
    Read(json, "configId", data.configId);
    Read(json, "isCheatRun", data.isCheatRun);
    // Wide, so a number past 32 bits is named as it was saved.
    int64_t state = 0;
    Read(json, "state", state);
    data.state = Core::SavedEnumFrom<ECrystalMineRunState>(state, "state");
    Read(json, "endDate", data.endDate);
    Read(json, "finishDate", data.finishDate);
    Read(json, "currency", data.currency);
    Read(json, "currencyMerge", data.currencyMerge);
    Read(json, "currencyOrders", data.currencyOrders);
    Read(json, "currencyBubbles", data.currencyBubbles);
    Read(json, "currencyPurchases", data.currencyPurchases);
    Read(json, "claimedMissionIndex", data.claimedMissionIndex);
    Read(json, "lastClaimStart", data.lastClaimStart);
    Read(json, "reportedMissionIndex", data.reportedMissionIndex);
    Read(json, "isIntroPending", data.isIntroPending);
    Read(json, "isEndFlowPending", data.isEndFlowPending);
}

bool CrystalMineRun::IsFinished(const CrystalMineRunData& data) {
    return data.state == ECrystalMineRunState::Completed || data.state == ECrystalMineRunState::Failed;
}

// A running run reports its planned end, a finished one the moment it finished. The cheat mark is
// passed on only while the run is running.
std::optional<Flow::Calendar::SavedRun> CrystalMineRun::ToSavedRun(const CrystalMineRunData& data) {
    if (data.state == ECrystalMineRunState::None) return std::nullopt;
    const bool running = data.state == ECrystalMineRunState::Running;
    return Flow::Calendar::SavedRun{data.eventId, running ? data.endDate : data.finishDate, IsFinished(data),
                                    running && data.isCheatRun};
}

// The limit is inclusive: a row with exactly MIN_START_LEAD left can still start.
bool CrystalMineRun::CanStart(const Flow::Calendar::CalendarEventData& row, Core::DateTime now) {
    return row.endDate - now >= MIN_START_LEAD;
}

void CrystalMineRun::Start(CrystalMineRunData& data, const std::string& eventId, const std::string& configId,
                           Core::DateTime runEndDate, bool isCheat) {
    // Clears the previous run's currency, claims and pending flows. The ids must not refer to
    // strings inside data, since this reset comes before they are copied.
    data = {};
    data.eventId = eventId;
    data.configId = configId;
    data.isCheatRun = isCheat;
    data.endDate = runEndDate;
    data.state = ECrystalMineRunState::Running;
    data.isIntroPending = true;
}

// The end moment itself already counts as expired. Finished runs give false, so a run is not
// expired a second time.
bool CrystalMineRun::IsExpired(const CrystalMineRunData& data, Core::DateTime now) {
    return data.state == ECrystalMineRunState::Running && now >= data.endDate;
}

// Returns how many missions this amount newly reached. With targets 10, 20 and 30, going from 5 to
// 35 currency reaches two missions and returns 2; one more point returns 0, because
// reportedMissionIndex remembers them.
int32_t CrystalMineRun::AddCurrency(CrystalMineRunData& data, const CrystalMineConfigBalanceData& config, int32_t amount,
                                    ECrystalMineSource source) {
    if (amount < 1 || data.state != ECrystalMineRunState::Running) return 0;
    data.currency += amount;
    switch (source) {
    case ECrystalMineSource::Merge: data.currencyMerge += amount; break;
    case ECrystalMineSource::Orders: data.currencyOrders += amount; break;
    case ECrystalMineSource::Bubbles: data.currencyBubbles += amount; break;
    case ECrystalMineSource::Purchases: data.currencyPurchases += amount; break;
    }
    const int32_t reached = MissionsReached(config, data.currency);
    // If the config's targets have risen, reached can be below the reported index. Neither maximum
    // lets that produce a negative count or lower the index, so a mission is not counted as new
    // twice.
    const int32_t newly = std::max(0, reached - data.reportedMissionIndex);
    data.reportedMissionIndex = std::max(data.reportedMissionIndex, reached);
    return newly;
}

// Targets add up: 10, 20 and 30 are reached at 10, 30 and 60, so 29 currency gives 1 and 30 gives
// 2. An empty row adds nothing and is passed along with the mission before it. The sum is 64-bit
// so that large targets cannot overflow it.
int32_t CrystalMineRun::MissionsReached(const CrystalMineConfigBalanceData& config, int32_t currency) {
    int64_t sum = 0;
    const int32_t count = config.missionCount();
    for (int32_t i = 0; i < count; ++i) {
        const auto* mission = config.MissionAt(i);
        sum += mission ? mission->target : 0;
        if (currency < sum) return i;
    }
    return count;
}

int32_t CrystalMineRun::TargetsBefore(const CrystalMineConfigBalanceData& config, int32_t missionIndex) {
    int64_t sum = 0;
    // An index past the list gives the sum of all targets, a negative one gives 0.
    const int32_t end = std::min(missionIndex, config.missionCount());
    for (int32_t i = 0; i < end; ++i)
        if (const auto* mission = config.MissionAt(i)) sum += mission->target;
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// With targets 10, 20 and 30, 35 currency is 5 into mission index 2. There is no upper cap, so a
// mission already passed can show more than its own target.
int32_t CrystalMineRun::ProgressIn(const CrystalMineConfigBalanceData& config, int32_t currency, int32_t missionIndex) {
    return std::max(0, currency - TargetsBefore(config, missionIndex));
}

bool CrystalMineRun::HasUnclaimed(const CrystalMineRunData& data, const CrystalMineConfigBalanceData* config) {
    return config && data.claimedMissionIndex < MissionsReached(*config, data.currency);
}

// On success the claimed missions are from up to but not including to: 1 and 3 mean indexes 1 and
// 2. Both are also set when nothing is claimable and the result is false.
bool CrystalMineRun::Claim(CrystalMineRunData& data, const CrystalMineConfigBalanceData& config, Core::DateTime now, int32_t& from,
                           int32_t& to) {
    from = data.claimedMissionIndex;
    to = MissionsReached(config, data.currency);
    if (from >= to) return false;
    data.lastClaimStart = from;
    data.claimedMissionIndex = to;
    // Only a running run can complete. Rewards reached in a failed run can still be claimed, but
    // its state and finish date stay.
    if (to >= config.missionCount() && data.state == ECrystalMineRunState::Running) {
        data.finishDate = now;
        data.state = ECrystalMineRunState::Completed;
        data.isEndFlowPending = true;
    }
    return true;
}

void CrystalMineRun::Expire(CrystalMineRunData& data) {
    data.state = ECrystalMineRunState::Failed;
    // The planned end is used rather than the time of the call, so the grace period in
    // ShouldRunEndFlow counts from the event's end however late the expiry is noticed.
    data.finishDate = data.endDate;
    data.isEndFlowPending = true;
}

// Ends the run at the given moment and, unlike Expire, leaves no end flow to show.
void CrystalMineRun::Close(CrystalMineRunData& data, Core::DateTime now) {
    data.finishDate = now;
    data.state = ECrystalMineRunState::Failed;
    data.isEndFlowPending = false;
}

// A completed run's end flow waits as long as needed; a failed one's lapses once END_WINDOW_GRACE
// has passed since its finish date.
bool CrystalMineRun::ShouldRunEndFlow(const CrystalMineRunData& data, Core::DateTime now) {
    if (!data.isEndFlowPending) return false;
    if (data.state == ECrystalMineRunState::Completed) return true;
    return now - data.finishDate < END_WINDOW_GRACE;
}

// Judged by currency, not by claims or state: a run that expired with all missions reached but
// unclaimed still counts as a success.
bool CrystalMineRun::IsSuccess(const CrystalMineRunData& data, const CrystalMineConfigBalanceData* config) {
    return config && MissionsReached(*config, data.currency) >= config->missionCount();
}

// With an offset of 4, a level 6 item gives 2 points, and level 4 or below gives none.
int32_t CrystalMineRun::MergePoints(int32_t itemLevel, int32_t mergeLevelOffset) { return std::max(0, itemLevel - mergeLevelOffset); }

int32_t CrystalMineRun::OrderPoints(float orderPrice, double ordersFactor) {
    return Orders::CrystalMinePointsOrderReward::EvaluateAmount(orderPrice, ordersFactor);
}

// Level 5 at factor 0.5 is 2.5 and gives 2 points; level 7 is 3.5 and gives 4.
int32_t CrystalMineRun::BubblePoints(int32_t itemLevel, double bubbleFactor) {
    return std::max(0, RoundThroughFloat(static_cast<double>(itemLevel) * bubbleFactor));
}

} // namespace Orchardy::Scripts::Events::CrystalMine
