// The traveler's one-plus-one offer: when it starts and ends, where its window
// is queued, and what a purchase pays, over fakes of the queue and windows and
// over the real purchase service on the local store.
#include "TravelerWorld.h"

#include "../../../shop/purchases/PurchaseWorld.h"

#include "events/mini_merge/traveler/offers/MiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindowData.h"
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferPolicy.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/task/CompletionSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace travelertest;
using testing::ElementsAre;
using testsupport::LogLinesWith;
namespace Flow = Orchardy::Scripts::Flow::Events;
namespace store = platform::store;
using Policy = MM::MiniMergeTraveler1Plus1OfferPolicy;

// Both SKUs must match the skuBase values in kTwoOffers as well as the products and the
// real_money_skus list given to the shop, since the tests use them to link an offer to its
// purchase.
constexpr const char* kSkuOne = "voyage.one";
constexpr const char* kSkuTwo = "voyage.two";

// Two offers: the harbour at stage 2 for 4 hours, the cliffs at stage 3 for 2.
constexpr const char* kTwoOffers = R"({"offers": [
  {"id": "harbour", "triggerStage": 2, "durationHours": 4, "skuBase": "voyage.one",
   "paidRewards": [{"id": "GemCurrency", "type": "GemCurrency", "amount": 60}, {"id": "CoinCurrency", "type": "CoinCurrency", "amount": 400}, {"id": "EnergyCurrency", "type": "EnergyCurrency", "amount": 50}],
   "freeRewards": [{"id": "GemCurrency", "type": "GemCurrency", "amount": 10}, {"id": "CoinCurrency", "type": "CoinCurrency", "amount": 100}, {"id": "EnergyCurrency", "type": "EnergyCurrency", "amount": 20}]},
  {"id": "cliffs", "triggerStage": 3, "durationHours": 2, "skuBase": "voyage.two",
   "paidRewards": [{"id": "GemCurrency", "type": "GemCurrency", "amount": 70}, {"id": "CoinCurrency", "type": "CoinCurrency", "amount": 500}, {"id": "EnergyCurrency", "type": "EnergyCurrency", "amount": 60}],
   "freeRewards": [{"id": "GemCurrency", "type": "GemCurrency", "amount": 11}, {"id": "CoinCurrency", "type": "CoinCurrency", "amount": 110}, {"id": "EnergyCurrency", "type": "EnergyCurrency", "amount": 21}]}]})";

// Nothing in these tests completes done, so a top-level request handed out by Queue stays pending
// and the overlay's request is still there to be a parent.
struct Request final : Flow::IAwaitableRequest {
    task::Task<void> task() const override { return done.task(); }
    mutable task::CompletionSource<void> done;
};

// Records what is queued, top-level or nested, and runs activators on demand.
struct Queue final : Flow::IGameEventsOrchestrator {
    // The parent is null for a top-level entry. For a nested one it is whatever request the caller
    // passed, so a test can check which request the window was hung under.
    struct Entry {
        std::string kind; // "top" or "nested"
        Flow::GameEventActivator activator;
        std::shared_ptr<Flow::IAwaitableRequest> parent;
    };
    void Enable() override {}
    void Disable() override {}
    bool isAnyEventInQueue() const override { return !entries.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    // Only the activator is kept; type, priority and the other arguments are dropped. It is stored
    // and not run, so a window opens only when a test calls entries[i].activator(), which stands
    // for its turn in the queue.
    std::shared_ptr<Flow::IAwaitableRequest> EnqueueEvent(Flow::EGameEventType, Flow::GameEventActivator activator, int, std::optional<std::string>,
                                                          std::optional<std::string>, bool, Flow::GameEventActivator) override {
        entries.push_back({"top", std::move(activator), nullptr});
        auto request = std::make_shared<Request>();
        requests.push_back(request);
        return request;
    }
    void HandlePreInitEvents() override {}
    // This overload has no parent to give, so its entry is recorded as nested with a null parent.
    std::shared_ptr<Flow::IAwaitableRequest> EnqueueNestedEvent(Flow::EGameEventType type, Flow::GameEventActivator activator,
                                                                std::shared_ptr<Flow::IAwaitableRequest>& nested) override {
        return EnqueueNestedEvent(nullptr, type, std::move(activator), nested);
    }
    // A nested entry gets no Request of its own: the parent is handed back and the nested
    // out-parameter is left untouched.
    std::shared_ptr<Flow::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::IAwaitableRequest>& parent, Flow::EGameEventType,
                                                                Flow::GameEventActivator activator, std::shared_ptr<Flow::IAwaitableRequest>&) override {
        entries.push_back({"nested", std::move(activator), parent});
        return parent;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : entries) kinds.push_back(e.kind);
        return kinds;
    }
    // Entries are never removed, not even after their activator runs, so size() counts everything
    // queued in the world's life and isAnyEventInQueue stays true after the first one.
    std::vector<Entry> entries;
    // Only top-level entries add a request here, so an index into entries does not fit this list
    // once something nested was queued.
    std::vector<std::shared_ptr<Request>> requests;
};

struct Windows final : Orchardy::Scripts::Core::IWindowService {
    using Orchardy::Scripts::Core::IWindowService::OpenFor;
    // The override of OpenFor below would hide the base class's other overloads of that name; the
    // using-declaration keeps them callable on this type.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return open; }
    // The window is marked as opened before the signal goes out, so a subscriber that looks at
    // open already finds it there. A journal line reads like "open offer auto": the action, the
    // window's short name and the source.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        journal.push_back("open " + Name(type) + " " + source);
        open.Add(type, Core::EWindowState::Opened);
        opened.OnNext(type);
        return task::CompletedTask();
    }
    // The window leaves open before closed fires, and closing one that is not open returns false
    // and signals nothing.
    bool CloseFor(std::type_index type, std::string) override {
        const bool removed = open.Remove(type);
        if (removed) closed.OnNext(type);
        return removed;
    }
    // The wait is over at once even while the window is open, so code that awaits a close is never
    // held up by this fake.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    static std::string Name(std::type_index type) {
        if (type == Core::WindowKey<MM::MiniMergeOfferWindowData>()) return "offer";
        if (type == Core::WindowKey<MM::MiniMergeWindowData>()) return "overlay";
        return "other";
    }
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> open;
    rx::Subject<std::type_index> opened, closed;
    std::vector<std::string> journal;
};

// A traveler run, the directory over it and the offer service, with the queue
// and windows faked; the purchase service is the real one when a shop is given.
struct OfferWorld : TravelerWorld {
    // The balance text goes into the remote config here so that it is in place before MakeOffer
    // builds the service over it.
    explicit OfferWorld(const std::string& balance = kTwoOffers) { remote->texts[MM::MiniMergeTraveler1Plus1OfferBalance::REMOTE_KEY] = balance; }

    // Builds a service as a start of the game would. An existing event and directory are reused,
    // so calling it again restarts the offer service alone. To restart the traveler too, a test
    // replaces event and resets directory first. With load false the record is ignored and the
    // service stays unread, as if its save had not arrived yet.
    std::shared_ptr<MM::MiniMergeOfferService> MakeOffer(std::shared_ptr<Orchardy::Scripts::Shop::IPurchaseService> purchases = nullptr,
                                                         const MM::MiniMergeOfferSaveData* record = nullptr, bool load = true) {
        if (!event) event = Make();
        // The directory takes its list of events once, at construction. If event were replaced
        // without resetting directory, the new service would still follow the old event.
        if (!directory) directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, queue);
        MM::MiniMergeOfferService::Dependencies d;
        d.directory = directory;
        d.windows = windows;
        d.orchestrator = queue;
        d.purchaseService = std::move(purchases);
        d.staticData = data;
        d.rewardService = rewards;
        d.remoteConfig = remote;
        d.loop = &time.loop;
        d.broker = &broker;
        auto offer = std::make_shared<MM::MiniMergeOfferService>(std::move(d));
        // The record is loaded before Initialize, so an offer saved as active is already known
        // when the service starts. A null record means a player with no saved offer.
        if (load) {
            if (record) offer->LoadSave(*record, 1);
            else offer->LoadDefaults();
        }
        offer->Initialize();
        return offer;
    }

    // Needs the event that MakeOffer creates. One frame passes after the stage changes, before the
    // caller checks the result. A failed ASSERT leaves only this helper, so the calling test goes
    // on and fails at its own checks.
    void Travel() {
        event->GrantKey();
        ASSERT_TRUE(event->AdvanceStage());
        time.Frames(1);
    }

    // Counts only rewards whose id is the container prefix followed by the SKU, the form in which
    // a late delivery arrives. Rewards paid one by one by a direct purchase have plain ids such as
    // GemCurrency and are not counted.
    int ContainerGrants(const std::string& sku) const {
        int count = 0;
        for (const auto& reward : rewards->registered) count += reward.id() == std::string(Orchardy::Scripts::Shop::RealMoneyBundle::CONTAINER_PREFIX) + sku;
        return count;
    }

    // The queue and windows belong to the world and not to a service, so their records carry on
    // across the restarts a test plays through.
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<MiniMergeTravelerEvent> event;
    std::shared_ptr<MM::MiniMergeEventDirectory> directory;
};

// Turns each reward into text such as "GemCurrency x60", which keeps id, amount and order in a
// single comparison.
std::vector<std::string> Ids(const std::vector<Rewards::RewardData>& rewards) {
    std::vector<std::string> ids;
    for (const auto& r : rewards) ids.push_back(r.id() + " x" + std::to_string(r.count()));
    return ids;
}

TEST(MiniMergeOnePlusOnePolicy, NewRunTriggeredOfferAndEndTime) {
    // The stored key joins the event id and the run number as "voyage_1:r2". The same id with
    // number 3 is therefore a new occurrence, and an empty key, meaning nothing stored, is new
    // even for number 0.
    EXPECT_FALSE(Policy::IsNewOccurrence("voyage_1:r2", "voyage_1", 2));
    EXPECT_TRUE(Policy::IsNewOccurrence("voyage_1:r2", "voyage_1", 3));
    EXPECT_TRUE(Policy::IsNewOccurrence("", "voyage_1", 0));

    // The second entry of stage 2 is never reached: a started first entry ends the search.
    const auto data = MM::MiniMergeTraveler1Plus1OfferBalance::Parse(
        R"({"offers": [null, {"id": "a", "triggerStage": 2}, {"id": "b", "triggerStage": 2}, {"id": "c", "triggerStage": 3}]})");
    ASSERT_TRUE(data);
    // For stage 2 with nothing started the search passes over the null entry and gives "a". With
    // "a" started it gives nothing, and "b" is not offered in its place. At stage 3 a started "a"
    // does not matter, so "c" is found. Stages 1 and 4 match no entry.
    const struct {
        int stage;
        std::vector<std::string> started;
        const char* expected;
    } cases[] = {{2, {}, "a"}, {2, {"a"}, ""}, {3, {"a"}, "c"}, {3, {"c"}, ""}, {4, {}, ""}, {1, {}, ""}};
    for (const auto& c : cases) {
        const auto* found = Policy::FindTriggered(data->offers, c.stage, c.started);
        EXPECT_EQ(found ? found->id : std::string(), c.expected) << "stage " << c.stage;
    }
    // A balance without an offers list gives no offer, the same answer as a list without a match.
    EXPECT_EQ(Policy::FindTriggered(std::nullopt, 2, {}), nullptr);

    // The end is the earlier of start plus duration and the run's end. From 12:00 with 4 hours the
    // offer would last until 16:00: a run ending at midnight leaves that alone, one ending at
    // 13:00 cuts it to 13:00, and one ending at 16:00 gives the same moment either way.
    const DateTime start = Utc(2027, 3, 1, 12);
    EXPECT_EQ(Policy::EndTime(start, 4, Utc(2027, 3, 2, 0)), Utc(2027, 3, 1, 16));
    EXPECT_EQ(Policy::EndTime(start, 4, Utc(2027, 3, 1, 13)), Utc(2027, 3, 1, 13)) << "an offer never outlives its run";
    EXPECT_EQ(Policy::EndTime(start, 4, Utc(2027, 3, 1, 16)), Utc(2027, 3, 1, 16));
}

TEST(MiniMergeOnePlusOneOffer, StartsOncePerRunOnItsStageAndAgainInANewRun) {
    OfferWorld world;
    auto offer = world.MakeOffer();
    // The run's bounds are hours from now: it began an hour ago and ends in 48. MakeOffer has to
    // come first because it creates world.event.
    world.Activate(*world.event, world.Run(-1, 48));
    ASSERT_EQ(world.event->currentStage(), 1);
    EXPECT_FALSE(offer->isActiveRx().Value()) << "stage 1 never triggers";
    EXPECT_EQ(offer->currentConfig().sku, "");

    // The subscription starts after activation and just before the journey, so the count of 1
    // belongs to the arrival alone.
    int refreshes = 0;
    auto sub = offer->forceRefreshRx().Subscribe([&](const rx::Unit&) { ++refreshes; });
    world.Travel();
    ASSERT_TRUE(offer->isActiveRx().Value());
    EXPECT_TRUE(offer->isRedDotActiveRx().Value());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(offer->currentConfig().sku, kSkuOne);
    EXPECT_THAT(Ids(offer->currentConfig().paidRewards), ElementsAre("GemCurrency x60", "CoinCurrency x400", "EnergyCurrency x50"));
    EXPECT_THAT(offer->saveData().startedOfferIds, ElementsAre("harbour"));
    // The run has far more than 4 hours left, so here the offer's own duration sets the end.
    EXPECT_EQ(offer->saveData().offerEndTime, offer->saveData().offerStartTime + std::chrono::hours(4));
    ASSERT_THAT(world.queue->Kinds(), ElementsAre("top")) << "outside the overlay the window is queued on its own";

    // The window's turn: it opens with the arrival's source and the red dot goes.
    auto opening = world.queue->entries[0].activator();
    EXPECT_THAT(world.windows->journal, ElementsAre("open offer auto"));
    EXPECT_FALSE(offer->isRedDotActiveRx().Value());
    EXPECT_EQ(offer->saveData().openCount, 1);

    // The timer runs the offer out; its config still names it.
    world.time.Suspend(std::chrono::hours(4));
    world.time.Seconds(2);
    EXPECT_FALSE(offer->isActiveRx().Value());
    EXPECT_EQ(offer->currentConfig().sku, kSkuOne);

    // The stage is reached again after a restart of the same run: nothing starts.
    auto runRecord = *world.event->GetSave();
    // Setting the stage back to 1 lets Travel reach stage 2 a second time in the same run. The
    // offer's record still lists harbour as started, and that is what holds the offer back.
    runRecord.stage = 1;
    const auto offerRecord = *offer->GetSave();
    offer.reset();
    world.event = world.Make(&runRecord);
    world.directory.reset();
    offer = world.MakeOffer(nullptr, &offerRecord);
    world.Activate(*world.event, world.Run(-1, 40));
    world.Travel();
    EXPECT_FALSE(offer->isActiveRx().Value());
    // The queue outlived the restart, so this one entry is the first arrival's; the second arrival
    // added none.
    EXPECT_EQ(world.queue->entries.size(), 1u);

    // A new run starts afresh: its first stage forgets the old offer.
    const auto staleRecord = *offer->GetSave();
    offer.reset();
    world.event = world.Make();
    world.directory.reset();
    offer = world.MakeOffer(nullptr, &staleRecord);
    // The other id makes this a different occurrence from the one in the stale record. The list of
    // started offers is cleared with it, so harbour may start again and appears once in the list
    // afterwards, not twice.
    world.Activate(*world.event, world.Run(-1, 40, "voyage_2"));
    EXPECT_EQ(offer->currentConfig().sku, "") << "a new run forgets the last offer";
    world.Travel();
    EXPECT_TRUE(offer->isActiveRx().Value());
    EXPECT_THAT(offer->saveData().startedOfferIds, ElementsAre("harbour"));
}

TEST(MiniMergeOnePlusOneOffer, EndsWithTheRunAndResumesWithTheRunsNewerEnd) {
    {
        SCOPED_TRACE("started an hour before the run ends");
        OfferWorld world;
        auto offer = world.MakeOffer();
        // Only an hour of the run is left while harbour asks for 4, so the end is cut to the run's
        // end.
        world.Activate(*world.event, world.Run(-1, 1));
        world.Travel();
        ASSERT_TRUE(offer->isActiveRx().Value());
        EXPECT_EQ(offer->saveData().offerEndTime, world.event->endDate());
        EXPECT_LE(offer->timer().leftTimeRx().Value(), std::chrono::hours(1));
    }
    // runEndHoursAtResume counts from the moment of return, awayHours from the save. After 1 hour
    // away about 3 of the offer's 4 remain and the run's 48 do not shorten them. With no time away
    // and a run that now ends in 2 hours, 2 hours win over 4. After 5 hours away the 4 are used
    // up.
    const struct {
        const char* name;
        double runEndHoursAtResume;
        double awayHours;
        bool runsAfter;
    } cases[] = {
        {"resumed with its time left", 48, 1, true},
        {"the run now ends earlier: the offer with it", 2, 0, true},
        {"the time ran out while away", 48, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferWorld world;
        auto offer = world.MakeOffer();
        world.Activate(*world.event, world.Run(-1, 48));
        world.Travel();
        const DateTime savedEnd = offer->saveData().offerEndTime;
        const auto runRecord = *world.event->GetSave();
        const auto offerRecord = *offer->GetSave();
        ASSERT_TRUE(offerRecord.isActive);
        offer.reset();
        // The table holds hours as a double, so they go through a floating-point duration before
        // being cut to the nanoseconds that Suspend is given here.
        world.time.Suspend(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double, std::ratio<3600>>(c.awayHours)));
        world.event = world.Make(&runRecord);
        world.directory.reset();
        offer = world.MakeOffer(nullptr, &offerRecord);
        // The run is not active yet, so this answer comes from the record alone. It holds even for
        // the case whose time has run out, which ends only when the run is activated below.
        EXPECT_TRUE(offer->isActiveRx().Value()) << "the badge shows from the record at once";
        // The start moves back by the time away, so the run keeps its original beginning: after 5
        // hours away it began 6 hours ago.
        world.Activate(*world.event, world.Run(-1 - c.awayHours, c.runEndHoursAtResume));
        EXPECT_EQ(offer->isActiveRx().Value(), c.runsAfter);
        if (!c.runsAfter) continue;
        const DateTime expectedEnd = std::min(savedEnd, world.event->endDate());
        EXPECT_EQ(offer->saveData().offerEndTime, expectedEnd);
        EXPECT_EQ(offer->timer().endTime(), expectedEnd);
        EXPECT_TRUE(offer->isRedDotActiveRx().Value()) << "never opened: the dot stays";
    }
}

TEST(MiniMergeOnePlusOneOffer, ASavedOfferEndsWhenItsEntryIsGoneOrNoTravelerRuns) {
    OfferWorld world;
    auto offer = world.MakeOffer();
    world.Activate(*world.event, world.Run(-1, 48));
    world.Travel();
    auto record = *offer->GetSave();
    const auto runRecord = *world.event->GetSave();
    offer.reset();
    {
        SCOPED_TRACE("the entry left the balance");
        // The record names harbour, which this balance no longer has. Cliffs waits for stage 3
        // while the saved run stands at stage 2, so no other offer takes its place and inactive is
        // the only right answer.
        OfferWorld other(R"({"offers": [{"id": "cliffs", "triggerStage": 3, "skuBase": "voyage.two",
          "paidRewards": [{"id": "GemCurrency", "type": "GemCurrency", "amount": 1}, {"id": "GemCurrency", "type": "GemCurrency", "amount": 1}, {"id": "GemCurrency", "type": "GemCurrency", "amount": 1}],
          "freeRewards": [{"id": "GemCurrency", "type": "GemCurrency", "amount": 1}, {"id": "GemCurrency", "type": "GemCurrency", "amount": 1}, {"id": "GemCurrency", "type": "GemCurrency", "amount": 1}]}]})");
        other.event = other.Make(&runRecord);
        auto resumed = other.MakeOffer(nullptr, &record);
        other.Activate(*other.event, other.Run(-1, 48));
        EXPECT_FALSE(resumed->isActiveRx().Value());
    }
    {
        SCOPED_TRACE("no traveler once every event was judged");
        OfferWorld other;
        other.event = other.Make(&runRecord);
        auto resumed = other.MakeOffer(nullptr, &record);
        // Activating with no run still counts as judging the event, which lets the directory
        // settle. Only then is it certain that no traveler runs and that the saved offer must end.
        other.event->TryActivate(nullptr);
        other.time.Frames(2);
        ASSERT_TRUE(other.directory->isSettledRx().Value());
        EXPECT_FALSE(resumed->isActiveRx().Value());
    }
}

TEST(MiniMergeOnePlusOneOffer, ArrivalInsideTheOverlayOpensAfterTheGreetingOrOnItsOwnOnceTheOverlayCloses) {
    for (const bool greeted : {true, false}) {
        SCOPED_TRACE(greeted ? "greeted" : "overlay closed first");
        OfferWorld world;
        auto offer = world.MakeOffer();
        world.Activate(*world.event, world.Run(-1, 48));
        // This queues the overlay's own request as entry 0, so the offer's window is expected as
        // entry 1.
        world.directory->OpenOverlayEnqueue("mini_merge_tower_badge");
        ASSERT_TRUE(world.directory->isOverlayHeld());
        // The overlay is put into open directly and not through OpenFor, so the journal stays
        // empty and later shows the offer's window alone. CloseFor still finds it there and
        // signals the close.
        world.windows->open.Add(Core::WindowKey<MM::MiniMergeWindowData>(), Core::EWindowState::Opened);
        world.Travel();
        ASSERT_TRUE(offer->isActiveRx().Value());
        ASSERT_EQ(world.queue->entries.size(), 1u) << "only the overlay's request, the window waits";
        // Either event releases the waiting window. A greeting hangs it under the overlay's
        // request, since the overlay is still held; a closed overlay leaves nothing to nest in, so
        // the window is queued at top level.
        if (greeted) world.event->NotifyArrivalShown();
        else world.windows->CloseFor(Core::WindowKey<MM::MiniMergeWindowData>(), "back");
        ASSERT_EQ(world.queue->entries.size(), 2u);
        const auto& entry = world.queue->entries[1];
        EXPECT_EQ(entry.kind, greeted ? "nested" : "top");
        if (greeted) {
            EXPECT_EQ(entry.parent, world.directory->overlayRequest());
        }
        // A second greeting queues nothing more.
        world.event->NotifyArrivalShown();
        EXPECT_EQ(world.queue->entries.size(), 2u);
        auto opening = entry.activator();
        EXPECT_THAT(world.windows->journal, ElementsAre("open offer auto"));
    }
}

TEST(MiniMergeOnePlusOneOffer, AWindowRequestWithoutARunningOfferOpensNothing) {
    OfferWorld world;
    auto offer = world.MakeOffer();
    world.Activate(*world.event, world.Run(-1, 48));
    // The request is queued even though no offer runs. Whether there is something to show is
    // decided when the activator runs, so an offer that ends while its window waits in the queue
    // is covered too.
    offer->ShowWindowEnqueue("badge_click");
    ASSERT_EQ(world.queue->entries.size(), 1u);
    auto opening = world.queue->entries[0].activator();
    EXPECT_TRUE(world.windows->journal.empty());
    // With no purchase under way there is nothing to wait for, so the result comes at once and is
    // a failure. BuyCurrent below fails at once too, and it must not need the purchase service,
    // which is null in this test.
    auto result = offer->WaitForBuyResult();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_FALSE(result.Result().isSuccess);
    auto buy = offer->BuyCurrent("badge_click");
    ASSERT_TRUE(buy.IsCompleted());
    EXPECT_FALSE(buy.Result().isSuccess);
}

TEST(MiniMergeOnePlusOneOffer, LateDeliveriesGrantTheirOwnOffersContainer) {
    OfferWorld world;
    // Ownership of a SKU is read from the balance and works without the record. Granting needs the
    // record, so until it is loaded the answer is false, which leaves the purchase with the store.
    auto unloaded = world.MakeOffer(nullptr, nullptr, false);
    EXPECT_TRUE(unloaded->balance().OwnsSku(kSkuOne));
    EXPECT_FALSE(unloaded->balance().GrantLateDelivery(kSkuOne)) << "before the record loads the purchase stays pending";
    unloaded.reset();

    auto offer = world.MakeOffer();
    world.Activate(*world.event, world.Run(-1, 48));
    world.Travel();
    ASSERT_TRUE(offer->isActiveRx().Value());
    EXPECT_FALSE(offer->balance().OwnsSku("gems.small"));

    // Cliffs has never started in this run, yet its product is granted: a late delivery depends on
    // the balance entry and not on which offer is running.
    EXPECT_TRUE(offer->balance().GrantLateDelivery(kSkuTwo));
    EXPECT_EQ(world.ContainerGrants(kSkuTwo), 1);
    EXPECT_TRUE(offer->isActiveRx().Value()) << "another offer's product leaves the running one alone";

    EXPECT_TRUE(offer->balance().GrantLateDelivery(kSkuOne));
    EXPECT_EQ(world.ContainerGrants(kSkuOne), 1);
    EXPECT_FALSE(offer->isActiveRx().Value()) << "the running offer's product ends it";
}

TEST(MiniMergeOnePlusOneOffer, ARewardThatCannotRegisterIsLoggedAndTheRestArePaid) {
    OfferWorld world;
    purchasetest::PurchaseWorld shop;
    // The product and the SKU list have to be in place before StartLoaded, which brings the shop
    // up with them.
    shop.settings.products.push_back({kSkuOne, store::ProductType::Consumable, 2.99, "One plus one", ""});
    shop.remote->texts["real_money_skus"] = R"(["voyage.one"])";
    shop.StartLoaded();
    auto offer = world.MakeOffer(shop.service);
    world.Activate(*world.event, world.Run(-1, 48));
    world.Travel();
    auto buy = offer->BuyCurrent("auto");
    // The reward table is made to fail after the purchase has begun and before time moves on, so
    // the failure hits the registering of the rewards and not the purchase itself.
    world.rewards->failing = true;
    shop.Advance(3.0);
    ASSERT_TRUE(buy.IsCompleted());
    // A reward that cannot be registered does not turn a paid purchase into a failed one; it is
    // only missing from the result.
    EXPECT_TRUE(buy.Result().isSuccess);
    EXPECT_TRUE(buy.Result().paidRewards.empty());
    // Harbour has GemCurrency once among the paid rewards and once among the free ones, so this
    // exact line is logged twice. The second one shows that the first failure did not stop the
    // loop.
    EXPECT_EQ(LogLinesWith("[MiniMergeOfferService] Failed to register offer reward 'GemCurrency' (type 'GemCurrency'): the reward table is "
                           "unavailable. Check the offer's reward types — is a controller registered?"),
              2);
}

// The real purchase service on the local store stand-in.
struct ShopWorld {
    // The SKU list goes into the shop's remote config, while the offer balance sits in the
    // world's. Tests call StartLoaded themselves, after any settings of their own.
    ShopWorld() {
        shop.settings.products.push_back({kSkuOne, store::ProductType::Consumable, 2.99, "One plus one", ""});
        shop.settings.products.push_back({kSkuTwo, store::ProductType::Consumable, 3.99, "One plus one", ""});
        shop.remote->texts["real_money_skus"] = R"(["gems.small", "voyage.one", "voyage.two"])";
    }
    OfferWorld world;
    purchasetest::PurchaseWorld shop;
};

TEST(MiniMergeOnePlusOneOfferStore, ApprovedDeclinedAndDeferredPurchasesPayTheBundlesOnce) {
    // An approved purchase registers 6 rewards, 3 paid and 3 free, and ends the offer. A declined
    // one changes nothing, so the offer can still be bought. A deferred one first answers no with
    // 0 rewards, then its approval brings a single container and ends the offer.
    const struct {
        const char* name;
        store::StoreFault fault;
        bool answer;
        size_t registered; // rewards registered by the purchase itself
        int lateContainers;
        bool activeAfter;
    } cases[] = {
        {"approved", store::StoreFault::None, true, 6, 0, false},
        {"declined", store::StoreFault::UserCancelled, false, 0, 0, true},
        {"deferred, approved later", store::StoreFault::Deferred, false, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld s;
        s.shop.StartLoaded();
        auto offer = s.world.MakeOffer(s.shop.service);
        s.world.Activate(*s.world.event, s.world.Run(-1, 48));
        s.world.Travel();
        EXPECT_EQ(offer->GetCurrentPrice(), s.shop.service->GetPrice(kSkuOne));
        // Without this check, two empty prices would pass the comparison above.
        EXPECT_FALSE(offer->GetCurrentPrice().empty());
        s.shop.store->SetFault(c.fault);
        auto buy = offer->BuyCurrent("auto");
        s.shop.Advance(3.0);
        ASSERT_TRUE(buy.IsCompleted());
        EXPECT_EQ(buy.Result().isSuccess, c.answer);
        // Read before any deferred order is approved, so this holds only what the purchase itself
        // registered.
        EXPECT_EQ(s.world.rewards->registered.size(), c.registered);
        if (c.answer) {
            EXPECT_EQ(buy.Result().paidRewards.size(), 3u);
            EXPECT_EQ(buy.Result().freeRewards.size(), 3u);
            EXPECT_THAT(Ids(s.world.rewards->registered), ElementsAre("GemCurrency x60", "CoinCurrency x400", "EnergyCurrency x50", "GemCurrency x10",
                                                                     "CoinCurrency x100", "EnergyCurrency x20"))
                << "paid first, then free";
        }
        // The fault is lifted before the approval. The approved and declined cases leave no
        // deferred order, so for them the loop does nothing.
        s.shop.store->SetFault(store::StoreFault::None);
        for (const auto& order : s.shop.store->deferredOrders()) s.shop.store->ApproveDeferred(order.transactionId);
        s.shop.Advance(3.0);
        // The approved case expects 0 here because its rewards were registered one by one; a
        // container would mean it was paid a second time.
        EXPECT_EQ(s.world.ContainerGrants(kSkuOne), c.lateContainers);
        EXPECT_EQ(offer->isActiveRx().Value(), c.activeAfter);
        EXPECT_TRUE(s.shop.store->pendingOrders().empty());
    }
}

TEST(MiniMergeOnePlusOneOfferStore, TwoBuyersShareOnePurchase) {
    ShopWorld s;
    s.shop.StartLoaded();
    auto offer = s.world.MakeOffer(s.shop.service);
    s.world.Activate(*s.world.event, s.world.Run(-1, 48));
    s.world.Travel();
    auto first = offer->BuyCurrent("auto");
    // The second call joins the purchase already in flight. That is why 6 rewards are registered
    // and not 12, and why the one success line carries the first caller's source, "auto".
    auto second = offer->BuyCurrent("badge_click");
    EXPECT_TRUE(offer->isBuying());
    auto waiting = offer->WaitForBuyResult();
    s.shop.Advance(3.0);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted() && waiting.IsCompleted());
    EXPECT_TRUE(first.Result().isSuccess);
    EXPECT_EQ(first.Result().paidRewards, second.Result().paidRewards) << "the same promises for both";
    EXPECT_EQ(first.Result().freeRewards, waiting.Result().freeRewards);
    EXPECT_EQ(s.shop.successes, (std::vector<std::string>{"voyage.one MiniMergeOfferService MiniMergeOfferWindow auto"}));
    EXPECT_EQ(s.world.rewards->registered.size(), 6u);
    EXPECT_FALSE(offer->isBuying());
}

TEST(MiniMergeOnePlusOneOfferStore, APurchaseInFlightAtTheEndKeepsTheOfferUntilItsAnswer) {
    for (const bool approve : {true, false}) {
        SCOPED_TRACE(approve ? "approved after the end" : "declined after the end");
        ShopWorld s;
        // With the player asked to confirm, the purchase stays open until AnswerPrompt, which
        // gives the offer time to run out in the middle of it.
        s.shop.settings.confirmation = store::ConfirmationMode::AskPlayer;
        s.shop.StartLoaded();
        auto offer = s.world.MakeOffer(s.shop.service);
        s.world.Activate(*s.world.event, s.world.Run(-1, 48));
        s.world.Travel();
        auto buy = offer->BuyCurrent("auto");
        s.shop.Advance(1.0);
        ASSERT_EQ(s.shop.store->prompts().size(), 1u);
        // Five hours go past the offer's 4, while the run itself still has plenty of its 48 left,
        // so only the open purchase keeps the offer alive.
        s.world.time.Suspend(std::chrono::hours(5));
        s.world.time.Seconds(2);
        EXPECT_TRUE(offer->isActiveRx().Value()) << "the end waits for the purchase";
        ASSERT_TRUE(s.shop.store->AnswerPrompt(s.shop.store->prompts().front().transactionId, approve));
        s.shop.Advance(3.0);
        s.world.time.Seconds(1);
        ASSERT_TRUE(buy.IsCompleted());
        EXPECT_EQ(buy.Result().isSuccess, approve);
        // Both answers lead here: an approval ends the offer as bought, and a refusal lets the
        // postponed end take effect.
        EXPECT_FALSE(offer->isActiveRx().Value());
    }
}

// The store approves while the game is away or before the offer's record is
// read; the next start delivers it, granted once.
TEST(MiniMergeOnePlusOneOfferStore, APurchasePendingAcrossRestartsIsGrantedOnceWhenTheRecordIsRead) {
    ShopWorld s;
    s.shop.StartLoaded();
    auto offer = s.world.MakeOffer(s.shop.service);
    s.world.Activate(*s.world.event, s.world.Run(-1, 48));
    s.world.Travel();
    s.shop.store->SetFault(store::StoreFault::Deferred);
    auto buy = offer->BuyCurrent("auto");
    s.shop.Advance(3.0);
    ASSERT_TRUE(buy.IsCompleted());
    EXPECT_FALSE(buy.Result().isSuccess);
    // Taken before the approval, so this record still knows nothing of a grant when later starts
    // load it.
    const auto record = *offer->GetSave();
    offer.reset();

    // A start whose offer record is not read yet: the approval stays pending.
    s.shop.store->SetFault(store::StoreFault::None);
    s.shop.Start();
    // Comes after Start so that it is given the shop's current service. Event and directory are
    // kept, so only the shop and the offer service restart.
    auto unread = s.world.MakeOffer(s.shop.service, nullptr, false);
    s.shop.Advance(1.0);
    for (const auto& order : s.shop.store->deferredOrders()) s.shop.store->ApproveDeferred(order.transactionId);
    s.shop.Advance(3.0);
    EXPECT_EQ(s.shop.store->pendingOrders().size(), 1u);
    EXPECT_EQ(s.world.ContainerGrants(kSkuOne), 0);
    unread.reset();

    // The next start reads the record first.
    s.shop.Start();
    auto restored = s.world.MakeOffer(s.shop.service, &record);
    s.shop.Advance(3.0);
    EXPECT_EQ(s.world.ContainerGrants(kSkuOne), 1);
    EXPECT_TRUE(s.shop.store->pendingOrders().empty());
    // The one container holds both halves of the offer, the three paid rewards first and then the
    // three free ones.
    EXPECT_THAT(s.world.rewards->ContentsOf(s.world.rewards->registered.back()),
                ElementsAre("GemCurrency x60 GemCurrency", "CoinCurrency x400 CoinCurrency", "EnergyCurrency x50 EnergyCurrency",
                            "GemCurrency x10 GemCurrency", "CoinCurrency x100 CoinCurrency", "EnergyCurrency x20 EnergyCurrency"));
    restored.reset();
    s.shop.Start();
    // The same old record is loaded again, so it cannot be what prevents a second grant. The store
    // has no pending order left to deliver.
    auto again = s.world.MakeOffer(s.shop.service, &record);
    s.shop.Advance(3.0);
    EXPECT_EQ(s.world.ContainerGrants(kSkuOne), 1) << "granted once";
}

// A product whose balance is gone or broken is no one's: the store keeps it
// pending until a start knows the offer again.
TEST(MiniMergeOnePlusOneOfferStore, AProductOfAVanishedOrBrokenBalanceStaysPending) {
    // The empty text stands for a balance that is removed altogether. The other one keeps harbour
    // and its SKU but has no trigger stage, duration or rewards, so it must not claim the product
    // either.
    for (const char* balance : {"", R"({"offers": [{"id": "harbour", "skuBase": "voyage.one"}]})"}) {
        SCOPED_TRACE(*balance ? "broken" : "vanished");
        ShopWorld s;
        s.shop.StartLoaded();
        // The service starts on the full balance, because the offer has to run before it can be
        // bought; the balance changes only after the purchase was deferred.
        auto offer = s.world.MakeOffer(s.shop.service);
        s.world.Activate(*s.world.event, s.world.Run(-1, 48));
        s.world.Travel();
        s.shop.store->SetFault(store::StoreFault::Deferred);
        auto buy = offer->BuyCurrent("auto");
        s.shop.Advance(3.0);
        const auto record = *offer->GetSave();
        offer.reset();

        if (*balance) s.world.remote->texts[MM::MiniMergeTraveler1Plus1OfferBalance::REMOTE_KEY] = balance;
        else s.world.remote->texts.erase(MM::MiniMergeTraveler1Plus1OfferBalance::REMOTE_KEY);
        s.shop.store->SetFault(store::StoreFault::None);
        s.shop.Start();
        auto unknown = s.world.MakeOffer(s.shop.service, &record);
        s.shop.Advance(1.0);
        for (const auto& order : s.shop.store->deferredOrders()) s.shop.store->ApproveDeferred(order.transactionId);
        s.shop.Advance(3.0);
        // No entry claims the SKU, so the approved order waits in the store and nothing is
        // granted.
        EXPECT_EQ(s.shop.store->pendingOrders().size(), 1u);
        EXPECT_EQ(s.world.ContainerGrants(kSkuOne), 0);
        unknown.reset();

        // The full balance is put back before the next start, whose service then owns the SKU
        // again and takes the waiting order.
        s.world.remote->texts[MM::MiniMergeTraveler1Plus1OfferBalance::REMOTE_KEY] = kTwoOffers;
        s.shop.Start();
        auto known = s.world.MakeOffer(s.shop.service, &record);
        s.shop.Advance(3.0);
        EXPECT_TRUE(s.shop.store->pendingOrders().empty());
        EXPECT_EQ(s.world.ContainerGrants(kSkuOne), 1);
    }
}

} // namespace
