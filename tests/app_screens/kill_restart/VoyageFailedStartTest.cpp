#include "GameProcess.h"

#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using twogames::GameProcess;

namespace {

constexpr auto kTimeout = std::chrono::seconds(120);
constexpr const char* kRecord = "MiniMergeTravelerEvent";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Stamp(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// One data folder whose server values run the voyage from an hour ago to
// a day and more ahead, for players of any level.
class Folder {
public:
    Folder() {
        fs::create_directories(data);
        const auto shipped = nlohmann::json::parse(ReadText(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
        values = shipped.at("values");
        const auto now = std::chrono::system_clock::now();
        values["event_calendar_schedule"] = nlohmann::json::array({{{"featureName", "MiniMergeTravelerSpecialEvent"},
                                                                    {"startDate", Stamp(now - std::chrono::hours(1))},
                                                                    {"endDate", Stamp(now + std::chrono::hours(30))},
                                                                    {"configId", "mm_voyage"},
                                                                    {"comingSoonHours", 1}}})
                                                .dump();
        values["mini_merge_traveler_enabled"] = true;
        values["mini_merge_traveler_min_level"] = 1;
        WriteValues();
    }
    // The next start fetches them afresh: the values a start has fetched stand for a while otherwise.
    void WriteValues() {
        std::ofstream(data / "remote_config.json") << nlohmann::json{{"values", values}}.dump();
        std::error_code ec;
        fs::remove(data / "remote_config_cache.json", ec);
    }

    // A session that runs its frames and quits cleanly.
    std::optional<int> Play(int frames, std::string& log) {
        GameProcess game({"--headless", "--data-dir", data.string(), "--frames", std::to_string(frames)},
                         {{"XDG_CONFIG_HOME", (dir / "config").string()}}, data);
        const auto code = game.Wait(kTimeout);
        log = game.Log();
        return code;
    }
    // The voyage's record as the last session committed it.
    nlohmann::json Voyage() {
        auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
        if (opened.status != platform::prefs::OpenStatus::Opened || !opened.store->HasKey(kRecord)) return {};
        return platform::json::ParseJson(opened.store->GetString(kRecord)).value_or(nlohmann::json{});
    }
    // Between sessions: the run a little further on than its start.
    void PutVoyage(const nlohmann::json& record) {
        auto opened = platform::prefs::SqlitePreferences::Open(data / "prefs.sqlite");
        ASSERT_EQ(opened.status, platform::prefs::OpenStatus::Opened);
        opened.store->SetString(kRecord, record.dump());
        ASSERT_TRUE(opened.store->Commit());
    }

    testsupport::TempDir dir;
    fs::path data = dir / "data";
    nlohmann::json values;
};

// A voyage under way meets a start whose balance is broken: the run cannot
// activate, yet its end lies ahead, so it is neither paid nor reset. The
// next start with the balance restored resumes the same run, at its stage,
// with its pending items.
TEST(VoyageFailedStart, ARunThatCannotActivateOnceResumesWholeAtTheNextStart) {
    Folder folder;
    std::string log;
    ASSERT_EQ(folder.Play(900, log), 0) << log;
    nlohmann::json run = folder.Voyage();
    ASSERT_TRUE(run.is_object()) << log;
    const std::string eventId = run.value("eventId", "");
    ASSERT_FALSE(eventId.empty()) << "the first start began the voyage\n" << log;
    ASSERT_EQ(run.value("runGeneration", -1), 0);
    ASSERT_FALSE(run.at("pendingItems").empty()) << "the run starts with items waiting";

    // The run moved on: its second stage, one more item waiting.
    run["stage"] = 2;
    run["pendingItems"].push_back("mm_shell_2");
    ASSERT_NO_FATAL_FAILURE(folder.PutVoyage(run));
    const nlohmann::json pending = run.at("pendingItems");

    const nlohmann::json balance = folder.values.at("mini_merge_traveler_balance");
    folder.values["mini_merge_traveler_balance"] = "{}";
    folder.WriteValues();
    ASSERT_EQ(folder.Play(600, log), 0) << log;
    ASSERT_NE(log.find("'mini_merge_traveler_balance' is missing or broken"), std::string::npos) << "the start found the balance broken\n" << log;
    const nlohmann::json kept = folder.Voyage();
    EXPECT_EQ(kept.value("eventId", ""), eventId);
    EXPECT_TRUE(kept.at("handedPayout").is_null()) << "a run still scheduled is not paid out: " << kept.dump();
    EXPECT_TRUE(kept.at("endedCardShownEventId").is_null()) << "nor shown as ended";
    EXPECT_TRUE(kept.at("finishReportedEventId").is_null()) << "nor reported finished";
    EXPECT_EQ(kept.value("stage", 0), 2);
    EXPECT_EQ(kept.at("pendingItems"), pending);

    folder.values["mini_merge_traveler_balance"] = balance;
    folder.WriteValues();
    ASSERT_EQ(folder.Play(900, log), 0) << log;
    const nlohmann::json resumed = folder.Voyage();
    EXPECT_EQ(resumed.value("eventId", ""), eventId) << "the same run";
    EXPECT_EQ(resumed.value("runGeneration", -1), 0) << "no new generation began";
    EXPECT_EQ(resumed.value("stage", 0), 2);
    EXPECT_EQ(resumed.at("pendingItems"), pending);
    EXPECT_TRUE(resumed.at("handedPayout").is_null());
    EXPECT_TRUE(resumed.at("endedCardShownEventId").is_null()) << "its end is still to come";
}

} // namespace
