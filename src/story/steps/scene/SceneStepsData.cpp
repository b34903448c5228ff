/*
 * Fills the step records from the fields of a chapter file. Each ReadFields first lets StepData
 * read the common fields and then reads its own. Enum fields of the scene switch may be given as
 * names, which the tables below turn into numbers for a cast.
 */
#include "story/steps/scene/SceneStepsData.h"

#include "story/engine/StepFields.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story::StepControllers::Data {

namespace {
// The order has to follow the enum, and a change in length has to reach the literal counts 5, 6
// and 3 passed to EnumValue below.
constexpr const char* SCENE_NAMES[] = {"BaseScene", "MainScene", "MergeScreenScene", "TowerScene", "MiniMergeScene"};
constexpr const char* SCENE_STATES[] = {"None", "Loading", "Loaded", "ContainerInitialized", "Unloading", "Unloaded"};
// "Wait" stands at index 1, matching ESceneSwitchStepMode::Wait = 1.
constexpr const char* MODES[] = {"LoadAndWait", "Wait", "StartLoad"};
} // namespace

void SceneSwitchStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    // An absent or null field leaves the default from the header in place.
    if (const nlohmann::json* scene = fields.Find("sceneName"); scene && !scene->is_null())
        sceneName = static_cast<SceneName>(StepFields::EnumValue(*scene, SCENE_NAMES, 5, "sceneName"));
    if (const nlohmann::json* state = fields.Find("sceneState"); state && !state->is_null())
        sceneState = static_cast<Core::Scenes::ESceneState>(StepFields::EnumValue(*state, SCENE_STATES, 6, "sceneState"));
    // Any number is kept: the step itself reports one it does not know.
    if (const nlohmann::json* found = fields.Find("mode"); found && !found->is_null()) {
        int number = 0;
        // An integer such as 7 skips the name table and is cast as it is, which is legal because
        // the enum has int as its fixed underlying type. Other values have to match one of the
        // three names.
        if (found->is_number_integer()) fields.Read("mode", number);
        else number = StepFields::EnumValue(*found, MODES, 3, "mode");
        mode = static_cast<ESceneSwitchStepMode>(number);
    }
}

void UiVisibilityStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("sourceId", sourceId);
    fields.Read("isVisible", isVisible);
    fields.Read("isInstant", isInstant);
}

void InteractionStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("isUiEnabled", isUiEnabled);
    fields.Read("isNonUiEnabled", isNonUiEnabled);
}

void LoginRewardsOpenWindowStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("openSource", openSource);
}

void StickerHowToOpenWindowStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("openSource", openSource);
}

void SeasonPassOpenMainWindowStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("openSource", openSource);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
