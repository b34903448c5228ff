#include "GameStart.h"

#include "cloud/account/CloudConflictPresenter.h"
#include "cloud/reset/HardResetService.h"
#include "cloud/reset/HardResetWindowData.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/FakeCloudBackend.h"
#include "cloud/account/CloudConflictWindowData.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "game/states/BootstrapGameState.h"
#include "game/states/IGameStateService.h"
#include "core/states/IHardResetService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "progress/profile/IPlayerProfileService.h"
#include "support/LogLines.h"
#include "ui/views/ViewKey.h"

#include <algorithm>

namespace {

using namespace Orchardy::Scripts::Core;
namespace Cloud = Orchardy::Scripts::Cloud;
namespace HardReset = Orchardy::Scripts::HardReset;
using installtest::GameStart;

constexpr const char* kCloudOffLine = "the cloud save, its conflict window and the hard reset are off";

bool HasWindow(const ViewRegistry& registry, std::type_index key) {
    const auto& entries = registry.entries();
    return std::any_of(entries.begin(), entries.end(), [&](const ViewRegistry::Entry& e) { return e.key == key; });
}

// The game over the boot's cloud state and a cloud backend, as the app hands
// them over once the gate's download has run.
struct CloudStart : GameStart {
    std::shared_ptr<cloudsavetest::FakeCloudBackend> backend = std::make_shared<cloudsavetest::FakeCloudBackend>(loop);

    CloudStart() {
        installer.platform.cloudBackend = backend;
        installer.cloudSaveState = std::make_shared<Cloud::CloudSaveState>(*installer.platform.preferences);
    }

    void StartUntilLoaded() {
        InitialiseContent();
        installer.InstallBindings(container);
        container.Start(loop);
        container.Resolve<TelemetryBootstrapService>()->Init("player-1", [](bool) {});
        for (int frame = 0; frame < 1200 && !AllLoaded(); ++frame) loop.Step(1, 1.0f / 60);
        ASSERT_TRUE(AllLoaded());
    }

    // The next start of the game over the same store: the running container
    // ends as at a quit, then a new one with the same registry, as the next
    // launch of the app builds it.
    std::vector<std::unique_ptr<di::Container>> restarts;

    di::Container& Restart() {
        (restarts.empty() ? container : *restarts.back()).Dispose();
        di::Container& next = *restarts.emplace_back(std::make_unique<di::Container>());
        installer.cloudSaveState = std::make_shared<Cloud::CloudSaveState>(*installer.platform.preferences);
        installer.InstallBindings(next);
        next.Start(loop);
        next.Resolve<TelemetryBootstrapService>()->Init("player-1", [](bool) {});
        auto loaded = [&] {
            for (const auto& loading : next.ResolveAll<ILoading>())
                if (loading->loadingState().Value() != ELoadingState::Loaded) return false;
            return true;
        };
        for (int frame = 0; frame < 1200 && !loaded(); ++frame) loop.Step(1, 1.0f / 60);
        EXPECT_TRUE(loaded());
        return next;
    }

    ~CloudStart() override {
        for (auto it = restarts.rbegin(); it != restarts.rend(); ++it) (*it)->Dispose();
    }

    nlohmann::json StoredResetRecord() const {
        const auto& store = *installer.platform.preferences;
        if (!store.HasKey("HardResetService")) return nullptr;
        return nlohmann::json::parse(store.GetString("HardResetService"));
    }
};

TEST_F(CloudStart, TheCloudSideIsBoundOverTheBootsStateAndTheGameStatesStartInTheTable) {
    InitialiseContent();
    installer.InstallBindings(container);
    container.Start(loop);

    EXPECT_EQ(container.Resolve<Cloud::CloudSaveState>(), installer.cloudSaveState) << "the gate's state, not a new one";
    auto mirror = container.TryResolve<Cloud::CloudSaveMirror>();
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->disabled()) << "its start found the save service and the boot's state";
    EXPECT_NE(container.TryResolve<Orchardy::Scripts::CloudSave::CloudConflictPresenter>(), nullptr);

    // One service under both reset contracts, saved with the others.
    auto reset = container.TryResolve<HardReset::HardResetService>();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(container.Resolve<HardReset::IHardResetService>().get(), static_cast<HardReset::IHardResetService*>(reset.get()));
    EXPECT_EQ(container.Resolve<States::IHardResetService>().get(), static_cast<States::IHardResetService*>(reset.get()));
    const auto persistent = container.ResolveAll<IPersistent>();
    EXPECT_EQ(std::count(persistent.begin(), persistent.end(), std::static_pointer_cast<IPersistent>(reset)), 1);
    EXPECT_NE(registry.Find(std::type_index(typeid(HardReset::HardResetService))), nullptr);

    // The windows the cloud side opens can be built from their templates.
    for (const char* component : {"HardResetWindow", "CloudConflictWindow", "MandatoryUpdateView"})
        EXPECT_NE(installer.views.components->Find(component), nullptr) << component;
    EXPECT_TRUE(HasWindow(*installer.views.registry, WindowKey<HardReset::HardResetWindowData>()));
    EXPECT_TRUE(HasWindow(*installer.views.registry, WindowKey<Orchardy::Scripts::CloudSave::CloudConflictWindowData>()));

    // The game state service is bound by the table and entered the loading loop in the initialise pass.
    auto states = container.TryResolve<States::IGameStateService>();
    ASSERT_NE(states, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<States::BootstrapGameState>(states->current()), nullptr);
    EXPECT_EQ(container.ResolveAll<States::IGameStateService>().size(), 1u);
}

TEST_F(GameStart, WithoutACloudBackendTheCloudSideIsOffAndSaidSoOnce) {
    InitialiseContent();
    const int before = testsupport::LogLinesWith(kCloudOffLine);
    installer.InstallBindings(container);
    container.Start(loop);

    EXPECT_EQ(testsupport::LogLinesWith(kCloudOffLine), before + 1);
    EXPECT_EQ(container.TryResolve<Cloud::CloudSaveMirror>(), nullptr);
    EXPECT_EQ(container.TryResolve<Orchardy::Scripts::CloudSave::CloudConflictPresenter>(), nullptr);
    EXPECT_EQ(container.TryResolve<States::IHardResetService>(), nullptr);
    EXPECT_NE(container.TryResolve<States::IGameStateService>(), nullptr) << "the game still boots";
    EXPECT_NE(installer.views.components->Find("HardResetWindow"), nullptr) << "a second install finds them registered";
}

// A first start at day 1, chore 0 needs no reset: it is recorded as done with
// the quit's save, and the next start loads it done and shows nothing either.
TEST_F(CloudStart, AFreshInstallRecordsTheResetDoneAndKeepsItAcrossARestart) {
    StartUntilLoaded();
    auto reset = container.Resolve<HardReset::HardResetService>();
    EXPECT_FALSE(reset->CheckForReset());
    container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppQuit);
    const auto record = StoredResetRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record.value("isResetDone_v125", false), true);
    EXPECT_EQ(record.value("isResetRewardRequired_v125", true), false);

    auto again = Restart().Resolve<HardReset::HardResetService>();
    EXPECT_NE(again, reset);
    EXPECT_TRUE(again->saveData().isResetDone_v125) << "loaded from the record";
    EXPECT_FALSE(again->CheckForReset());
}

// An install with progress and a record not done sees the reset window at every start
// until the reset runs; the reset wipes the store and quits, and the next start
// is a fresh one that owes the compensation. The cloud deletion is never
// confirmed here, so the next boot is told to delete the copies again.
TEST_F(CloudStart, AnInstallWithProgressIsResetOnceAndTheNextStartIsAFreshOne) {
    StartUntilLoaded();
    container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppPause);
    auto& store = *installer.platform.preferences;
    auto progress = nlohmann::json::parse(store.GetString("PlayerProgressService"));
    progress["currentChoreIndex"] = 1;
    store.SetString("PlayerProgressService", progress.dump());
    store.SetString("HardResetService", R"({"isResetDone_v125":false,"isResetRewardRequired_v125":false})");

    for (int start = 0; start < 2; ++start)
        EXPECT_TRUE(Restart().Resolve<States::IHardResetService>()->CheckForReset()) << "start " << start;

    restarts.back()->Resolve<HardReset::IHardResetService>()->CompleteResetFlow();
    for (int frame = 0; frame < 60 * 5 && !loop.quitRequested(); ++frame) loop.Step(1, 1.0f / 60);
    ASSERT_TRUE(loop.quitRequested()) << "the reset ends the app";
    EXPECT_FALSE(store.HasKey("PlayerProgressService"));
    EXPECT_EQ(store.GetInt("hard_reset_pending"), 1);
    const auto record = StoredResetRecord();
    EXPECT_EQ(record.value("isResetDone_v125", false), true);
    EXPECT_EQ(record.value("isResetRewardRequired_v125", false), true);

    auto fresh = Restart().Resolve<HardReset::HardResetService>();
    EXPECT_FALSE(fresh->CheckForReset()) << "day 1, chore 0 again";
    EXPECT_TRUE(fresh->saveData().isResetRewardRequired_v125) << "the compensation waits for level 2";
}

} // namespace

namespace {

using installtest::GameStart;
namespace Progress = Orchardy::Scripts::Progress;

// The profile is bound with the game: a new player's list comes from the
// shipped config, and a chosen name and avatar come back at the next start.
TEST_F(CloudStart, TheProfileChosenNameAndAvatarComeBackAtTheNextStart) {
    StartUntilLoaded();
    auto profile = container.Resolve<Progress::IPlayerProfileService>();
    ASSERT_FALSE(profile->avatars().empty());
    EXPECT_EQ(profile->currentAvatarId(), "Willow");
    EXPECT_EQ(profile->playerName().rfind("Player", 0), 0u) << profile->playerName();
    const std::string other = profile->avatars().back().id;
    ASSERT_NE(other, "Willow");
    profile->SetCurrentAvatar(other);
    profile->SetPlayerName("Bramble");
    container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppPause);

    auto again = Restart().Resolve<Progress::IPlayerProfileService>();
    EXPECT_NE(again, profile);
    EXPECT_EQ(again->currentAvatarId(), other);
    EXPECT_EQ(again->playerName(), "Bramble");
    EXPECT_EQ(again->avatars().size(), profile->avatars().size());
}

} // namespace
