#include "InProcessApp.h"

#include "platform/device/LocalReachability.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"
#include "ui/boot/BootFailureView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using Orchardy::Scripts::Core::BootFailureView;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The locale variables as the player's session sets them, put back afterwards.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* locale) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", locale, 1);
    }
    ~DeviceLocale() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

std::string ShippedText(const std::string& key, const char* column) {
    std::ifstream file(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data" / "localization.json");
    for (const auto& row : nlohmann::json::parse(file))
        if (row.value("id", "") == key) return row.value(column, "");
    return {};
}

// One run of the app, started offline.
struct OfflineBoot : appscreens::InProcessApp {
    OfflineBoot() : InProcessApp({kWidth, kHeight}) {}
    ~OfflineBoot() {
        EndRun();
        BootFailureView::SetBundledSource(nullptr, Orchardy::Scripts::Core::SystemLanguage::Unknown);
    }

    // Starts the boot (without a network unless `online`) and waits up to
    // `seconds` for its failure popup; null when none came.
    platform::scene::Node* BootUntilThePopup(const std::filesystem::path& resources, bool online = false, int seconds = 30) {
        app::LocalPlatform& platform = StartPlatform();
        if (!online) platform.reachability().SetFault(platform::device::ReachabilityFault::Offline);
        app::GameBoot::Setup setup;
        setup.assetsDir = testsupport::SourceDir() / "assets";
        setup.resourcesDir = resources;
        setup.version = FENNWICK_VERSION;
        setup.deviceIdFolder = dir / "config";
        boot = std::make_unique<app::GameBoot>(engine, setup);
        boot->Start();
        for (int frame = 0; frame < 60 * seconds; ++frame) {
            StepFrames(1);
            platform::scene::Node* popup = engine.scenes().persistentScene().Find("BootFailureView");
            auto* view = popup ? popup->GetComponent<BootFailureView>() : nullptr;
            // Set up, not only warmed up: the gate activates the popup unseen once when it wakes.
            if (view && popup->activeInHierarchy() && view->header() && !view->header()->text().empty()) {
                StepFrames(30);  // the appear animation
                return popup;
            }
        }
        return nullptr;
    }

    // The game's resources with one table cut short, as a broken build would ship it.
    std::filesystem::path ResourcesWithABrokenTable(const std::string& table) {
        const auto resources = dir / "resources";
        std::filesystem::copy(testsupport::SourceDir() / "Orchardy" / "Resources", resources,
                              std::filesystem::copy_options::recursive);
        std::ofstream(resources / "Data" / (table + ".json")) << "[{\"id\": ";
        return resources;
    }

    std::string Text(platform::scene::Node& popup, const char* path) {
        return popup.Find(path)->GetComponent<platform::ui::Text>()->text();
    }
};

// The popup comes up before the game's texts exist; it speaks the device's
// language from the built-in table, in each language the game ships.
TEST(BootFailureLanguage, TheNoConnectionPopupSpeaksTheDevicesLanguage) {
    struct Case {
        const char* locale;
        const char* column;
        const char* picture;  // null: no screenshot
    };
    const Case cases[] = {{"ru_RU.UTF-8", "ru", "boot_failure_ru_540x960.png"},
                          {"uk_UA.UTF-8", "ua", "boot_failure_ua_540x960.png"},
                          {"C", "en", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        DeviceLocale locale(c.locale);
        OfflineBoot run;
        platform::scene::Node* popup = run.BootUntilThePopup(testsupport::SourceDir() / "Orchardy" / "Resources");
        ASSERT_NE(popup, nullptr) << "an offline boot shows the popup";
        EXPECT_EQ(run.Text(*popup, "Panel/Header"), ShippedText("boot_no_connection_header", c.column));
        EXPECT_EQ(run.Text(*popup, "Panel/Description"), ShippedText("boot_no_connection_description", c.column));
        EXPECT_EQ(run.Text(*popup, "Panel/Buttons/Retry/Label"), ShippedText("boot_no_connection_retry", c.column));
        EXPECT_EQ(run.Text(*popup, "Panel/Buttons/Exit/Label"), ShippedText("boot_no_connection_exit", c.column));
        if (c.picture) {
            platform::render::SoftwareDevice device{kWidth, kHeight};
            platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
            EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(c.picture)));
        }
    }
}

// Once the game's texts exist they answer first, in the player's language: a
// player who chose Russian and whose boot stalls on a broken balance table
// reads the stalled popup in Russian, whatever the device says.
TEST(BootFailureLanguage, ABootStalledByABrokenTableSpeaksThePlayersChosenLanguage) {
    DeviceLocale locale("C");
    OfflineBoot run;
    const auto resources = run.ResourcesWithABrokenTable("weeklyGoals");
    std::filesystem::create_directories(run.dir / "data");
    {
        auto opened = platform::prefs::SqlitePreferences::Open(run.dir / "data" / platform::prefs::SqlitePreferences::kDefaultFileName);
        ASSERT_TRUE(opened.store);
        opened.store->SetString("LocalizationService/_currentLanguage", "30");
        opened.store->Commit();
    }
    platform::scene::Node* popup = run.BootUntilThePopup(resources, true, 150);
    ASSERT_NE(popup, nullptr) << "the loading loop never finishes, so the watchdog shows the popup";
    EXPECT_EQ(run.Text(*popup, "Panel/Header"), ShippedText("boot_stalled_header", "ru"));
    EXPECT_EQ(run.Text(*popup, "Panel/Buttons/Exit/Label"), ShippedText("boot_no_connection_exit", "ru"));
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("boot_stalled_ru_540x960.png")));
}

// A broken built-in table costs the translation, not the popup: the English
// texts the view carries stand in.
TEST(BootFailureLanguage, ABrokenBuiltInTableFallsBackToEnglish) {
    DeviceLocale locale("ru_RU.UTF-8");
    OfflineBoot run;
    const auto resources = run.ResourcesWithABrokenTable("localization");
    platform::scene::Node* popup = run.BootUntilThePopup(resources);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(run.Text(*popup, "Panel/Header"), BootFailureView::kNoConnectionHeader.fallback);
    EXPECT_EQ(run.Text(*popup, "Panel/Buttons/Exit/Label"), BootFailureView::kExitLabel.fallback);
}

} // namespace
