/*
 * Turns the season pass section of the remote configuration from JSON into balance structs, checks
 * them, and answers store lookups by SKU. The from_json overloads nest: the balance reads its
 * offers, levels and task groups, and these read their rewards and tasks. Parsing is lenient about
 * absent fields, leaving defaults or unset optionals, so that Problems can list many mistakes in
 * readable form, whereas an unknown task type throws. Rewards stay raw JSON until ToRewards
 * converts them, which lets the checks notice entries lost in conversion.
 */
#include "events/season_pass/SeasonPassBalance.h"

#include "events/calendar_run/CalendarEventBalanceRead.h"
#include "shop/purchases/JsonFields.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

#include <set>

namespace Orchardy::Scripts::Events::SeasonPass {

using Shop::JsonFields::Field;
using Shop::JsonFields::IntAt;
using Shop::JsonFields::IsBlank;
using Shop::JsonFields::ListAt;
using Shop::JsonFields::TextAt;

namespace {

// Keeps the entries unconverted, so an entry that cannot become a reward still counts in the
// checks. A value that is present but is not an array makes get throw.
RawRewardList RewardsAt(const nlohmann::json& j, const char* key) {
    const auto* v = Field(j, key);
    if (!v) return std::nullopt;
    return v->get<std::vector<nlohmann::json>>();
}

// get<T>() picks the from_json overload for T through T's own namespace, so T needs such an
// overload and a default constructor.
template <class T>
std::optional<T> ObjectAt(const nlohmann::json& j, const char* key) {
    const auto* v = Field(j, key);
    if (!v) return std::nullopt;
    return v->get<T>();
}

} // namespace

// Accepts a type by name or by number. Names must equal ToString's text exactly, including case.
void from_json(const nlohmann::json& j, ESeasonPassTaskType& type) {
    if (j.is_string()) {
        const auto name = j.get<std::string>();
        for (auto candidate : {ESeasonPassTaskType::EarnCoins, ESeasonPassTaskType::CompleteOrders, ESeasonPassTaskType::MakeMerges})
            if (name == ToString(candidate)) {
                type = candidate;
                return;
            }
        throw nlohmann::json::type_error::create(302, "unknown season pass task type '" + name + "'", &j);
    }
    // get<int>() truncates fractions, so 2.7 is read as 2, while 3 and -1 are rejected below.
    const int value = j.get<int>();
    // The bound must match the enum, whose values are cast directly. A new task type needs this
    // limit raised and its name added to the list above, or it is rejected.
    if (value < 0 || value > 2)
        throw nlohmann::json::type_error::create(302, fmt::format("unknown season pass task type {}", value), &j);
    type = static_cast<ESeasonPassTaskType>(value);
}

void from_json(const nlohmann::json& j, SeasonPassOfferBalanceData& d) {
    // Clears what the object held before, so a reused one cannot keep values for keys that this
    // JSON lacks.
    d = {};
    d.skuBase = TextAt(j, "skuBase");
    d.rewards = RewardsAt(j, "rewards");
}

void from_json(const nlohmann::json& j, SeasonPassLevelBalanceData& d) {
    d = {};
    d.points = IntAt(j, "points", 0);
    d.freeRewards = RewardsAt(j, "freeRewards");
    d.premiumRewards = RewardsAt(j, "premiumRewards");
}

void from_json(const nlohmann::json& j, SeasonPassEndlessLevelBalanceData& d) {
    d = {};
    d.points = IntAt(j, "points", 0);
    d.rewards = RewardsAt(j, "rewards");
}

void from_json(const nlohmann::json& j, SeasonPassTaskBalanceData& d) {
    d = {};
    d.goal = IntAt(j, "goal", 0);
    d.rewardPoints = IntAt(j, "rewardPoints", 0);
    if (const auto* v = Field(j, "isBonus")) d.isBonus = v->get<bool>();
}

void from_json(const nlohmann::json& j, SeasonPassTaskGroupBalanceData& d) {
    d = {};
    // Without a type the group keeps the default one, so it is still checked as a group of that
    // type.
    if (const auto* v = Field(j, "type")) v->get_to(d.type);
    if (Field(j, "tasks")) d.tasks = ListAt<SeasonPassTaskBalanceData>(j, "tasks");
}

void from_json(const nlohmann::json& j, SeasonPassBalanceData& d) {
    d = {};
    d.minHoursToJoin = IntAt(j, "minHoursToJoin", 0);
    d.deluxePurchasePoints = IntAt(j, "deluxePurchasePoints", 0);
    if (const auto* v = Field(j, "deluxePointsMultiplier")) d.deluxePointsMultiplier = v->get<double>();
    // A missing key keeps the struct's default, while a key that is present but yields nothing
    // from Field resets the offer to unset. The lists below are guarded by Field alone and keep
    // their default in both cases.
    if (j.contains("vipOffer")) d.vipOffer = ObjectAt<SeasonPassOfferBalanceData>(j, "vipOffer");
    if (j.contains("deluxeOffer")) d.deluxeOffer = ObjectAt<SeasonPassOfferBalanceData>(j, "deluxeOffer");
    if (j.contains("vipToDeluxeOffer")) d.vipToDeluxeOffer = ObjectAt<SeasonPassOfferBalanceData>(j, "vipToDeluxeOffer");
    if (Field(j, "levels")) d.levels = ListAt<SeasonPassLevelBalanceData>(j, "levels");
    if (Field(j, "endlessLevels")) d.endlessLevels = ListAt<SeasonPassEndlessLevelBalanceData>(j, "endlessLevels");
    if (j.contains("repeatableTask")) d.repeatableTask = ObjectAt<SeasonPassTaskBalanceData>(j, "repeatableTask");
    if (Field(j, "dailyTasks")) d.dailyTasks = ListAt<SeasonPassTaskGroupBalanceData>(j, "dailyTasks");
}

// An unset list gives an empty result, and entries that ToReward cannot convert are skipped. The
// result can thus be shorter than the input: three entries with one unusable give two rewards.
std::vector<Rewards::RewardData> SeasonPassBalanceRewards::ToRewards(const RawRewardList& rewards) {
    std::vector<Rewards::RewardData> list;
    if (!rewards) return list;
    for (const auto& entry : *rewards)
        if (auto reward = Shop::RewardJson::ToReward(entry)) list.push_back(std::move(*reward));
    return list;
}

std::vector<Rewards::RewardData> SeasonPassOfferBalanceData::GetRewards() const {
    return SeasonPassBalanceRewards::ToRewards(rewards);
}

SeasonPassBalance::SeasonPassBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig, LateDelivery lateDelivery)
    : CalendarEventBalance(std::move(remoteConfig)), _lateDelivery(std::move(lateDelivery)) {}

// Runs Read() before handing out the member, so callers need no separate loading step. The
// reference must not outlive this object.
const SeasonPassConfigRepository& SeasonPassBalance::config() {
    Read();
    return _config;
}

bool SeasonPassBalance::OwnsSku(const std::string& sku) { return Find(data(), sku) != nullptr; }

// False when no offer sells the SKU or no callback was supplied; otherwise the callback's own
// answer is passed on.
bool SeasonPassBalance::GrantLateDelivery(const std::string& sku) {
    const SeasonPassOfferBalanceData* offer = Find(data(), sku);
    if (!offer || !_lateDelivery) return false;
    return _lateDelivery(*offer);
}

// Offers are tried in the listed order, so the first match wins if two sell the same SKU. The
// result points into the given data and is valid only as long as that data is; null data gives
// null.
const SeasonPassOfferBalanceData* SeasonPassBalance::Find(const SeasonPassBalanceData* data, const std::string& sku) {
    if (!data) return nullptr;
    for (const auto* offer : {&data->vipOffer, &data->deluxeOffer, &data->vipToDeluxeOffer})
        if (*offer && (*offer)->Sells(sku)) return &**offer;
    return nullptr;
}

void SeasonPassBalance::CheckOffer(const std::string& name, const std::optional<SeasonPassOfferBalanceData>& offer,
                                   std::vector<std::string>& problems) {
    if (!offer || IsBlank(offer->skuBase)) {
        problems.push_back(name + ": no skuBase");
        return;
    }
    const size_t raw = offer->rewards ? offer->rewards->size() : 0;
    // Both counts matter: one good and one unusable entry convert to a single reward, and only the
    // raw count of 2 reveals the extra one.
    if (offer->GetRewards().size() != 1 || raw != 1)
        problems.push_back(name + ": exactly one reward, the offer window shows nothing else");
}

// An unset list counts as zero entries, which passes with a minimum of 0 (level tracks) and fails
// with 1 (endless steps).
void SeasonPassBalance::CheckSlots(const std::string& name, const RawRewardList& rewards, int min,
                                   std::vector<std::string>& problems) {
    const int n = rewards ? static_cast<int>(rewards->size()) : 0;
    if (n < min || n > LEVEL_REWARD_SLOTS) problems.push_back(fmt::format("{}: {}, must be {} to {}", name, n, min, LEVEL_REWARD_SLOTS));
    if (static_cast<int>(SeasonPassBalanceRewards::ToRewards(rewards).size()) < n) problems.push_back(name + ": a reward without an id");
}

// Collects every problem instead of stopping at the first; an empty list means the checks passed.
// Only null data returns early, as there is nothing to inspect.
std::vector<std::string> SeasonPassBalance::Problems(const SeasonPassBalanceData* data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (data->minHoursToJoin < 0) problems.emplace_back("minHoursToJoin cannot be negative");
    if (data->deluxePurchasePoints < 0) problems.emplace_back("deluxePurchasePoints cannot be negative");
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // reported too.
    if (!(data->deluxePointsMultiplier >= 1)) problems.emplace_back("deluxePointsMultiplier must be 1 or more");
    CheckOffer("vipOffer", data->vipOffer, problems);
    CheckOffer("deluxeOffer", data->deluxeOffer, problems);
    CheckOffer("vipToDeluxeOffer", data->vipToDeluxeOffer, problems);

    if (!data->levels || data->levels->empty()) problems.emplace_back("No levels");
    else
        for (size_t i = 0; i < data->levels->size(); ++i) {
            const auto& row = (*data->levels)[i];
            const std::string label = fmt::format("level {}", i + 1);
            if (!row) {
                problems.push_back(label + ": empty row");
                continue;
            }
            // Only the first level may cost 0 points: 0 passes at index 0 but is reported at index
            // 1, labelled "level 2". Negative values are reported anywhere.
            if (row->points < 0 || (row->points == 0 && i > 0)) problems.push_back(label + ": points must be above 0");
            CheckSlots(label + ": free rewards", row->freeRewards, 0, problems);
            CheckSlots(label + ": premium rewards", row->premiumRewards, 0, problems);
        }

    // Endless steps are optional, so an unset or empty list is no problem.
    if (data->endlessLevels)
        for (size_t i = 0; i < data->endlessLevels->size(); ++i) {
            const auto& step = (*data->endlessLevels)[i];
            const std::string label = fmt::format("endless step {}", i + 1);
            if (!step) {
                problems.push_back(label + ": empty row");
                continue;
            }
            if (step->points < 1) problems.push_back(label + ": points must be above 0");
            CheckSlots(label + ": rewards", step->rewards, 1, problems);
        }

    // Unlike the daily groups, this task is required. The unset test comes first because the
    // others dereference it.
    if (!data->repeatableTask || data->repeatableTask->goal < 1 || data->repeatableTask->rewardPoints < 0)
        problems.emplace_back("repeatableTask: goal must be above 0, rewardPoints cannot be negative");

    if (data->dailyTasks) {
        std::set<ESeasonPassTaskType> seen;
        for (const auto& group : *data->dailyTasks) {
            if (!group) {
                problems.emplace_back("dailyTasks: empty group");
                continue;
            }
            const char* type = ToString(group->type);
            if (group->type == SeasonPassBalance::REPEATABLE_TASK_TYPE)
                problems.push_back(fmt::format("dailyTasks: {} is the repeatable task, it cannot be a daily group", type));
            // insert reports false for a type already seen, so three groups of one type give two
            // messages.
            if (!seen.insert(group->type).second) problems.push_back(fmt::format("dailyTasks: more than one group of {}", type));
            if (!group->tasks || group->tasks->empty()) {
                problems.push_back(fmt::format("dailyTasks: {} has no tasks", type));
                // Skips the loop below, which would dereference an unset list.
                continue;
            }
            for (size_t k = 0; k < group->tasks->size(); ++k) {
                const auto& task = (*group->tasks)[k];
                if (!task || task->goal < 1 || task->rewardPoints < 0)
                    problems.push_back(fmt::format(
                        "dailyTasks: {} task {}: goal must be above 0, rewardPoints cannot be negative", type, k + 1));
            }
        }
    }
    return problems;
}

} // namespace Orchardy::Scripts::Events::SeasonPass

namespace Orchardy::Scripts::Events {
// Emits data() for this balance in this translation unit, so other files can link to it. An
// explicit instantiation has to stand in a namespace enclosing the template, hence the reopened
// one.
template const SeasonPass::SeasonPassBalanceData* CalendarEventBalance<SeasonPass::SeasonPassBalance, SeasonPass::SeasonPassBalanceData>::data();
} // namespace Orchardy::Scripts::Events
