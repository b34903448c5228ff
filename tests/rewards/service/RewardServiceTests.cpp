/*
 * Drives a RewardService through the life of its promises, Register, Grant, ApplyGrant and
 * Complete, and checks it from three sides: the events it raises, the record GetSave returns and
 * the amounts written into a ledger. The first suite runs in memory, where a restart is a saved
 * record handed to LoadSave. The second puts the service and its ledger on a SQLite store, ends a
 * run at a chosen step and lets a second run on the same file grant what was left. Missed rewards
 * come back inside one container, so both suites open it, grant its children as a batch and apply
 * them.
 */
#include "RewardTestSupport.h"

#include "core/save/PersistentRegistry.h"
#include "core/save/SaveService.h"
#include "platform/core/FrameLoop.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace rewardtest;
namespace Core = Orchardy::Scripts::Core;

namespace {

// Turns the service's event streams into plain lists before the test body runs, so events raised
// by the first Register are already caught.
class RewardServiceTest : public testing::Test {
protected:
    RewardServiceTest() {
        platform::Log::ClearRecent();
        service.onRewardToGrant().Subscribe([this](const auto& p) { toGrant.push_back(p->uid()); }).AddTo(subs);
        service.onInnerRewardsToGrant().Subscribe([this](const PromiseList& l) { batches.push_back(l.size()); }).AddTo(subs);
        service.onRewardRegistered().Subscribe([this](const auto& p) { registered.push_back(p->uid()); }).AddTo(subs);
    }

    Ledger ledger;
    // The rig's controllers keep a reference to the ledger, and service below refers into the rig,
    // so the three must stay declared in this order.
    ServiceRig rig{ledger};
    RewardService& service = *rig.service;
    rx::CompositeDisposable subs;
    std::vector<std::string> toGrant, registered;
    std::vector<size_t> batches;
};

TEST_F(RewardServiceTest, TypeWithoutControllerIsReturnedFailedAndNeverTracked) {
    // The rig's factory knows Container, Instant and Presented. For another type whose id is not a
    // defined container, Register still returns a promise, already failed and with its wait
    // finished.
    auto p = service.Register(RewardData("a", 1, "NoSuchType"));
    EXPECT_TRUE(p->isFailed());
    EXPECT_TRUE(p->WaitUntilComplete().IsCompleted());
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(service.GetSave()->promisesData.empty());
    EXPECT_EQ(testsupport::LogLinesWith("Reason: No controller found for rewardType."), 1);
}

TEST_F(RewardServiceTest, OuterGrantIsAnnouncedAndCompletionForgetsThePromise) {
    auto p = service.Register(RewardData("coins", 5, "Presented"));
    EXPECT_EQ(registered, std::vector<std::string>{p->uid()});
    EXPECT_EQ(service.GetSave()->promisesData,
              (std::vector<PromiseData>{{p->uid(), RewardData("coins", 5, "Presented"), EPromiseState::Registered, std::nullopt}}));
    p->Grant(false);
    EXPECT_EQ(toGrant, std::vector<std::string>{p->uid()});
    p->ApplyGrant();
    EXPECT_EQ(ledger.applied["coins"], 5);
    EXPECT_EQ(service.GetSave()->promisesData.at(0).state, EPromiseState::Granted);
    p->Complete();
    EXPECT_TRUE(service.GetSave()->promisesData.empty());
}

TEST_F(RewardServiceTest, ContainerChildrenAreAnnouncedTogetherAndCompleteTheContainer) {
    rig.containers->Define("chest", "WeeklyChest", {{"a", 1, "Presented"}, {"b", 2, "Instant"}, {"c", 1, "Nope"}});
    auto chest = service.Register(RewardData("chest", 1, "WeeklyChest"));   // picked as a container by its id
    ASSERT_FALSE(chest->isFailed());
    EXPECT_TRUE(service.IsContainer(*chest));
    chest->Grant(false);
    chest->ApplyGrant();
    std::vector<std::shared_ptr<RewardPromise>> children;
    ASSERT_TRUE(service.TryGetInnerPromises(*chest, children));
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[2], nullptr) << "a child without a controller leaves its slot empty";
    EXPECT_EQ(testsupport::LogLinesWith("Failed to register inner reward from container. type=Nope, id=c"), 1);
    EXPECT_EQ(children[0]->parentPromise(), chest);

    // A child does not go out alone through onRewardToGrant. The container waits until its valid
    // children are granted and then raises one batch, of 2 here because the empty slot is not
    // counted, while toGrant still holds the chest alone.
    children[0]->Grant(true);
    EXPECT_TRUE(batches.empty()) << "a sibling is still Registered";
    children[1]->Grant(true);
    EXPECT_EQ(batches, std::vector<size_t>{2});
    EXPECT_EQ(toGrant, std::vector<std::string>{chest->uid()});
    EXPECT_FALSE(children[0]->isToEnqueue()) << "the container was granted without the queue";

    // The container settles with its last child: b completes itself here, yet the chest stays
    // Granted until a, which needs an explicit Complete, is done too.
    children[1]->ApplyGrant();   // completes itself
    EXPECT_EQ(chest->currentState(), EPromiseState::Granted);
    children[0]->ApplyGrant().Complete();
    EXPECT_EQ(chest->currentState(), EPromiseState::Completed);
    EXPECT_EQ(ledger.applied, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST_F(RewardServiceTest, ContainerEdgeCases) {
    rig.containers->Define("empty", "Container", {});
    auto empty = service.Register(RewardData("empty", 1, "Container"));
    empty->Grant(true).ApplyGrant();
    EXPECT_EQ(empty->currentState(), EPromiseState::Completed) << "nothing to wait for";

    // A missing definition shows at different times. The type Container has a controller, so this
    // promise registers and fails only when ApplyGrant looks for contents; ghost as WeeklyChest
    // below has neither a controller nor a definition and fails in Register.
    auto undefined = service.Register(RewardData("ghost", 1, "Container"));
    undefined->Grant(true).ApplyGrant();
    EXPECT_TRUE(undefined->isFailed());
    EXPECT_EQ(testsupport::LogLinesWith("Failed to unwrap reward container."), 1);

    EXPECT_TRUE(service.Register(RewardData("ghost", 1, "WeeklyChest"))->isFailed());

    rig.containers->Define("skips", "Container", {{"a", 1, "Presented"}});
    auto skips = service.Register(RewardData("skips", 1, "Container"));
    skips->Grant(true).ApplyGrant();
    std::vector<std::shared_ptr<RewardPromise>> children;
    ASSERT_TRUE(service.TryGetInnerPromises(*skips, children));
    children.at(0)->Skip("broken child");
    EXPECT_EQ(skips->currentState(), EPromiseState::Completed) << "a failed child counts as settled";
}

TEST_F(RewardServiceTest, GrantInParallelAnnouncesOneBatch) {
    PromiseList list{service.Register(RewardData("a", 1, "Presented")), service.Register(RewardData("b", 1, "Presented")),
                     service.Register(RewardData("c", 1, "Presented"))};
    // An empty list raises no event, so listeners are not handed a batch of size 0.
    service.GrantInParallel({}, true);
    EXPECT_TRUE(batches.empty());
    service.GrantInParallel(list, true);
    EXPECT_TRUE(toGrant.empty());
    EXPECT_EQ(batches, std::vector<size_t>{3});
    for (const auto& p : list) EXPECT_EQ(p->stateRx().Value(), EPromiseState::Granting);
}

TEST_F(RewardServiceTest, BroadcastDefinitionsReachTheTable) {
    const auto record = PredefinedRewardContainers::DefineRewardContainer("bundle", "Bundle", {{"a", 1, "Instant"}},
                                                                          rig.broker);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, RewardData("bundle", 1, "Bundle"));
    EXPECT_EQ(rig.containers->GetRewardsFromContainer(*record), (std::vector<RewardData>{{"a", 1, "Instant"}}));
    EXPECT_TRUE(rig.containers->GetRewardsFromContainer(RewardData("nope", 1, "Bundle")).empty());
    EXPECT_EQ(testsupport::LogLinesWith("Container with id=nope not found"), 1);
    // Once the table is disposed nobody takes the broadcast, and the empty result tells the caller
    // that the container was not defined.
    rig.containers->Dispose();
    EXPECT_FALSE(PredefinedRewardContainers::DefineRewardContainer("late", "Bundle", {}, rig.broker));
}

TEST_F(RewardServiceTest, MissedRewardsAfterARestartAreGrantedAsOneContainer) {
    // Of the six records, u0 and u1, with states 0 and 1, come back. States 2 and 3 do not, and
    // neither do the count of -1 and the state 7. Two log lines are expected, so not every dropped
    // record is reported.
    const auto record = nlohmann::json::parse(R"({"promisesData":[
        {"uid":"u0","data":{"id":"a","count":1,"type":"Instant"},"state":0},
        {"uid":"u1","data":{"id":"b","count":2,"type":"Instant"},"state":1},
        {"uid":"u2","data":{"id":"c","count":1,"type":"Instant"},"state":2},
        {"uid":"u3","data":{"id":"d","count":1,"type":"Instant"},"state":3},
        {"uid":"u4","data":{"id":"e","count":-1,"type":"Instant"},"state":0},
        {"uid":"u5","data":{"id":"f","count":1,"type":"Instant"},"state":7}]})");
    service.LoadSave(record.get<RewardService::SaveData>(), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[RewardService] Saved promise promisesData["), 2);
    EXPECT_TRUE(service.isAnyMissedRewards());
    // A save can happen between loading and GrantMissedRewards, so GetSave has to include the
    // waiting records or that save would erase them.
    const auto saved = service.GetSave()->promisesData;
    ASSERT_EQ(saved.size(), 2u) << "still waiting, so still saved";

    std::shared_ptr<IRewardPromise> container;
    service.onRewardToGrant().Subscribe([&](const auto& p) { container = p; }).AddTo(subs);
    auto done = service.GrantMissedRewards();
    EXPECT_FALSE(service.isAnyMissedRewards());
    EXPECT_EQ(registered, (std::vector<std::string>{"u0", "u1"})) << "re-registered under their saved uids";
    ASSERT_TRUE(container);
    EXPECT_EQ(container->data(), RewardData("MissedRewardsContainer", 1, "MissedRewardsContainer"));
    EXPECT_TRUE(container->isToEnqueue());
    // The container itself is in neither registered nor the save. Just its two children are saved,
    // both as Registered, even u1 that was loaded with state 1, so a run that ended here would
    // find the same two rewards again.
    const auto waiting = service.GetSave()->promisesData;
    ASSERT_EQ(waiting.size(), 2u);
    for (const auto& p : waiting) EXPECT_EQ(p.state, EPromiseState::Registered);

    // The presentation opens the container and grants its children as one batch.
    container->ApplyGrant();
    std::vector<std::shared_ptr<RewardPromise>> children;
    ASSERT_TRUE(service.TryGetInnerPromises(*container, children));
    service.GrantInParallel(PromiseList(children.begin(), children.end()), true);
    EXPECT_EQ(batches, std::vector<size_t>{2});
    // The task ends with the last child and not with opening the container or granting the batch.
    EXPECT_FALSE(done.IsCompleted());
    for (const auto& child : children) child->ApplyGrant();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(ledger.applied, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(service.GetSave()->promisesData.empty());
}

TEST_F(RewardServiceTest, MissedChildrenThatAllFailStillLetTheContainerComplete) {
    RewardService::SaveData save;
    // Retired has no controller, so the missed container opens with no usable child. It has to
    // complete at once, or the awaited task would never end.
    save.promisesData.push_back({"u0", RewardData("a", 1, "Retired"), EPromiseState::Registered, std::nullopt});
    service.LoadSave(save, 1);
    std::shared_ptr<IRewardPromise> container;
    service.onRewardToGrant().Subscribe([&](const auto& p) { container = p; }).AddTo(subs);
    auto done = service.GrantMissedRewards();
    ASSERT_TRUE(container);
    container->ApplyGrant();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(container->stateRx().Value(), EPromiseState::Completed);
}

// A container one run saved unfinished is opened by the next from the
// contents saved with it, though no feature defined it again, under its own
// uid: a promise registered before the missed rewards that draws the same uid
// (a seeded run repeats the draws of the run before) gets another one, so it
// never replaces the saved promise's controller.
TEST_F(RewardServiceTest, ASavedContainerOpensFromItsSavedContentsUnderItsOwnUid) {
    RewardService::SaveData saved;
    {
        // The first run has its own ledger, broker and container table. Nothing it defined reaches
        // the fixture's rig, so the contents can come only from the saved record.
        Ledger before;
        ServiceRig run(before);
        PredefinedRewardContainers::DefineRewardContainer(
            "Bundle_x", "Container", {RewardData("a", 2, "Instant"), RewardData("b", 1, "Instant")}, run.broker);
        run.service->Register(RewardData("Bundle_x", 1, "Container"))->Grant(true);
        saved = *run.service->GetSave();
    }
    ASSERT_EQ(saved.promisesData.size(), 1u);
    const std::string savedUid = saved.promisesData[0].uid;
    const nlohmann::json record = saved;
    ASSERT_TRUE(record["promisesData"][0].contains("contents")) << record.dump();
    service.LoadSave(record.get<RewardService::SaveData>(), 1);

    // The second argument is the uid asked for. It is held by the record still waiting to be
    // granted, so Register has to choose another.
    const auto early = service.Register(RewardData("c", 1, "Presented"), savedUid);
    EXPECT_NE(early->uid(), savedUid);

    std::shared_ptr<IRewardPromise> container;
    service.onRewardToGrant().Subscribe([&](const auto& p) { container = p; }).AddTo(subs);
    auto done = service.GrantMissedRewards();
    ASSERT_TRUE(container);
    container->ApplyGrant();
    std::vector<std::shared_ptr<RewardPromise>> missed;
    ASSERT_TRUE(service.TryGetInnerPromises(*container, missed));
    // Two levels are nested here: the missed container holds the saved bundle, and the bundle
    // holds the two rewards. Each level is opened by ApplyGrant before its children are read.
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0]->uid(), savedUid);
    EXPECT_NE(missed[0]->uid(), container->uid());
    service.GrantInParallel({missed[0]}, true);
    missed[0]->ApplyGrant();
    std::vector<std::shared_ptr<RewardPromise>> inner;
    ASSERT_TRUE(service.TryGetInnerPromises(*missed[0], inner));
    ASSERT_EQ(inner.size(), 2u) << "opened from the saved contents";
    service.GrantInParallel(PromiseList(inner.begin(), inner.end()), true);
    for (const auto& child : inner) child->ApplyGrant();
    // Completion climbs the same two levels: the last reward completes the bundle, the bundle
    // completes the missed container, and that ends the task.
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(ledger.applied, (std::map<std::string, int>{{"a", 2}, {"b", 1}}));
    const auto left = service.GetSave()->promisesData;
    ASSERT_EQ(left.size(), 1u) << "only the early promise is still waiting";
    EXPECT_EQ(left[0].uid, early->uid());
}

// Contents that do not read are reported and dropped; the promise itself
// still comes back.
TEST_F(RewardServiceTest, UnreadableSavedContentsLeaveThePromise) {
    // One record has a single bad value inside its list, the text x as a count, and the other has
    // a number where a list belongs. Both lose their contents as a whole.
    const auto record = nlohmann::json::parse(R"({"promisesData":[
        {"uid":"u0","data":{"id":"box","count":1,"type":"Container"},"state":1,"contents":[{"id":"a","count":"x","type":"Instant"}]},
        {"uid":"u1","data":{"id":"box","count":1,"type":"Container"},"state":1,"contents":7}]})");
    const auto save = record.get<RewardService::SaveData>();
    ASSERT_EQ(save.promisesData.size(), 2u);
    for (const auto& promise : save.promisesData) EXPECT_FALSE(promise.contents) << promise.uid;
    EXPECT_EQ(testsupport::LogLinesWith("contents dropped"), 2);
}

// The rest of this suite restarts the game on one store file. A "kill" drops
// every object without a commit, so only what the store committed survives.
class RewardRestartTest : public testing::Test {
protected:
    // Saves the applied amounts beside the service's promises. What was paid and what is still
    // owed go through the same SaveAll call, so a lost commit takes both back.
    struct Ledger2 : Core::ManualPersistent<std::map<std::string, int>> {
        using SaveData = std::map<std::string, int>;
        static void RegisterPersistence(Core::PersistentRegistry& r) { r.Manual<Ledger2>("RewardLedger"); }
        std::optional<SaveData> GetSave() override { return ledger.applied; }
        void LoadSave(const SaveData& save, int) override { ledger.applied = save; }
        void LoadDefaults() override { ledger.applied.clear(); }
        Ledger ledger;
    };

    // One run of the game on a store file. Building it also loads the file, so promises and ledger
    // hold the last commit when the constructor returns. The rig's controllers refer to the ledger
    // inside Ledger2, so they add to the same map that LoadSave fills.
    struct Game {
        explicit Game(const std::filesystem::path& file, Core::PersistentRegistry& registry) {
            store = std::shared_ptr<platform::prefs::SqlitePreferences>(platform::prefs::SqlitePreferences::Open(file).store);
            rig = std::make_unique<ServiceRig>(ledger->ledger);
            std::vector<std::shared_ptr<Core::IPersistent>> objects{rig->service, ledger};
            save = std::make_unique<Core::SaveService>(Core::Resolver("BootstrapInstaller", [objects] { return objects; }),
                                                       store, loop, registry);
            save->Initialize();
        }
        platform::FrameLoop loop;
        std::shared_ptr<Ledger2> ledger = std::make_shared<Ledger2>();
        std::shared_ptr<platform::prefs::SqlitePreferences> store;
        std::unique_ptr<ServiceRig> rig;
        std::unique_ptr<Core::SaveService> save;
    };

    RewardRestartTest() {
        RewardService::RegisterPersistence(registry);
        Ledger2::RegisterPersistence(registry);
    }

    testsupport::TempDir dir;
    Core::PersistentRegistry registry;
};

TEST_F(RewardRestartTest, EveryRewardIsAppliedOnceWhereverTheKillFalls) {
    // Each step changes the rewards and saves with GrantReward (memory only);
    // the steps marked commit also write the store.
    for (int killAfter = 0; killAfter <= 8; ++killAfter) {
        // The interval decides how much a kill loses: with killAfter 5 and commitEvery 2 the
        // commits follow steps 2 and 4, and step 5 is lost.
        for (int commitEvery : {1, 2, 3}) {
            const auto file = dir.path() / ("kill" + std::to_string(killAfter) + "_" + std::to_string(commitEvery) + ".sqlite");
            {
                Game game(file, registry);
                RewardService& s = *game.rig->service;
                std::map<std::string, std::shared_ptr<RewardPromise>> promises;
                // The order matters for the check below: a is registered in step 1, b in step 2
                // and c in step 4. Steps that grant use a promise registered by an earlier step,
                // so they cannot move ahead of it.
                const std::vector<std::function<void()>> steps{
                    [&] { promises["a"] = s.Register(RewardData("a", 1, "Instant")); },
                    [&] { promises["b"] = s.Register(RewardData("b", 1, "Presented")); },
                    [&] { promises["a"]->Grant(true).ApplyGrant(); },
                    [&] { promises["c"] = s.Register(RewardData("c", 1, "Instant")); },
                    [&] { promises["b"]->Grant(true); },
                    [&] { promises["b"]->ApplyGrant(); },
                    [&] { promises["d"] = s.Register(RewardData("d", 1, "Presented")); },
                    [&] { promises["c"]->Grant(false).ApplyGrant(); },
                };
                for (int i = 0; i < killAfter; ++i) {
                    steps[i]();
                    game.save->SaveAll(Core::ESaveLoadReason::GrantReward);
                    if ((i + 1) % commitEvery == 0) game.save->SaveAll(Core::ESaveLoadReason::AppPause);
                }
            }   // killed: nothing after the last commit reaches the file

            Game next(file, registry);
            RewardService& s = *next.rig->service;
            rx::CompositeDisposable watch;
            std::shared_ptr<IRewardPromise> container;
            s.onRewardToGrant().Subscribe([&](const auto& p) { container = p; }).AddTo(watch);
            auto done = s.GrantMissedRewards();
            // With nothing left to grant, as when killAfter is 0, no container is announced and
            // the task has to be finished already.
            if (container) {
                // Open the missed container and apply every child, as its window would.
                container->ApplyGrant();
                std::vector<std::shared_ptr<RewardPromise>> children;
                ASSERT_TRUE(s.TryGetInnerPromises(*container, children));
                s.GrantInParallel(PromiseList(children.begin(), children.end()), true);
                for (const auto& child : children) child->ApplyGrant().Complete();
            }
            EXPECT_TRUE(done.IsCompleted());

            const auto& applied = next.ledger->ledger.applied;
            const std::vector<std::string> checked{"a", "b", "c"};
            for (const std::string& id : checked) {
                // The step number that registers each id. For killAfter 5 and commitEvery 3 the
                // last commit is 5 / 3 * 3 = 3, so a and b must count 1 and c, registered in step
                // 4, must count 0. With killAfter 6 and commitEvery 2 the last commit is 6: b was
                // applied in that step and saved as Granted, and must not be paid a second time.
                const int registeredBefore = id == "a" ? 1 : id == "b" ? 2 : 4;
                const int count = applied.count(id) ? applied.at(id) : 0;
                // Registered before the last commit: applied exactly once now; after it: never seen.
                const int lastCommit = (killAfter / commitEvery) * commitEvery;
                const int expected = lastCommit >= registeredBefore ? 1 : 0;
                EXPECT_EQ(count, expected) << "id " << id << " kill " << killAfter << " commitEvery " << commitEvery;
            }
        }
    }
}

} // namespace
