#include "GameProcess.h"

#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kTimeout = std::chrono::seconds(180);

// The game's environment for a run in `dir`. In the sanitizers' build the
// game also runs under the leak check (the rest of that suite runs without
// it): a quit must free every service, window and flow it made, so a ring of
// objects holding each other past the container's teardown fails the run.
std::map<std::string, std::string> GameEnvironment(const fs::path& dir) {
    std::map<std::string, std::string> environment{{"XDG_CONFIG_HOME", (dir / "config").string()}};
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    environment["ASAN_OPTIONS"] = std::string(options ? options : "") + ":detect_leaks=1";
#endif
    return environment;
}

// The end of what the game printed (the sanitizers' reports among it).
std::string ConsoleTail(const fs::path& data) {
    std::ifstream console(data / "console.txt");
    const std::string text((std::istreambuf_iterator<char>(console)), std::istreambuf_iterator<char>());
    return text.substr(text.size() > 20000 ? text.size() - 20000 : 0);
}

// A level-8 player on day 12, as the game keeps a played folder: a first
// session writes every record, then the progress record moves to the level
// and day (the way the later-days tests set up a player).
void MakePlayedFolder(const fs::path& dir, const fs::path& data) {
    GameProcess first({"--headless", "--data-dir", data.string(), "--frames", "300"}, GameEnvironment(dir), data);
    ASSERT_EQ(first.Wait(kTimeout), 0) << first.Log() << ConsoleTail(data);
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
// game (in the sanitizers' build, without a memory error or a leak).
TEST(PlayedFolderBoot, ALevelEightFolderBootsAndQuitsCleanly) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    ASSERT_NO_FATAL_FAILURE(MakePlayedFolder(dir.path(), data));

    GameProcess run({"--headless", "--data-dir", data.string(), "--frames", "600"}, GameEnvironment(dir.path()), data);
    const std::optional<int> code = run.Wait(kTimeout);
    const std::string log = run.Log();
    EXPECT_EQ(code, 0) << "the run ended cleanly, with no sanitizer report:\n" << ConsoleTail(data);
    EXPECT_NE(log.find("GameplayGameState OnEnter"), std::string::npos) << log;
    EXPECT_EQ(log.find("on a disposed container"), std::string::npos) << log;
}

} // namespace
