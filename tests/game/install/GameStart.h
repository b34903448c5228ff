#pragma once
#include "core/boot/BootDiagnostics.h"
#include "game/install/BootstrapInstaller.h"
#include "core/loading/ELoadingState.h"
#include "core/loading/ILoading.h"
#include "core/save/PersistentRegistry.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "ui/factories/ViewRegistry.h"
#include "core/reporting/GlobalEventSystem.h"
#include "ui/windows/WindowComponents.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace installtest {

using namespace Orchardy::Scripts::Core;

inline std::filesystem::path Assets() { return testsupport::SourceDir() / "assets"; }

// The content system as the shipped settings describe it, initialised the
// way the boot gate does before the project container starts.
inline std::shared_ptr<platform::content::ContentSystem> ShippedContent(platform::FrameLoop& loop,
                                                                 const std::filesystem::path& dataDir) {
    std::ifstream in(Assets() / "platform/content.json");
    std::vector<std::string> problems;
    auto settings = platform::content::ContentSettings::FromJson(nlohmann::json::parse(in), &problems);
    settings.appVersion = FENNWICK_VERSION;  // as the app names its catalogue
    EXPECT_TRUE(problems.empty());
    auto transport = platform::content::ContentSystem::MakeTransport(settings, loop, Assets(), nullptr);
    return std::make_shared<platform::content::ContentSystem>(loop, settings, Assets(), dataDir, std::move(transport));
}

// The installer as the app fills it: shipped tables and texts, the given save
// store and content, the scene manager and fresh view inputs.
inline void PrepareInstaller(BootstrapInstaller& installer, platform::FrameLoop& loop, platform::scene::SceneManager& scenes,
                             PersistentRegistry& registry, std::shared_ptr<platform::prefs::IPreferences> store,
                             std::shared_ptr<platform::content::ContentSystem> content) {
    auto components = std::make_shared<platform::scene::ComponentRegistry>();
    platform::ui::RegisterUiComponents(*components);
    RegisterWindowComponents(*components);
    installer.loop = &loop;
    installer.persistentRegistry = &registry;
    installer.activeSceneName = "BaseScene";
    installer.resourcesFolder = (testsupport::SourceDir() / "Orchardy" / "Resources").string();
    installer.assetsFolder = Assets().string();
    // As in the app: the input root lives in the persistent scene, so it outlives "BaseScene".
    installer._globalEventSystemInstance = scenes.persistentScene().CreateNode("Events")->AddComponent<GlobalEventSystem>();
    installer.platform.preferences = std::move(store);
    installer.platform.content = std::move(content);
    installer.views.scenes = std::shared_ptr<platform::scene::SceneManager>(&scenes, [](platform::scene::SceneManager*) {});
    installer.views.components = components;
    installer.views.registry = std::make_shared<ViewRegistry>();
}

// The whole game headless: shipped tables, texts and content, a memory save
// store, the scene manager and the view inputs.
struct GameStart : testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ui::UiSystem ui{loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& baseScene = scenes.CreateScene("BaseScene");
    std::shared_ptr<platform::content::ContentSystem> content = ShippedContent(loop, dir / "data");
    PersistentRegistry registry;
    di::Container container;
    BootstrapInstaller installer;

    GameStart() {
        BootDiagnostics::installStarted = false;
        BootDiagnostics::initPassCompleted = false;
        PrepareInstaller(installer, loop, scenes, registry,
                         std::shared_ptr<platform::prefs::IPreferences>(platform::prefs::SqlitePreferences::OpenInMemory()),
                         content);
    }

    void InitialiseContent() {
        auto init = content->Initialize();
        for (int frame = 0; frame < 600 && !init.IsDone(); ++frame) loop.Step(1, 1.0f / 60);
        ASSERT_TRUE(init.IsDone());
        ASSERT_TRUE(content->isInitialized());
    }

    // True once every loading service is Loaded; remote configuration waits
    // for the analytics start-up, which this headless run stands in for.
    bool AllLoaded() {
        for (const auto& loading : container.ResolveAll<ILoading>())
            if (loading->loadingState().Value() != ELoadingState::Loaded) return false;
        return true;
    }

    ~GameStart() override { container.Dispose(); }
};

} // namespace installtest
