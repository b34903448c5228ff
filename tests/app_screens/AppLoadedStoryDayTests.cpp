#include "InProcessApp.h"

#include "core/save/ISaveService.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"

#include "platform/analytics_sdk/AnalyticsRecorder.h"
#include "platform/di/Container.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;

// A start of the game over a data folder, up to gameplay.
struct DayRun : appscreens::InProcessApp {
    DayRun() : InProcessApp({540, 960}) {}

    void Boot() {
        StartPlatform();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay()) << "the boot reached gameplay within a minute";
        StepFrames(120);
    }
    int CurrentDay() { return boot->container().Resolve<Progress::IPlayerProgressService>()->progressData().currentDay(); }
    // The "story_day" of this start's "app_loaded": none when it was not sent, or sent as null.
    std::optional<int64_t> StoryDay(bool& sent) {
        sent = false;
        for (const auto& record : engine.localPlatform()->analyticsRecorder().records()) {
            if (record.name != "app_loaded") continue;
            sent = true;
            // Each backend keeps its own type for a number.
            for (const auto& param : record.params) {
                if (param.key != "story_day") continue;
                if (const auto* whole = std::get_if<int64_t>(&param.value)) return *whole;
                if (const auto* real = std::get_if<double>(&param.value)) return static_cast<int64_t>(*real);
                if (const auto* text = std::get_if<std::string>(&param.value); text && !text->empty()) return std::stoll(*text);
            }
        }
        return std::nullopt;
    }
    void Quit() {
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        EndRun();
    }
};

// "app_loaded" tells the story day the player's progress holds: day 1 on a
// new install, and the saved day on a later start.
TEST(AppLoadedInTheApp, CarriesTheStoryDayOfThePlayersProgress) {
    testsupport::TempDir kept;
    {
        DayRun first;
        ASSERT_NO_FATAL_FAILURE(first.Boot());
        bool sent = false;
        const auto day = first.StoryDay(sent);
        ASSERT_TRUE(sent) << "the start was reported";
        EXPECT_EQ(day, std::optional<int64_t>(first.CurrentDay()));
        EXPECT_EQ(day, std::optional<int64_t>(1));
        first.Quit();
        std::filesystem::copy(first.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    // The player has reached the story's third day since.
    {
        auto opened = platform::prefs::SqlitePreferences::Open(kept.path() / "data" / "prefs.sqlite");
        ASSERT_EQ(opened.status, platform::prefs::OpenStatus::Opened);
        auto progress = platform::json::ParseJson(opened.store->GetString("PlayerProgressService"));
        ASSERT_TRUE(progress && progress->is_object());
        (*progress)["currentDay"] = 3;
        opened.store->SetString("PlayerProgressService", progress->dump());
        ASSERT_TRUE(opened.store->Commit());
    }
    DayRun next;
    std::filesystem::copy(kept.path(), next.dir.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(next.Boot());
    ASSERT_EQ(next.CurrentDay(), 3);
    bool sent = false;
    EXPECT_EQ(next.StoryDay(sent), std::optional<int64_t>(3));
    EXPECT_TRUE(sent);
    next.EndRun();
}

} // namespace
