#pragma once
#include "story/controllers/StepController.h"
#include "story/controllers/StepControllerFactory.h"
#include "story/engine/StepData.h"
#include "story/service/IStoryChapters.h"
#include "story/service/StoryService.h"
#include "story/engine/StoryChapterData.h"

#include "core/input/IInteractionBlockerService.h"
#include "core/save/ISaveService.h"
#include "core/scenes/ISceneService.h"
#include "flow/events/GameEventRequest.h"
#include "flow/events/GameEventsOrchestrator.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace storytest {

using namespace Orchardy::Scripts;
using Story::StepControllers::Data::StepData;
using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;

struct GateCall {
    EInputGroup group;
    EInputGroupState state;
    std::string source;
};

// Keeps the full call history in calls and only the latest state per group in current.
class RecordingGate final : public Core::Input::IInteractionBlockerService {
public:
    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override {
        calls.push_back({group, state, std::move(source)});
        current[group] = state;
    }
    // Throws std::out_of_range until a state has been set for the NonUi group, because at() does
    // not insert a default.
    EInputGroupState nonUiCachedState() const override { return current.at(EInputGroup::NonUi); }
    std::vector<GateCall> calls;
    std::map<EInputGroup, EInputGroupState> current;
};

class RecordingScenes final : public Core::Scenes::ISceneService {
public:
    const rx::IReadOnlyReactiveProperty<Core::Scenes::SceneContext>& currentScene() const override { return scene; }
    // The load finishes at once: the scene already reads ContainerInitialized when the completed
    // task is returned, so no frame has to pass. Both flags are ignored.
    task::Task<void> Load(Core::Scenes::SceneName name, bool, bool) override {
        loads.push_back(name);
        scene.SetValue({name, Core::Scenes::ESceneState::ContainerInitialized});
        return task::CompletedTask();
    }
    // Leaves scene as it was, so currentScene still reports the last loaded scene.
    task::Task<void> Unload(Core::Scenes::SceneName) override { return task::CompletedTask(); }
    rx::ReactiveProperty<Core::Scenes::SceneContext> scene;
    std::vector<Core::Scenes::SceneName> loads;
};

class RecordingSave final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    // Notes the reason only; it does not push to subject, so a test that needs the save events
    // must raise them there itself.
    void Save(Core::IPersistent&, Core::ESaveLoadReason reason) override { reasons.push_back(reason); }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    // Shares one subject with onSaved, so a reason pushed there reaches the subscribers of both.
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return subject.AsObservable(); }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return subject.AsObservable(); }
    std::vector<Core::ESaveLoadReason> reasons;
    rx::Subject<Core::ESaveLoadReason> subject;
};

class ChapterTable final : public Story::IStoryChapters {
public:
    // Hands out a copy, so replacing the table entry later does not change a chapter already given
    // out. An unknown id gives null.
    std::shared_ptr<const Story::StoryChapterData> FindChapter(const std::string& id) const override {
        auto it = chapters.find(id);
        return it == chapters.end() ? nullptr : std::make_shared<const Story::StoryChapterData>(it->second);
    }
    std::map<std::string, Story::StoryChapterData> chapters;
};

// A step that waits until the test lets it go; `failing` makes its body throw.
class HeldStepData final : public StepData {
public:
    static constexpr const char* FULL_NAME = "Tests.HeldStepData";
    bool failing = false;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<HeldStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class HeldStepController final : public Story::StepControllers::StepController<HeldStepData> {
public:
    static constexpr const char* NAME = "HeldStepController";
    // Non-owning pointers, newest last. An entry stays after Release or a failure and goes only
    // when its controller is destroyed.
    static inline std::vector<HeldStepController*> running;
    std::string_view typeName() const override { return NAME; }
    ~HeldStepController() override { std::erase(running, this); }
    // Empties _complete before the call, so the callback lives in a temporary and survives even if
    // it destroys this controller. Call it once per Execute, since nothing is left to call
    // afterwards.
    void Release() { std::exchange(_complete, {})(); }
    // Fails after Execute has returned, whereas the failing flag throws from inside Execute.
    void FailLater() { FailExecution(std::make_exception_ptr(std::runtime_error("held step broke"))); }
    // As the quit ends every pending wait.
    void CancelLater() { FailExecution(std::make_exception_ptr(task::OperationCanceledException())); }

protected:
    // The throw comes before anything is stored, so a failing step never shows up in running.
    void Execute(Action onComplete) override {
        if (stepData->failing) throw std::runtime_error("step body broke");
        _complete = std::move(onComplete);
        running.push_back(this);
    }

private:
    Action _complete;
};

inline std::shared_ptr<StepData> Base(std::optional<Story::StepCondition> condition = std::nullopt, bool commit = false) {
    auto step = std::make_shared<StepData>();
    step->setCondition(std::move(condition));
    step->commitChapter = commit;
    return step;
}

inline std::shared_ptr<HeldStepData> Held(bool failing = false) {
    auto step = std::make_shared<HeldStepData>();
    step->failing = failing;
    return step;
}

// Writes index and id into the step objects themselves: chapter "intro" with two steps yields
// intro_0 and intro_1. A step object reused elsewhere is renumbered by the later call.
inline Story::StoryChapterData Chapter(const std::string& id, std::vector<std::shared_ptr<StepData>> steps) {
    Story::StoryChapterData chapter{id, {}};
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]->index = static_cast<int>(i);
        steps[i]->id = id + "_" + std::to_string(i);
        chapter.steps.push_back(steps[i]);
    }
    return chapter;
}

// Adds the held step to the known kinds, so a chapter can mix ordinary steps with held ones.
inline Story::StepControllers::StepControllerRegistry TestRegistry() {
    auto registry = Story::StepControllers::StepControllerRegistry::WithKnownKinds();
    registry.Register<HeldStepData, HeldStepController>(1);
    return registry;
}

// The story service over a stepped queue, with the input gate, scenes and
// save recorded.
struct StoryWorld {
    // Declared first and so destroyed last, because the queue holds a pointer to it.
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    std::shared_ptr<RecordingGate> gate = std::make_shared<RecordingGate>();
    std::shared_ptr<RecordingScenes> scenes = std::make_shared<RecordingScenes>();
    std::shared_ptr<RecordingSave> save = std::make_shared<RecordingSave>();
    std::shared_ptr<ChapterTable> chapters = std::make_shared<ChapterTable>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&loop);
    di::Container container;
    std::shared_ptr<Story::StepControllers::StepControllerFactory> factory;
    std::shared_ptr<Story::StoryService> story;

    StoryWorld() {
        // The cast binds the gate as the interface rather than as RecordingGate. Binding comes
        // before Start, and the factory is built on the started container.
        container.BindInstance(std::static_pointer_cast<Core::Input::IInteractionBlockerService>(gate));
        container.Start(loop);
        factory = std::make_shared<Story::StepControllers::StepControllerFactory>(container, TestRegistry());
        story = std::make_shared<Story::StoryService>(chapters, factory, scenes, queue, save, &broker);
        queue->Initialize();
        queue->Enable();
    }
    ~StoryWorld() {
        // The service goes before the queue it was given. The null check lets a test reset story
        // early.
        if (story) story->Dispose();
        queue->Dispose();
    }

    // Replaces a chapter with the same id. The key is read before the assignment moves the
    // chapter's contents out.
    void Add(Story::StoryChapterData chapter) { chapters->chapters[chapter.id] = std::move(chapter); }
    void Frame(int n = 1) { loop.Step(n); }
    // Returns the most recently started controller still alive, and throws rather than call back()
    // on an empty list.
    static HeldStepController& Running() {
        if (HeldStepController::running.empty()) throw std::logic_error("no held step is running");
        return *HeldStepController::running.back();
    }
};

} // namespace storytest
