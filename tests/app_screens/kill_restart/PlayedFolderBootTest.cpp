#include "GameProcess.h"

#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kTimeout = std::chrono::seconds(180);

// A level-8 player on day 12, as the game keeps a played folder: a first
// session writes every record, then the progress record moves to the level
// and day (the way the later-days tests set up a player).
void MakePlayedFolder(const fs::path& dir, const fs::path& data) {
    GameProcess first({"--headless", "--data-dir", data.string(), "--frames", "300"},
                      {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
    ASSERT_EQ(first.Wait(kTimeout), 0) << first.Log();
    auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
    ASSERT_EQ(opened.status, platform::prefs::OpenStatus::Opened);
    const nlohmann::json progress{{"playerLevel", 8},          {"playerLevelXpProgress", 20}, {"playerTotalXpProgress", 750},
                                  {"currentDayId", "day_12"},   {"currentDay", 12},           {"currentChoreIndex", 0},
                                  {"currentChorePriceOverride", 0}, {"currentChorePriceMultiplier", 1.0},
                                  {"completedChores", nlohmann::json::array()}};
    opened.store->SetString("PlayerProgressService", progress.dump());
    ASSERT_TRUE(opened.store->Commit());
}

// The windows a level-8 player meets at a start (login rewards, offers, the
// starter bonus's goals) are still opening or queued when a short run quits:
// the quit tears them down without resolving anything from the disposed
// game (in the sanitizers' build, without a memory error).
TEST(PlayedFolderBoot, ALevelEightFolderBootsAndQuitsCleanly) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    ASSERT_NO_FATAL_FAILURE(MakePlayedFolder(dir.path(), data));

    GameProcess run({"--headless", "--data-dir", data.string(), "--frames", "600"},
                    {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
    const std::optional<int> code = run.Wait(kTimeout);
    const std::string log = run.Log();
    std::ifstream console(data / "console.txt");
    const std::string reports((std::istreambuf_iterator<char>(console)), std::istreambuf_iterator<char>());
    EXPECT_EQ(code, 0) << "the run ended cleanly, with no sanitizer report:\n" << reports.substr(reports.size() > 20000 ? reports.size() - 20000 : 0);
    EXPECT_NE(log.find("GameplayGameState OnEnter"), std::string::npos) << log;
    EXPECT_EQ(log.find("on a disposed container"), std::string::npos) << log;
}

} // namespace
