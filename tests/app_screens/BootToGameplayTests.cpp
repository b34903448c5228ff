#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The "step" of every "boot_step" event the telemetry stand-in wrote, in order.
std::vector<std::string> BootSteps(const std::filesystem::path& jsonLines) {
    std::vector<std::string> steps;
    std::ifstream file(jsonLines);
    for (std::string line; std::getline(file, line);) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || record.value("name", "") != "boot_step") continue;
        for (const auto& param : record["params"])
            if (param.value("key", "") == "step") steps.push_back(param.value("value", ""));
    }
    return steps;
}

// The binary as a player starts it, headless, for the frames of 30 seconds;
// returns its log. The device id file goes to the user's configuration
// folder; keep it in the test's own.
std::string RunBinary(const testsupport::TempDir& dir) {
    const auto data = dir / "data";
    std::filesystem::remove(data / "fennwick.log");
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
        std::string(FENNWICK_BINARY) + " --headless --frames 1800 --data-dir " + data.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "out.txt");
    return ReadAll(data / "fennwick.log");
}

// The save record of one class in the data folder's store, as JSON.
nlohmann::json StoredRecord(const testsupport::TempDir& dir, const char* key) {
    auto opened = platform::prefs::SqlitePreferences::Open(dir / "data" / platform::prefs::SqlitePreferences::kDefaultFileName);
    if (!opened.store || !opened.store->HasKey(key)) return nullptr;
    return nlohmann::json::parse(opened.store->GetString(key), nullptr, false);
}

void ExpectGameplayWithoutErrors(const std::string& log) {
    const auto exit = log.find("BootstrapGameState OnExit");
    const auto enter = log.find("GameplayGameState OnEnter");
    ASSERT_NE(enter, std::string::npos) << log;
    EXPECT_LT(exit, enter);
    // The cloud side runs: the mirror, the conflict window and the reset are bound.
    EXPECT_EQ(log.find("the cloud save, its conflict window and the hard reset are off"), std::string::npos);
    EXPECT_EQ(log.find("[HardReset]"), std::string::npos) << "a fresh start shows no reset window";
    EXPECT_EQ(log.find("failed: "), std::string::npos) << log;
    EXPECT_EQ(log.find("[E]"), std::string::npos) << log;
}

TEST(BootToGameplay, TheRealBinaryBootsIntoGameplayAndReportsEachBootStep) {
    testsupport::TempDir dir;
    const std::string log = RunBinary(dir);
    ExpectGameplayWithoutErrors(log);
    EXPECT_NE(log.find("version 1.126"), std::string::npos);
    for (const char* step : {"loading scene built", "gate woken", "bindings installed", "container started"})
        EXPECT_NE(log.find(std::string("boot step: ") + step), std::string::npos) << step;
    // The project container is set up only once the gate let the boot through.
    EXPECT_LT(log.find("gate passed"), log.find("boot step: bindings installed"));

    EXPECT_EQ(BootSteps(dir / "data" / "analytics_events.jsonl"),
              (std::vector<std::string>{"gate_start", "online", "identity_start", "identity_done", "cloud_done", "content_start",
                                        "content_done", "consent_start", "consent_done", "scene_load", "loop_start",
                                        "loop_done"}));
}

// The sound and network libraries are opened when the game first plays a
// sound or sends a request; a headless boot to gameplay does neither, so the
// dynamic loader's own list of what it loaded (LD_DEBUG=files, to the error
// stream) names neither, while it does name the libraries the game links.
TEST(BootToGameplay, AHeadlessBootLoadsNeitherTheSoundNorTheNetworkLibrary) {
    testsupport::TempDir dir;
    const auto loaderList = dir / "loaded.txt";
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() + " LD_DEBUG=files " +
                                std::string(FENNWICK_BINARY) + " --headless --frames 600 --data-dir " +
                                (dir / "data").string() + " > /dev/null 2> " + loaderList.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(loaderList);
    ExpectGameplayWithoutErrors(ReadAll(dir / "data" / "fennwick.log"));
    const std::string loaded = ReadAll(loaderList);
    EXPECT_NE(loaded.find("file=libSDL2-2.0.so"), std::string::npos) << "the loader listed nothing:\n" << loaded;
    EXPECT_NE(loaded.find("file=libsqlite3.so"), std::string::npos) << loaded;
    for (const char* unwanted : {"libcurl.so", "libSDL2_mixer", "libfluidsynth", "libgnutls"})
        EXPECT_EQ(loaded.find(unwanted), std::string::npos) << unwanted << " was loaded";
}

// A first start records the one-time reset as not needed with the quit's
// save; the next start of the same install loads it and goes to gameplay.
TEST(BootToGameplay, AFreshInstallNeedsNoResetAtFirstStartNorAfterARestart) {
    testsupport::TempDir dir;
    ExpectGameplayWithoutErrors(RunBinary(dir));
    const auto record = StoredRecord(dir, "HardResetService");
    ASSERT_TRUE(record.is_object()) << record.dump();
    EXPECT_EQ(record.value("isResetDone_v125", false), true);
    EXPECT_EQ(record.value("isResetRewardRequired_v125", true), false);
    const auto analytics = StoredRecord(dir, "AnalyticService");
    ASSERT_TRUE(analytics.is_object());

    ExpectGameplayWithoutErrors(RunBinary(dir));
    EXPECT_EQ(StoredRecord(dir, "HardResetService"), record);
    EXPECT_EQ(StoredRecord(dir, "AnalyticService").value("userId", ""), analytics.value("userId", "-"))
        << "the second start goes on with the id the first one made";
}

} // namespace
