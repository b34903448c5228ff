#pragma once
#include "story/service/IStoryService.h"
#include "story/service/StoryServiceSave.h"
#include "story/service/StoryState.h"

#include "core/save/IManualPersistent.h"
#include "flow/events/GameEventActivator.h"

#include "platform/di/IDisposable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CompletionSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ISaveService;
class PersistentRegistry;
namespace Scenes {
class ISceneService;
}
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}

namespace Orchardy::Scripts::Story {

class IStoryChapters;
namespace StepControllers {
class IStepControllerFactory;
}

// Runs chapters step by step through the step controllers, one chapter at a
// time as Story events of the presentation queue, and keeps in its record the
// step to resume at after a restart. A chapter that cannot start or whose step
// fails is reported and ends its event as failed: it stays promised and picks
// up at its saved step at the next start, and the ready callback is still
// delivered so the loading screen never stays up.
class StoryService final : public IStoryService,
                           public Core::ManualPersistent<StoryServiceSave>,
                           public di::IDisposable,
                           public std::enable_shared_from_this<StoryService> {
public:
    using SaveData = StoryServiceSave;
    using Interfaces = di::Interfaces<IStoryService>;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // `sceneService` and `saveService` may be null (nothing is loaded or saved);
    // `broker`: the game's, required.
    StoryService(std::shared_ptr<IStoryChapters> chapters, std::shared_ptr<StepControllers::IStepControllerFactory> factory,
                 std::shared_ptr<Core::Scenes::ISceneService> sceneService,
                 std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator,
                 std::shared_ptr<Core::ISaveService> saveService, rx::MessageBroker* broker);
    ~StoryService() override;

    const IStorySate& state() const override { return _state; }
    bool isAnyPromisedChapter() const override { return !_promisedChapters.empty(); }
    bool isChapterRunning() const override;
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return _isRunning; }

    void Run(std::function<void()> onReady = {}) override;
    // Ends a chapter still running, without a report: its coroutine holds
    // this service, and through it the static data and most of the project
    // container, so a chapter left waiting at exit kept all of them alive.
    void Dispose() override;
    void ForgetChapter(const std::string& chapterId) override;
    task::Task<void> EnqueueChapter(const std::string& triggerEvent, int orderOverride = -1) override;
    task::Task<void> EnqueueNestedChapter(const std::string& triggerEvent,
                                          std::shared_ptr<Flow::Events::IAwaitableRequest> parentRequest) override;
    task::Task<void> RunIndependentStep(std::shared_ptr<const StepControllers::Data::StepData> stepData,
                                        bool allowSceneSwitch = false) override;
    task::Task<void> RunChapterInline(const std::string& chapterId, bool isInPlace = false) override;
    void CommitCurrentChapter() override;

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // The chapters owed to the player, in enqueue order.
    const std::vector<std::string>& promisedChapters() const { return _promisedChapters; }

private:
    // Fires once, whoever holds it; delivered at the latest when its chapter ends.
    using ReadyCallback = std::shared_ptr<std::function<void()>>;

    static task::Task<void> RunChapter(std::shared_ptr<StoryService> self, std::string chapterId, ReadyCallback onReady,
                                       bool isInPlace, bool isResumable);
    static task::Task<void> RunIndependent(std::shared_ptr<StoryService> self,
                                           std::shared_ptr<const StepControllers::Data::StepData> stepData,
                                           bool allowSceneSwitch);
    static void Deliver(const ReadyCallback& callback);

    Flow::Events::GameEventActivator ChapterExecutor(std::string chapterId, ReadyCallback onReady);
    task::Task<void> EnqueuePlain(const std::string& chapterId, int orderOverride, ReadyCallback onReady);
    bool CanEnqueue(const std::string& chapterId, task::Task<void>& existing) const;

    task::Task<void> WaitForConditionScene(const std::optional<StepCondition>& condition);
    task::Task<void> LoadConditionScene(const std::optional<StepCondition>& condition);
    void StoreReadyCallback(ReadyCallback onReady);
    void DeliverLeftoverReadyCallbacks();

    void InitChapter(const std::string& chapterId, bool isInPlace, bool isResumable);
    StepCondition DefaultCondition(bool isInPlace) const;
    void SetupLastStep(int lastStep, bool isLastStepFinished);
    bool NextStep(bool isToSolveDependency);
    std::shared_ptr<const StepControllers::Data::StepData> ResolveStepDependency(int stepIndex) const;
    void SetupCurrentStep(const std::shared_ptr<const StepControllers::Data::StepData>& record);
    void SetupCondition(StepControllers::Data::StepData& step);
    void TryExecuteStoryStep(bool withAppStart);
    void OnStepComplete(const StepControllers::IStepController* controller);
    void OnStepFailed(const StepControllers::IStepController* controller, std::exception_ptr error);
    void FinishStep();
    void RestAtEnd();
    void CompleteChapter();
    void RemovePromised(const std::string& chapterId);
    void SaveSelf(Core::ESaveLoadReason reason);

    StoryState _state;
    std::shared_ptr<IStoryChapters> _chapters;
    std::shared_ptr<StepControllers::IStepControllerFactory> _stepControllerFactory;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> _gameEventsOrchestrator;
    std::shared_ptr<Core::ISaveService> _saveService;
    rx::MessageBroker* _broker;
    std::optional<SaveData> _save;
    std::vector<std::string> _promisedChapters;
    std::map<std::string, std::optional<task::Task<void>>> _trackedChapters;
    ReadyCallback _onStoryReadyCallback;
    // Taken over by an awaited step; kept so a failing step cannot swallow it.
    ReadyCallback _handedReadyCallback;
    std::optional<task::CompletionSource<void>> _currentChapterTaskSource;
    rx::ReactiveProperty<bool> _isRunning{false};
    // A chapter sits on a step that never completes.
    bool _isRestingAtEnd = false;
    bool _disposed = false;
    std::vector<task::CompletionSource<void>> _sceneWaits;
};

} // namespace Orchardy::Scripts::Story
