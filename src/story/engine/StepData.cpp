/*
 * Reads the fields that every step kind shares from a chapter file's JSON, and copies plain step
 * records. ReadFields takes the simple field directly and passes a condition object to
 * ReadCondition, which builds the whole StepCondition before it is stored. A malformed condition
 * therefore throws and leaves the record's earlier condition in place.
 */
#include "story/engine/StepData.h"

#include "story/engine/StepFields.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <typeinfo>

namespace Orchardy::Scripts::Story::StepControllers::Data {
namespace {

// The position of a name is cast to the enumerator, so the order must follow the enum:
// "TowerScene" is found at 3, the value of SceneName::TowerScene. The counts passed to EnumValue
// must change with these arrays.
constexpr const char* SCENE_NAMES[] = {"BaseScene", "MainScene", "MergeScreenScene", "TowerScene", "MiniMergeScene"};
constexpr const char* INPUT_TYPE_NAMES[] = {"Interaction", "EventSystem"};
constexpr const char* ALTER_ACTION_NAMES[] = {"Block", "Unblock"};

StepCondition ReadCondition(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("field 'condition': expected object");
    StepCondition condition;
    StepFields fields(json);
    if (const nlohmann::json* scene = fields.Find("sceneName"); scene != nullptr && !scene->is_null()) {
        condition.sceneName =
            static_cast<SceneName>(StepFields::EnumValue(*scene, SCENE_NAMES, 5, "condition.sceneName"));
    }
    const nlohmann::json* inputs = fields.Find("inputAlterationData");
    if (inputs == nullptr || inputs->is_null()) return condition;
    if (!inputs->is_object()) throw std::runtime_error("field 'condition.inputAlterationData': expected object");
    for (auto it = inputs->begin(); it != inputs->end(); ++it) {
        // The key is wrapped as a JSON string, so only names work here: a key "1" is looked up as
        // a name and refused, while the number 1 is accepted as a value below.
        const int input = StepFields::EnumValue(nlohmann::json(it.key()), INPUT_TYPE_NAMES, 2,
                                                "condition.inputAlterationData key");
        const int action = StepFields::EnumValue(it.value(), ALTER_ACTION_NAMES, 2, "condition.inputAlterationData");
        condition.inputAlterationData[static_cast<EInputType>(input)] = static_cast<EAlterAction>(action);
    }
    return condition;
}

} // namespace

void StepData::ReadFields(const StepFields& fields) {
    fields.Read("commitChapter", commitChapter);
    if (const nlohmann::json* condition = fields.Find("condition"); condition != nullptr && !condition->is_null()) {
        setCondition(ReadCondition(*condition));
    }
}

std::shared_ptr<StepData> StepData::Clone() const {
    // A derived kind that inherits this method would be copied as a bare StepData and lose its own
    // fields, so it throws instead.
    if (typeid(*this) != typeid(StepData))
        throw std::logic_error(std::string("step kind '") + typeid(*this).name() + "' does not override Clone");
    return std::make_shared<StepData>(*this);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
