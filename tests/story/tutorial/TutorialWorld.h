#pragma once
// A real field with plant generators, its real service, and the story and
// window fakes the tutorial service and its watchers talk to.
#include "../../merge_field/service/ServiceFixture.h"

#include "story/service/IStoryService.h"
#include "story/tutorial/FieldTutorials.h"
#include "story/tutorial/TutorialService.h"
#include "story/tutorial/TutorialWindowData.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "rewards/records/PendingRewardData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace tutorialtest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;
using Story::ETutorialState;

// Plant4Lookalike shares its category and level with PlantGenerator4 but has the type Item, so
// code that tells generators apart by category and level alone would confuse the two.
inline const char* kPlantDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"leaf2"},
  {"id":"Berry1","category":"Berry","type":"Item","lvl":"1","localizationKey":"berry1"},
  {"id":"PlantGenerator3","category":"PlantGenerator","type":"Generator","lvl":"3","localizationKey":"plant3"},
  {"id":"PlantGenerator4","category":"PlantGenerator","type":"Generator","lvl":"4","localizationKey":"plant4"},
  {"id":"StoneGenerator4","category":"StoneGenerator","type":"Generator","lvl":"4","localizationKey":"stone4"},
  {"id":"Plant4Lookalike","category":"PlantGenerator","type":"Item","lvl":"4","localizationKey":"plant4item"}
])";
// One row for each descriptor of type Generator, each with a single item at chance 100, so what a
// generator yields does not hang on the random numbers.
inline const char* kPlantGenerators = R"([
  {"generatorId":"PlantGenerator3","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5","itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"PlantGenerator4","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5","itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"StoneGenerator4","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5","itemId1":"Berry1","itemChance1":"100"}
])";

// Refuses chapters until it runs, as the real story does.
class RecordingStory final : public Story::IStoryService {
public:
    // Throws, so a test whose code reaches the story state fails visibly instead of working on
    // made-up data.
    const Story::IStorySate& state() const override { throw std::logic_error("not used"); }
    bool isAnyPromisedChapter() const override { return false; }
    bool isChapterRunning() const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return running; }
    // Flips the flag and does not call the function it is given.
    void Run(std::function<void()>) override { running.SetValue(true); }
    void ForgetChapter(const std::string&) override {}
    // A refused chapter also returns a completed task; the caller sees no difference, and a test
    // has to look in refused to notice it.
    task::Task<void> EnqueueChapter(const std::string& id, int) override {
        if (running.Value()) chapters.push_back(id);
        else refused.push_back(id);
        return task::CompletedTask();
    }
    task::Task<void> EnqueueNestedChapter(const std::string&, std::shared_ptr<Flow::Events::IAwaitableRequest>) override {
        return task::CompletedTask();
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData>, bool) override {
        return task::CompletedTask();
    }
    task::Task<void> RunChapterInline(const std::string&, bool) override { return task::CompletedTask(); }
    void CommitCurrentChapter() override {}

    // Starts as running, so a test of the refusal has to set it to false first.
    rx::ReactiveProperty<bool> running{true};
    std::vector<std::string> chapters;
    std::vector<std::string> refused;
};

// Opens one window per data type, as the window service does, and keeps what it was given.
class ScriptedWindows final : public Core::IWindowService {
public:
    using Core::IWindowService::CloseFor;
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return _opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return _closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _states; }
    // Has three outcomes: a completed task with nothing opened, a failed task, or a recorded open.
    // The check for an open or refused type comes first, so a type in both sets counts as refused.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        if (_states.Contains(type) || refused.count(type) != 0) return task::CompletedTask();
        if (unmade.count(type) != 0)
            return task::FromException<void>(std::make_exception_ptr(std::runtime_error("no view template for the window")));
        _states.Add(type, Core::EWindowState::Opened);
        // The cast gives null for data of another window type, so the entry is still recorded but
        // its data must not be dereferenced.
        opens.push_back({std::dynamic_pointer_cast<Story::TutorialWindowData>(data), source});
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        // Closing a type that is not open returns false and wakes nobody.
        if (!_states.Remove(type)) return false;
        // The list is moved out before the loop, because a woken waiter may start a new wait,
        // which would add to _waiters while it is being walked.
        auto waiting = std::move(_waiters);
        for (auto& waiter : waiting) waiter.TrySetResult();
        _closed.OnNext(type);
        return true;
    }
    // Waits are kept without their type, so the next successful close completes them, whichever
    // window it was for. A wait begun with nothing open stays pending until then.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        _waiters.emplace_back();
        return _waiters.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    // Types without a window: the service ends the open without opening anything.
    std::set<std::type_index> refused;
    // Types whose view cannot be made: the open fails.
    std::set<std::type_index> unmade;

    // The window's side: the player did what was asked, the window closes.
    void CompleteAndClose() {
        // The result is set before the close, so code woken by the close finds the interaction
        // already completed. Needs an earlier open that carried tutorial data.
        opens.back().data->tcs.TrySetResult();
        CloseFor<Story::TutorialWindowData>();
    }

    struct Open {
        std::shared_ptr<Story::TutorialWindowData> data;
        std::string source;
    };
    // Grows over the whole test and keeps closed windows too; the last entry is the latest open.
    std::vector<Open> opens;

private:
    rx::Subject<std::type_index> _opened;
    rx::Subject<std::type_index> _closed;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _states;
    std::vector<task::CompletionSource<void>> _waiters;
};

// The field service fixture over the plant chains instead of its own.
class TutorialFieldTest : public servicetest::ServiceTest {
protected:
    // With initialise false it stops after loading the defaults, which lets a test observe code
    // that runs before the cells exist; FinishField then has to be called by the test.
    void MakePlantField(int width, int height, const std::string& layout, bool initialise = true) {
        field = std::make_unique<fieldtest::Field>(width, height, layout, 1, kPlantGenerators);
        // Replaces the static data with the plant descriptors. The state is then created anew, so
        // that it reads these and not the data the field was built with.
        field->data = std::make_shared<fieldtest::FakeStaticData>(layout, kPlantDescriptors, kPlantGenerators);
        field->state = std::make_shared<MergeFieldState>(field->config, field->data, field->progress);
        field->state->LoadDefaults();
        if (!initialise) return;
        FinishField();
    }
    // The rest of what the merge screen builds once the field state has its cells.
    void FinishField() {
        // Comes first, since the item creator and the service below are built on this state.
        field->state->Initialize();
        AddCategories({"Leaf", "Berry", "PlantGenerator", "StoneGenerator"});
        creator = std::make_shared<MergeScreenItemCreator>(field->state, field->config, field->data);
        MergeFieldService::Dependencies deps;
        deps.itemCreator = creator;
        deps.fieldState = field->state;
        deps.currencyService = currencies;
        deps.staticDataService = field->data;
        deps.mergeFieldConfig = field->config;
        deps.pendingRewards = pending;
        deps.broker = &broker;
        // A fixed seed keeps random choices the same from run to run.
        deps.randomSeed = 7;
        // Destroys the service of an earlier field, so whatever borrowed a pointer to it has to be
        // gone by now.
        service = std::make_unique<MergeFieldService>(std::move(deps));
        service->Initialize();
    }
    // Ids by (column, row), "" for an empty cell.
    std::string IdsOfColumn(int column, int height) {
        // An empty cell still takes its place: Leaf1, an empty cell and Leaf2 in three rows give
        // "Leaf1,,Leaf2".
        std::string out;
        for (int row = 0; row < height; ++row) out += (row ? "," : "") + IdAt(column, row);
        return out;
    }

    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    std::shared_ptr<ScriptedWindows> windows = std::make_shared<ScriptedWindows>();
    // Declared after windows because members are initialized in order of declaration and this one
    // is built from it.
    std::shared_ptr<Story::TutorialService> tutorials = std::make_shared<Story::TutorialService>(windows);
};

} // namespace tutorialtest
