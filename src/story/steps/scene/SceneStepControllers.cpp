/*
 * Runs the story steps that switch scenes, show or hide the UI, open or close input, play the
 * intro, show messenger scenarios and drive the login rewards, sticker and season pass windows.
 * The usual path hands onComplete to BeginWait, starts a service's task and lets AwaitThen call
 * Finish when the task ends. InteractionStep instead completes at once, and a scene switch that
 * only starts a load leaves its callback uncalled. The messenger, sticker and season pass steps
 * log a warning and finish when their service is null, so its absence doesn't hold the chapter up.
 */
#include "story/steps/scene/SceneStepControllers.h"

#include "story/messenger/IStoryMessengerService.h"
#include "story/service/IStoryService.h"
#include "story/steps/MessengerStepData.h"

#include "collections/service/StickerCollectionWindowData.h"
#include "ui/windows/IWindowService.h"

#include "core/input/IInteractionBlockerService.h"
#include "core/scenes/ISceneService.h"
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "progress/IPlayerProgressService.h"
#include "quests/login_rewards/ILoginRewardsService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IUiVisibilityBlockerService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Story::StepControllers {

using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;
using Data::ESceneSwitchStepMode;

namespace {

// Falls back to the shared source when the step data names none, so the window calls below are
// never given an empty one.
std::string SourceOr(const std::string& openSource) { return openSource.empty() ? STEP_WINDOW_SOURCE : openSource; }

} // namespace

// ---- SceneSwitchStep -----------------------------------------------------

std::shared_ptr<SceneSwitchStepController> SceneSwitchStepController::Create(di::Resolver& resolver) {
    return std::make_shared<SceneSwitchStepController>(resolver.Resolve<Core::Scenes::ISceneService>());
}

SceneSwitchStepController::SceneSwitchStepController(std::shared_ptr<Core::Scenes::ISceneService> sceneService)
    : _sceneService(std::move(sceneService)) {}

// Awaitable are the modes numbered below StartLoad. The unsigned cast also rules out negative
// numbers: -1 turns into the largest unsigned value and compares as not below. This has to agree
// with Execute, where StartLoad and unknown modes leave onComplete uncalled; a new mode that waits
// must be numbered below StartLoad.
bool SceneSwitchStepController::isAwaitable() const {
    return static_cast<unsigned>(stepData->mode) < static_cast<unsigned>(ESceneSwitchStepMode::StartLoad);
}

// LoadAndWait loads the scene and ends with the load, Wait only watches for a scene that something
// else loads, and StartLoad begins a load without following it.
void SceneSwitchStepController::Execute(Action onComplete) {
    // The cast goes by number, so the step data's scene enum and SceneName must keep the same
    // numbering; a scene added to one alone would shift the step to a wrong scene.
    const auto scene = static_cast<Core::Scenes::SceneName>(static_cast<int>(stepData->sceneName));
    switch (stepData->mode) {
    case ESceneSwitchStepMode::LoadAndWait: {
        BeginWait(std::move(onComplete));
        // Only ContainerInitialized changes how the load is awaited; any other sceneState in the
        // data gives false here.
        const bool waitForContainer = stepData->sceneState == Core::Scenes::ESceneState::ContainerInitialized;
        AwaitThen(_sceneService->Load(scene, waitForContainer, false), [this] { Finish(); });
        return;
    }
    case ESceneSwitchStepMode::Wait: {
        // The wait is opened before subscribing, so a report that arrives during Subscribe already
        // finds a callback for Finish to call.
        BeginWait(std::move(onComplete));
        const Core::Scenes::ESceneState state = stepData->sceneState;
        _sceneService->currentScene()
            .AsObservable()
            .Subscribe([this, scene, state](const Core::Scenes::SceneContext& current) {
                // Both must match in the same report: the right scene in another state keeps the
                // step waiting.
                if (current.sceneName == scene && current.state == state) Finish();
            })
            .AddTo(_collector);
        return;
    }
    case ESceneSwitchStepMode::StartLoad:
        // The callback is left alone here, in line with isAwaitable() being false for this mode.
        // The step's sceneState plays no part either.
        Core::DebugExtension::ForgetWithReport(_sceneService->Load(scene, false, false));
        return;
    default:
        // A number outside the known modes loads nothing and is only logged; as in StartLoad,
        // onComplete isn't called.
        Core::DebugExtension::LogError("SceneSwitchStepController: Unknown mode " +
                                       std::to_string(static_cast<int>(stepData->mode)));
        return;
    }
}

// ---- UiVisibilityStepData ------------------------------------------------

std::shared_ptr<UiVisibilityStepController> UiVisibilityStepController::Create(di::Resolver& resolver) {
    return std::make_shared<UiVisibilityStepController>(resolver.Resolve<Core::IUiVisibilityBlockerService>());
}

UiVisibilityStepController::UiVisibilityStepController(std::shared_ptr<Core::IUiVisibilityBlockerService> uiVisibility)
    : _uiVisibilityBlockerService(std::move(uiVisibility)) {}

// Hiding and showing work through named hiders: isVisible false adds one under sourceId, and true
// removes the one under that id. A step that shows the UI again must therefore carry the same
// sourceId as the step that hid it.
void UiVisibilityStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // Without an id there is no hider to add or remove, so the step logs the error and ends with
    // the UI as it was.
    if (stepData->sourceId.empty()) {
        Core::DebugExtension::LogError("UiVisibilityStepController.Execute: sourceId is null or empty");
        Finish();
        return;
    }
    // Only the chosen call is made. Its task is kept so that both directions share one wait, and
    // the step ends when the change has been served.
    task::Task<void> served = stepData->isVisible
                                  ? _uiVisibilityBlockerService->RemoveUiHider(stepData->sourceId, stepData->isInstant)
                                  : _uiVisibilityBlockerService->AddUiHider(stepData->sourceId, stepData->isInstant);
    AwaitThen(std::move(served), [this] { Finish(); });
}

// ---- InteractionStep -----------------------------------------------------

std::shared_ptr<InteractionStepController> InteractionStepController::Create(di::Resolver& resolver) {
    return std::make_shared<InteractionStepController>(resolver.Resolve<Core::Input::IInteractionBlockerService>());
}

InteractionStepController::InteractionStepController(std::shared_ptr<Core::Input::IInteractionBlockerService> gate)
    : _interactionBlockerService(std::move(gate)) {}

// Sets both input groups each time, so a step can't change one and leave the other as it was: with
// isUiEnabled true and isNonUiEnabled false, Ui is enabled and NonUi disabled. Nothing here puts
// them back afterwards.
void InteractionStepController::Execute(Action onComplete) {
    // Both calls give the same source, whichever story step runs; changing the text changes the
    // source for all of them.
    const char* source = "InteractionStepController.Execute";
    _interactionBlockerService->SetInputGroupState(
        EInputGroup::Ui, stepData->isUiEnabled ? EInputGroupState::Enabled : EInputGroupState::Disabled, source);
    _interactionBlockerService->SetInputGroupState(
        EInputGroup::NonUi, stepData->isNonUiEnabled ? EInputGroupState::Enabled : EInputGroupState::Disabled, source);
    onComplete();
}

// ---- IntroStep -----------------------------------------------------------

std::shared_ptr<IntroStepController> IntroStepController::Create(di::Resolver& resolver) {
    return std::make_shared<IntroStepController>(resolver.Resolve<Progress::IPlayerProgressService>());
}

IntroStepController::IntroStepController(std::shared_ptr<Progress::IPlayerProgressService> playerProgress)
    : _playerProgressService(std::move(playerProgress)) {}

// Starts the intro and reports the step as prepared when ShowIntro's task ends; the end of the
// intro itself is left to Execute. The callback is moved into the lambda, so it lives as long as
// the wait does.
void IntroStepController::PrepareExecution(Action onPrepared) {
    AwaitThen(_playerProgressService->ShowIntro(), [onPrepared = std::move(onPrepared)] { onPrepared(); });
}

void IntroStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // First() lets a single completion through, so a later one can't call Finish again. The
    // subscription is kept in _collector, as a subscription nobody holds on to could not be ended
    // with the step.
    _playerProgressService->onIntroCompleted().First().Subscribe([this](const rx::Unit&) { Finish(); }).AddTo(_collector);
}

// ---- MessengerStep -------------------------------------------------------

std::shared_ptr<MessengerStepController> MessengerStepController::Create(di::Resolver& resolver) {
    return std::make_shared<MessengerStepController>(resolver.Resolve<Messenger::IStoryMessengerService>());
}

MessengerStepController::MessengerStepController(std::shared_ptr<Messenger::IStoryMessengerService> messenger)
    : _storyMessengerService(std::move(messenger)) {}

// Ends when the scenario's task ends.
void MessengerStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // Checked after BeginWait, so that this path too can end the step through Finish.
    if (!_storyMessengerService) {
        platform::Log::Warning("[MessengerStep] no story messenger in this game; scenario '{}' is not shown", stepData->scenarioId);
        Finish();
        return;
    }
    AwaitThen(_storyMessengerService->ShowScenario(stepData->scenarioId), [this] { Finish(); });
}

// ---- login rewards and season pass ---------------------------------------

std::shared_ptr<LoginRewardsOpenWindowStepController> LoginRewardsOpenWindowStepController::Create(di::Resolver& resolver) {
    return std::make_shared<LoginRewardsOpenWindowStepController>(resolver.Resolve<Quests::ILoginRewardsService>());
}

LoginRewardsOpenWindowStepController::LoginRewardsOpenWindowStepController(std::shared_ptr<Quests::ILoginRewardsService> loginRewards)
    : _loginRewardsService(std::move(loginRewards)) {}

// Ends when the task of ShowWindowDirect does; whether that is on opening or closing is up to the
// service.
void LoginRewardsOpenWindowStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    AwaitThen(_loginRewardsService->ShowWindowDirect(SourceOr(stepData->openSource)), [this] { Finish(); });
}

std::shared_ptr<StickerHowToOpenWindowStepController> StickerHowToOpenWindowStepController::Create(di::Resolver& resolver) {
    // Optional here: the window side (a container without window inputs).
    return std::make_shared<StickerHowToOpenWindowStepController>(resolver.TryResolve<Core::IWindowService>());
}

void StickerHowToOpenWindowStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // The window service is resolved as optional, so null is an expected case here and gets a
    // warning rather than an error.
    if (!_windows) {
        platform::Log::Warning("[StickerHowToOpenWindowStep] no window service; step {} opens nothing", stepData->id);
        Finish();
        return;
    }
    // The window data carries nothing from the step; only the source can differ from one step to
    // another.
    AwaitThen(_windows->OpenFor(Collections::StickersHowToWindowData{}, SourceOr(stepData->openSource)), [this] { Finish(); });
}

std::shared_ptr<LoginRewardsClaimTodayStepController> LoginRewardsClaimTodayStepController::Create(di::Resolver& resolver) {
    return std::make_shared<LoginRewardsClaimTodayStepController>(resolver.Resolve<Quests::ILoginRewardsService>(),
                                                                  resolver.Resolve<IStoryService>());
}

LoginRewardsClaimTodayStepController::LoginRewardsClaimTodayStepController(
    std::shared_ptr<Quests::ILoginRewardsService> loginRewards, std::shared_ptr<IStoryService> storyService)
    : _loginRewardsService(std::move(loginRewards)), _storyService(std::move(storyService)) {}

// Claims today's login reward in the open window and commits the chapter. The commit happens on
// both paths, but the claim only with the window open, so a step that opens the window has to come
// before this one.
void LoginRewardsClaimTodayStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // Nothing would present the claim, so its task would never end: today
    // stays unclaimed for the window to offer. The commit stays, as the
    // tutorial that got here is done either way.
    if (!_loginRewardsService->isWindowOpen()) {
        // Committed before the step finishes, so the chapter saved is still the one this step
        // belongs to.
        _storyService->CommitCurrentChapter();
        Core::DebugExtension::LogError("[LoginRewardsClaimTodayStep] step " + stepData->id +
                                       ": no login rewards window is open; today is not claimed");
        Finish();
        return;
    }
    // The task is kept rather than awaited at once, which leaves room for the commit between the
    // call that claims and the wait for its presentation. Awaiting first would put the commit
    // after the presentation.
    task::Task<void> presented = _loginRewardsService->TriggerClaimInline();
    // Before the presentation ends: a stop during it must not replay the tutorial.
    _storyService->CommitCurrentChapter();
    AwaitThen(std::move(presented), [this] { Finish(); });
}

std::shared_ptr<LoginRewardsCloseWindowStepController> LoginRewardsCloseWindowStepController::Create(di::Resolver& resolver) {
    return std::make_shared<LoginRewardsCloseWindowStepController>(resolver.Resolve<Quests::ILoginRewardsService>());
}

LoginRewardsCloseWindowStepController::LoginRewardsCloseWindowStepController(std::shared_ptr<Quests::ILoginRewardsService> loginRewards)
    : _loginRewardsService(std::move(loginRewards)) {}

// Waits for the close to end, so the next step doesn't start while this window is still closing.
void LoginRewardsCloseWindowStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    AwaitThen(_loginRewardsService->CloseWindowDirect(), [this] { Finish(); });
}

std::shared_ptr<SeasonPassOpenMainWindowStepController> SeasonPassOpenMainWindowStepController::Create(di::Resolver& resolver) {
    return std::make_shared<SeasonPassOpenMainWindowStepController>(
        resolver.Resolve<Events::SeasonPass::ISeasonPassSpecialEvent>());
}

SeasonPassOpenMainWindowStepController::SeasonPassOpenMainWindowStepController(
    std::shared_ptr<Events::SeasonPass::ISeasonPassSpecialEvent> seasonPass)
    : _seasonPassSpecialEvent(std::move(seasonPass)) {}

// Opens the season pass window under the step's source, or the shared one, and ends with the task
// of that call.
void SeasonPassOpenMainWindowStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // Nothing is opened without the event, but the step still finishes, so the steps after it run
    // without the window.
    if (!_seasonPassSpecialEvent) {
        platform::Log::Warning("[SeasonPassOpenMainWindowStep] no season pass in this game; step {} opens nothing", stepData->id);
        Finish();
        return;
    }
    AwaitThen(_seasonPassSpecialEvent->ShowMainWindowDirect(SourceOr(stepData->openSource)), [this] { Finish(); });
}

} // namespace Orchardy::Scripts::Story::StepControllers
