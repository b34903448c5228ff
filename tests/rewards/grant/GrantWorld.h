/*
 * Runs the real grant service over fakes that record what it asks for and finish at once by
 * default. An event put in the queue runs inside the call that enqueues it, so a grant can go
 * forward without a frame loop. A window request leaves its data in RecordingWindows, and the test
 * then answers for the window with PayAndClose, which calls back through that data. Story steps
 * can be held and released one by one, to look at the flow while it waits. The service and the
 * test share the same fakes through GrantWorld.
 */
#pragma once
#include "core/save/ISaveService.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"
#include "rewards/grant/GrantRewardService.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "story/engine/StepData.h"
#include "story/service/IStoryService.h"
#include "support/TableFixture.h"
#include "tower/tables/TowerConfigRepository.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>
#include <vector>

namespace granttest {

using namespace Orchardy::Scripts;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// Static data parsed from short JSON texts by the real repositories, so lookups go through
// production code. Most tables are empty. Those with content are the descriptors, with one leaf
// item and four currency items, and the tower, where "hall" has two clusters and "attic" has one.
// A test that needs another id has to add it here.
class FakeStaticData final : public Data::IStaticDataService {
public:
    FakeStaticData()
        : _layout(testsupport::LoadTable<MergeField::MergeFieldConfigRepository>("[]")),
          _generators(testsupport::LoadTable<MergeField::GeneratorConfigsRepository>("[]")),
          _boosters(testsupport::LoadTable<MergeField::BoosterConfigsRepository>("[]")),
          _descriptors(testsupport::LoadTable<MergeField::ItemDescriptorsRepository>(R"([
            {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
            {"id":"CoinCurrency1","category":"CoinCurrency","type":"Item","lvl":"1","localizationKey":"coin1"},
            {"id":"GemCurrency1","category":"GemCurrency","type":"Item","lvl":"1","localizationKey":"gem1"},
            {"id":"EnergyCurrency1","category":"EnergyCurrency","type":"Item","lvl":"1","localizationKey":"energy1"},
            {"id":"StarCurrency1","category":"StarCurrency","type":"Item","lvl":"1","localizationKey":"star1"}])")),
          _itemConfigs(testsupport::LoadTable<Data::ItemConfigsDataRepository>("[]")),
          _nicknames(testsupport::LoadTable<Data::FakeNicknamesRepository>("[]")),
          _orders(testsupport::LoadTable<Data::StaticOrdersV2Repository>("[]")),
          _categories(testsupport::LoadTable<Data::CategoryConfigsDataRepository>("[]")),
          _tower(testsupport::LoadTable<Tower::TowerConfigRepository>(R"({"towerRooms":[
            {"towerRoomId":"hall","shortId":"h","roomClusters":[{"clusterId":"h_rug"},{"clusterId":"h_lamp"}]},
            {"towerRoomId":"attic","shortId":"a","roomClusters":[{"clusterId":"a_beam"}]}]})")) {}

    // Reports Loaded from the start, so code that waits for static data can go on at once.
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _state; }
    // This and the getters below return references into tables the fake owns, valid as long as the
    // fake lives.
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { return *_layout; }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { return *_generators; }
    const MergeField::BoosterConfigsRepository& boosterConfigs() const override { return *_boosters; }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *_descriptors; }
    const Data::ItemConfigsDataRepository& itemConfigsData() const override { return *_itemConfigs; }
    const Data::FakeNicknamesRepository& fakeNicknamesConfig() const override { return *_nicknames; }
    const Data::StaticOrdersV2Repository& staticOrdersV2() const override { return *_orders; }
    const Data::CategoryConfigsDataRepository& categoryConfigsData() const override { return *_categories; }
    const Tower::TowerConfigRepository& towerConfig() const override { return *_tower; }

private:
    rx::ReactiveProperty<Core::ELoadingState> _state{Core::ELoadingState::Loaded};
    std::unique_ptr<MergeField::MergeFieldConfigRepository> _layout;
    std::unique_ptr<MergeField::GeneratorConfigsRepository> _generators;
    std::unique_ptr<MergeField::BoosterConfigsRepository> _boosters;
    std::unique_ptr<MergeField::ItemDescriptorsRepository> _descriptors;
    std::unique_ptr<Data::ItemConfigsDataRepository> _itemConfigs;
    std::unique_ptr<Data::FakeNicknamesRepository> _nicknames;
    std::unique_ptr<Data::StaticOrdersV2Repository> _orders;
    std::unique_ptr<Data::CategoryConfigsDataRepository> _categories;
    std::unique_ptr<Tower::TowerConfigRepository> _tower;
};

// Records full saves by their reason, in call order, so the size of reasons is the number of
// SaveAll calls. A Save of a single object leaves no trace.
struct CountingSave final : Core::ISaveService {
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override {}
    void SaveAll(Core::ESaveLoadReason reason) override { reasons.push_back(reason); }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return subject.AsObservable(); }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return subject.AsObservable(); }

    std::vector<Core::ESaveLoadReason> reasons;
    // Backs both onBeforeCommit and onSaved. SaveAll does not push to it, so subscribers hear
    // nothing unless a test does so.
    rx::Subject<Core::ESaveLoadReason> subject;
};

// Records each independent step; a step ends at once unless `holdSteps` is
// set, then it waits for Release().
struct RecordingStory final : Story::IStoryService {
    // There is no state object to return a reference to, so a caller that gets here fails loudly.
    const Story::IStorySate& state() const override { throw std::logic_error("not used"); }
    bool isAnyPromisedChapter() const override { return false; }
    bool isChapterRunning() const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return running; }
    // Starts as true, independently of isChapterRunning, which stays false. A test can change it
    // to play a story that stops.
    rx::ReactiveProperty<bool> running{true};
    void Run(std::function<void()>) override {}
    void ForgetChapter(const std::string&) override {}
    task::Task<void> EnqueueChapter(const std::string&, int) override { return task::CompletedTask(); }
    task::Task<void> EnqueueNestedChapter(const std::string&, std::shared_ptr<Flow::Events::IAwaitableRequest>) override {
        return task::CompletedTask();
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData> step,
                                        bool allowSceneSwitch) override {
        // Recorded before the hold is looked at, so a test sees a held step in steps while its
        // task is still open.
        steps.push_back(step);
        sceneSwitches.push_back(allowSceneSwitch);
        if (!holdSteps) return task::CompletedTask();
        // The source stays in pending so that Release can finish the task returned here.
        pending.emplace_back();
        return pending.back().task();
    }
    task::Task<void> RunChapterInline(const std::string&, bool) override { return task::CompletedTask(); }
    void CommitCurrentChapter() override {}

    // Finishes the oldest held step: with A and B held, the first call ends A and the second ends
    // B. At least one step has to be held, since front() on an empty vector is undefined.
    void Release() {
        auto source = pending.front();
        // Taken off the list before it is completed. Code waiting on the task may run inside
        // TrySetResult and start another step, which must find the list already up to date.
        pending.erase(pending.begin());
        source.TrySetResult();
    }

    std::vector<std::shared_ptr<const Story::StepControllers::Data::StepData>> steps;
    // Runs parallel to steps: entry i tells whether step i was allowed to switch scenes.
    std::vector<bool> sceneSwitches;
    // Read when a step starts. Clearing it later lets new steps through but does not end those
    // already held, which still need Release.
    bool holdSteps = false;
    std::vector<task::CompletionSource<void>> pending;
};

// Wraps a task that has already been started, so the request is finished exactly when that task
// is.
struct ImmediateRequest final : Flow::Events::IAwaitableRequest {
    explicit ImmediateRequest(task::Task<void> t) : running(std::move(t)) {}
    task::Task<void> task() const override { return running; }
    task::Task<void> running;
};

struct RecordingQueue final : Flow::Events::IGameEventsOrchestrator {
    void Enable() override {}
    void Disable() override {}
    // Events run as they are enqueued, so none is ever left waiting.
    bool isAnyEventInQueue() const override { return false; }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType type,
                                                                  Flow::Events::GameEventActivator activator, int order,
                                                                  std::optional<std::string>, std::optional<std::string>,
                                                                  bool, Flow::Events::GameEventActivator) override {
        // Type and order are noted before the activator runs, so if it enqueues another event, the
        // outer one still comes first in both lists.
        types.push_back(type);
        orders.push_back(order);
        // Calls the activator right here and ignores the order as a priority: events enqueued with
        // orders 5 and then 1 run in that same sequence. The request carries the activator's own
        // task, so it stays open while, say, a held story step does.
        return std::make_shared<ImmediateRequest>(activator());
    }
    void HandlePreInitEvents() override {}
    // Nested events are neither recorded nor run, and the caller gets a null request. The overload
    // below does the same.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(Flow::Events::EGameEventType,
                                                                        Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        Flow::Events::EGameEventType,
                                                                        Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::vector<Flow::Events::EGameEventType> types;
    // Entry i belongs to the event at index i in types.
    std::vector<int> orders;
};

// Opens the grant-reward window as data only; a test plays the window's part.
struct RecordingWindows final : Core::IWindowService {
    // Both streams come from keys, which opening and closing do not push to. The visible record of
    // a window's state is openWindowsRx.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return keys.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return keys.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return open; }
    task::Task<void> OpenFor(std::type_index key, std::shared_ptr<Core::WindowData> data, std::string source) override {
        // Noted before the check below, so refused requests count here too: two opens of one
        // window without a close leave two sources but one entry in opened.
        sources.push_back(source);
        // As the real service: one window per type, a second open yields none.
        if (refuseOpen || open.Contains(key)) return task::CompletedTask();
        // The cast shares ownership, so the data and its callbacks stay usable after the caller
        // lets go of its own pointer.
        opened.push_back(std::dynamic_pointer_cast<Rewards::GrantRewardWindowData>(data));
        open.Add(key, Core::EWindowState::Opened);
        // The task ends when the window is open, not when it closes; the end of the window is told
        // through the data's callbacks.
        return task::CompletedTask();
    }
    // Frees the key, so the next open of the same window type is accepted again.
    bool CloseFor(std::type_index key, std::string) override { return open.Remove(key); }
    // Completes at once, even for a window that is still open.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    // Pays like the window: confirms each record of the kinds given, then closes.
    void PayAndClose(std::vector<ERewardType> kinds) {
        // Needs a window to have been opened. The copy of the pointer keeps this data in hand even
        // if a callback opens another window and opened grows.
        auto data = opened.back();
        // Rewards of other kinds stay unconfirmed: for coins and gems with kinds {Coin}, the coins
        // are confirmed and the gems are not, yet the window still closes.
        for (const PendingRewardData& reward : data->rewardsToGrant()) {
            if (std::find(kinds.begin(), kinds.end(), reward.type) != kinds.end()) data->onRewardGrantConfirmed(reward);
        }
        // The key goes before the last callback. If that callback starts the next grant, OpenFor
        // would refuse its window while this one still counted as open.
        open.Remove(Core::WindowKey<Rewards::GrantRewardWindowData>());
        data->onAllRewardsGranted();
    }

    std::vector<std::shared_ptr<Rewards::GrantRewardWindowData>> opened;
    std::vector<std::string> sources;
    // Makes OpenFor finish normally without opening anything or keeping the data, which lets a
    // test play a window that never appears.
    bool refuseOpen = false;
    rx::Subject<std::type_index> keys;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> open;
};

struct GrantWorld {
    // The fakes are shared with the service, so what a test sets or reads here is what the service
    // works with.
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    std::shared_ptr<FakeStaticData> data = std::make_shared<FakeStaticData>();
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    // Has to stay last: members are initialised in the order they are declared, and this one is
    // built from the five pointers above.
    Rewards::GrantRewardService service{windows, save, data, story, queue};
};

} // namespace granttest
