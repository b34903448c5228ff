/*
 * Drives chapters from the presentation queue through their steps and records where to resume. The
 * executor handed to the queue starts RunChapter, which sets up the first step, loads its scene,
 * executes it and then awaits the chapter's completion source. Step callbacks do the rest:
 * OnStepComplete moves to the next step or settles that source, OnStepFailed fails it. Position
 * and promises live in _state and _promisedChapters, which GetSave copies out. LoadSave has to
 * come before Run, because Run enqueues what is promised at that moment.
 */
#include "story/service/StoryService.h"

#include "story/controllers/IStepController.h"
#include "story/controllers/IStepControllerFactory.h"
#include "story/engine/StepData.h"
#include "story/service/IStoryChapters.h"
#include "story/service/StoryStepCompletedAnalyticMessage.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"

#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/scenes/ISceneService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/OperationCanceledException.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Story {

using Analytics::AnalyticMessages::Global::StoryStepCompletedAnalyticMessage;
using Analytics::AnalyticMessages::Global::StoryStepStartedAnalyticMessage;
using StepControllers::IStepController;
using StepControllers::Data::StepData;

namespace {

// Takes the place of a chapter id in the analytic messages of steps run outside a chapter.
constexpr const char* INDEPENDENT_STEP_CHAPTER = "IndependentStep";
constexpr const char* SEASON_PASS_TUTORIAL = "tutorial_season_pass";

// Rethrowing is how the held exception is reached, so the pointer must not be null. Types outside
// std::exception carry no text to read, hence the fixed fallback.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Separates a wait that was cancelled from a step that failed: OnStepFailed saves at once for the
// second but not for the first.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const task::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<std::string> StepIdOf(const StoryState::Step& step) {
    return step.data ? std::optional<std::string>(step.data->id) : std::nullopt;
}

} // namespace

void StoryService::RegisterPersistence(Core::PersistentRegistry& registry) { registry.Manual<StoryService>("StoryService"); }

StoryService::StoryService(std::shared_ptr<IStoryChapters> chapters,
                           std::shared_ptr<StepControllers::IStepControllerFactory> factory,
                           std::shared_ptr<Core::Scenes::ISceneService> sceneService,
                           std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator,
                           std::shared_ptr<Core::ISaveService> saveService, rx::MessageBroker* broker)
    : _chapters(std::move(chapters)),
      _stepControllerFactory(std::move(factory)),
      _sceneService(std::move(sceneService)),
      _gameEventsOrchestrator(std::move(orchestrator)),
      _saveService(std::move(saveService)),
      _broker(broker) {
    // Checked up front because steps publish through the broker without testing it, whereas the
    // scene and save services are tested where they are used.
    if (!_broker) throw std::invalid_argument("StoryService needs the game's message broker");
    // Promises for a game without a record; LoadSave replaces them when there is one.
    LoadDefaults();
}

StoryService::~StoryService() = default;

// The flag goes up before anything is cancelled: a chapter coroutine resumed by the cancellation
// tests it and leaves without a report. It also makes a second call do nothing.
void StoryService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _isRunning.SetValue(false);
    if (_state.step.controller) {
        _state.step.controller->Dispose();
        _state.step.controller.reset();
    }
    if (_currentChapterTaskSource) _currentChapterTaskSource->TrySetCanceled();
    // Steps waiting for their scene end with the service, unplayed, so what they present stays promised.
    for (task::CompletionSource<void>& wait : std::exchange(_sceneWaits, {})) wait.TrySetCanceled();
}

// The source stays in place after a chapter ends, so its task has to be asked. RestAtEnd settles
// it too, which means a resting chapter does not count as running.
bool StoryService::isChapterRunning() const {
    return _currentChapterTaskSource && !_currentChapterTaskSource->task().IsCompleted();
}

// ---- saving -------------------------------------------------------------

std::optional<StoryService::SaveData> StoryService::GetSave() {
    SaveData save;
    save.chapterId = _state.chapter.id();
    save.stepIndex = _state.step.index();
    // With no current step the record says finished, so InitChapter starts the chapter at its
    // first step instead of looking for a step to resume.
    save.isFinished = _state.step.data ? _state.step.isFinished : true;
    save.lastCondition = _state.lastCondition;
    save.promisedChapters = _promisedChapters;
    save.trackedChapters.emplace();
    // Tasks mean nothing after a restart, so just the ids are kept; LoadSave restores them without
    // a task.
    for (const auto& [id, task] : _trackedChapters) save.trackedChapters->push_back(id);
    return save;
}

void StoryService::LoadSave(const SaveData& save, int) {
    // The position waits here until InitChapter takes it for the first queued chapter; promises
    // and tracked ids apply at once.
    _save = save;
    _promisedChapters = save.promisedChapters;
    // Dropped even if it was promised when the game was saved, so Run does not enqueue it.
    std::erase(_promisedChapters, SEASON_PASS_TUTORIAL);
    _trackedChapters.clear();
    if (save.trackedChapters)
        for (const std::string& id : *save.trackedChapters) _trackedChapters.emplace(id, std::nullopt);
}

void StoryService::LoadDefaults() {
    _save.reset();
    _promisedChapters = {"intro", "tutorial_core_gameplay", "tutorial_core_gameplay_2"};
    _trackedChapters.clear();
}

void StoryService::SaveSelf(Core::ESaveLoadReason reason) {
    if (_saveService) _saveService->Save(*this, reason);
}

void StoryService::RemovePromised(const std::string& chapterId) { std::erase(_promisedChapters, chapterId); }

// ---- enqueueing ---------------------------------------------------------

void StoryService::Run(std::function<void()> onReady) {
    if (!_promisedChapters.empty()) {
        ReadyCallback ready = onReady ? std::make_shared<std::function<void()>>(std::move(onReady)) : nullptr;
        // A copy, because a chapter that ends while the loop is still enqueueing would erase its
        // id from _promisedChapters under the iteration.
        const std::vector<std::string> promised = _promisedChapters;
        // Goes to EnqueuePlain and not EnqueueChapter: CanEnqueue would refuse these ids, since
        // _isRunning is still false and a loaded record may list them as tracked. They are also
        // promised already and must not be added twice.
        for (const std::string& id : promised) {
            (void)EnqueuePlain(id, -1, ready);
            ready = nullptr;
        }
    } else if (onReady) {
        onReady();
    }
    _isRunning.SetValue(true);
}

// Clears the bookkeeping and saves it. An event already queued or running is left alone, so
// enqueueing the id again adds a second event beside it.
void StoryService::ForgetChapter(const std::string& chapterId) {
    _trackedChapters.erase(chapterId);
    RemovePromised(chapterId);
    SaveSelf(Core::ESaveLoadReason::None);
}

// `existing` is filled in just when the answer is false, and the caller returns it as its own
// result. Entries outlive their chapter and are saved, so an id is accepted once until
// ForgetChapter removes it, even across restarts.
bool StoryService::CanEnqueue(const std::string& chapterId, task::Task<void>& existing) const {
    if (!_isRunning.Value()) {
        Core::DebugExtension::LogError("StoryService is not running. Cannot enqueue chapter.");
        existing = task::CompletedTask();
        return false;
    }
    const auto it = _trackedChapters.find(chapterId);
    if (it == _trackedChapters.end()) return true;
    platform::Log::Warning("Chapter {} is already enqueued. Returning existing task.", chapterId);
    // An id restored from a save has no task, so its caller gets a completed one and does not
    // wait.
    existing = it->second ? *it->second : task::CompletedTask();
    return false;
}

task::Task<void> StoryService::EnqueueChapter(const std::string& triggerEvent, int orderOverride) {
    task::Task<void> existing;
    if (!CanEnqueue(triggerEvent, existing)) return existing;
    // Promised before the event exists: should the chapter run through at once, CompleteChapter
    // finds the entry to remove, while one added afterwards would stay behind and run the chapter
    // again at the next start.
    _promisedChapters.push_back(triggerEvent);
    return EnqueuePlain(triggerEvent, orderOverride, nullptr);
}

task::Task<void> StoryService::EnqueueNestedChapter(const std::string& triggerEvent,
                                                    std::shared_ptr<Flow::Events::IAwaitableRequest> parentRequest) {
    task::Task<void> existing;
    if (!CanEnqueue(triggerEvent, existing)) return existing;
    _promisedChapters.push_back(triggerEvent);
    std::shared_ptr<Flow::Events::IAwaitableRequest> nested;
    auto request = _gameEventsOrchestrator->EnqueueNestedEvent(parentRequest, Flow::Events::EGameEventType::Story,
                                                               ChapterExecutor(triggerEvent, nullptr), nested);
    // `nested` is an out parameter; if it comes back null, the returned request's task stands for
    // the chapter.
    task::Task<void> chapterTask = nested ? nested->task() : request->task();
    _trackedChapters[triggerEvent] = chapterTask;
    return chapterTask;
}

task::Task<void> StoryService::EnqueuePlain(const std::string& chapterId, int orderOverride, ReadyCallback onReady) {
    auto request = _gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Story,
                                                         ChapterExecutor(chapterId, std::move(onReady)), orderOverride,
                                                         chapterId, std::nullopt, true, {});
    task::Task<void> chapterTask = request->task();
    // Also overwrites the empty entry LoadSave left for this id, so later callers get the task of
    // the live chapter and not a completed one.
    _trackedChapters[chapterId] = chapterTask;
    return chapterTask;
}

Flow::Events::GameEventActivator StoryService::ChapterExecutor(std::string chapterId, ReadyCallback onReady) {
    // Weak, so an executor waiting in the queue does not keep the service alive; if the service is
    // gone by then, the event ends as done. The service has to be owned by a shared_ptr for this
    // to yield anything.
    std::weak_ptr<StoryService> weak = weak_from_this();
    return [weak, chapterId = std::move(chapterId), onReady = std::move(onReady)]() -> task::Task<void> {
        auto self = weak.lock();
        if (!self) return task::CompletedTask();
        return RunChapter(self, chapterId, onReady, false, true);
    };
}

// Runs a chapter without the queue and without promising or tracking it. Passing false for
// isResumable leaves the saved position to the queued chapter it may belong to.
task::Task<void> StoryService::RunChapterInline(const std::string& chapterId, bool isInPlace) {
    if (!_isRunning.Value()) {
        Core::DebugExtension::LogError("StoryService is not running. Cannot run chapter inline.");
        return task::CompletedTask();
    }
    return RunChapter(shared_from_this(), chapterId, nullptr, isInPlace, false);
}

// ---- running a chapter --------------------------------------------------

task::Task<void> StoryService::RunChapter(std::shared_ptr<StoryService> self, std::string chapterId, ReadyCallback onReady,
                                          bool isInPlace, bool isResumable) {
    // Starting another chapter would move the story off the step it rests on
    // for good; the chapter stays promised for a story that goes on one day.
    // Cancelling the running chapter at quit releases the events queued
    // behind it; none of them may start on containers being torn down.
    if (self->_disposed) {
        Deliver(onReady);
        co_return;
    }
    // RestAtEnd sets this flag and nothing clears it, so it holds for the rest of the service's
    // life, for inline chapters as well.
    if (self->_isRestingAtEnd) {
        platform::Log::Info("[StoryService] Chapter '{}' is not run: the story rests at the end of chapter '{}'", chapterId,
                            self->_state.chapter.id().value_or(""));
        Deliver(onReady);
        co_return;
    }
    // The queue hands the next chapter over as the running one is cancelled
    // by the service's end; its steps would be made from a container that is
    // going down with the game.
    if (self->_disposed) co_return;
    // Stored before InitChapter, which throws for an unknown chapter: the callback is then found
    // among the leftovers and still delivered.
    self->StoreReadyCallback(std::move(onReady));
    // Held until the leftover callbacks are out, then rethrown so that whoever awaits the chapter
    // sees it fail.
    std::exception_ptr error;
    bool cancelled = false;
    try {
        self->InitChapter(chapterId, isInPlace, isResumable);
        // The task, not the source: a chapter that replaces this one cancels it.
        task::Task<void> chapterDone = self->_currentChapterTaskSource->task();
        co_await self->LoadConditionScene(self->_state.lastCondition);
        // A chapter without steps leaves InitChapter with no current step; it is completed here,
        // or the await below would not end.
        if (self->_state.step.data) self->TryExecuteStoryStep(true);
        else self->CompleteChapter();
        co_await chapterDone;
    } catch (const task::OperationCanceledException&) {
        // The quit ended the step's waits: nothing failed.
        cancelled = true;
        error = std::current_exception();
    } catch (...) {
        error = std::current_exception();
    }
    // Ended with the service: nobody waits for the chapter or its callbacks now.
    if (self->_disposed) co_return;
    self->DeliverLeftoverReadyCallbacks();
    if (!error) co_return;
    if (cancelled) {
        platform::Log::Debug("[StoryService] Chapter '{}' cancelled; it stays promised and resumes at its step at the next start",
                             chapterId);
        std::rethrow_exception(error);
    }
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("[StoryService] Chapter '{}' failed: {}; it stays promised and resumes at its step at the next start",
                    chapterId, Describe(error)));
    std::rethrow_exception(error);
}

void StoryService::StoreReadyCallback(ReadyCallback onReady) {
    // A callback still pending belongs to a chapter that is being replaced:
    // deliver it rather than drop it.
    if (_onStoryReadyCallback && _onStoryReadyCallback != onReady) Deliver(_onStoryReadyCallback);
    _onStoryReadyCallback = std::move(onReady);
}

// Both members are emptied before either call, so a callback that starts another chapter can store
// a new one without it being wiped here. One that was already delivered is empty by now and is
// skipped.
void StoryService::DeliverLeftoverReadyCallbacks() {
    ReadyCallback pending = std::move(_onStoryReadyCallback);
    ReadyCallback handed = std::move(_handedReadyCallback);
    _onStoryReadyCallback = nullptr;
    _handedReadyCallback = nullptr;
    Deliver(pending);
    Deliver(handed);
}

void StoryService::Deliver(const ReadyCallback& callback) {
    if (!callback || !*callback) return;
    // Moved out and cleared before the call, because several holders share this one function. A
    // second delivery, even one made from inside the callback, finds it empty and returns.
    std::function<void()> call = std::move(*callback);
    *callback = nullptr;
    call();
}

task::Task<void> StoryService::LoadConditionScene(const std::optional<StepCondition>& condition) {
    // Relies on the order of SceneName: values below MergeScreenScene count as nothing to load.
    if (!condition || static_cast<int>(condition->sceneName) < static_cast<int>(SceneName::MergeScreenScene)) co_return;
    // The story's scene enum and the scene service's are converted by number, so both have to keep
    // the same values.
    const auto scene = static_cast<Core::Scenes::SceneName>(static_cast<int>(condition->sceneName));
    if (!_sceneService) {
        platform::Log::Warning("[StoryService] no scene service: the step's scene {} is not loaded",
                               static_cast<int>(condition->sceneName));
        co_return;
    }
    co_await _sceneService->Load(scene, true, false);
}

// A step that may not switch scenes plays once the player is back on its
// scene: its views live there, and a request sent while they are gone would
// never be answered, holding whatever awaits the step for good.
task::Task<void> StoryService::WaitForConditionScene(const std::optional<StepCondition>& condition) {
    if (!condition || static_cast<int>(condition->sceneName) < static_cast<int>(SceneName::MergeScreenScene) || !_sceneService)
        co_return;
    const auto scene = static_cast<Core::Scenes::SceneName>(static_cast<int>(condition->sceneName));
    // Being the current scene is not enough: the wait goes on until the scene's container is
    // initialized.
    const auto isOn = [scene](const Core::Scenes::SceneContext& context) {
        return context.sceneName == scene && context.state == Core::Scenes::ESceneState::ContainerInitialized;
    };
    if (isOn(_sceneService->currentScene().Value())) co_return;
    // Dispose has already emptied _sceneWaits, so a wait added now would not be cancelled by
    // anyone.
    if (_disposed) throw task::OperationCanceledException();
    platform::Log::Info("[StoryService] a step waits for its scene {}", Core::Scenes::SceneNames::ToName(scene));
    task::CompletionSource<void> arrived;
    // This copy lets Dispose cancel the wait, while the subscription's copy completes it; both
    // settle the task awaited below.
    _sceneWaits.push_back(arrived);
    rx::Disposable subscription = _sceneService->currentScene().Subscribe([arrived, isOn](const Core::Scenes::SceneContext& context) mutable {
        if (isOn(context)) arrived.TrySetResult();
    });
    co_await arrived.task();
    subscription.Dispose();
    // The entry is found by being settled, so others released by the same scene change may go with
    // it. Waits still pending stay for Dispose.
    std::erase_if(_sceneWaits, [](const task::CompletionSource<void>& wait) { return wait.task().IsCompleted(); });
}

void StoryService::InitChapter(const std::string& chapterId, bool isInPlace, bool isResumable) {
    // A source settles once, so each chapter needs its own.
    _currentChapterTaskSource.emplace();
    std::shared_ptr<const StoryChapterData> data = _chapters ? _chapters->FindChapter(chapterId) : nullptr;
    if (!data) throw std::runtime_error(fmt::format("chapter '{}' is not in StoryConfig", chapterId));
    _state.chapter.data = std::move(data);
    if (isResumable && _save) {
        // Taken out before the ids are compared, so the saved position serves one start. If the
        // same chapter is run again later, it begins at its first step.
        SaveData save = std::move(*_save);
        _save.reset();
        if (save.chapterId == chapterId) {
            // Restores the scene and input state the saved step was set up with; a record without
            // one falls back to the default.
            _state.lastCondition = save.lastCondition ? *save.lastCondition : DefaultCondition(isInPlace);
            SetupLastStep(save.stepIndex, save.isFinished);
            return;
        }
    }
    _state.lastCondition = DefaultCondition(isInPlace);
    // No position to resume: with the step cleared, NextStep counts from 0.
    SetupLastStep(-1, true);
}

// Gives the first step something to inherit. In place, the scene is the one the player is on, so
// that starting the chapter does not lead away from it; otherwise it is TowerScene. Both inputs
// begin unblocked.
StepCondition StoryService::DefaultCondition(bool isInPlace) const {
    StepCondition condition;
    condition.sceneName = SceneName::TowerScene;
    if (isInPlace && _sceneService)
        condition.sceneName = static_cast<SceneName>(static_cast<int>(_sceneService->currentScene().Value().sceneName));
    condition.inputAlterationData = {{EInputType::Interaction, EAlterAction::Unblock},
                                     {EInputType::EventSystem, EAlterAction::Unblock}};
    return condition;
}

void StoryService::SetupLastStep(int lastStep, bool isLastStepFinished) {
    _state.step = StoryState::Step{};
    if (isLastStepFinished) {
        NextStep(true);
        return;
    }
    const int count = static_cast<int>(_state.chapter.data->steps.size());
    // The configuration may hold fewer steps than when the game was saved: index 5 in a chapter of
    // 4 steps is reported and the chapter starts over, where indexing would read past the end.
    if (lastStep < 0 || lastStep >= count) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[StoryService] Chapter '{}' has no step {} to resume at; it starts at its first step", *_state.chapter.id(), lastStep));
        NextStep(true);
        return;
    }
    // An unfinished step may need an earlier one to be played again first.
    SetupCurrentStep(ResolveStepDependency(lastStep));
}

// Counts from the step's own index field, which has to match its place in the list: index 2 leads
// to steps[3], and no step leads to steps[0]. False means the end was reached and the current step
// is left as it was.
bool StoryService::NextStep(bool isToSolveDependency) {
    const int next = _state.step.data ? _state.step.data->index + 1 : 0;
    const auto& steps = _state.chapter.data->steps;
    if (next >= static_cast<int>(steps.size())) return false;
    SetupCurrentStep(isToSolveDependency ? ResolveStepDependency(next) : steps[next]);
    return true;
}

// Picks the step to start from on a resume. If saved step 4 names step 2, step 2 is set up, and
// later steps follow as 3 and 4 because OnStepComplete passes false to NextStep; resolving again
// at 4 would jump back to 2 without end. A negative value means no dependency, and a dependency of
// step 2 itself is not followed.
std::shared_ptr<const StepData> StoryService::ResolveStepDependency(int stepIndex) const {
    const auto& steps = _state.chapter.data->steps;
    const std::shared_ptr<const StepData>& step = steps[stepIndex];
    const int dependency = step->replayDependencyStepIndex;
    if (dependency < 0) return step;
    if (dependency >= static_cast<int>(steps.size())) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[StoryService] Step {} replays step {}, which chapter '{}' does not have; it runs itself", step->id,
            dependency, *_state.chapter.id()));
        return step;
    }
    return steps[dependency];
}

void StoryService::SetupCurrentStep(const std::shared_ptr<const StepData>& record) {
    if (!record) throw std::runtime_error(fmt::format("chapter '{}' holds an empty step", *_state.chapter.id()));
    // Cloned because SetupCondition writes the merged condition into the step, while the record is
    // const and shared with the chapter data.
    std::shared_ptr<StepData> step = record->Clone();
    SetupCondition(*step);
    _state.step.data = step;
    _state.step.isFinished = false;
    _state.step.controller.reset();
}

// Fills in what the step leaves open from the condition before it. A step that sets just
// Interaction keeps its own action there, since emplace does not replace an existing key, and
// inherits EventSystem. BaseScene stands for the scene of the previous condition.
void StoryService::SetupCondition(StepData& step) {
    const StepCondition last = _state.lastCondition.value_or(StepCondition{});
    StepCondition merged = step.condition() ? *step.condition() : StepCondition{last.sceneName, {}};
    if (merged.sceneName == SceneName::BaseScene) merged.sceneName = last.sceneName;
    for (const auto& [input, action] : last.inputAlterationData) merged.inputAlterationData.emplace(input, action);
    step.setCondition(merged);
    _state.lastCondition = step.condition();
    // The step's own condition keeps its scene; the step after it inherits this one.
    if (const auto after = step.sceneAfter(); after && _state.lastCondition) _state.lastCondition->sceneName = *after;
}

// ---- running steps ------------------------------------------------------

void StoryService::TryExecuteStoryStep(bool withAppStart) {
    // Made only now: the first step's scene has loaded, so a controller that
    // needs that scene's services finds them in its container.
    if (!_state.step.controller && _state.step.data)
        _state.step.controller = _stepControllerFactory->CreateController(_state.step.data);
    std::shared_ptr<IStepController> controller = _state.step.controller; // alive through its own completion
    // A step already executing is not started a second time.
    if (!controller || controller->isExecuting()) return;
    _broker->Publish(StoryStepStartedAnalyticMessage{_state.chapter.id(), StepIdOf(_state.step),
                                                     std::string(controller->typeName()), withAppStart});
    std::weak_ptr<StoryService> weak = weak_from_this();
    // Compared with the current controller's address when a callback arrives, so a late call from
    // an earlier step can be told apart. The callbacks hold no owning pointer, which would tie the
    // controller to itself.
    const IStepController* identity = controller.get();
    ReadyCallback ready = _onStoryReadyCallback;
    IStepController::Action onPrepared;
    if (ready) onPrepared = [ready] { Deliver(ready); };
    controller->RunExecution(
        [weak, identity] {
            if (auto self = weak.lock()) self->OnStepComplete(identity);
        },
        std::move(onPrepared),
        [weak, ready] {
            auto self = weak.lock();
            if (!self) return;
            // The step has taken the callback over. Clearing the pending one keeps it from later
            // steps, and the handed one is still delivered at the chapter's end if the step fails
            // before it has prepared.
            self->_handedReadyCallback = ready;
            if (self->_onStoryReadyCallback == ready) self->_onStoryReadyCallback = nullptr;
        },
        [weak, identity](std::exception_ptr error) {
            if (auto self = weak.lock()) self->OnStepFailed(identity, std::move(error));
        });
    // The step may have completed inside RunExecution, in which case the story has moved on and
    // another controller, or none, is current; the old one must not rest the chapter then.
    if (_state.step.controller == controller && controller->restsChapter()) RestAtEnd();
}

// The chapter's event ends so the queue behind it moves on and nothing waits
// for a running chapter; the step, its condition and the saved position stay.
void StoryService::RestAtEnd() {
    _isRestingAtEnd = true;
    platform::Log::Info("[StoryService] Chapter '{}' rests at its end on step {}", _state.chapter.id().value_or(""),
                        _state.step.id());
    // Saved before the source is settled, as settling lets RunChapter and the queue behind it go
    // on. The step is still unfinished, so the next start resumes on it.
    SaveSelf(Core::ESaveLoadReason::None);
    if (_currentChapterTaskSource) _currentChapterTaskSource->TrySetResult();
}

void StoryService::OnStepComplete(const IStepController* controller) {
    // A completion from a step that is no longer current changes nothing.
    if (!controller || _state.step.controller.get() != controller) return;
    const std::string chapterId = _state.chapter.id().value_or("");
    _broker->Publish(
        StoryStepCompletedAnalyticMessage{_state.chapter.id(), StepIdOf(_state.step), std::string(controller->typeName())});
    const std::shared_ptr<StepData> data = _state.step.data;
    // Read before FinishStep, which gives up the service's reference; the raw `controller` may no
    // longer be valid after that.
    const bool saveOncePassed = controller->savesStoryOncePassed();
    FinishStep();
    // Takes the chapter off the promised list while it is still running and saves that, so
    // quitting during a later step does not bring it back at the next start.
    if (data && data->commitChapter) {
        RemovePromised(chapterId);
        SaveSelf(Core::ESaveLoadReason::GrantReward);
    }
    try {
        const bool hasNext = NextStep(false);
        // Drops the promise ahead of the save below, so a record written after the last step no
        // longer owes the chapter.
        if (!hasNext) CompleteChapter();
        // Before the next step runs, so the record names the step after this one.
        if (saveOncePassed) SaveSelf(Core::ESaveLoadReason::GrantReward);
        if (hasNext) TryExecuteStoryStep(false);
    } catch (...) {
        // Setting up or starting the next step may throw, and that has to fail the chapter, or
        // RunChapter would keep waiting. There may be no controller yet, which is passed on as
        // null.
        OnStepFailed(_state.step.controller ? _state.step.controller.get() : nullptr, std::current_exception());
    }
}

void StoryService::OnStepFailed(const IStepController* controller, std::exception_ptr error) {
    // Null means the failure did not come from a controller and is accepted; a controller that is
    // no longer current is ignored.
    if (controller && _state.step.controller.get() != controller) return;
    // Not done through FinishStep, which would mark the step finished and keep the next start from
    // resuming at it.
    if (_state.step.controller) {
        _state.step.controller->Dispose();
        _state.step.controller.reset();
    }
    // Saved at once, so the next start resumes at the failed step even when
    // the game ends before its next save.
    if (!IsCancellation(error)) SaveSelf(Core::ESaveLoadReason::None);
    if (_currentChapterTaskSource) _currentChapterTaskSource->TrySetException(std::move(error));
}

// The step's data stays, because NextStep counts on from its index.
void StoryService::FinishStep() {
    if (_state.step.controller) _state.step.controller->Dispose();
    _state.step.controller.reset();
    _state.step.isFinished = true;
}

// The promise goes first, since settling the source may resume RunChapter and let the next chapter
// start. Nothing is saved here; that is up to the caller.
void StoryService::CompleteChapter() {
    if (auto id = _state.chapter.id()) RemovePromised(*id);
    if (_currentChapterTaskSource) _currentChapterTaskSource->TrySetResult();
}

void StoryService::CommitCurrentChapter() {
    const std::optional<std::string> id = _state.chapter.id();
    if (!id || id->empty()) return;
    // Already committed or not promised at all: there is nothing to change, so no save is made.
    if (std::find(_promisedChapters.begin(), _promisedChapters.end(), *id) == _promisedChapters.end()) return;
    RemovePromised(*id);
    SaveSelf(Core::ESaveLoadReason::GrantReward);
}

// ---- single steps -------------------------------------------------------

task::Task<void> StoryService::RunIndependentStep(std::shared_ptr<const StepData> stepData, bool allowSceneSwitch) {
    if (!stepData) {
        Core::DebugExtension::LogError("Step data is null, cannot run external step.");
        return task::CompletedTask();
    }
    return RunIndependent(shared_from_this(), std::move(stepData), allowSceneSwitch);
}

// Touches neither _state nor the promises, so a chapter's saved position is unaffected. The
// parameters are taken by value because the coroutine has to own them while it is suspended.
task::Task<void> StoryService::RunIndependent(std::shared_ptr<StoryService> self, std::shared_ptr<const StepData> stepData,
                                              bool allowSceneSwitch) {
    // Waits before the controller is made, so the controller is created with its scene in place.
    if (!allowSceneSwitch) co_await self->WaitForConditionScene(stepData->condition());
    std::shared_ptr<IStepController> controller = self->_stepControllerFactory->CreateController(stepData);
    self->_broker->Publish(StoryStepStartedAnalyticMessage{INDEPENDENT_STEP_CHAPTER, stepData->id,
                                                           std::string(controller->typeName()), false});
    if (allowSceneSwitch) co_await self->LoadConditionScene(stepData->condition());
    task::CompletionSource<void> done;
    // A chapter's callback may still be pending while this step runs; whichever prepares first
    // delivers it. The empty third argument below leaves it with the chapter and does not hand it
    // over.
    ReadyCallback ready = self->_onStoryReadyCallback;
    IStepController::Action onPrepared;
    if (ready) onPrepared = [ready] { Deliver(ready); };
    controller->RunExecution([done]() mutable { done.TrySetResult(); }, std::move(onPrepared), {},
                             [done](std::exception_ptr error) mutable { done.TrySetException(std::move(error)); });
    task::Task<void> finished = done.task();
    // Kept so that the controller is disposed on failure too. The rethrow then skips the
    // completion message: a failed step is published as started but not as completed.
    std::exception_ptr error;
    try {
        co_await finished;
    } catch (...) {
        error = std::current_exception();
    }
    controller->Dispose();
    if (error) std::rethrow_exception(error);
    self->_broker->Publish(
        StoryStepCompletedAnalyticMessage{INDEPENDENT_STEP_CHAPTER, stepData->id, std::string(controller->typeName())});
}

} // namespace Orchardy::Scripts::Story
