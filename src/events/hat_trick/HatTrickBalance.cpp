/*
 * Reads the hat trick's balance from JSON, finds a variant by config id and lists what is wrong
 * with the data. Parsing is tolerant: absent lists and empty rows stay as empty optionals.
 * Problems then walks the same structures and turns those gaps into messages, so one pass can
 * report several mistakes. Grand prize rows stay raw JSON until ToRewards converts them.
 */
#include "events/hat_trick/HatTrickBalance.h"

#include "events/calendar_run/CalendarEventBalanceRead.h"
#include "shop/purchases/RewardJson.h"

#include <fmt/core.h>

#include <algorithm>

namespace Orchardy::Scripts::Events::HatTrick {

using namespace BalanceJson;

void from_json(const nlohmann::json& json, HatTrickStageBalanceData& data) {
    data = {};
    Read(json, "durationMinutes", data.durationMinutes);
    ReadRows(json, "items", data.items);
    Read(json, "energy", data.energy);
}

void from_json(const nlohmann::json& json, HatTrickConfigBalanceData& data) {
    // Resetting first keeps values from an earlier parse out of a reused object and puts back the
    // defaults, such as a coinFactor of 0.7.
    data = {};
    ReadText(json, "configId", data.configId);
    Read(json, "coinFactor", data.coinFactor);
    // An absent key leaves the default empty array, while an explicit null is copied as null;
    // Problems refuses both.
    if (const auto it = json.find("grandPrize"); it != json.end()) data.grandPrize = *it;
    ReadRows(json, "stages", data.stages);
}

void from_json(const nlohmann::json& json, HatTrickBalanceData& data) {
    data = {};
    ReadRows(json, "configs", data.configs);
}

std::vector<Rewards::RewardData> HatTrickBalanceRewards::ToRewards(const nlohmann::json& rewards) {
    std::vector<Rewards::RewardData> out;
    if (!rewards.is_array()) return out;
    for (const auto& row : rewards) {
        if (!row.is_object()) continue;
        const auto id = row.find("id");
        // The order matters: the iterator must be valid before it is read, and get<std::string>
        // throws on a value that is not a string.
        if (id == row.end() || !id->is_string() || IsBlank(id->get<std::string>())) continue;
        if (auto reward = Shop::RewardJson::ToReward(row)) out.push_back(std::move(*reward));
    }
    return out;
}

HatTrickBalance::HatTrickBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig) : CalendarEventBalance(std::move(remoteConfig)) {}

const HatTrickConfigBalanceData* HatTrickBalance::Find(const std::string& configId) { return Find(data(), configId); }

const HatTrickConfigBalanceData* HatTrickBalance::Find(const HatTrickBalanceData* data, const std::string& configId) {
    return FindVariant(data, configId);
}

std::vector<std::string> HatTrickBalance::Problems(const HatTrickBalanceData* data) {
    return VariantProblems(data, [](const std::string& name, const HatTrickConfigBalanceData& config, std::vector<std::string>& problems) {
        if (config.coinFactor <= 0) problems.push_back(name + ": coinFactor must be above 0");
        // Both counts are needed. A single row without an id passes the raw count but converts to
        // no reward; two rows of which one is unusable convert to one reward but fail the raw
        // count.
        if (!config.grandPrize.is_array() || config.grandPrize.size() != 1 || HatTrickBalanceRewards::ToRewards(config.grandPrize).size() != 1)
            problems.push_back(name + ": exactly one grand prize, the window shows nothing else");
        CheckStages(name, config.stages, problems);
    });
}

void HatTrickBalance::CheckStages(const std::string& name, const std::optional<std::vector<std::optional<HatTrickStageBalanceData>>>& stages,
                                  std::vector<std::string>& problems) {
    // Static so that the reference below stays valid; an absent list is then checked as an empty
    // one and reported as 0 stages.
    static const std::vector<std::optional<HatTrickStageBalanceData>> kNone;
    const auto& list = stages ? *stages : kNone;
    // A wrong count does not end the check, so the rows that do exist still get their own
    // messages.
    if (static_cast<int>(list.size()) != STAGES_COUNT) problems.push_back(fmt::format("{}: {} stages, must be {}", name, list.size(), STAGES_COUNT));
    for (size_t m = 0; m < list.size(); ++m) {
        const std::string label = fmt::format("{}, stage {}", name, m + 1);
        const auto& stage = list[m];
        if (!stage) {
            problems.push_back(label + ": empty row");
            // The checks below dereference the stage, so an empty row must not reach them.
            continue;
        }
        if (stage->durationMinutes < 1) problems.push_back(label + ": durationMinutes must be above 0");
        if (stage->energy < 0) problems.push_back(label + ": energy cannot be negative");
        // An absent item list counts as 0 and falls under the range message. One to three items
        // pass.
        const size_t count = stage->items ? stage->items->size() : 0;
        if (count < 1 || count > static_cast<size_t>(MAX_ITEMS_PER_STAGE))
            problems.push_back(fmt::format("{}: {} items, must be 1 to {}", label, count, MAX_ITEMS_PER_STAGE));
        // Gives one message per stage, however many of its ids are blank.
        if (stage->items && std::any_of(stage->items->begin(), stage->items->end(), [](const auto& id) { return IsBlank(id); }))
            problems.push_back(label + ": an item without an id");
    }
}

} // namespace Orchardy::Scripts::Events::HatTrick

namespace Orchardy::Scripts::Events {
// Explicitly instantiates data() for this balance in this source file. It has to stand in the
// template's own namespace, hence the separate block outside HatTrick.
template const HatTrick::HatTrickBalanceData* CalendarEventBalance<HatTrick::HatTrickBalance, HatTrick::HatTrickBalanceData>::data();
} // namespace Orchardy::Scripts::Events
