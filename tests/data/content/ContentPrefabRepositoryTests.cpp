/*
 * Checks a repository that maps keys to content addresses, loads and decodes templates through the
 * content service, and caches them until a delayed release. The tests read three views of the same
 * state: HasPrefab for the cache, Refs for the references held in the content system, and
 * CollectedCount for those the repository has gathered under a key. A key needs AddPath before
 * LoadPrefab. Release delays run on the stepped frame loop, so a test places its checks just
 * before and just after the due time.
 */
#include "ContentWorld.h"

#include "data/content/ContentPrefabRepository.h"

#include "platform/content/ContentAsset.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace contentservicetest;
using namespace Orchardy::Scripts::Core;

namespace {

// Templates are read as their text; an empty file is unreadable.
ContentDecoder<std::string> TextReader() {
    return [](const platform::content::ContentAsset& asset) -> std::shared_ptr<const std::string> {
        // Null is how a reader reports unusable content; the repository then caches nothing and
        // gives the reference back.
        if (asset.bytes.empty()) return nullptr;
        return std::make_shared<const std::string>(asset.bytes);
    };
}

struct Repository : ::testing::Test {
    // Declared before repo, which is built from its service and keeps to its loop; destruction
    // runs the other way, so repo goes while both still exist.
    ContentWorld w;
    ContentPrefabRepository<std::string, std::string> repo{w.service, TextReader(), &w.loop};

    void SetUp() override {
        w.Write("views/Shop.json", "shop");
        w.Write("views/Tooltip.json", "tooltip");
        // An address is the file's relative path without its extension: views/Shop stands for
        // views/Shop.json.
        repo.AddPath("Shop", "views/Shop");
        repo.AddPath("Tooltip", "views/Tooltip");
    }

    // Steps no frame, so it suits only loads that finish at once; tests with a slow load call
    // LoadPrefab themselves. Null means a failed load, or a task that did not succeed, whose
    // Result() is then left alone.
    std::shared_ptr<const std::string> Load(const std::string& key) {
        auto task = repo.LoadPrefab(key);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
};

} // namespace

TEST_F(Repository, FirstRequestLoadsLaterOnesAreServedFromTheCache) {
    auto first = Load("Shop");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "shop");
    // Compares the shared pointers, not the text: the very same object has to come back.
    EXPECT_EQ(Load("Shop"), first);
    EXPECT_EQ(w.Refs("views/Shop"), 1) << "a cached template takes no further reference";
    EXPECT_TRUE(repo.HasPrefab("Shop"));
    EXPECT_FALSE(repo.HasPrefab("Tooltip"));
}

TEST_F(Repository, ReleaseHappensAfterTheDelayOfGameTime) {
    Load("Shop");
    repo.UnloadPrefab("Shop", 5);
    // 4.9 s is 294 frames and the next 0.2 s is 12, so the checks stand at frames 294 and 306, on
    // either side of the 300 that make up 5 s.
    w.Seconds(4.9);
    EXPECT_TRUE(repo.HasPrefab("Shop"));
    EXPECT_EQ(w.Refs("views/Shop"), 1);
    w.Seconds(0.2);
    EXPECT_FALSE(repo.HasPrefab("Shop"));
    EXPECT_EQ(w.Refs("views/Shop"), 0);

    Load("Shop");
    EXPECT_EQ(w.Refs("views/Shop"), 1) << "after a release the next request loads again";
}

TEST_F(Repository, ReleaseCountsScaledTime) {
    Load("Shop");
    repo.UnloadPrefab("Shop", 5);
    w.loop.setTimeScale(0);
    // At scale 0 these 600 frames add no game time, so the full 5 s are still to run when the
    // scale returns to 1.
    w.Seconds(10);
    EXPECT_TRUE(repo.HasPrefab("Shop")) << "paused game time holds the release";
    w.loop.setTimeScale(1);
    w.Seconds(5.1);
    EXPECT_FALSE(repo.HasPrefab("Shop"));
}

TEST_F(Repository, RequestDuringThePendingReleaseCancelsIt) {
    Load("Shop");
    repo.UnloadPrefab("Shop", 5);
    w.Seconds(3);
    // This request comes 3 s into the delay. Stepping on to 13 s shows the release was dropped:
    // one merely restarted here would have been due at 8 s.
    Load("Shop");
    w.Seconds(10);
    EXPECT_TRUE(repo.HasPrefab("Shop"));
    EXPECT_EQ(w.Refs("views/Shop"), 1);
}

TEST_F(Repository, ASecondUnloadRestartsTheDelayFromItsOwnCall) {
    Load("Shop");
    repo.UnloadPrefab("Shop", 5);
    w.Seconds(3);
    repo.UnloadPrefab("Shop", 5);
    // The first call's release would be due at 5 s and the second's at 8 s; the checks fall at 7.9
    // s and 8.1 s.
    w.Seconds(4.9);
    EXPECT_TRUE(repo.HasPrefab("Shop")) << "7.9 s after the first call";
    w.Seconds(0.2);
    EXPECT_FALSE(repo.HasPrefab("Shop"));
    EXPECT_EQ(w.Refs("views/Shop"), 0);
}

TEST_F(Repository, UnloadOfAKeyNeverLoadedChangesNothing) {
    Load("Tooltip");
    repo.UnloadPrefab("Shop", 5);
    // Runs past the 5 s delay, so that a release scheduled for the unloaded key would have had its
    // turn and must have left Tooltip alone.
    w.Seconds(6);
    EXPECT_FALSE(repo.HasPrefab("Shop"));
    EXPECT_TRUE(repo.HasPrefab("Tooltip"));
    EXPECT_EQ(w.Refs("views/Tooltip"), 1);
}

TEST_F(Repository, FailedLoadIsNotCachedAndTheNextRequestTriesAgain) {
    repo.AddPath("Missing", "views/Missing");
    // A load that finds nothing still completes its task successfully, with a null template.
    EXPECT_EQ(Load("Missing"), nullptr);
    EXPECT_FALSE(repo.HasPrefab("Missing"));

    w.Write("views/Broken.json", "");
    repo.AddPath("Broken", "views/Broken");
    EXPECT_EQ(Load("Broken"), nullptr);
    EXPECT_FALSE(repo.HasPrefab("Broken"));
    EXPECT_EQ(w.Refs("views/Broken"), 0) << "an unusable template's reference is given back at once";

    // The key and its address stay as they were; only the content appears. A failure remembered
    // under the key would make this retry return null.
    w.Write("views/Missing.json", "found later");
    auto retried = Load("Missing");
    ASSERT_TRUE(retried);
    EXPECT_EQ(*retried, "found later");
    EXPECT_TRUE(repo.HasPrefab("Missing"));
}

TEST_F(Repository, KeyWithoutAddressFailsAndLeavesNothingBehind) {
    auto task = repo.LoadPrefab("Unregistered");
    // An unknown key faults the task, where missing content completes it with null, so callers
    // have two kinds of failure to handle. The exception comes out of Result().
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::out_of_range);
    EXPECT_FALSE(repo.HasPrefab("Unregistered"));
    EXPECT_EQ(repo.CollectedCount("Unregistered"), 0u);
}

TEST_F(Repository, NewAddressIsUsedOnlyAfterTheCachedTemplateIsReleased) {
    Load("Shop");
    w.Write("views/ShopV2.json", "shop v2");
    repo.AddPath("Shop", "views/ShopV2");
    // AddPath has changed the address, but the cached template still answers for the key.
    EXPECT_EQ(*Load("Shop"), "shop");
    repo.UnloadPrefab("Shop", 0);
    // Even a delay of 0 is followed by frames here, 6 of them, for the release to run in.
    w.Seconds(0.1);
    EXPECT_EQ(*Load("Shop"), "shop v2");
}

TEST_F(Repository, OverlappingLoadsBothHoldReferencesAndAreReleasedTogether) {
    // With loads taking 100 ms the second request starts before the first has cached anything, so
    // each takes a reference of its own. One UnloadPrefab must later give back both.
    w.system->faults().slowMs = 100;
    auto first = repo.LoadPrefab("Shop");
    auto second = repo.LoadPrefab("Shop");
    EXPECT_FALSE(first.IsCompleted());
    w.Seconds(0.5);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(*first.Result(), "shop");
    EXPECT_EQ(*second.Result(), "shop");
    EXPECT_EQ(w.Refs("views/Shop"), 2);
    EXPECT_EQ(repo.CollectedCount("Shop"), 2u);

    repo.UnloadPrefab("Shop", 1);
    w.Seconds(1.1);
    EXPECT_EQ(w.Refs("views/Shop"), 0);
    EXPECT_EQ(repo.CollectedCount("Shop"), 0u);
}

TEST_F(Repository, ReleaseScheduledDuringAFirstLoadGivesBackOnlyWhatWasCollected) {
    w.system->faults().slowMs = 2000;
    auto load = repo.LoadPrefab("Shop");
    repo.UnloadPrefab("Shop", 1);
    // The release comes due at 1 s, while the 2000 ms load is still running, and finds nothing to
    // give back. The later steps reach 2.6 s, past the end of the load.
    w.Seconds(1.1);
    EXPECT_FALSE(load.IsCompleted());
    w.Seconds(1.5);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_TRUE(repo.HasPrefab("Shop")) << "the late load caches as usual, with no release pending";
    w.Seconds(5);
    EXPECT_EQ(w.Refs("views/Shop"), 1);
}

TEST(RepositoryLifetime, DestroyingTheRepositoryEndsPendingReleasesQuietly) {
    ContentWorld w;
    w.Write("views/Shop.json", "shop");
    {
        ContentPrefabRepository<std::string, std::string> repo{w.service, TextReader(), &w.loop};
        repo.AddPath("Shop", "views/Shop");
        ASSERT_TRUE(repo.LoadPrefab("Shop").IsCompletedSuccessfully());
        repo.UnloadPrefab("Shop", 1);
    }
    // Steps past the 1 s release with the repository already destroyed: the pending release must
    // neither touch it nor lower the count.
    w.Seconds(2);
    EXPECT_EQ(w.Refs("views/Shop"), 1) << "what is cached when the owner goes stays loaded";
}
