/*
 * Runs the content system against a made-up server folder and follows content from catalogue to
 * bundle to loaded asset. The fixture publishes three bundles and one built-in key, then creates
 * the system; a test usually initialises it first, starts a download or load, and runs the loop
 * until the handle is done. Download sizes serve as the main probe of the cache: zero means on the
 * device, the full size means still remote. Fault switches on the system simulate lost
 * connections, refused, slow or corrupt transfers.
 */
#include "ContentFixture.h"

#include "platform/task/Task.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace {

// The label "preload" names only the story bundle, but StoryConfig depends on Shared, so the label
// must also bring in the shared bundle, which carries no label of its own. The late bundle is
// unrelated and shows what stays remote. Sizes are kept as returned by the server helper, so no
// test hard-codes a packed size.
struct Downloads : ::testing::Test {
    ContentWorld w;
    ServerContent server;
    int64_t storySize = 0;
    int64_t sharedSize = 0;
    int64_t lateSize = 0;

    void SetUp() override {
        WriteFile(w.builtin / "sprites" / "currency.json", R"({"sprites":[]})");
        storySize = server.AddBundle("story.bundle", {{"StoryConfig", R"({"chapters":3})"}, {"TowerConfig", "{}"}}, {"preload"},
                                     {{"StoryConfig", {"Shared"}}});
        sharedSize = server.AddBundle("shared.bundle", {{"Shared", "shared bytes"}}, {});
        lateSize = server.AddBundle("late.bundle", {{"RoomStyle", std::string(300, 'r')}}, {"rooms"});
        server.AddBuiltinKey("CurrencySpriteAtlas", "sprites/currency.json");
        server.WriteTo(w.server);
        w.Make(w.Settings());
    }
    // Returns -1 when there is no result, so a failed query makes the caller's comparison fail
    // instead of dereferencing null.
    int64_t SizeOf(const std::string& key) {
        SizeHandle h = w.content->GetDownloadSize(key);
        EXPECT_TRUE(h.Succeeded()) << h.Error();
        return h.Result() ? *h.Result() : -1;
    }
};

// The handle is taken by value so that the coroutine keeps its own copy while suspended; with a
// reference it would depend on the caller's variable.
task::Task<OperationStatus> AwaitDownload(DownloadHandle h) {
    co_await h.Task();
    co_return h.Status();
}

} // namespace

TEST_F(Downloads, LabelDownloadCoversDependenciesWithRisingProgress) {
    ASSERT_TRUE(w.Init());
    EXPECT_EQ(w.content->catalogueInfo().state, "downloaded");
    EXPECT_EQ(SizeOf("preload"), storySize + sharedSize) << "StoryConfig depends on the shared bundle";
    EXPECT_EQ(SizeOf("RoomStyle"), lateSize);
    std::string reason;
    EXPECT_FALSE(w.content->IsOnDevice("preload", &reason));
    EXPECT_EQ(reason, std::to_string(storySize + sharedSize) + " bytes still to download");

    std::vector<DownloadStatus> seen;
    // The callback writes to a local list by reference, so the list is declared first and the
    // download is run to its end within the test.
    DownloadHandle d = w.content->DownloadDependencies("preload", [&](const DownloadStatus& s) { seen.push_back(s); });
    // Started before the loop runs, so the coroutine really waits for the download and is resumed
    // by its completion.
    auto awaited = AwaitDownload(d);
    ASSERT_TRUE(w.Run(d));
    EXPECT_EQ(awaited.Result(), OperationStatus::Succeeded);
    EXPECT_EQ(*d.Result(), storySize + sharedSize);
    ASSERT_GT(seen.size(), 2u) << "a slow source reports progress along the way";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].downloadedBytes, seen[i - 1].downloadedBytes);
    EXPECT_EQ(seen.back().downloadedBytes, storySize + sharedSize);
    EXPECT_EQ(seen.back().totalBytes, storySize + sharedSize);

    EXPECT_EQ(SizeOf("preload"), 0);
    EXPECT_TRUE(w.content->IsOnDevice("StoryConfig", &reason)) << reason;
    EXPECT_EQ(SizeOf("rooms"), lateSize) << "other labels stay remote";
    LoadHandle story = w.content->LoadAsset("StoryConfig");
    ASSERT_TRUE(story.Succeeded()) << "on the device, so it loads at once: " << story.Error();
    EXPECT_EQ((*story.Result())->Text(), R"({"chapters":3})");
    // This key maps to a file in the built-in folder, so it loads without any bundle having been
    // fetched for it.
    LoadHandle atlas = w.content->LoadAsset("CurrencySpriteAtlas");
    ASSERT_TRUE(atlas.Succeeded()) << atlas.Error();
    EXPECT_EQ((*atlas.Result())->Text(), R"({"sprites":[]})");
}

// The second load starts while the first is still waiting for the bundle. Both must complete, and
// each holds its own reference to the asset.
TEST_F(Downloads, LoadingRemoteContentDownloadsItFirst) {
    ASSERT_TRUE(w.Init());
    LoadHandle room = w.content->LoadAsset("RoomStyle");
    EXPECT_FALSE(room.IsDone());
    EXPECT_FALSE(room.WaitForCompletion()) << "needs the network, cannot finish at once";
    LoadHandle second = w.content->LoadAsset("RoomStyle");
    ASSERT_TRUE(w.Run(room));
    ASSERT_TRUE(w.Run(second));
    ASSERT_TRUE(room.Succeeded()) << room.Error();
    EXPECT_EQ((*room.Result())->bytes, std::string(300, 'r'));
    EXPECT_EQ(w.content->ReferenceCount("RoomStyle"), 2) << "two loads sharing one download";
    EXPECT_EQ(SizeOf("rooms"), 0);
}

TEST_F(Downloads, CacheSurvivesARestartAndClearingItEmptiesIt) {
    ASSERT_TRUE(w.Init());
    DownloadHandle d = w.content->DownloadDependencies("preload");
    ASSERT_TRUE(w.Run(d) && d.Succeeded());

    // Making the content system again stands for a restart: what it knows from here on must come
    // from the data folder.
    w.Make(w.Settings());
    ASSERT_TRUE(w.Init());
    EXPECT_EQ(w.content->catalogueInfo().state, "cached") << "hash unchanged: no new catalogue";
    EXPECT_EQ(SizeOf("preload"), 0) << "bundles stay in the data folder between runs";

    // Clearing removes the bundles but leaves the catalogue usable, since the size query still
    // succeeds and reports both bundles as missing.
    EXPECT_TRUE(w.content->ClearCache());
    EXPECT_EQ(SizeOf("preload"), storySize + sharedSize);
}

// The new server content changes one digit in StoryConfig and keeps the bundle's name. A cache
// that went by name alone would report zero bytes and go on serving the old chapter count. The
// server folder is rewritten before the restart so that initialisation meets the new catalogue.
TEST_F(Downloads, ChangedCatalogueIsDownloadedAgainAndChangedBundlesAreNew) {
    ASSERT_TRUE(w.Init());
    DownloadHandle d = w.content->DownloadDependencies("preload");
    ASSERT_TRUE(w.Run(d) && d.Succeeded());

    ServerContent next;
    next.AddBundle("story.bundle", {{"StoryConfig", R"({"chapters":4})"}, {"TowerConfig", "{}"}}, {"preload"});
    next.WriteTo(w.server);
    w.Make(w.Settings());
    ASSERT_TRUE(w.Init());
    EXPECT_EQ(w.content->catalogueInfo().state, "downloaded");
    EXPECT_GT(SizeOf("preload"), 0) << "same bundle name, new hash: not on the device";
}

// Covers three stages: a first start offline has no catalogue to fall back on and fails; the same
// system can then initialise once the connection is back; a restart offline uses the stored
// catalogue and says in its state that the hash wasn't checked. No bundle was fetched along the
// way, so the download at the end still fails.
TEST_F(Downloads, OfflineFallsBackToTheCachedCatalogueOrFails) {
    w.content->faults().offline = true;
    InitHandle cold = w.content->Initialize();
    ASSERT_TRUE(w.Run(cold));
    EXPECT_EQ(cold.Status(), OperationStatus::Failed);
    EXPECT_NE(cold.Error().find("offline"), std::string::npos) << cold.Error();
    EXPECT_FALSE(w.content->isInitialized());

    w.content->faults().offline = false;
    ASSERT_TRUE(w.Init());
    w.content->faults().offline = true;
    w.Make(w.Settings());
    // Set again because the line above replaced the content system, and the switch is reached
    // through the new one.
    w.content->faults().offline = true;
    ASSERT_TRUE(w.Init()) << "a catalogue from an earlier run still serves";
    EXPECT_NE(w.content->catalogueInfo().state.find("cached (hash not checked"), std::string::npos)
        << w.content->catalogueInfo().state;
    DownloadHandle d = w.content->DownloadDependencies("preload");
    ASSERT_TRUE(w.Run(d));
    EXPECT_EQ(d.Status(), OperationStatus::Failed);
    EXPECT_NE(d.Error().find("offline"), std::string::npos);
}

// The download reports the source's message unchanged, while the load is only required to contain
// it. Both requests start before the loop runs, so one fault reaches two different bundles.
// Clearing the fault and asking again must succeed: a failure isn't remembered.
TEST_F(Downloads, FailedDownloadCarriesTheErrorToDownloadsAndLoads) {
    ASSERT_TRUE(w.Init());
    w.content->faults().failDownload = "server said no";
    DownloadHandle d = w.content->DownloadDependencies("preload");
    LoadHandle room = w.content->LoadAsset("RoomStyle");
    ASSERT_TRUE(w.Run(d) && w.Run(room));
    EXPECT_EQ(d.Error(), "server said no");
    EXPECT_EQ(room.Status(), OperationStatus::Failed);
    EXPECT_NE(room.Error().find("server said no"), std::string::npos) << room.Error();

    w.content->faults().failDownload.reset();
    DownloadHandle retry = w.content->DownloadDependencies("preload");
    ASSERT_TRUE(w.Run(retry));
    EXPECT_TRUE(retry.Succeeded()) << "a failed bundle is fetched again on the next request";
}

TEST_F(Downloads, CorruptBundleFailsItsHashCheckAndIsNotKept) {
    ASSERT_TRUE(w.Init());
    w.content->faults().corruptBundle = true;
    DownloadHandle d = w.content->DownloadDependencies("rooms");
    ASSERT_TRUE(w.Run(d));
    EXPECT_EQ(d.Status(), OperationStatus::Failed);
    EXPECT_NE(d.Error().find("failed its hash check"), std::string::npos) << d.Error();
    // The full size is due again, which shows that the rejected bytes were not stored as a
    // finished bundle.
    EXPECT_EQ(SizeOf("rooms"), lateSize);
}

// One flipped bit leaves the file size as it was, so a check by size alone would miss it. The load
// notices the damage and fails at once, without stepping the loop; it doesn't fetch a new copy
// itself. The bad file no longer counts as present, so a later request can download it.
TEST_F(Downloads, DamagedCacheFileIsDroppedOnLoad) {
    ASSERT_TRUE(w.Init());
    DownloadHandle d = w.content->DownloadDependencies("rooms");
    ASSERT_TRUE(w.Run(d) && d.Succeeded());
    for (const auto& f : fs::recursive_directory_iterator(w.content->cacheDir() / "bundles")) {
        std::string bytes = *platform::json::AtomicFile::Read(f.path());
        bytes[3] ^= 1;  // same size, different content
        WriteFile(f.path(), bytes);
    }
    LoadHandle room = w.content->LoadAsset("RoomStyle");
    EXPECT_EQ(room.Status(), OperationStatus::Failed);
    EXPECT_NE(room.Error().find("damaged"), std::string::npos) << room.Error();
    EXPECT_EQ(SizeOf("rooms"), lateSize) << "downloaded again next time";
}

// The delay of 500 ms equals 30 frames at 60 a second, so after 27 no byte may have arrived.
// Running on must then finish the transfer normally.
TEST_F(Downloads, SlowSwitchDelaysTheTransfer) {
    ASSERT_TRUE(w.Init());
    w.content->faults().slowMs = 500;
    DownloadHandle d = w.content->DownloadDependencies("rooms");
    w.loop.Step(27);  // 450 ms
    EXPECT_EQ(d.Progress().downloadedBytes, 0);
    EXPECT_FALSE(d.IsDone());
    ASSERT_TRUE(w.Run(d));
    EXPECT_TRUE(d.Succeeded());
}

// An unknown key fails within the call, with no loop step, and the error quotes the key. A known
// built-in key is different: there is nothing to download, so its request succeeds at once.
TEST_F(Downloads, UnknownKeysFailAfterInitialisation) {
    ASSERT_TRUE(w.Init());
    SizeHandle s = w.content->GetDownloadSize("nope");
    EXPECT_EQ(s.Status(), OperationStatus::Failed);
    EXPECT_EQ(s.Error(), "unknown content key 'nope'");
    EXPECT_EQ(w.content->DownloadDependencies("nope").Status(), OperationStatus::Failed);
    EXPECT_TRUE(w.content->DownloadDependencies("CurrencySpriteAtlas").Succeeded()) << "built-in: nothing to fetch";
    EXPECT_EQ(w.content->AddressesFor("rooms"), (std::vector<std::string>{"RoomStyle"}));
}
