/*
 * Checks how RewardsPresenterService turns granted rewards into flights, windows and queued
 * requests, using fakes that the test drives by hand. A promise goes from the rig into the
 * service, which either gives an activator to the fake orchestrator or starts presenting at once.
 * Flights stay in the air until LandAll, window waits last until Close, and queued activators sit
 * until RunNext, so a test can look at the state between two steps. The fixture holds one rig,
 * whose controllers all write to the same flight list.
 */
#include "../service/RewardTestSupport.h"

#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardWindowOpener.h"
#include "rewards/presentation/RewardPresenterResolver.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/RewardsPresenterService.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;

namespace {

// Stores activators without running them. Only the nested calls store; EnqueueEvent drops its
// activator and returns null, so a request sent that way would not show up in queued.
struct FakeOrchestrator final : Flow::Events::IGameEventsOrchestrator {
    void Enable() override {}
    void Disable() override {}
    bool isAnyEventInQueue() const override { return !queued.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                  int, std::optional<std::string>, std::optional<std::string>,
                                                                  bool, Flow::Events::GameEventActivator) override {
        return nullptr;
    }
    void HandlePreInitEvents() override {}
    // The type check fails the test for a request that is not GrantRewards. The caller gets a null
    // handle and the out parameter is left as it was, so the stored activator is the only trace of
    // the request.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(
        Flow::Events::EGameEventType type, Flow::Events::GameEventActivator activator,
        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        EXPECT_EQ(type, Flow::Events::EGameEventType::GrantRewards);
        queued.push_back(std::move(activator));
        return nullptr;
    }
    // Forwards to the other overload so that both fill one queue. The parent request is ignored,
    // which leaves plain arrival order.
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(
        const std::shared_ptr<Flow::Events::IAwaitableRequest>&, Flow::Events::EGameEventType type,
        Flow::Events::GameEventActivator activator, std::shared_ptr<Flow::Events::IAwaitableRequest>& n) override {
        return EnqueueNestedEvent(type, std::move(activator), n);
    }
    // Needs a non-empty queue, since front() on an empty vector is undefined. The activator is
    // moved out and erased before it runs, so one that enqueues more work while running appends to
    // a settled list.
    task::Task<void> RunNext() {
        auto next = std::move(queued.front());
        queued.erase(queued.begin());
        return next();
    }
    std::vector<Flow::Events::GameEventActivator> queued;
};

struct FakeWindowService final : Core::IWindowService {
    // Both streams come from one subject that no test here feeds. The end of a window reaches the
    // service through WaitUntilWindowClose instead.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData>, std::string) override {
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return Close(); }
    // Each wait gets its own completion source, kept in closes until the next Close. The window
    // type is ignored, so one Close ends the waits for all types together.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken token) override {
        closes.emplace_back();
        auto source = closes.back();
        // The callback holds its own copy of the source, because a reference into closes would
        // dangle once the vector grows or Close moves it away. Cancelling leaves the entry in the
        // list, and a later TrySetResult on it changes nothing.
        if (token.CanBeCanceled()) token.Register([source]() mutable { source.TrySetCanceled(task::CancellationToken::None()); });
        return source.task();
    }
    bool Close() {
        // The list is taken out before any source completes. Completing one can run the waiting
        // code right away, and if that code waits again it pushes to closes, which would break a
        // loop running over it.
        auto pending = std::move(closes);
        for (auto& c : pending) c.TrySetResult();
        // True when waits were stored, even if they had been cancelled before.
        return !pending.empty();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<task::CompletionSource<void>> closes;
};

struct TestWindowData {};
// Notes the id of each promise whose window is asked for. It does not touch the window service, so
// what keeps a presentation pending after Open is the wait that FakeWindowService holds.
struct RecordingOpener final : IRewardWindowOpener {
    std::type_index windowType() const override { return typeid(TestWindowData); }
    void Open(const std::shared_ptr<IRewardPromise>& promise, const std::shared_ptr<IRewardPresenter>&,
              Core::IWindowService&) override {
        opened.push_back(promise->data().id());
    }
    std::vector<std::string> opened;
};

// Records each group it flies; the flight lands (completes every promise)
// when the test finishes it.
struct Flights {
    struct Flight {
        std::string key;
        std::vector<std::string> ids;
        task::CompletionSource<void> landed;
    };
    std::vector<std::shared_ptr<Flight>> flights;
    // Gives one string per flight in start order, such as "currency:Coins,Stickers", so a test can
    // compare controller, grouping and order in a single check.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& f : flights) keys.push_back(f->key + ":" + Join(f->ids));
        return keys;
    }
    static std::string Join(const std::vector<std::string>& ids) {
        std::string s;
        for (const auto& id : ids) s += (s.empty() ? "" : ",") + id;
        return s;
    }
    // Landed flights stay in the list, so a second call meets them again; TrySetResult then has no
    // effect on them and only the newer flights finish.
    void LandAll() {
        for (auto& f : flights) f->landed.TrySetResult();
    }
};

struct RecordingController final : ICollectRewardAnimationController {
    RecordingController(Flights& f, std::string k) : flights(f), key(std::move(k)) {}
    // Runs as a coroutine: it records the flight at once, then suspends until the test lands it.
    // The data is taken by value so that the coroutine still owns the rewards when it resumes.
    task::Task<void> Play(CollectRewardsGroupAnimationData data) override {
        auto flight = std::make_shared<Flights::Flight>();
        flight->key = key;
        for (const auto& r : data.rewards) flight->ids.push_back(r.promise->data().id());
        flights.flights.push_back(flight);
        co_await flight->landed.task();
        // Nothing is applied before the landing, so a promise whose flight is still in the air
        // stays incomplete and holds back the task that waits for it.
        for (const auto& r : data.rewards) r.promise->ApplyGrant().Complete();
    }
    Flights& flights;
    std::string key;
};

// The tests tell collectors apart by address, so the position is a plain default and both
// animations finish at once.
struct Anchor final : IRewardCollector {
    explicit Anchor(std::string t) : type(std::move(t)) {}
    const std::string& rewardType() const override { return type; }
    platform::Vector2 position() const override { return {}; }
    task::Task<void> Appear() override { return task::CompletedTask(); }
    task::Task<void> Disappear() override { return task::CompletedTask(); }
    std::string type;
};

// Makes an entry in which only the collect animation type is set. That string is the key under
// which a controller must be registered; "none" in a later test asks for no flight.
std::shared_ptr<RewardPresenterConfig> Flies(std::string type) {
    auto entry = std::make_shared<RewardPresenterConfig>();
    entry->collectAnimationSettings.type = std::move(type);
    return entry;
}

// Reward kinds of a batch: "Presented" rewards wait for their flight,
// "Instant" ones complete themselves when applied. The entries are keyed by
// id so each test names how its rewards fly.
struct PresentationRig {
    PresentationRig() : rewards(ledger) {
        config->SetFallbackConfig(Flies("general"));
        config->SetFallbackRewardWindow(opener);
        // Only these four keys have a controller, which lets a test use an unregistered one to
        // provoke the missing controller case. Each call makes a new controller, but all of them
        // add to the rig's one flight list.
        for (std::string key : {"currency", "xp", "room_unlock", "general"})
            controllers->Register(key, [this, key](di::Resolver&) -> std::shared_ptr<ICollectRewardAnimationController> {
                return std::make_shared<RecordingController>(flights, key);
            });
    }
    // Builds a new service over the same config, queue and windows. The new one is constructed
    // before the assignment frees the old one, so a caller that must not have two alive resets the
    // pointer first, as Batch does.
    void MakeService() {
        service = std::make_unique<RewardsPresenterService>(RewardsPresenterService::Collaborators{
            rewards.service, std::make_shared<RewardPresenterResolver>(config, std::vector<std::shared_ptr<ISpriteSource>>{}),
            controllers, orchestrator, windows, config, &loop});
    }
    std::shared_ptr<IRewardPromise> Promise(const std::string& id, const std::string& type = "Presented") {
        return rewards.service->Register(RewardData(id, 1, type));
    }
    // Positions are keyed by uid, not by reward id, so two promises for the same reward keep
    // separate starts. The value itself is not checked by the tests.
    StartPositions From(const std::vector<std::shared_ptr<IRewardPromise>>& promises) {
        StartPositions positions;
        for (const auto& p : promises) positions[p->uid()] = {1.f, 2.f};
        return positions;
    }

    // Declaration order matters here: scheduler takes loop, rewards takes ledger, and controllers
    // takes rewards.container. The service comes last so that it is destroyed first, while the
    // flights and fakes it works with still exist.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rewards;
    std::shared_ptr<RewardsPresentationConfig> config = std::make_shared<RewardsPresentationConfig>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<RewardGrantedAnimationControllerFactory> controllers =
        std::make_shared<RewardGrantedAnimationControllerFactory>(rewards.container);
    std::shared_ptr<FakeOrchestrator> orchestrator = std::make_shared<FakeOrchestrator>();
    std::shared_ptr<FakeWindowService> windows = std::make_shared<FakeWindowService>();
    Flights flights;
    std::unique_ptr<RewardsPresenterService> service;
};

class PresentationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* type : {"CoinCurrency", "Xp", "RoomUnlock", "StickerPack"})
            rig.rewards.factory->Register(type, [this](di::Resolver&, IRewardService& s, std::shared_ptr<RewardPromise> p) {
                auto c = std::make_shared<rewardtest::LedgerController>(rig.ledger, false);
                c->Construct(s, std::move(p));
                return std::shared_ptr<IRewardController>(c);
            });
        // Entries are keyed by reward id, while the factories above are keyed by type. Coins and
        // Stickers share "currency", which is why two different types end up in one flight.
        rig.config->SetEntry("Coins", Flies("currency"));
        rig.config->SetEntry("Exp", Flies("xp"));
        rig.config->SetEntry("Room", Flies("room_unlock"));
        rig.config->SetEntry("Stickers", Flies("currency"));
        // Makes "Chest" a container with a single Gift inside, so the batch has one reward that is
        // shown by a window and not by a flight.
        rig.rewards.containers->Define("Chest", "Chest", {RewardData("Gift", 1, "Instant")});
        rig.MakeService();
    }
    std::vector<std::shared_ptr<IRewardPromise>> Batch(bool enqueue) {
        std::vector<std::shared_ptr<IRewardPromise>> list{
            rig.Promise("Coins", "CoinCurrency"), rig.Promise("Exp", "Xp"), rig.Promise("Room", "RoomUnlock"),
            rig.Promise("Stickers", "StickerPack"), rig.Promise("Chest", "Chest")};
        // Granted before the service listens, as the children of a container
        // are: the batch is what presents them.
        rig.service.reset();
        for (auto& p : list) p->Grant(enqueue);
        rig.MakeService();
        return list;
    }
    PresentationRig rig;
};

} // namespace

// Five promises become three requests. Coins, Stickers and Exp go together, and the first request
// flies them as two groups, currency and xp; Room follows alone, and the container comes last.
TEST_F(PresentationServiceTest, EnqueuedBatchQueuesOneRequestPerKindThenTheContainer) {
    auto batch = Batch(true);
    auto played = rig.service->PlayCollectAnimations(batch, rig.From(batch));
    // With enqueueing, the task is done as soon as the requests are queued. It says nothing about
    // the flights, which have not started yet.
    EXPECT_TRUE(played.IsCompleted());
    ASSERT_EQ(rig.orchestrator->queued.size(), 3u);
    EXPECT_TRUE(rig.flights.flights.empty());

    auto first = rig.orchestrator->RunNext();
    EXPECT_EQ(rig.flights.Keys(), (std::vector<std::string>{"currency:Coins,Stickers", "xp:Exp"}));
    rig.flights.LandAll();
    EXPECT_TRUE(first.IsCompletedSuccessfully());

    auto second = rig.orchestrator->RunNext();
    EXPECT_EQ(rig.flights.Keys().back(), "room_unlock:Room");
    EXPECT_TRUE(rig.opener->opened.empty());
    rig.flights.LandAll();

    auto third = rig.orchestrator->RunNext();
    // The loop needs a step before the container's window is checked. The request then stays open
    // until the window closes.
    rig.loop.Step(1, 0.016f);
    EXPECT_EQ(rig.opener->opened, (std::vector<std::string>{"Chest"}));
    EXPECT_FALSE(third.IsCompleted());
    rig.windows->Close();
    EXPECT_TRUE(third.IsCompletedSuccessfully());
}

// Without enqueueing, the returned task covers the whole batch. All three flights start inside the
// call, and landing them is not enough to finish it, because the chest's window is still open.
TEST_F(PresentationServiceTest, BatchWithoutEnqueueStartsEverythingAtOnceAndEndsWithTheLast) {
    auto batch = Batch(false);
    auto played = rig.service->PlayCollectAnimations(batch, rig.From(batch));
    EXPECT_TRUE(rig.orchestrator->queued.empty());
    EXPECT_EQ(rig.flights.Keys(),
              (std::vector<std::string>{"currency:Coins,Stickers", "xp:Exp", "room_unlock:Room"}));
    rig.loop.Step(1, 0.016f);
    EXPECT_EQ(rig.opener->opened, (std::vector<std::string>{"Chest"}));
    rig.flights.LandAll();
    EXPECT_FALSE(played.IsCompleted());
    rig.windows->Close();
    EXPECT_TRUE(played.IsCompletedSuccessfully());
}

// A promise with no start is skipped during the call itself, so the subscription has to be in
// place before it. The skipped one must not hold back the task, which still ends when the others
// do.
TEST_F(PresentationServiceTest, BatchPromiseWithoutStartPositionIsSkippedAndTheRestFly) {
    auto batch = Batch(false);
    auto positions = rig.From(batch);
    positions.erase(batch[1]->uid());   // the experience has no start
    std::string reason;
    auto sub = std::static_pointer_cast<RewardPromise>(batch[1])->onSkipped().Subscribe([&](const std::string& r) { reason = r; });

    auto played = rig.service->PlayCollectAnimations(batch, positions);
    EXPECT_EQ(reason, RewardsPresenterService::kNoSourceReason);
    EXPECT_EQ(rig.flights.Keys(), (std::vector<std::string>{"currency:Coins,Stickers", "room_unlock:Room"}));
    rig.loop.Step(1, 0.016f);
    rig.flights.LandAll();
    rig.windows->Close();
    EXPECT_TRUE(played.IsCompletedSuccessfully());
    // The handler writes to a local string, so it must be detached before the test body ends.
    sub.Dispose();
}

// Shows the three ways a single grant can go: a start position gives a flight, no start opens the
// window at once, and a queued grant only adds a request. The unchanged counts at the end prove
// that each grant took one way only.
TEST_F(PresentationServiceTest, GrantedPromiseFliesFromItsStartOrOpensTheWindow) {
    auto withStart = rig.Promise("Coins", "CoinCurrency");
    rig.service->PresentAndGrant(withStart, {3.f, 4.f}, false);
    EXPECT_EQ(rig.flights.Keys(), (std::vector<std::string>{"currency:Coins"}));
    EXPECT_TRUE(rig.opener->opened.empty());

    auto withoutStart = rig.Promise("Exp", "Xp");
    withoutStart->Grant(false);
    EXPECT_EQ(rig.opener->opened, (std::vector<std::string>{"Exp"}));
    EXPECT_EQ(rig.flights.flights.size(), 1u);

    auto queued = rig.Promise("Room", "RoomUnlock");
    queued->Grant(true);
    EXPECT_EQ(rig.orchestrator->queued.size(), 1u);
    EXPECT_EQ(rig.opener->opened.size(), 1u);
}

// An entry of its own with an unusable type does not fall back to "general": both "sparkle" and
// the empty type skip the promise. The task still succeeds, so the reason arrives only through
// onSkipped.
TEST_F(PresentationServiceTest, MissingOrEmptyCollectTypeFailsWithTheControllerReason) {
    rig.config->SetEntry("Odd", Flies("sparkle"));
    rig.config->SetEntry("Blank", Flies(""));
    for (const char* id : {"Odd", "Blank"}) {
        auto promise = rig.Promise(id, "CoinCurrency");
        std::string reason;
        auto sub = std::static_pointer_cast<RewardPromise>(promise)->onSkipped().Subscribe([&](const std::string& r) { reason = r; });
        // A source is recorded first so that a missing one cannot be the reason for the skip.
        rig.service->RegisterAnimationSource(*promise, {});
        auto played = rig.service->PlaySingleCollectAnimation(promise);
        EXPECT_TRUE(played.IsCompletedSuccessfully()) << id;
        EXPECT_EQ(reason, RewardsPresenterService::kNoControllerReason) << id;
        sub.Dispose();
    }
    // No entry exists for this id, so it gets the "general" fallback, which has a controller. The
    // missing source is then the only thing left to fail.
    auto unrecorded = rig.Promise("Coins2", "CoinCurrency");
    std::string reason;
    auto sub = std::static_pointer_cast<RewardPromise>(unrecorded)->onSkipped().Subscribe([&](const std::string& r) { reason = r; });
    EXPECT_TRUE(rig.service->PlaySingleCollectAnimation(unrecorded).IsCompleted());
    EXPECT_EQ(reason, RewardsPresenterService::kNoSourceReason);
    sub.Dispose();
}

// With "none" there is no flight to wait for, so Collect waits on the promise. Pot1 completes
// itself on being granted and Collect returns finished; Quiet stays pending until something ends
// it.
TEST_F(PresentationServiceTest, NoneWaitEndsOnCompletionSkipOrTheServiceGoingAway) {
    rig.config->SetEntry("Quiet", Flies("none"));
    rig.config->SetEntry("Pot1", Flies("none"));

    auto selfCompleting = rig.Promise("Pot1", "Instant");
    selfCompleting->Grant(false);
    EXPECT_TRUE(rig.service->Collect(selfCompleting, {}).IsCompletedSuccessfully());
    EXPECT_EQ(rig.ledger.applied["Pot1"], 1);

    auto skipped = rig.Promise("Quiet", "Presented");
    skipped->Grant(false);
    auto waitSkip = rig.service->Collect(skipped, {});
    EXPECT_FALSE(waitSkip.IsCompleted());
    skipped->Skip("the feature gave up");
    EXPECT_TRUE(waitSkip.IsCompletedSuccessfully());

    auto abandoned = rig.Promise("Quiet", "Presented");
    abandoned->Grant(false);
    auto waitGone = rig.service->Collect(abandoned, {});
    EXPECT_FALSE(waitGone.IsCompleted());
    rig.service.reset();
    // Only completion is checked here, not success, so the test leaves open how the wait ends when
    // the service is destroyed.
    EXPECT_TRUE(waitGone.IsCompleted());
}

// The latest registered collector of a type wins, and removing it brings back the one before:
// second, then first, then null. Removing first twice must do no harm, and gems must not be found
// under another type.
TEST_F(PresentationServiceTest, LastEnabledCollectorOfATypeIsTheTarget) {
    Anchor first("CoinCurrency"), second("CoinCurrency"), gems("GemCurrency");
    rig.service->RegisterAnchor(first);
    rig.service->RegisterAnchor(gems);
    rig.service->RegisterAnchor(second);
    EXPECT_EQ(rig.service->GetAnchorForReward("CoinCurrency"), &second);
    rig.service->UnregisterAnchor(second);
    EXPECT_EQ(rig.service->GetAnchorForReward("CoinCurrency"), &first);
    rig.service->UnregisterAnchor(first);
    rig.service->UnregisterAnchor(first);
    EXPECT_EQ(rig.service->GetAnchorForReward("CoinCurrency"), nullptr);
    EXPECT_EQ(rig.service->GetAnchorForReward("Xp"), nullptr);
}
