/*
 * Holds the plain data of the scene-related story steps, one record type per step. A record starts
 * with the defaults written here, ReadFields overwrites them from a chapter file, and a controller
 * then reads the result. Clone copies a record through the StepData base without the caller
 * knowing its real type, and fullName identifies that type. Records without an own ReadFields add
 * no fields to those of StepData.
 */
#pragma once
#include "story/engine/SceneName.h"
#include "story/engine/StepData.h"

#include "core/scenes/ESceneState.h"

#include <string>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// LoadAndWait 0, Wait 1, StartLoad 2; a file may write any other number,
// which the step reports and skips.
enum class ESceneSwitchStepMode : int { LoadAndWait = 0, Wait = 1, StartLoad = 2 };

// Names a scene, a scene state and how to treat the load. The enum fields are set by casts in
// ReadFields, so a valid C++ value is not proof of a known mode.
class SceneSwitchStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.SceneSwitchStepData";
    // The type name used in chapter files, so renaming it means changing the files that use it.
    static constexpr const char* STEP_TYPE = "SceneSwitchStep";

    // BaseScene doubles as "no scene named", which sceneAfter relies on.
    SceneName sceneName = SceneName::BaseScene;
    Core::Scenes::ESceneState sceneState = Core::Scenes::ESceneState::None;
    ESceneSwitchStepMode mode = ESceneSwitchStepMode::LoadAndWait;

    // Tells which scene the step leads to, or nullopt when it names none. A record left at
    // BaseScene gives nullopt, one with MainScene gives MainScene. The mode plays no part, so a
    // step that only waits or only starts a load reports its scene too.
    std::optional<SceneName> sceneAfter() const override {
        if (sceneName == SceneName::BaseScene) return std::nullopt;
        return sceneName;
    }
    void ReadFields(const StepFields& fields) override;
    // Copies the whole record, base fields included. A class derived from this one needs its own
    // Clone, or its copies would come back as plain SceneSwitchStepData.
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<SceneSwitchStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Hides or shows the HUD under a named hider. Its type name in chapter files
// keeps the word Data.
class UiVisibilityStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.UiVisibilityStepData";
    static constexpr const char* STEP_TYPE = "UiVisibilityStepData";

    std::string sourceId;
    // The defaults describe showing the HUD, not instantly; a step that hides it has to set
    // isVisible to false.
    bool isVisible = true;
    bool isInstant = false;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<UiVisibilityStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Switches UI input and all other input separately.
class InteractionStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.InteractionStepData";
    static constexpr const char* STEP_TYPE = "InteractionStep";

    // Both default to true, so a record that sets neither describes fully enabled input. To block
    // everything a step has to set both to false.
    bool isUiEnabled = true;
    bool isNonUiEnabled = true;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<InteractionStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Carries no settings of its own; its type alone tells what to run. Only the fields of StepData
// are read from the file.
class IntroStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.IntroStepData";
    static constexpr const char* STEP_TYPE = "IntroStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<IntroStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// A feature window a tutorial opens; an empty source is reported as "tutorial".
class LoginRewardsOpenWindowStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.LoginRewardsOpenWindowStepData";
    static constexpr const char* STEP_TYPE = "LoginRewardsOpenWindowStep";

    // Left empty here; the fallback text is applied by the controller side, so the record still
    // shows whether the file named a source.
    std::string openSource;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<LoginRewardsOpenWindowStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// The sticker collection's how-to pages, opened for the intro to swipe; the
// step ends once the window shows.
class StickerHowToOpenWindowStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.StickerHowToOpenWindowStepData";
    static constexpr const char* STEP_TYPE = "StickerHowToOpenWindowStep";

    // Kept as free text and not checked when read.
    std::string openSource;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<StickerHowToOpenWindowStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// A pure marker record: the step claims today's reward, and there is no field to choose another
// day.
class LoginRewardsClaimTodayStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.LoginRewardsClaimTodayStepData";
    static constexpr const char* STEP_TYPE = "LoginRewardsClaimTodayStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<LoginRewardsClaimTodayStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Has no openSource, unlike the opening step, since closing a window names no source.
class LoginRewardsCloseWindowStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.LoginRewardsCloseWindowStepData";
    static constexpr const char* STEP_TYPE = "LoginRewardsCloseWindowStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<LoginRewardsCloseWindowStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Same shape as the login rewards opening record, but a separate type, so that each has its own
// STEP_TYPE and its own controller.
class SeasonPassOpenMainWindowStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.SeasonPassOpenMainWindowStepData";
    static constexpr const char* STEP_TYPE = "SeasonPassOpenMainWindowStep";

    std::string openSource;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<SeasonPassOpenMainWindowStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
