/*
 * Converts the story's save record to and from JSON through the to_json and from_json hooks of
 * nlohmann::json. Writing puts out each field, with null for an unset optional; reading starts
 * from a default record and fills in what it finds. The nested condition goes through its own
 * helpers, which store enum values as numbers and input kinds by name. Reading can throw, so a
 * caller must be ready for a record that does not load.
 */
#include "story/service/StoryServiceSave.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story {

namespace {

// A name's position is its EInputType number: writing indexes by the enum value and InputFromName
// casts the index back. The names are also keys in stored saves, so renaming one makes older
// records throw, and a new kind needs the loop bound below raised too.
constexpr const char* INPUT_NAMES[] = {"Interaction", "EventSystem"};

nlohmann::json ConditionToJson(const StepCondition& condition) {
    nlohmann::json inputs = nlohmann::json::object();
    for (const auto& [input, action] : condition.inputAlterationData)
        inputs[INPUT_NAMES[static_cast<int>(input)]] = static_cast<int>(action);
    return {{"sceneName", static_cast<int>(condition.sceneName)}, {"inputAlterationData", inputs}};
}

EInputType InputFromName(const std::string& name) {
    for (int i = 0; i < 2; ++i)
        if (name == INPUT_NAMES[i]) return static_cast<EInputType>(i);
    throw std::runtime_error("unknown input kind '" + name + "' in the story's last condition");
}

StepCondition ConditionFromJson(const nlohmann::json& json) {
    StepCondition condition;
    const int scene = json.value("sceneName", 0);
    // Checked before the cast, so 5 or -1 throws here instead of becoming a SceneName without a
    // meaning.
    if (scene < 0 || scene > 4) throw std::runtime_error("scene " + std::to_string(scene) + " out of range");
    condition.sceneName = static_cast<SceneName>(scene);
    if (auto it = json.find("inputAlterationData"); it != json.end() && it->is_object()) {
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const int action = entry.value().get<int>();
            if (action < 0 || action > 1) throw std::runtime_error("input action out of range");
            condition.inputAlterationData[InputFromName(entry.key())] = static_cast<EAlterAction>(action);
        }
    }
    return condition;
}

} // namespace

void to_json(nlohmann::json& json, const StoryServiceSave& save) {
    json = nlohmann::json::object();
    json["chapterId"] = save.chapterId ? nlohmann::json(*save.chapterId) : nlohmann::json(nullptr);
    json["stepIndex"] = save.stepIndex;
    json["isFinished"] = save.isFinished;
    json["lastCondition"] = save.lastCondition ? ConditionToJson(*save.lastCondition) : nlohmann::json(nullptr);
    json["promisedChapters"] = save.promisedChapters;
    json["trackedChapters"] = save.trackedChapters ? nlohmann::json(*save.trackedChapters) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& json, StoryServiceSave& save) {
    // Clears whatever the target held, since the optional fields below are assigned only when
    // their key fits and would otherwise keep old values.
    save = StoryServiceSave{};
    if (auto it = json.find("chapterId"); it != json.end() && it->is_string()) save.chapterId = it->get<std::string>();
    // The fallback covers a missing key only; a null or a string stored here throws a type error.
    save.stepIndex = json.value("stepIndex", -1);
    save.isFinished = json.value("isFinished", true);
    if (auto it = json.find("lastCondition"); it != json.end() && it->is_object()) save.lastCondition = ConditionFromJson(*it);
    if (auto it = json.find("promisedChapters"); it != json.end() && it->is_array())
        save.promisedChapters = it->get<std::vector<std::string>>();
    // Null or missing leaves the list unset, which stays distinct from a stored empty array: that
    // gives a list that is set but has no entries.
    if (auto it = json.find("trackedChapters"); it != json.end() && it->is_array())
        save.trackedChapters = it->get<std::vector<std::string>>();
}

} // namespace Orchardy::Scripts::Story
