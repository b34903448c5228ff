/*
 * Boots the installer with the game's own resource folder and checks when the static tables, the
 * texts and the remote configuration become available. The fixture keeps the loop, registry,
 * container, installer and fake client together. Tests adjust the installer before
 * InstallBindings, because that call reads it, and Start then runs the initialise hooks. After
 * that, services are resolved from the container and slower loading is driven by stepping the
 * loop. The relaunch test uses two loops and containers over one preference store to show what a
 * save carries across.
 */
#include "data/remote_config/FakeRemoteClient.h"
#include "ui/windows/WindowWorld.h"

#include "core/boot/BootDiagnostics.h"
#include "game/install/BootstrapInstaller.h"
#include "core/loading/ELoadingState.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "data/localization/ILocalizationRepository.h"
#include "data/localization/ILocalizationService.h"
#include "data/localization/LocalizationUtils.h"
#include "data/remote_config/RemoteConfigService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/StaticDataService.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/IInitializable.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace Orchardy::Scripts::Core;
using Orchardy::Scripts::Data::IStaticDataService;
using Orchardy::Scripts::Data::StaticDataService;

std::string ResourcesFolder() { return (testsupport::SourceDir() / "Orchardy" / "Resources").string(); }

// Two runs that must see the same saves have to share the pointer from a single call, as the
// relaunch test does.
std::shared_ptr<platform::prefs::IPreferences> MemoryStore() {
    return std::shared_ptr<platform::prefs::IPreferences>(platform::prefs::SqlitePreferences::OpenInMemory());
}

// A shipped row whose Russian text differs from its English one.
nlohmann::json RowWithOwnRussianText() {
    std::ifstream in(testsupport::SourceDir() / "Orchardy/Resources/Data/localization.json");
    // The fallback lets a row that lacks one of the fields be compared instead of throwing. Rows
    // with equal texts are passed over because a lookup in the wrong language would still match
    // them. The row is returned as a copy, since the parsed document ends with the loop.
    for (const auto& row : nlohmann::json::parse(in))
        if (!row.value("ru", "").empty() && row.value("ru", "") != row.value("en", "")) return row;
    // With no suitable row the result is a null JSON value, which callers must rule out with
    // is_null before they index it.
    return {};
}

// Runs a callback from inside the container's initialise pass. The callback has to be set before
// Start, because calling an empty std::function throws.
struct InitProbe : di::IInitializable {
    std::function<void()> check;
    void Initialize() override { check(); }
};

// The installer with the game's resources, a save store and a remote
// configuration client the test answers.
struct DataWired : testing::Test {
    // Declared first and so destroyed last: the installer below holds pointers to its loop and its
    // scene manager.
    windowtest::WindowWorld w;
    PersistentRegistry registry;
    di::Container container;
    BootstrapInstaller installer;
    std::shared_ptr<remotetest::FakeRemoteClient> client = std::make_shared<remotetest::FakeRemoteClient>();

    DataWired() {
        // Both flags are static and keep their values from one test to the next. Without this
        // reset, a pass completed by an earlier test would satisfy the checks of a later one.
        BootDiagnostics::installStarted = false;
        BootDiagnostics::initPassCompleted = false;
        installer.loop = &w.loop;
        installer.persistentRegistry = &registry;
        installer.activeSceneName = "BaseScene";
        installer.resourcesFolder = ResourcesFolder();
        installer.platform.preferences = MemoryStore();
        installer.platform.content = w.system;
        installer.platform.remoteConfig = client;
        // The window world owns the scene manager, so the shared pointer gets a deleter that does
        // nothing. The default one would try to delete a member of w.
        installer.views.scenes =
            std::shared_ptr<platform::scene::SceneManager>(&w.scenes, [](platform::scene::SceneManager*) {});
        installer.views.components = w.components;
        installer.views.registry = w.registry;
    }
};

TEST_F(DataWired, StaticDataAndTextsAreReadBeforeTheSaveLoads) {
    installer.InstallBindings(container);
    // Checked inside the initialise pass, after every hook of the table but the sentinel's.
    std::optional<ELoadingState> staticAtProbe;
    bool lookupReady = false;
    auto probe = std::make_shared<InitProbe>();
    // If the probe never ran, staticAtProbe would stay empty. An empty optional does not equal
    // Loading, so the check after Start would fail rather than pass unnoticed.
    probe->check = [&] {
        staticAtProbe = container.Resolve<IStaticDataService>()->loadingState().Value();
        lookupReady = LocalizationUtils::repository() != nullptr;
    };
    // Binding the probe between InstallBindings and Start puts it in the same initialise pass as
    // the table's hooks. Its callback writes to locals by reference, which are still in scope
    // while Start runs.
    container.BindInterfacesTo<InitProbe>().AsSingle().FromInstance(probe);
    container.Start(w.loop);

    // The tables are read inside the static data's hook; its assets follow through the content service.
    EXPECT_EQ(staticAtProbe, ELoadingState::Loading) << "the static data's hook ran before the probe";
    EXPECT_TRUE(lookupReady) << "the language service initialised before the sentinel";
    EXPECT_TRUE(BootDiagnostics::initPassCompleted);
    EXPECT_EQ(container.Resolve<IStaticDataService>().get(), container.Resolve<StaticDataService>().get());

    auto repository = container.Resolve<ILocalizationRepository>();
    ASSERT_TRUE(repository->isLoaded());
    const nlohmann::json row = RowWithOwnRussianText();
    ASSERT_FALSE(row.is_null());
    EXPECT_EQ(LocalizationUtils::GetLocalizedString(row["id"]), row["en"].get<std::string>());

    // No frame is stepped between the change and the lookup, so the new language has to take
    // effect within ChangeLanguage itself.
    container.Resolve<ILocalizationService>()->ChangeLanguage(SystemLanguage::Russian);
    EXPECT_EQ(LocalizationUtils::GetLocalizedString(row["id"]), row["ru"].get<std::string>());
    container.Dispose();
}

TEST_F(DataWired, RemoteConfigLoadsOnceTheBootstrapIsDrivenAndStaticDataFollowsIt) {
    // The window world's content has no configuration assets; without a
    // content system the static data loads its tables alone.
    installer.platform.content = nullptr;
    installer.InstallBindings(container);
    container.Start(w.loop);
    auto remote = container.Resolve<RemoteConfigService>();
    auto bootstrap = container.Resolve<TelemetryBootstrapService>();
    EXPECT_EQ(container.Resolve<IRemoteConfigService>().get(), remote.get());
    EXPECT_EQ(remote->loadingState().Value(), ELoadingState::Loading) << "waits for the bootstrap";

    std::optional<bool> outcome;
    // The outcome is optional so that a callback that never came can be told from one that
    // reported false.
    bootstrap->Init("player-7", [&](bool ok) { outcome = ok; });
    client->AnswerCheck(platform::remote_config::DependencyStatus::Available);
    auto data = container.Resolve<IStaticDataService>();
    // Stops as soon as static data is Loaded and gives up after 600 steps of 1/60 s, ten simulated
    // seconds, so a stuck load fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 600 && data->loadingState().Value() != ELoadingState::Loaded; ++frame)
        w.loop.Step(1, 1.0f / 60);
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(remote->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(container.Resolve<IStaticDataService>()->loadingState().Value(), ELoadingState::Loaded);
    container.Dispose();
}

TEST_F(DataWired, ViewComponentsAreRegisteredOnceAcrossInstalls) {
    installer.InstallBindings(container);
    for (const char* type : {"LoadingWindowView", "VersionDisplay", "TimerView", "LocalizeText", "LocalizeLabel"})
        EXPECT_NE(w.components->Find(type), nullptr) << type;

    di::Container second;
    // Both installs share the fixture's component registry. The log is cleared between them so
    // that the scan below sees only lines from the second one.
    platform::Log::ClearRecent();
    installer.InstallBindings(second);
    for (const auto& line : platform::Log::RecentLines())
        EXPECT_EQ(line.find("already registered"), std::string::npos) << line;
}

TEST_F(DataWired, WithoutResourcesTheDataServicesAreOffAndTheBootStillCompletes) {
    // Without the folder the static data and language services are not bound, and TryResolve gives
    // null for them. The remote configuration does not need the folder and stays bound.
    installer.resourcesFolder.clear();
    installer.InstallBindings(container);
    container.Start(w.loop);
    EXPECT_EQ(container.TryResolve<IStaticDataService>(), nullptr);
    EXPECT_EQ(container.TryResolve<ILocalizationService>(), nullptr);
    EXPECT_NE(container.TryResolve<IRemoteConfigService>(), nullptr);
    EXPECT_TRUE(BootDiagnostics::initPassCompleted);
    EXPECT_EQ(BootstrapInstaller::BindingTable().back().name, "BootInitSentinel");
}

// Two runs on one save store: the chosen language is restored after the
// texts were read, so the second run starts in it.
TEST(DataRelaunch, AChosenLanguageShowsAfterARestart) {
    auto store = MemoryStore();
    PersistentRegistry registry;
    const nlohmann::json row = RowWithOwnRussianText();
    ASSERT_FALSE(row.is_null());
    // The installer lives only for this call, while the store, registry, loop and container belong
    // to the caller and outlive it. No content system is set, so static data loads its tables
    // alone.
    auto launch = [&](platform::FrameLoop& loop, di::Container& container) {
        BootstrapInstaller installer;
        installer.loop = &loop;
        installer.persistentRegistry = &registry;
        installer.activeSceneName = "BaseScene";
        installer.resourcesFolder = ResourcesFolder();
        installer.platform.preferences = store;
        installer.InstallBindings(container);
        container.Start(loop);
    };
    {
        platform::FrameLoop loop;
        di::Container container;
        launch(loop, container);
        container.Resolve<ILocalizationService>()->ChangeLanguage(SystemLanguage::Russian);
        // The save has to come after the language change and before Dispose, because the second
        // run is meant to find the choice in the store.
        container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppQuit);
        container.Dispose();
    }
    // A new loop and container play the part of the restarted game; only the store and the
    // registry carry over.
    platform::FrameLoop loop;
    di::Container container;
    launch(loop, container);
    EXPECT_EQ(container.Resolve<ILocalizationService>()->CurrentLanguage().Value(), SystemLanguage::Russian);
    EXPECT_EQ(LocalizationUtils::GetLocalizedString(row["id"]), row["ru"].get<std::string>());
    container.Dispose();
}

} // namespace
