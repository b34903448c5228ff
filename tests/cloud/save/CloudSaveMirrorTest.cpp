/*
 * Pins down when the cloud save mirror uploads, by which route, and what it records afterwards.
 * The tests put values in an in-memory store, raise a save reason on the fake save service and
 * step the frame loop by hand. Grants then show up in backend.saves once a window has run out,
 * while pauses and quits go out at once as HTTP batches in backend.http. The answer comes back
 * into the shared state as revision, write lock and dirty mark, and the next upload builds on
 * those. A refused batch is judged by loading the cloud copy and comparing it with what this
 * install sent.
 */
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "FakeCloudBackend.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/RescueCopy.h"
#include "core/save/SavePort.h"
#include "core/time/ServerTime.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/CompletedTasks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

using namespace Orchardy::Scripts::Cloud;
using Orchardy::Scripts::Core::ESaveLoadReason;
using Orchardy::Scripts::Core::PersistentRegistry;

namespace {

class Coins : public Orchardy::Scripts::Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _coins = 0;
};

using cloudsavetest::FakeSaveService;
using cloudsavetest::kBatchUrl;

// The mirror is built here but not initialised, so a test can still queue answers and change the
// state before it calls Initialize.
class CloudSaveMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Auto<Coins>("Coins").Field("_coins", &Coins::_coins);
        Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
        platform::FrameLoop::SetCurrent(&loop);
        store->SetString("Coins/_coins", "10");
        store->Commit();
        state.cloudSeenThisSession = true;
        state.serverSaidNoKey = true; // first device: the first upload creates "save"
        loop.Step(1, 0.1); // the app has been running a moment
    }
    void TearDown() override {
        // The mirror goes first, while the loop and the clocks are still in place. The current
        // loop and the server clocks are static and point at members of this fixture, so they must
        // be cleared before those members are destroyed.
        mirror.Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
        Orchardy::Scripts::Core::ServerTime::ResetForTests();
    }
    // Changes the stored coins without raising a save. An upload that is already due picks the new
    // value up, but the call by itself does not ask for one.
    void Play(int coins) { store->SetString("Coins/_coins", std::to_string(coins)); }
    // Runs whole frames of 100 ms and rounds up, so 250 would run three. It does not set the
    // manual clock, which the expected daily slot is computed from.
    void StepMs(int64_t ms) {
        for (int64_t done = 0; done < ms; done += 100) loop.Step(1, 0.1);
    }
    static nlohmann::json BodyOf(const platform::net::HttpRequest& request) { return nlohmann::json::parse(request.BodyText()); }

    platform::ManualClock clock{platform::UtcTime(std::chrono::seconds(1'700'000'000))};
    platform::FrameLoop loop;
    PersistentRegistry registry;
    std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
    CloudSaveState state{*store};
    FakeSaveService saves;
    cloudsavetest::FakeCloudBackend backend{loop};
    // The mirror reads this through a lambda that captures the fixture, so a test may set it after
    // the mirror was built.
    std::optional<std::string> analyticsId;
    CloudSaveMirror mirror{saves, state, backend, *store, registry,
                           CloudSaveMirror::Settings{"1.0", [this] { return analyticsId; }, nullptr, {}, &loop, nullptr, {}}};
};

} // namespace

// The first grant opens the window and later grants do not extend it. With grants at 0, 200 and
// 400 seconds, nothing has gone up at 590 seconds and exactly one upload has by 610. It carries
// 12, the amount in the store when the window ends, not the amount at any of the grants.
TEST_F(CloudSaveMirrorTest, GrantsWithinTheWindowMakeOneUploadAtItsEnd) {
    mirror.Initialize();
    saves.SaveAll(ESaveLoadReason::GrantReward);
    Play(11);
    StepMs(200'000);
    saves.SaveAll(ESaveLoadReason::GrantReward);
    Play(12);
    StepMs(200'000);
    saves.SaveAll(ESaveLoadReason::GrantReward);
    EXPECT_TRUE(state.dirty());
    StepMs(190'000);
    EXPECT_TRUE(backend.saves.empty()) << "still inside the window";
    StepMs(20'000);
    ASSERT_EQ(backend.saves.size(), 1u);
    const auto& batch = backend.saves.front();
    EXPECT_EQ(batch[0].key, "save");
    EXPECT_FALSE(batch[0].writeLock.has_value()) << "the key does not exist yet";
    // On this route the value is itself JSON, a quoted string around the envelope, so it is
    // decoded once as JSON before SaveBlob can parse it.
    const SaveBlob sent = SaveBlob::Parse(nlohmann::json::parse(batch[0].valueJson).get<std::string>());
    EXPECT_EQ(sent.keys.at("Coins/_coins"), "12");
    EXPECT_EQ(sent.rev, 1);
    EXPECT_EQ(state.rev(), 1);
    EXPECT_EQ(state.cloudLock(), "lock-1");
    EXPECT_FALSE(state.dirty());
    EXPECT_TRUE(backend.http.requests().empty()) << "grants go through the backend's own save";
}

namespace {
// Registered only by the test that needs it, so the other uploads do not hold this record.
class Gems : public Orchardy::Scripts::Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _gems = 0;
};
class Notes : public Orchardy::Scripts::Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    std::string _text;
};
} // namespace

// A copy holding damaged text would be refused whole by every device that
// fetches it: a record that cannot be read goes up as the rescue copy holds
// it, or not at all, in the copy and in its backups alike.
TEST_F(CloudSaveMirrorTest, AnUploadNeverCarriesARecordThatCannotBeRead) {
    registry.Auto<Gems>("Gems").Field("_gems", &Gems::_gems);
    // This is 2^32 + 5, more than a 32-bit int field can hold, so the coin record cannot be read
    // and the rescue copy's 10 goes up in its place.
    store->SetString("Coins/_coins", "4294967301");
    // Neither this nor the rescue copy's "1.5" reads as an int, so the gems are left out of the
    // upload altogether.
    store->SetString("Gems/_gems", "null");
    using Orchardy::Scripts::Core::RescueCopy;
    using Orchardy::Scripts::Core::SavePort;
    auto rescue = std::make_shared<RescueCopy>("the cloud copy (rev 4)", []() -> std::optional<SavePort::SaveMap> {
        return SavePort::SaveMap{{"Coins/_coins", "10"}, {"Gems/_gems", "1.5"}};
    });
    // A second mirror over the same store and backend, given its rescue copy before it is
    // initialised. The fixture's own mirror stays uninitialised in this test.
    CloudSaveMirror guarded{saves, state, backend, *store, registry,
                            CloudSaveMirror::Settings{"1.0", [this] { return analyticsId; }, nullptr, {}, &loop, nullptr, {}}};
    guarded.SetRescueCopy(rescue);
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(
                                        200, R"({"results":[{"key":"save","writeLock":"L1"},{"key":"save_prev1","writeLock":"P"}]})"));
    guarded.Initialize();
    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(2000);

    ASSERT_EQ(backend.http.requests().size(), 1u);
    const auto data = BodyOf(backend.http.requests().front())["data"];
    ASSERT_EQ(data.size(), 3u);
    // The three slots are the save and its two backups. An exact match on the keys proves both
    // halves of the rule: coins replaced by 10, gems absent.
    for (const auto& slot : data)
        EXPECT_EQ(SaveBlob::Parse(slot["value"].get<std::string>()).keys, (SavePort::SaveMap{{"Coins/_coins", "10"}}))
            << slot["key"];
    guarded.Dispose();
}

// The grant opens a window, but the pause does not wait for it and sends 20 coins at once. When
// the window ends its upload compares equal to what is already in the cloud and is dropped.
TEST_F(CloudSaveMirrorTest, PauseUploadsAtOnceByRestWithBackupsThenWindowEndFindsNothingChanged) {
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(
                                        200, R"({"results":[{"key":"save","writeLock":"L1"},{"key":"save_prev1","writeLock":"P"}]})"));
    mirror.Initialize();
    saves.SaveAll(ESaveLoadReason::GrantReward);
    Play(20);
    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(2000);

    ASSERT_EQ(backend.http.requests().size(), 1u);
    const auto& request = backend.http.requests().front();
    EXPECT_EQ(request.headers.Get("authorization"), "Bearer secret-access-token");
    EXPECT_EQ(request.headers.Get("Content-Type"), "application/json");
    const auto data = BodyOf(request)["data"];
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]["key"], "save");
    EXPECT_FALSE(data[0].contains("writeLock"));
    EXPECT_EQ(data[1]["key"], "save_prev1");
    // Seven daily slots are used in turn, picked by the day number: 1,700,000,000 / 86,400 is
    // 19,675, and 19,675 % 7 is 5, so the key is "save_d5".
    EXPECT_EQ(data[2]["key"], "save_d" + std::to_string((1'700'000'000 / 86400) % 7));
    EXPECT_EQ(SaveBlob::Parse(data[1]["value"].get<std::string>()).keys.at("Coins/_coins"), "10")
        << "the backups carry the session-start copy";
    EXPECT_EQ(state.cloudLock(), "L1");
    // The answer above gives no lock for the daily slot. The day is recorded all the same, and
    // that keeps the slot out of the later upload.
    EXPECT_EQ(state.dailyDay(), 1'700'000'000 / 86400);
    // The kept copy moves on to the envelope just sent, with 20 coins, once the backups have
    // carried the one with 10.
    EXPECT_EQ(state.sessionStartCopy, data[0]["value"].get<std::string>());

    StepMs(600'000);
    EXPECT_TRUE(backend.saves.empty()) << "the window's upload found nothing new";
    EXPECT_EQ(state.lastOutcome(), "uploaded");

    // Later uploads carry neither "save_prev1" nor today's slot again.
    Play(21);
    saves.SaveAll(ESaveLoadReason::AppQuit);
    StepMs(2000);
    ASSERT_EQ(backend.http.requests().size(), 2u);
    const auto second = BodyOf(backend.http.requests()[1])["data"];
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["writeLock"], "L1");
    EXPECT_EQ(state.rev(), 2);
}

// The pauses come at 0, 2 and about 34 seconds with the same coins throughout. The second falls
// inside the thirty seconds and only leaves its mark. The third is past them, finds the copy equal
// to the uploaded one and clears the mark without a request.
TEST_F(CloudSaveMirrorTest, SecondPauseWithinThirtySecondsWithoutPlayIsLeftPending) {
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(200, R"({"results":[{"key":"save","writeLock":"L1"}]})"));
    mirror.Initialize();
    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(2000);
    ASSERT_EQ(backend.http.requests().size(), 1u);

    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(2000);
    EXPECT_EQ(backend.http.requests().size(), 1u);
    EXPECT_TRUE(state.dirty()) << "left pending";

    StepMs(30'000);
    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(1000);
    EXPECT_EQ(backend.http.requests().size(), 1u);
    EXPECT_FALSE(state.dirty()) << "recorded as nothing changed";
}

TEST_F(CloudSaveMirrorTest, FailedRestUploadRetriesAndGivesUpAfterFiveAttemptsStillDirty) {
    // One answer is queued and all five attempts receive it.
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(500, std::string(500, 'e')));
    mirror.Initialize();
    saves.SaveAll(ESaveLoadReason::AppQuit);
    StepMs(60000);
    EXPECT_EQ(backend.http.requests().size(), 5u);
    EXPECT_TRUE(state.dirty());
    // The revision moves only with a confirmed upload, so after five failures it is still 0.
    // Giving up does not disable the mirror either.
    EXPECT_EQ(state.rev(), 0);
    EXPECT_FALSE(mirror.disabled());
}

// A quit that meets an upload on its way sends its copy after it, over the
// lock it got; sent beside it, it would carry the same revision and lock and
// be refused once the first landed.
TEST_F(CloudSaveMirrorTest, AQuitDuringAnUploadGoesUpAfterItOverItsLock) {
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(200, R"({"results":[{"key":"save","writeLock":"L1"}]})"));
    // Eight frames are 0.8 seconds, so the quit, one frame after the pause upload has started, is
    // sure to find it unanswered.
    backend.http.SetLatencyFrames(8);
    mirror.Initialize();
    Play(20);
    saves.SaveAll(ESaveLoadReason::AppPause);
    loop.Step(1, 0.1);
    Play(30);
    saves.SaveAll(ESaveLoadReason::AppQuit);
    EXPECT_EQ(backend.http.requests().size(), 1u) << "nothing beside the upload in flight";
    EXPECT_TRUE(mirror.inFlight());
    StepMs(3000);
    ASSERT_EQ(backend.http.requests().size(), 2u);
    const auto second = BodyOf(backend.http.requests()[1])["data"];
    EXPECT_EQ(second[0]["writeLock"], "L1");
    // The quit's copy is numbered only after the first upload has landed: that one took revision
    // 1, so this one is 2 and holds the 30 coins set in between.
    const SaveBlob quit = SaveBlob::Parse(second[0]["value"].get<std::string>());
    EXPECT_EQ(quit.rev, 2);
    EXPECT_EQ(quit.keys.at("Coins/_coins"), "30");
    EXPECT_EQ(state.rev(), 2);
    EXPECT_FALSE(state.dirty());
    EXPECT_FALSE(mirror.inFlight());
}

// What an upload carried is what it marks clean: a change the store took
// while the answer was on its way (a merge during the quit's wait) stays
// marked, in the same commit that records the new revision.
TEST_F(CloudSaveMirrorTest, AChangeMadeWhileTheUploadWasOnItsWayStaysMarkedForUpload) {
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(200, R"({"results":[{"key":"save","writeLock":"L1"}]})"));
    backend.http.SetLatencyFrames(8);
    mirror.Initialize();
    Play(20);
    saves.SaveAll(ESaveLoadReason::AppQuit);
    loop.Step(1, 0.1);
    // No save is raised for this change, so no second upload follows it. The upload in flight
    // holds 20, and its success must not clear the mark for 25.
    Play(25);
    StepMs(3000);
    ASSERT_EQ(backend.http.requests().size(), 1u);
    EXPECT_EQ(state.rev(), 1);
    EXPECT_EQ(state.cloudLock(), "L1");
    EXPECT_TRUE(state.dirty()) << "coins 25 never went up";
    // The mark is checked in the store as well as in the state object, because it has to be part
    // of what is written there.
    EXPECT_EQ(store->GetInt("cloud_dirty", 0), 1);
}

TEST_F(CloudSaveMirrorTest, StoppedMirrorNeitherUploadsNorMarksDirty) {
    mirror.Initialize();
    // Stopped after Initialize, so this covers a mirror that was already running when it was told
    // to stop.
    mirror.Stop();
    saves.SaveAll(ESaveLoadReason::Purchase);
    StepMs(2000);
    EXPECT_TRUE(backend.saves.empty());
    EXPECT_FALSE(state.dirty());
}

namespace {

// This device last recorded rev 1 under lock "L1"; the cloud now holds `cloudRev`
// written under "L-other", by this install when `sentHere`, else by another
// device of the player that carries the same analytics id since it restored
// this one's copy. The pause upload is refused.
struct Refusal {
    const char* name;
    int32_t cloudRev;
    // The case is told apart by what the install remembers sending. The analytics id cannot do it,
    // because the cloud copy carries this device's id in all three cases.
    bool sentHere;
    // True when the refusal must end as a conflict that waits for the player, false when the
    // change must be sent again over the lock read back.
    bool conflict;
};

} // namespace

class CloudSaveMirrorRefusalTest : public CloudSaveMirrorTest, public ::testing::WithParamInterface<Refusal> {};

// The upload goes out over "L1" as revision 2 and is refused, since the cloud is now under
// "L-other". The mirror then loads the cloud copy. If it is the envelope remembered as sent, the
// earlier write did land and only its answer was lost: its revision 2 is taken as the base, and
// the change goes up again as revision 3 over "L-other". Any other copy is a conflict, even at the
// same revision 2, and both sides are kept.
TEST_P(CloudSaveMirrorRefusalTest, RefusedRestUploadIsJudgedByReadingTheCloudCopyBack) {
    const Refusal& c = GetParam();
    analyticsId = "aid-this-device";
    state.StoreFetched("L1", 1, "kept");
    // The fixture starts as a first device without a cloud key. Here the key exists, so that flag
    // is taken back and the upload has to name its lock.
    state.serverSaidNoKey = false;
    const SaveBlob::KeyMap theirs{{"Coins/_coins", "99"}};
    const std::string held = SaveBlob::Build(&theirs, c.cloudRev, 1, "1.0", "player-1", "aid-this-device", 1'700'000'000);
    backend.PutCloudText("save", held, "L-other");
    if (c.sentHere) state.RememberSent(held);
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(409, R"({"code":5})"));
    // Served to the second request, which only the own-write case makes. In the conflict cases the
    // request count shows that it was not used.
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(200, R"({"results":[{"key":"save","writeLock":"L-mine"}]})"));
    std::vector<ESaveLoadReason> conflicts;
    auto subscription = mirror.onConflict().Subscribe([&](ESaveLoadReason r) { conflicts.push_back(r); });
    mirror.Initialize();
    Play(11);
    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(3000);

    ASSERT_GE(backend.http.requests().size(), 1u);
    EXPECT_EQ(BodyOf(backend.http.requests()[0])["data"][0]["writeLock"], "L1");
    EXPECT_GE(backend.loads, 1) << "the refusal is read back";
    if (c.conflict) {
        EXPECT_EQ(backend.http.requests().size(), 1u);
        EXPECT_TRUE(state.dirty()) << "the refused change is still not in the cloud";
        EXPECT_EQ(conflicts, std::vector<ESaveLoadReason>{ESaveLoadReason::AppPause});
        EXPECT_TRUE(state.conflictThisSession);
        EXPECT_EQ(state.lastOutcome(), "conflict");
        EXPECT_EQ(state.conflictLock(), "L-other");
        EXPECT_EQ(state.cloudLock(), "L1") << "the lock is not taken over";
        // Both copies hold play the other lacks: they wait for a pick, with the cloud's as it was read.
        ASSERT_TRUE(state.pendingChoice);
        EXPECT_EQ(state.pendingChoice->origin, "upload");
        EXPECT_EQ(state.pendingChoice->cloudLock, "L-other");
        EXPECT_EQ(state.pendingChoice->cloudRev, c.cloudRev);
        EXPECT_EQ(state.pendingChoice->cloudKeys.at("Coins/_coins"), "99");
        Play(12);
        saves.SaveAll(ESaveLoadReason::Purchase);
        // Both routes are checked after the conflict, the backend's own save and the HTTP batch,
        // since a purchase must not slip past by either.
        StepMs(3000);
        EXPECT_TRUE(backend.saves.empty()) << "nothing more is uploaded after a conflict";
        EXPECT_EQ(backend.http.requests().size(), 1u);
    } else {
        EXPECT_TRUE(conflicts.empty());
        EXPECT_FALSE(state.conflictThisSession);
        EXPECT_FALSE(state.pendingChoice);
        ASSERT_EQ(backend.http.requests().size(), 2u) << "its own earlier write: sent again over it";
        const auto again = BodyOf(backend.http.requests()[1])["data"][0];
        EXPECT_EQ(again["writeLock"], "L-other") << "with the lock it read back";
        EXPECT_EQ(SaveBlob::Parse(again["value"].get<std::string>()).rev, 3);
        EXPECT_EQ(state.cloudLock(), "L-mine");
        EXPECT_EQ(state.lastOutcome(), "uploaded");
        EXPECT_FALSE(state.dirty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CloudSaveMirrorRefusalTest,
    ::testing::Values(Refusal{"another device went further", 3, false, true},
                      Refusal{"another device wrote the same revision", 2, false, true},
                      Refusal{"own write whose answer was lost", 2, true, false}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "another
        // device went further" becomes "another_device_went_further".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The server refuses a whole batch for one slot over its item limit, so a
// slot that large must never travel: the backups are left out, and an upload
// that is itself too large is not sent at all.
TEST_F(CloudSaveMirrorTest, NoUploadCarriesASlotOverTheCloudsItemLimit) {
    // The text must belong to a registered record, because it is meant to go into the upload and
    // make it too large further down.
    registry.Auto<Notes>("Notes").Field("_text", &Notes::_text);
    backend.http.Respond(kBatchUrl, platform::net::FakeHttpClient::Answer(200, R"({"results":[{"key":"save","writeLock":"L1"}]})"));
    // Both backups are made from this copy, so one text of this length keeps both of them out. The
    // main slot is built from the store and stays small.
    state.sessionStartCopy = std::string(SaveBlob::MAX_CLOUD_ITEM_BYTES, 'b');
    mirror.Initialize();
    Play(20);
    saves.SaveAll(ESaveLoadReason::AppPause);
    StepMs(2000);
    ASSERT_EQ(backend.http.requests().size(), 1u);
    const auto data = BodyOf(backend.http.requests().front())["data"];
    ASSERT_EQ(data.size(), 1u) << "neither \"save_prev1\" nor the daily slot";
    EXPECT_EQ(data[0]["key"], "save");
    EXPECT_EQ(state.cloudLock(), "L1");

    // Bytes gzip cannot shrink, in a record that reads: the envelope comes out over the limit.
    std::mt19937 random(7);
    std::string noise(SaveBlob::MAX_CLOUD_ITEM_BYTES, '\0');
    // Gives the characters '!' to 'z'. Quotes and backslashes are among them, so the text is
    // stored through dump(), which escapes them. The fixed seed makes the same text on each run.
    for (char& c : noise) c = static_cast<char>('!' + random() % 90);
    store->SetString("Notes/_text", nlohmann::json(noise).dump());
    saves.SaveAll(ESaveLoadReason::AppQuit);
    StepMs(2000);
    EXPECT_EQ(backend.http.requests().size(), 1u) << "nothing the server would refuse is sent";
    EXPECT_TRUE(state.dirty()) << "the copy stays pending";
}
