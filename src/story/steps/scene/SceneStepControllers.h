/*
 * Connects the scene-related step records of a story chapter to the services that carry them out.
 * The record type given to the base class decides which fields a controller works from, and the
 * constructor stores the service it acts through. Create takes the di::Resolver, so the container
 * stays out of the constructors. Work happens in Execute, which receives the action that reports
 * the step's end; the intro step also has a preparation phase before it. The controllers keep no
 * state of their own beyond their services.
 */
#pragma once
#include "story/controllers/WaitingStepController.h"
#include "story/steps/MessengerStepData.h"
#include "story/steps/scene/SceneStepsData.h"

#include <memory>

namespace di {
// Forward declarations are enough because the header uses these types only in references and
// shared_ptr; a source file that calls through them needs the full definitions.
class Resolver;
}
namespace Orchardy::Scripts::Core {
class IUiVisibilityBlockerService;
namespace Scenes {
class ISceneService;
}
namespace Input {
class IInteractionBlockerService;
}
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
namespace Messenger {
class IStoryMessengerService;
}
} // namespace Orchardy::Scripts::Story
namespace Orchardy::Scripts::Quests {
class ILoginRewardsService;
}
namespace Orchardy::Scripts::Events::SeasonPass {
class ISeasonPassSpecialEvent;
}

namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::Story::StepControllers {

// The open source of a window a chapter opens when its file names none.
inline constexpr const char* STEP_WINDOW_SOURCE = "tutorial";

// Works from sceneName, sceneState and mode of its record. The mode may hold a number outside
// ESceneSwitchStepMode, because reading keeps it, so code that branches on the mode needs a path
// for unknown values.
class SceneSwitchStepController final : public WaitingStepController<Data::SceneSwitchStepData> {
public:
    // A string literal has static storage, so the view that typeName returns stays valid even
    // after the controller is destroyed.
    static constexpr const char* NAME = "SceneSwitchStepController";
    static std::shared_ptr<SceneSwitchStepController> Create(di::Resolver& resolver);
    // Explicit, so that a bare service pointer cannot turn into a controller by implicit
    // conversion.
    explicit SceneSwitchStepController(std::shared_ptr<Core::Scenes::ISceneService> sceneService);
    std::string_view typeName() const override { return NAME; }

protected:
    // A load that is only started lets the chapter go on at once.
    bool isAwaitable() const override;
    void Execute(Action onComplete) override;

private:
    // Shared ownership keeps the service alive for at least as long as the controller.
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
};

// Its record carries the name of the hider (sourceId) and the two flags isVisible and isInstant;
// the controller itself remembers nothing about what is hidden.
class UiVisibilityStepController final : public WaitingStepController<Data::UiVisibilityStepData> {
public:
    static constexpr const char* NAME = "UiVisibilityStepController";
    static std::shared_ptr<UiVisibilityStepController> Create(di::Resolver& resolver);
    explicit UiVisibilityStepController(std::shared_ptr<Core::IUiVisibilityBlockerService> uiVisibility);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Core::IUiVisibilityBlockerService> _uiVisibilityBlockerService;
};

// Built directly on StepController, unlike its neighbours here, so it must not count on anything
// that WaitingStepController adds. Its record has two independent flags, which allows four
// combinations, for instance UI input on while the rest is off.
class InteractionStepController final : public StepController<Data::InteractionStepData> {
public:
    static constexpr const char* NAME = "InteractionStepController";
    static std::shared_ptr<InteractionStepController> Create(di::Resolver& resolver);
    explicit InteractionStepController(std::shared_ptr<Core::Input::IInteractionBlockerService> gate);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Core::Input::IInteractionBlockerService> _interactionBlockerService;
};

// Split into two phases, each with its own completion action: onPrepared for the preparation and
// onComplete for the step itself. IntroStepData adds no fields, so a chapter file has no
// intro-specific setting to offer.
class IntroStepController final : public WaitingStepController<Data::IntroStepData> {
public:
    static constexpr const char* NAME = "IntroStepController";
    static std::shared_ptr<IntroStepController> Create(di::Resolver& resolver);
    explicit IntroStepController(std::shared_ptr<Progress::IPlayerProgressService> playerProgress);
    std::string_view typeName() const override { return NAME; }

protected:
    // Prepared once the comics window has opened.
    void PrepareExecution(Action onPrepared) override;
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
};

// Its record type comes from MessengerStepData.h, not from SceneStepsData.h like those of the
// other controllers here.
class MessengerStepController final : public WaitingStepController<Data::MessengerStepData> {
public:
    static constexpr const char* NAME = "MessengerStepController";
    static std::shared_ptr<MessengerStepController> Create(di::Resolver& resolver);
    // Null while the game has no messenger: the step then only logs.
    explicit MessengerStepController(std::shared_ptr<Messenger::IStoryMessengerService> messenger);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    // May be null, so test it before each use.
    std::shared_ptr<Messenger::IStoryMessengerService> _storyMessengerService;
};

// Opens the sticker how-to pages; without a window service it logs and ends.
class StickerHowToOpenWindowStepController final : public WaitingStepController<Data::StickerHowToOpenWindowStepData> {
public:
    static constexpr const char* NAME = "StickerHowToOpenWindowStepController";
    static std::shared_ptr<StickerHowToOpenWindowStepController> Create(di::Resolver& resolver);
    // Can be defined inline although IWindowService is only declared here, because moving and
    // storing a shared_ptr does not need the complete type.
    explicit StickerHowToOpenWindowStepController(std::shared_ptr<Core::IWindowService> windows) : _windows(std::move(windows)) {}
    std::string_view typeName() const override { return NAME; }

protected:
    // The step ends when the window shows, not when it is closed, so the next step starts with the
    // pages still open.
    void Execute(Action onComplete) override;

private:
    // May be null, so test it before each use.
    std::shared_ptr<Core::IWindowService> _windows;
};

// The login rewards and season pass steps: null services while those
// features are absent, and the steps then log and end.
class LoginRewardsOpenWindowStepController final : public WaitingStepController<Data::LoginRewardsOpenWindowStepData> {
public:
    static constexpr const char* NAME = "LoginRewardsOpenWindowStepController";
    static std::shared_ptr<LoginRewardsOpenWindowStepController> Create(di::Resolver& resolver);
    explicit LoginRewardsOpenWindowStepController(std::shared_ptr<Quests::ILoginRewardsService> loginRewards);
    std::string_view typeName() const override { return NAME; }

protected:
    // Takes the window's source from the record's openSource, with STEP_WINDOW_SOURCE as the
    // fallback when that is empty.
    void Execute(Action onComplete) override;

private:
    // Null while login rewards are absent; the claim and close controllers below hold the same
    // kind of pointer under the same rule.
    std::shared_ptr<Quests::ILoginRewardsService> _loginRewardsService;
};

// The only controller here that needs two services. Its record adds no fields, so nothing about
// the claim can be set per step.
class LoginRewardsClaimTodayStepController final : public WaitingStepController<Data::LoginRewardsClaimTodayStepData> {
public:
    static constexpr const char* NAME = "LoginRewardsClaimTodayStepController";
    static std::shared_ptr<LoginRewardsClaimTodayStepController> Create(di::Resolver& resolver);
    LoginRewardsClaimTodayStepController(std::shared_ptr<Quests::ILoginRewardsService> loginRewards,
                                         std::shared_ptr<IStoryService> storyService);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Quests::ILoginRewardsService> _loginRewardsService;
    std::shared_ptr<IStoryService> _storyService;
};

// Holds the service and no window handle, so opening and closing can be separate steps in a
// chapter without passing anything from one controller to the other.
class LoginRewardsCloseWindowStepController final : public WaitingStepController<Data::LoginRewardsCloseWindowStepData> {
public:
    static constexpr const char* NAME = "LoginRewardsCloseWindowStepController";
    static std::shared_ptr<LoginRewardsCloseWindowStepController> Create(di::Resolver& resolver);
    explicit LoginRewardsCloseWindowStepController(std::shared_ptr<Quests::ILoginRewardsService> loginRewards);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Quests::ILoginRewardsService> _loginRewardsService;
};

// Follows the login rewards open step in form: one service that may be null, and a record with an
// openSource that falls back to STEP_WINDOW_SOURCE.
class SeasonPassOpenMainWindowStepController final : public WaitingStepController<Data::SeasonPassOpenMainWindowStepData> {
public:
    static constexpr const char* NAME = "SeasonPassOpenMainWindowStepController";
    static std::shared_ptr<SeasonPassOpenMainWindowStepController> Create(di::Resolver& resolver);
    explicit SeasonPassOpenMainWindowStepController(std::shared_ptr<Events::SeasonPass::ISeasonPassSpecialEvent> seasonPass);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    // Null while the season pass is absent, so test it before each use.
    std::shared_ptr<Events::SeasonPass::ISeasonPassSpecialEvent> _seasonPassSpecialEvent;
};

} // namespace Orchardy::Scripts::Story::StepControllers
