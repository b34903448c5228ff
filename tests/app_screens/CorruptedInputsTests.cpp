#include "InProcessApp.h"

#include "app/QuitGrace.h"
#include "bot/GameClock.h"
#include "cloud/save/SaveBlob.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/SavePort.h"

#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace Cloud = Orchardy::Scripts::Cloud;
namespace Core = Orchardy::Scripts::Core;

// Every line the game logs during one case, however many there are.
struct LogCollector : platform::ILogSink {
    std::vector<std::string> lines;
    void Write(platform::LogLevel, std::string_view line) override { lines.emplace_back(line); }
    bool Has(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// One row of tests/corrupted_inputs/inputs.json: where the damaged input goes,
// what it holds, and whether the game must still reach gameplay or stop with
// the cause in its log.
//
// "played": a first, undamaged run reaches gameplay and quits before the
// change, so the change lands in a played data folder. "as" says how a
// preference is stored ("text", "int", or "missing": deleted) and how a file
// is ("text", "directory": a folder in its place); "mode" is a file's mode.
// "screen": "merge screen" opens it once in gameplay (its records load there).
// "reader": "bot clock" reads the folder's bot clock as a bot's run starts.
// "cloud": "sound" checks what the damaged session left in the cloud: a copy
// whose every record reads, never the damaged text. "cloudPatch" (an object)
// is merged into the record under "path" of the cloud copy the first run
// uploaded, so the cloud holds progress the local save lost: after the
// session both the local record and the cloud's still hold those members.
struct Input {
    std::string kind, place, path, as, expect, log, text, mode;
    bool played = false;
    std::string screen, reader, cloud;
    nlohmann::json cloudPatch;

    static Input From(const nlohmann::json& row) {
        Input input{row.value("kind", ""),  row.value("place", ""), row.value("path", ""),
                    row.value("as", "text"), row.value("expect", ""), row.value("log", ""),
                    row.value("text", ""),  row.value("mode", "0600"), row.value("played", false),
                    row.value("screen", ""), row.value("reader", ""), row.value("cloud", ""),
                    row.value("cloudPatch", nlohmann::json())};
        // Large inputs are written small in the table and grown here.
        if (const auto deep = row.find("deep"); deep != row.end())
            input.Replace("{deep}", std::string(deep->get<size_t>(), '[') + std::string(deep->get<size_t>(), ']'));
        if (const auto repeat = row.find("repeat"); repeat != row.end()) {
            std::string items;
            for (int i = 0; i < repeat->value("count", 0); ++i) items += (i ? "," : "") + repeat->value("item", "");
            input.Replace("{repeat}", items);
        }
        return input;
    }
    void Replace(std::string_view marker, const std::string& with) {
        if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), with);
    }
};

std::vector<Input> Table() {
    std::string error;
    const auto rows = platform::json::ReadJsonFile(testsupport::SourceDir() / "tests/corrupted_inputs/inputs.json", &error);
    EXPECT_TRUE(rows && rows->is_array()) << error;
    std::vector<Input> inputs;
    if (rows)
        for (const auto& row : *rows) inputs.push_back(Input::From(row));
    return inputs;
}

void WriteFile(const fs::path& file, const Input& input) {
    fs::create_directories(file.parent_path());
    std::error_code ec;
    fs::remove_all(file, ec);
    if (input.as == "directory") {
        fs::create_directories(file / "inside");
        return;
    }
    ASSERT_TRUE(platform::json::AtomicFile::Write(file, input.text)) << file;
    // A secret file is only read when nobody else may read it, unless the row says otherwise.
    ::chmod(file.c_str(), static_cast<mode_t>(std::stoul(input.mode, nullptr, 8)));
}

void StorePreference(const fs::path& data, const Input& input) {
    auto opened = platform::prefs::SqlitePreferences::Open(data / platform::prefs::SqlitePreferences::kDefaultFileName);
    ASSERT_TRUE(opened.store);
    if (input.as == "int") opened.store->SetInt(input.path, std::stoll(input.text));
    else if (input.as == "missing") opened.store->DeleteKey(input.path);
    else opened.store->SetString(input.path, input.text);
    ASSERT_TRUE(opened.store->Commit());
}

// The copy every player of the embedded server holds under "save", as the
// server stores a JSON string value.
void StoreCloudSave(const fs::path& data, const std::string& envelope) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "cloud" / "embedded.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO items(player_id, key, value, write_lock, modified_at) "
                                 "SELECT id, 'save', ?1, 'damaged', 0 FROM players WHERE true "
                                 "ON CONFLICT(player_id, key) DO UPDATE SET value = ?1, write_lock = 'damaged'",
                                 -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    const std::string value = platform::json::DumpJson(nlohmann::json(envelope));
    sqlite3_bind_text(statement, 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    EXPECT_GT(sqlite3_changes(db), 0) << "the first run made a player";
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The cloud's copy of the save as the embedded server holds it; none when
// the player has none.
std::optional<std::string> LoadCloudSave(const fs::path& data) {
    sqlite3* db = nullptr;
    std::optional<std::string> envelope;
    if (sqlite3_open_v2((data / "cloud" / "embedded.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM items WHERE key = 'save'", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto value = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            envelope = value.get<std::string>();
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return envelope;
}

// Replaces the cloud's copy, keeping its write lock, so this device still
// takes it for the copy it knows.
void ReplaceCloudSave(const fs::path& data, const std::string& envelope) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "cloud" / "embedded.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE items SET value = ?1 WHERE key = 'save'", -1, &statement, nullptr), SQLITE_OK);
    const std::string value = platform::json::DumpJson(nlohmann::json(envelope));
    sqlite3_bind_text(statement, 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_changes(db), 1) << "the first run uploaded a copy";
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void PatchCloudRecord(const fs::path& data, const Input& input) {
    const auto envelope = LoadCloudSave(data);
    ASSERT_TRUE(envelope) << "the first run uploaded a copy";
    Cloud::SaveBlob blob = Cloud::SaveBlob::Parse(envelope);
    nlohmann::json record = nlohmann::json::parse(blob.keys.at(input.path));
    record.merge_patch(input.cloudPatch);
    blob.keys[input.path] = record.dump();
    ReplaceCloudSave(data, Cloud::SaveBlob::Build(&blob.keys, blob.rev, blob.format, blob.build, blob.upid, blob.aid, blob.at));
}

// Every member of `patch` as `text` holds it.
void ExpectHolds(const std::string& where, const std::string& text, const nlohmann::json& patch) {
    const auto record = nlohmann::json::parse(text, nullptr, false);
    for (auto it = patch.begin(); it != patch.end(); ++it)
        EXPECT_EQ(record.value(it.key(), nlohmann::json()), *it) << where << " keeps " << it.key() << ": " << text;
}

// What the damaged session left in the cloud: a copy that decodes with every
// record readable, never the damaged text, and the cloud's progress kept.
void ExpectSoundCloud(const fs::path& data, const Input& input) {
    const auto envelope = LoadCloudSave(data);
    ASSERT_TRUE(envelope) << "the session uploaded a copy";
    const Cloud::SaveBlob blob = Cloud::SaveBlob::Parse(envelope);
    std::string unreadable;
    EXPECT_TRUE(Core::SavePort::CheckMap(blob.keys, Core::PersistentRegistry::Default(), &unreadable)) << unreadable;
    // A number a reader repairs (a counter, an index) is no damage to the copy.
    const auto record = blob.keys.find(input.path);
    if (record != blob.keys.end() && record->second == input.text) {
        std::string error;
        EXPECT_TRUE(Core::SavePort::CheckRecord(input.path, input.text, Core::PersistentRegistry::Default(), &error))
            << "the damaged text reached the cloud: " << error;
    }
    if (input.cloudPatch.is_object()) {
        ASSERT_NE(record, blob.keys.end());
        ExpectHolds("the cloud copy", record->second, input.cloudPatch);
        auto opened = platform::prefs::SqlitePreferences::Open(data / platform::prefs::SqlitePreferences::kDefaultFileName);
        ASSERT_TRUE(opened.store);
        ExpectHolds("the local record", opened.store->GetString(input.path), input.cloudPatch);
    }
}

// A player's session: the boot to gameplay, the screen asked for, then the
// quit, which commits every record (and schedules the notifications) and
// waits for its cloud upload.
bool PlaySession(appscreens::InProcessApp& app, const std::string& screen = "") {
    app.StartPlatform();
    app.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    const bool inGameplay = app.InGameplay();
    app.StepFrames(60);
    if (inGameplay && screen == "merge screen") {
        EXPECT_TRUE(app.engine.debugOptions().Press("Merge field", "Open the merge screen"));
        for (int frame = 0; frame < 600; ++frame) {
            app.StepFrames(1);
            platform::scene::Scene* active = app.engine.scenes().activeScene();
            if (active && active->name() == "MergeScreenScene") break;
        }
        app.StepFrames(60);
    }
    // As the shell quits: frames go on while the quit's upload is on its way.
    app::FinishQuit(
        app.loop, [&] { return app.boot && app.boot->UploadInFlight(); }, app.clock, [&] { app.StepFrames(1); });
    app.EndRun();
    return inGameplay;
}

} // namespace

// Each damaged input the game reads from outside: the game boots to gameplay
// or stops with the cause in its log, and never crashes or hangs (the
// sanitizer build runs this too).
TEST(CorruptedInputs, EachReaderBootsToGameplayOrStopsWithItsCauseLogged) {
    const std::vector<Input> inputs = Table();
    ASSERT_FALSE(inputs.empty());
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.kind);
        testsupport::TempDir dir;
        if (input.played || input.place == "cloud save") {
            // A first run makes the player and the records the change then damages.
            appscreens::InProcessApp first({540, 960});
            first.root = dir.path();
            ASSERT_TRUE(PlaySession(first)) << "the undamaged first run reaches gameplay";
        }
        if (input.cloudPatch.is_object()) PatchCloudRecord(dir / "data", input);
        if (input.place == "assets" || input.place == "resources") {
            const fs::path source = input.place == "assets" ? testsupport::SourceDir() / "assets"
                                                            : testsupport::SourceDir() / "Orchardy" / "Resources";
            fs::copy(source, dir / input.place, fs::copy_options::recursive);
            WriteFile(dir / input.place / input.path, input);
        } else if (input.place == "data" || input.place == "config") {
            WriteFile(dir / input.place / input.path, input);
        } else if (input.place == "preference") {
            StorePreference(dir / "data", input);
        } else if (input.place == "cloud save") {
        } else {
            FAIL() << "unknown place " << input.place;
        }
        if (input.place == "cloud save") StoreCloudSave(dir / "data", input.text);

        auto log = std::make_shared<LogCollector>();
        platform::Log::AddSink(log);
        bool inGameplay = false;
        {
            appscreens::InProcessApp app({540, 960});
            app.root = dir.path();
            if (input.place == "assets") app.assetsDir = dir / "assets";
            if (input.place == "resources") app.resourcesDir = dir / "resources";
            inGameplay = PlaySession(app, input.screen);
            if (input.reader == "bot clock") {
                bot::GameClock clock;
                clock.Load(dir / "data");
                EXPECT_LE(clock.elapsed(), bot::GameClock::kLongestRun) << "a damaged clock starts afresh";
                EXPECT_GE(clock.ordersDone, 0);
            }
        }
        platform::Log::RemoveSink(log);
        EXPECT_EQ(inGameplay, input.expect == "gameplay") << "expected: " << input.expect;
        EXPECT_TRUE(log->Has(input.log)) << "the log names the cause: " << input.log;
        if (input.cloud == "sound") ExpectSoundCloud(dir / "data", input);
    }
}
