/*
 * Exercises loading of files shipped with the program, with no catalogue source and no transport.
 * A fixture writes a few files into the built-in folder and then creates the content system over
 * it. Loads return handles, and handles hold references: the tests follow those counts through
 * loading, releasing and reloading, and check the error texts of bad addresses. Without added
 * latency loads finish inside the call, so most tests never step the loop.
 */
#include "ContentFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace contenttest;

namespace {

// The two icon files differ only in extension, which makes "sprites/icon" ambiguous on purpose;
// the config file has a unique name and can be loaded without one.
struct Builtin : ::testing::Test {
    ContentWorld w;
    void SetUp() override {
        WriteFile(w.builtin / "configs" / "StoryConfig.json", R"({"chapters":3})");
        WriteFile(w.builtin / "sprites" / "icon.svg", "<svg/>");
        WriteFile(w.builtin / "sprites" / "icon.png", "png");
        ContentSettings s;
        s.source = CatalogueSource::None;
        w.content = std::make_unique<ContentSystem>(w.loop, s, w.builtin, w.data, nullptr);
    }
};

} // namespace

TEST_F(Builtin, LoadsByPathWithoutExtensionAndCountsReferences) {
    LoadHandle first = w.content->LoadAsset("configs/StoryConfig");
    LoadHandle second = w.content->LoadAsset("configs/StoryConfig");
    ASSERT_TRUE(first.Succeeded()) << first.Error();
    ASSERT_TRUE(second.Succeeded());
    EXPECT_EQ((*first.Result())->Text(), R"({"chapters":3})");
    // Compares the asset objects themselves, not their text: the second load must hand out the
    // object already loaded.
    EXPECT_EQ(*first.Result(), *second.Result()) << "one asset, two references";
    EXPECT_EQ(w.content->ReferenceCount("configs/StoryConfig"), 2);

    EXPECT_TRUE(first.Release());
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(w.content->ReferenceCount("configs/StoryConfig"), 1) << "still held by the second handle";
    EXPECT_TRUE(second.Release());
    EXPECT_EQ(w.content->ReferenceCount("configs/StoryConfig"), 0);

    LoadHandle again = w.content->LoadAsset("configs/StoryConfig");
    // The count reached zero above, so this load must build a new object. The released handle
    // still yields its old result, which makes the comparison possible.
    EXPECT_NE(*again.Result(), *first.Result()) << "an unloaded asset is read afresh";
}

// Two loads make two references, while copying a handle adds none. After a is released, neither
// its copy nor a itself may take the reference that b holds, so the count stays at 1. An empty
// handle has nothing to release and returns false.
TEST_F(Builtin, ReleasingTwiceIsReportedAndGivesBackOneReference) {
    LoadHandle a = w.content->LoadAsset("configs/StoryConfig");
    LoadHandle b = w.content->LoadAsset("configs/StoryConfig");
    LoadHandle copyOfA = a;
    // Cleared so that the last line read below must come from the releases in this test.
    platform::Log::ClearRecent();
    EXPECT_TRUE(a.Release());
    EXPECT_FALSE(copyOfA.Release()) << "copies share one reference";
    EXPECT_FALSE(a.Release());
    EXPECT_EQ(w.content->ReferenceCount("configs/StoryConfig"), 1);
    auto lines = platform::Log::RecentLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("released twice"), std::string::npos) << lines.back();
    EXPECT_FALSE(LoadHandle().Release());
}

// An asset can be given back by object when the handle isn't at hand. This uses up the load's
// single reference, so a second attempt returns false, as does a null asset.
TEST_F(Builtin, ReleaseByAssetObjectGivesBackTheLoadsReference) {
    LoadHandle h = w.content->LoadAsset("configs/StoryConfig");
    AssetPtr asset = *h.Result();
    EXPECT_TRUE(w.content->ReleaseAsset(asset));
    EXPECT_EQ(w.content->ReferenceCount("configs/StoryConfig"), 0);
    EXPECT_FALSE(w.content->ReleaseAsset(asset)) << "nothing left to give back";
    EXPECT_FALSE(w.content->ReleaseAsset(nullptr));
}

// Bad addresses don't throw or return an empty handle: the load is done at once with status
// Failed, a null result and an error text. Its handle must still accept one release, so callers
// can clean up the same way after success and failure.
TEST_F(Builtin, BadAddressesGiveFailedLoads) {
    struct Case {
        const char* address;
        const char* error;
    };
    const Case cases[] = {
        {"configs/Missing", "unknown content address"},
        {"sprites/icon", "matches several files"},
        {"../outside", "is not a content address"},
        {"/etc/passwd", "is not a content address"},
    };
    for (const auto& c : cases) {
        LoadHandle h = w.content->LoadAsset(c.address);
        EXPECT_TRUE(h.IsDone()) << c.address;
        EXPECT_EQ(h.Status(), OperationStatus::Failed) << c.address;
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_NE(h.Error().find(c.error), std::string::npos) << c.address << ": " << h.Error();
        EXPECT_TRUE(h.Release()) << "a failed load can still be given back once";
    }
    EXPECT_TRUE(w.content->LoadAsset("sprites/icon.svg").Succeeded()) << "the extension settles it";
}

TEST_F(Builtin, BuiltinContentIsAlwaysOnDeviceAndNeedsNoCatalogue) {
    // Starts with a marker text so that the check for an empty reason proves the call cleared it.
    std::string reason = "unset";
    EXPECT_TRUE(w.content->IsOnDevice("configs/StoryConfig", &reason));
    EXPECT_EQ(reason, "");
    // No built-in file has this name, so answering would take a catalogue, and none has been
    // initialised yet.
    EXPECT_FALSE(w.content->IsOnDevice("preload", &reason));
    EXPECT_EQ(reason, "content catalogue is not initialised");
    auto init = w.content->Initialize();
    EXPECT_TRUE(init.Succeeded()) << "no source: built-in content only";
    EXPECT_EQ(w.content->catalogueInfo().state, "builtin only");
}

// At 60 frames a second, 5 frames are 83 ms and 7 are 117 ms, on either side of the 100 ms
// latency. Waiting for completion skips the delay without stepping the loop. Both handles are
// still held, hence two references.
TEST_F(Builtin, LoadLatencyWaitsOnTheLoopUnlessCompletedAtOnce) {
    ContentSettings s;
    s.loadLatencyMs = 100;
    w.content = std::make_unique<ContentSystem>(w.loop, s, w.builtin, w.data, nullptr);
    LoadHandle slow = w.content->LoadAsset("configs/StoryConfig");
    EXPECT_FALSE(slow.IsDone());
    w.loop.Step(5);
    EXPECT_FALSE(slow.IsDone()) << "5 frames are 83 ms";
    w.loop.Step(2);
    EXPECT_TRUE(slow.Succeeded());

    LoadHandle urgent = w.content->LoadAsset("configs/StoryConfig");
    EXPECT_TRUE(urgent.WaitForCompletion()) << "on the device, so it can finish at once";
    EXPECT_EQ(w.content->ReferenceCount("configs/StoryConfig"), 2);
}

// A sound played on demand loads the same address again and again: where its
// file lies is remembered, but what the file holds is read afresh each load,
// and an address not found (or found twice) is looked for again next time.
TEST_F(Builtin, AFoundAddressIsRememberedButNeitherItsTextNorAMiss) {
    EXPECT_NE(w.content->LoadAsset("configs/Later").Error().find("unknown content address"), std::string::npos);
    WriteFile(w.builtin / "configs" / "Later.json", "1");
    LoadHandle first = w.content->LoadAsset("configs/Later");
    ASSERT_TRUE(first.Succeeded()) << first.Error();
    EXPECT_EQ((*first.Result())->Text(), "1");
    // The release has to come before the next load: while a reference is held, a load returns the
    // shared object and would not show the new text.
    EXPECT_TRUE(first.Release());

    WriteFile(w.builtin / "configs" / "Later.json", "2");
    LoadHandle second = w.content->LoadAsset("configs/Later");
    ASSERT_TRUE(second.Succeeded()) << second.Error();
    EXPECT_EQ((*second.Result())->Text(), "2");

    // Two attempts are needed: the second shows that the first did not settle on one of the
    // matching files.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_NE(w.content->LoadAsset("sprites/icon").Error().find("matches several files"), std::string::npos) << attempt;
}
