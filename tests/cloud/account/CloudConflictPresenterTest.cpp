/*
 * Drives the conflict presenter through its inputs, which are conflict events, focus changes,
 * scene loads and window closes, and reads the outcome from a fake window service that records
 * each open. The first fixture covers the plain notice: when it opens, when it waits and when it
 * comes back. The second sets up a cloud backend in the same process, a store in memory and a save
 * state with a pending choice, then answers through the onChoose callback in the recorded window
 * data. Nothing moves there until the frame loop is stepped, so its tests step the loop between a
 * pick and the checks. The loop and the relaunch platform are set globally in SetUp and cleared in
 * TearDown.
 */
#include "cloud/account/CloudConflictPresenter.h"
#include "cloud/account/CloudConflictWindowData.h"

#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/FrameLoop.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletedTasks.h"

#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "cloud/save/SaveChoiceResolver.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/PersistentRegistry.h"
#include "core/reporting/AppRelauncher.h"

#include "platform/cloud_backend/InProcessCloudBackend.h"
#include "platform/core/Clock.h"
#include "platform/device/AppRelaunch.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using CloudSave::CloudConflictPresenter;
using Core::ESaveLoadReason;

namespace {

// Records opens; a canvas exists once the test gives one.
class FakeWindowService final : public Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opens.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closes.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // Only records the call: nothing is sent on opens and states stays empty, so a test sees an
    // open through the vectors and lastData. The returned task is already complete.
    task::Task<void> OpenFor(std::type_index windowType, std::shared_ptr<Core::WindowData> data, std::string source) override {
        lastData = std::move(data);
        opened.push_back(windowType);
        sources.push_back(source);
        return task::CompletedTask();
    }
    // Reports a close for whatever type is asked, open or not, which lets a test send the close of
    // a window that was never opened.
    bool CloseFor(std::type_index windowType, std::string) override {
        closes.OnNext(windowType);
        return true;
    }
    // Completes at once, so code that awaits it does not stop here. A close reaches listeners
    // through closes.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return canvas; }
    // The list of opened types is never emptied, so a window opened twice gets two close events
    // here. The presenter has to bear the repeated one.
    void CloseAll(std::string) override {
        for (const auto& type : opened) closes.OnNext(type);
    }

    rx::Subject<std::type_index> opens, closes;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<std::type_index> opened;
    std::vector<std::string> sources;
    std::shared_ptr<Core::WindowData> lastData;
    // The tests set this to null to stand for an interface that is not built yet.
    platform::scene::Node* canvas = nullptr;
};

// A second data type, needed only for its window key, so a close can arrive for a window that is
// not the conflict window.
struct OtherData : Core::WindowData {};

// The presenter is declared last because it is built from the members above it, and so it is also
// destroyed before them.
class CloudConflictPresenterTest : public ::testing::Test {
protected:
    CloudConflictPresenterTest() {
        // The canvas is in place before Initialize, so a conflict can open the window at once. The
        // test for the missing canvas takes it away again.
        windows->canvas = scene.CreateNode("WindowCanvas");
        // The scene has no content. It is registered so that tests can load it and cause a scene
        // load event.
        scenes.Register("TowerScene", [](platform::scene::Scene&) {});
        presenter.Initialize();
    }
    ~CloudConflictPresenterTest() override { presenter.Dispose(); }

    size_t Opens() const { return windows->opened.size(); }

    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MainScene");
    rx::Subject<ESaveLoadReason> conflicts;
    std::shared_ptr<FakeWindowService> windows = std::make_shared<FakeWindowService>();
    CloudConflictPresenter presenter{conflicts.AsObservable(), windows, loop, scenes};
};

} // namespace

TEST_F(CloudConflictPresenterTest, ConflictOpensTheWindowOnceWhateverFollows) {
    conflicts.OnNext(ESaveLoadReason::AppPause);
    ASSERT_EQ(Opens(), 1u);
    EXPECT_EQ(windows->opened[0], Core::WindowKey<CloudSave::CloudConflictWindowData>());
    EXPECT_EQ(windows->sources[0], "auto");
    conflicts.OnNext(ESaveLoadReason::Purchase);
    // Losing and regaining focus is one of the moments at which a waiting window opens, so this
    // would show a second conflict that had been queued behind the first.
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 1u) << "several conflicts, one window";
}

// A conflict with the reason AppQuit is dropped and not postponed: pending stays false, so the
// later return of focus finds nothing to show.
TEST_F(CloudConflictPresenterTest, ConflictOfAnUploadOnQuitIsIgnored) {
    conflicts.OnNext(ESaveLoadReason::AppQuit);
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 0u);
    EXPECT_FALSE(presenter.pending());
}

// The event arrives while the focus is away, so it is kept as pending and the window opens when
// the focus returns.
TEST_F(CloudConflictPresenterTest, InTheBackgroundItWaitsForFocus) {
    loop.SetFocus(false);
    conflicts.OnNext(ESaveLoadReason::AppPause);
    EXPECT_EQ(Opens(), 0u);
    EXPECT_TRUE(presenter.pending());
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 1u);
}

TEST_F(CloudConflictPresenterTest, BeforeTheInterfaceExistsItWaitsForASceneLoad) {
    windows->canvas = nullptr;
    conflicts.OnNext(ESaveLoadReason::AppPause);
    EXPECT_EQ(Opens(), 0u);
    // A new canvas alone does not trigger anything; the presenter tries again when the scene below
    // has loaded.
    windows->canvas = scene.CreateNode("WindowCanvas");
    auto load = scenes.LoadScene("TowerScene", platform::scene::LoadSceneMode::Additive);
    // Loading takes some frames, so the loop is stepped until the window opens, with a limit of
    // ten steps so that a failure ends the test and does not hang it.
    for (int i = 0; i < 10 && Opens() == 0; ++i) loop.Step(1);
    EXPECT_EQ(Opens(), 1u);
}

TEST_F(CloudConflictPresenterTest, ClosedWindowComesBackAtTheNextFocusOrSceneLoad) {
    conflicts.OnNext(ESaveLoadReason::AppPause);
    // The presenter compares the closed type with its own window key, so this close leaves it in
    // the shown state.
    windows->CloseFor(Core::WindowKey<OtherData>(), "x");
    EXPECT_TRUE(presenter.shown()) << "another window's close changes nothing";
    // Closing the conflict window itself puts the presenter back to pending, but it does not
    // reopen on the spot: the count stays at 1 until the next focus or scene load.
    windows->CloseAll("closeAll");
    EXPECT_TRUE(presenter.pending());
    EXPECT_EQ(Opens(), 1u);
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(Opens(), 2u);
    windows->CloseAll("closeAll");
    auto load = scenes.LoadScene("TowerScene", platform::scene::LoadSceneMode::Additive);
    // The wait ends as soon as the count leaves 2, the number of opens reached by the return of
    // focus above.
    for (int i = 0; i < 10 && Opens() == 2; ++i) loop.Step(1);
    EXPECT_EQ(Opens(), 3u);
}

TEST_F(CloudConflictPresenterTest, DisposedPresenterNoLongerListens) {
    // The fixture's destructor calls Dispose again, so a second call has to be harmless.
    presenter.Dispose();
    conflicts.OnNext(ESaveLoadReason::AppPause);
    EXPECT_EQ(Opens(), 0u);
}

namespace {

// The one persistent value in these tests. Its registered name and field give the key
// "Coins/_coins", which both the store and the cloud copy use.
class Coins : public Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _coins = 0;
};

// A boot that met two copies left the pick to the player: the presenter
// offers both and sends the one the player picks.
class CloudChoicePresenterTest : public ::testing::Test {
protected:
    // The order matters: the backend has to be signed in before it can save, the cloud item has to
    // exist before its write lock can be read, and pendingChoice has to be set before the
    // presenter is initialized.
    void SetUp() override {
        platform::FrameLoop::SetCurrent(&loop);
        windows->canvas = scene.CreateNode("WindowCanvas");
        registry.Auto<Coins>("Coins").Field("_coins", &Coins::_coins);
        platform::cloud::InProcessCloudOptions options;
        options.clock = &clock;
        std::string error;
        backend = platform::cloud::InProcessCloudBackend::Open(loop, options, &error);
        ASSERT_TRUE(backend) << error;
        Finish(backend->InitializeAsync("dev"));
        Finish(backend->SignInAnonymouslyAsync());
        // The cloud holds 31 coins at revision 10 and the device 466, so each later check can tell
        // by the number which copy won.
        const Cloud::SaveBlob::KeyMap cloudKeys{{"Coins/_coins", "31"}};
        auto write = backend->SaveItemsAsync({platform::cloud::CloudWriteItem::Text(
            "save", Cloud::SaveBlob::Build(&cloudKeys, 10, 1, "1.0", backend->playerId(), "aid", 1'767'000'000))});
        Finish(write);
        auto load = backend->LoadItemsAsync({"save"});
        Finish(load);
        const auto& item = load.Result().at("save");
        store->SetString("Coins/_coins", "466");
        // The device remembers a lock that is not the item's present one and also has changes not
        // yet sent. Both sides have moved on, which is the case a player must settle.
        state.MarkUploaded("older-lock", 9, backend->playerId(), "uploaded");
        state.SetDirtyNoCommit();
        store->Commit();
        // The choice keeps the raw cloud text, its write lock and the parsed copy together, so all
        // three come from the same loaded item.
        state.pendingChoice = Cloud::SaveChoiceResolver::Make("boot", *item.StringValue(), item.writeLock,
                                                              Cloud::SaveBlob::Parse(item.StringValue()), *store, registry, state);
        Core::AppRelauncher::SetPlatform(relaunch);
        presenter = std::make_unique<CloudConflictPresenter>(conflicts.AsObservable(), windows, loop, scenes, stateRef,
                                                             std::make_shared<Cloud::SaveChoiceResolver>(
                                                                 *backend, state, *store, registry, Cloud::SaveChoiceResolver::Settings{}));
        // Initialize opens the window for a choice that is already pending. The tests find one
        // open before they have stepped the loop.
        presenter->Initialize();
    }
    // The presenter goes first, while the loop and the relaunch platform it may use are still set.
    // Clearing both afterwards keeps the next test from seeing objects that are gone.
    void TearDown() override {
        presenter->Dispose();
        Core::AppRelauncher::SetPlatform(nullptr);
        platform::FrameLoop::SetCurrent(nullptr);
    }
    template <typename T>
    void Finish(const task::Task<T>& t) {
        // The backend's tasks complete as the loop advances. The limit of 600 steps turns a task
        // that never ends into a failed assertion.
        for (int i = 0; i < 600 && !t.IsCompleted(); ++i) loop.Step(1, 0.1);
        ASSERT_TRUE(t.IsCompleted());
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop.Step(1, 0.1);
    }
    // Loads the item afresh from the backend, so the result shows what was really stored there. An
    // absent key gives nullopt.
    std::optional<Cloud::SaveBlob> CloudCopy(const char* key) {
        auto load = backend->LoadItemsAsync({key});
        Finish(load);
        const auto it = load.Result().find(key);
        return it == load.Result().end() ? std::nullopt : std::optional<Cloud::SaveBlob>(Cloud::SaveBlob::Parse(it->second.StringValue()));
    }
    // Gives null when no window was opened or its data is of another type. The pointer stays valid
    // only while lastData holds the same object, so fetch it again after another open.
    const CloudSave::CloudConflictWindowData* Shown() const {
        return dynamic_cast<const CloudSave::CloudConflictWindowData*>(windows->lastData.get());
    }

    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MainScene");
    platform::ManualClock clock{platform::UtcTime(std::chrono::seconds(1'767'000'000))};
    Core::PersistentRegistry registry;
    // The store is declared before stateRef, which is built on it, and so outlives it when members
    // are destroyed in reverse order.
    std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
    std::shared_ptr<Cloud::CloudSaveState> stateRef = std::make_shared<Cloud::CloudSaveState>(*store);
    // An alias of the object the presenter shares, so the tests see its changes to pendingChoice,
    // the revision and the dirty flag directly.
    Cloud::CloudSaveState& state = *stateRef;
    std::unique_ptr<platform::cloud::InProcessCloudBackend> backend;
    std::shared_ptr<platform::device::RecordingAppRelaunch> relaunch =
        std::make_shared<platform::device::RecordingAppRelaunch>(loop);
    rx::Subject<ESaveLoadReason> conflicts;
    std::shared_ptr<FakeWindowService> windows = std::make_shared<FakeWindowService>();
    std::unique_ptr<CloudConflictPresenter> presenter;
};

} // namespace

TEST_F(CloudChoicePresenterTest, ThisDeviceGoesUpAndPlayGoesOnWithoutTheWindow) {
    ASSERT_EQ(windows->opened.size(), 1u) << "the pick waits from the first frame";
    const auto* shown = Shown();
    ASSERT_TRUE(shown && shown->copies && shown->onChoose);
    EXPECT_EQ(shown->copies->cloud.playedAt, 1'767'000'000);
    shown->onChoose(Cloud::ESaveCopy::Device);
    shown->onChoose(Cloud::ESaveCopy::Cloud); // a second tap while the first is sent counts for nothing
    // The picks only start the work; the upload runs while the loop is stepped.
    Steps(60);
    EXPECT_FALSE(state.pendingChoice);
    EXPECT_EQ(CloudCopy("save")->keys.at("Coins/_coins"), "466");
    // The cloud was at revision 10, so the device's copy goes up as 11. The copy it replaces, with
    // 31 coins, is kept under "save_prev1" and not lost.
    EXPECT_EQ(CloudCopy("save")->rev, 11);
    EXPECT_EQ(CloudCopy("save_prev1")->keys.at("Coins/_coins"), "31");
    // The device already runs on the chosen progress, so no restart is needed.
    EXPECT_EQ(relaunch->relaunchCount(), 0);
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(windows->opened.size(), 1u) << "settled: the window does not come back";
}

// The import writes the cloud's 31 over the 466 in the store, and one relaunch follows so that the
// game loads the new values. The dirty flag is cleared, as nothing is left to send.
TEST_F(CloudChoicePresenterTest, CloudIsImportedAndTheGameStartsAgainOntoIt) {
    Shown()->onChoose(Cloud::ESaveCopy::Cloud);
    Steps(60);
    EXPECT_EQ(store->GetString("Coins/_coins"), "31");
    EXPECT_EQ(state.lastOutcome(), "chose-cloud");
    EXPECT_EQ(state.rev(), 11) << "the cloud's copy went up as the next revision first";
    EXPECT_FALSE(state.dirty());
    EXPECT_EQ(relaunch->relaunchCount(), 1);
}

TEST_F(CloudChoicePresenterTest, APickThatCouldNotBeSentOpensTheWindowAgain) {
    // The faults are set only now, after SetUp has signed in and stored the cloud item. From here
    // on the backend acts as if it were offline.
    backend->SetFaults([] {
        platform::cloud::CloudFaults faults;
        faults.offline = true;
        return faults;
    }());
    Shown()->onChoose(Cloud::ESaveCopy::Device);
    Steps(120);
    // The failed pick must change nothing: the choice is still pending and the store keeps its 466
    // coins, so the player can choose again.
    EXPECT_TRUE(state.pendingChoice);
    EXPECT_EQ(windows->opened.size(), 2u) << "closed and offered again";
    EXPECT_EQ(store->GetString("Coins/_coins"), "466");
}

