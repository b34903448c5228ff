/*
 * Turns the unfinished promises of a save into JSON and back. Writing emits an entry per promise,
 * in list order. Reading empties the target, then passes the entries one by one to ReadPromise,
 * which returns either a promise or a text saying what was wrong. Damage stays local: bad contents
 * cost a promise only its contents, while a bad uid, reward or state costs the promise.
 */
#include "rewards/service/RewardServiceSaveData.h"

#include "core/reporting/DebugExtension.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Rewards {

namespace {

std::optional<PromiseData> ReadPromise(const nlohmann::json& entry, std::string& problem) {
    if (!entry.is_object()) {
        problem = "expected object";
        return std::nullopt;
    }
    const auto uid = entry.find("uid");
    if (uid == entry.end() || !uid->is_string() || uid->get<std::string>().empty()) {
        problem = "uid: missing or not text";
        return std::nullopt;
    }
    const auto data = entry.find("data");
    if (data == entry.end()) {
        problem = "data: missing";
        return std::nullopt;
    }
    auto reward = RewardData::FromJson(*data, &problem);
    if (!reward) {
        problem = "data." + problem;
        return std::nullopt;
    }
    const auto state = entry.find("state");
    // The range is checked on the 64-bit value before the cast, so no number outside 0..3 becomes
    // an EPromiseState. A 7 is refused as "state: 7 names no promise state"; a fractional number
    // such as 1.0 is refused too.
    if (state == entry.end() || !state->is_number_integer() || state->get<int64_t>() < 0 || state->get<int64_t>() > 3) {
        problem = "state: " + (state == entry.end() ? std::string("missing") : state->dump() + " names no promise state");
        return std::nullopt;
    }
    PromiseData promise{uid->get<std::string>(), std::move(*reward), static_cast<EPromiseState>(state->get<int64_t>()), std::nullopt};
    if (const auto contents = entry.find("contents"); contents != entry.end()) {
        // Without its contents the container still comes back; the table of
        // this run may know it.
        std::vector<RewardData> rewards;
        // Empty means good so far and keeps the loop running, so the list is taken whole or not at
        // all. If the third of five rewards fails, the text starts with "[2]." and the two already
        // read are discarded.
        std::string bad;
        if (!contents->is_array()) bad = "not a list";
        for (size_t i = 0; bad.empty() && i < contents->size(); ++i) {
            auto inner = RewardData::FromJson((*contents)[i], &bad);
            if (inner) rewards.push_back(std::move(*inner));
            else bad = "[" + std::to_string(i) + "]." + bad;
        }
        if (bad.empty()) promise.contents = std::move(rewards);
        else Core::DebugExtension::ReportErrorAsException("[RewardService] Saved promise " + promise.uid + " contents dropped: " + bad);
    }
    return promise;
}

} // namespace

void to_json(nlohmann::json& json, const RewardServiceSaveData& save) {
    nlohmann::json list = nlohmann::json::array();
    for (const PromiseData& p : save.promisesData) {
        nlohmann::json entry{{"uid", p.uid}, {"data", p.data.ToJson()}, {"state", static_cast<int32_t>(p.state)}};
        // The key is written only when contents are set, so an empty list and no list stay
        // distinct after a reload.
        if (p.contents) {
            nlohmann::json contents = nlohmann::json::array();
            for (const RewardData& inner : *p.contents) contents.push_back(inner.ToJson());
            entry["contents"] = std::move(contents);
        }
        list.push_back(std::move(entry));
    }
    json = nlohmann::json{{"promisesData", std::move(list)}};
}

void from_json(const nlohmann::json& json, RewardServiceSaveData& save) {
    save.promisesData.clear();
    // A root that is not an object finds nothing and ends here like a missing list: an empty save,
    // with no report.
    const auto list = json.find("promisesData");
    if (list == json.end() || !list->is_array()) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string problem;
        if (auto promise = ReadPromise((*list)[i], problem)) {
            save.promisesData.push_back(std::move(*promise));
            continue;
        }
        Core::DebugExtension::ReportErrorAsException("[RewardService] Saved promise promisesData[" + std::to_string(i) +
                                                     "] dropped: " + problem);
    }
}

} // namespace Orchardy::Scripts::Rewards
