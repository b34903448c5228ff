/*
 * Checks who owns a content reference after a load: the disposable wrapper, the caller of a plain
 * load, or a collector the wrapper was tied to. Each path is followed through the reference count,
 * which has to fall by exactly one however often the same reference is given back. Failed loads
 * are results with nothing in them, not faulted tasks. The later tests cover waiting for a handle
 * and the on-device answer, the latter over a small content system whose size query the test sets.
 */
#include "ContentWorld.h"

#include "data/content/ContentUtils.h"

#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"
#include "platform/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace contentservicetest;
using namespace Orchardy::Scripts::Core;
using platform::content::ContentAsset;

namespace {

struct ContentLoads : ::testing::Test {
    ContentWorld w;
    void SetUp() override { w.Write("configs/Story.json", R"({"chapters":3})"); }

    // Returns a wrapper for a missing address too, with a null Result() inside, so callers check
    // the content and not the task.
    ContentUtils::HandleDisposable<> Load(const std::string& address) {
        auto task = w.service->LoadAsyncDisposable(address);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.Result();
    }
};


} // namespace

TEST_F(ContentLoads, EachLoadOwnsOneReferenceGivenBackExactlyOnce) {
    ContentUtils::HandleDisposable<> first = Load("configs/Story");
    ContentUtils::HandleDisposable<> second = Load("configs/Story");
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result()->Text(), R"({"chapters":3})");
    EXPECT_EQ(w.Refs("configs/Story"), 2);

    // Copying the wrapper takes no new reference: the count stays at 2, and the four calls below
    // lower it only once, to 1. What remains belongs to second.
    ContentUtils::HandleDisposable<> copy = first;
    first.Dispose();
    first.Dispose();
    copy.Dispose();
    w.service->Release(first);
    EXPECT_FALSE(copy.IsValid()) << "copies share the one reference";
    EXPECT_EQ(w.Refs("configs/Story"), 1) << "three disposals and a release of one wrapper give back one reference";

    w.service->Release(second);
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(w.Refs("configs/Story"), 0);
}

TEST_F(ContentLoads, FailedLoadResolvesWithAnEmptyWrapperThatCanBeGivenBack) {
    // The recent lines are shared by the whole process, so those of earlier tests are cleared
    // before this one searches them.
    platform::Log::ClearRecent();
    ContentUtils::HandleDisposable<> missing = Load("configs/Nothing");
    EXPECT_TRUE(missing.IsDone());
    EXPECT_EQ(missing.Result(), nullptr);
    // Valid means not yet given back, and says nothing about content: this wrapper is valid with a
    // null result and turns invalid on Dispose.
    EXPECT_TRUE(missing.IsValid());
    missing.Dispose();
    // The repeat is deliberate: it must pass quietly, which the search through the log lines
    // confirms.
    missing.Dispose();
    EXPECT_FALSE(missing.IsValid());
    for (const std::string& line : platform::Log::RecentLines())
        EXPECT_EQ(line.find("released twice"), std::string::npos) << line;

    auto plain = w.service->LoadAsync("configs/Nothing");
    ASSERT_TRUE(plain.IsCompletedSuccessfully());
    // A successful task with a null asset is how the plain load reports a missing address, so a
    // caller has to test the pointer.
    EXPECT_EQ(plain.Result(), nullptr);
}

TEST_F(ContentLoads, LoadAsyncHandsTheReferenceToTheCaller) {
    auto task = w.service->LoadAsync("configs/Story");
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    platform::content::AssetPtr asset = task.Result();
    ASSERT_TRUE(asset);
    EXPECT_EQ(w.Refs("configs/Story"), 1);
    // There is no wrapper here to dispose, so the caller hands the asset back to the content
    // system, which answers true for one it had out.
    EXPECT_TRUE(w.system->ReleaseAsset(asset));
    EXPECT_EQ(w.Refs("configs/Story"), 0);
}

TEST_F(ContentLoads, TypedLoadReadsTheAssetAndAnUnreadableOneStillHoldsItsReference) {
    ContentDecoder<int> chapters = [](const ContentAsset& asset) {
        // Matches the exact bytes written in SetUp, without a space after the colon. Returning
        // null would mark the asset as unreadable.
        if (asset.Text().find("\"chapters\":3") == std::string_view::npos) return std::shared_ptr<const int>();
        return std::make_shared<const int>(3);
    };
    // The return type is spelled out because a body that only throws would otherwise make the
    // lambda return void, which does not fit the decoder.
    ContentDecoder<int> throwing = [](const ContentAsset&) -> std::shared_ptr<const int> {
        throw std::runtime_error("broken record");
    };

    auto good = w.service->LoadAsyncDisposable<int>("configs/Story", chapters);
    ASSERT_TRUE(good.IsCompletedSuccessfully());
    ASSERT_TRUE(good.Result().Result());
    EXPECT_EQ(*good.Result().Result(), 3);
    EXPECT_EQ(good.Result().DebugName().empty(), false);

    auto bad = w.service->LoadAsyncDisposable<int>("configs/Story", throwing);
    ASSERT_TRUE(bad.IsCompletedSuccessfully()) << "a reader's failure is a failed load, not an error";
    EXPECT_EQ(bad.Result().Result(), nullptr);
    EXPECT_EQ(w.Refs("configs/Story"), 2) << "the unreadable asset's reference is still owned by its wrapper";

    w.service->Release(good.Result());
    w.service->Release(bad.Result());
    // The two wrappers hold 2 references and the first two releases bring that to 0; this third
    // one must change nothing.
    w.service->Release(bad.Result());
    EXPECT_EQ(w.Refs("configs/Story"), 0);
}

TEST_F(ContentLoads, AddToTiesTheReferenceToACollectorOnlyWhenBothAreUsable) {
    rx::CompositeDisposable collector;
    ContentUtils::HandleDisposable<> held = Load("configs/Story");
    // A null collector is accepted and leaves held as it was, still owning its reference, so it
    // can be tied to a real collector below.
    ContentUtils::AddTo(held, nullptr);
    EXPECT_EQ(collector.Count(), 0u);

    ContentUtils::HandleDisposable<> released = Load("configs/Story");
    released.Dispose();
    ContentUtils::AddTo(released, &collector);
    EXPECT_EQ(collector.Count(), 0u) << "a handle given back already is not added";

    ContentUtils::AddTo(held, &collector);
    // A handle straight from the content system can be tied in the same way as a wrapper from the
    // service.
    ContentUtils::AddTo(w.system->LoadAsset("configs/Story"), &collector);
    // One reference is held's and one comes from the direct load; the wrapper disposed earlier has
    // already given back its own.
    EXPECT_EQ(w.Refs("configs/Story"), 2);
    collector.Clear();
    EXPECT_EQ(w.Refs("configs/Story"), 0);
    EXPECT_FALSE(held.IsValid());
}

TEST_F(ContentLoads, WaitDoneEndsAtOnceForInvalidAndFinishedHandles) {
    // No frame is stepped in this test, so each wait has to be complete on return: for a default
    // handle, a finished load and one already given back.
    EXPECT_TRUE(ContentUtils::WaitDone(platform::content::LoadHandle()).IsCompleted());
    ContentUtils::HandleDisposable<> done = Load("configs/Story");
    EXPECT_TRUE(ContentUtils::WaitDone(done).IsCompleted());
    done.Dispose();
    EXPECT_TRUE(ContentUtils::WaitDone(done).IsCompleted());
}

TEST_F(ContentLoads, WaitDoneHoldsUntilASlowLoadFinishes) {
    // Has to be set before the load starts. The load then takes 100 ms, and the 30 frames stepped
    // below are ample for both it and the wait to finish.
    w.system->faults().slowMs = 100;
    platform::content::LoadHandle slow = w.system->LoadAsset("configs/Story");
    task::Task<void> wait = ContentUtils::WaitDone(slow);
    EXPECT_FALSE(wait.IsCompleted());
    w.Seconds(0.5);
    EXPECT_TRUE(slow.IsDone());
    EXPECT_TRUE(wait.IsCompleted());
    slow.Release();
}

namespace {

// A content system whose size query answers what the test sets.
struct SizeOnlyContent final : platform::content::IContentSystem {
    int64_t missingBytes = 0;
    // Empty means the query succeeds with missingBytes; any other text makes it fail with that
    // text, and missingBytes is ignored.
    std::string error;
    int queries = 0;
    int released = 0;

    platform::content::SizeHandle GetDownloadSize(const std::string&) override {
        ++queries;
        auto state = std::make_shared<platform::content::OperationState<int64_t>>();
        // The callback holds a bare pointer to this object, so the handle has to be released while
        // the content system is alive.
        state->onRelease = [this](auto&) { ++released; };
        // The operation is settled before its handle is returned, so the caller has its answer
        // without a frame loop.
        if (error.empty()) state->Succeed(missingBytes);
        else state->Fail(error);
        return platform::content::SizeHandle(state);
    }
    // Apart from isInitialized, the overrides from here on give empty handles, false or plain
    // members, leaving the size query as the source of the answer.
    platform::content::InitHandle Initialize() override { return {}; }
    bool isInitialized() const override { return true; }
    const platform::content::CatalogueInfo& catalogueInfo() const override { return info; }
    platform::content::LoadHandle LoadAsset(const std::string&) override { return {}; }
    bool ReleaseAsset(const platform::content::AssetPtr&) override { return false; }
    std::vector<std::string> AddressesFor(const std::string&) const override { return {}; }
    platform::content::DownloadHandle DownloadDependencies(
        const std::string&, std::function<void(const platform::content::DownloadStatus&)>) override {
        return {};
    }
    bool IsOnDevice(const std::string&, std::string*) override { return false; }
    bool ClearCache() override { return false; }
    platform::content::FaultSwitch& faults() override { return faultSwitch; }

    // Two overrides return references, so the objects behind them have to live as long as the
    // content system.
    platform::content::CatalogueInfo info;
    platform::content::FaultSwitch faultSwitch;
};

} // namespace

TEST(ContentUtilsIsOnDevice, AnswersFromTheSizeQueryAndGivesTheQueryBack) {
    struct Case {
        int64_t missing;
        std::string error;
        bool onDevice;
        std::string reason;
    };
    // Content is on the device only when the query succeeds and reports 0 bytes. The last row also
    // has 0 missing, yet the error makes the answer no and supplies the reason.
    const Case cases[] = {
        {0, "", true, ""},
        {2097152, "", false, "2097152 bytes still to download"},
        {0, "offline", false, "offline"},
    };
    for (const Case& c : cases) {
        // A new system for each case starts the release count at 0, so the check for exactly 1
        // speaks for this case alone.
        SizeOnlyContent content;
        content.missingBytes = c.missing;
        content.error = c.error;
        // Starts with leftover text so that the success row proves the reason is emptied and not
        // just left untouched.
        std::string reason = "stale";
        EXPECT_EQ(ContentUtils::IsOnDevice(content, "preload", &reason), c.onDevice) << c.missing << c.error;
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(content.released, 1) << "the size query is given back in every case";
    }
}
