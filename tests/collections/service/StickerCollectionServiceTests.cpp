/*
 * Drives the sticker collection service through a simulated world: a test edits levels, switches
 * or sticker counts, starts the service with or without a saved record, then steps frames and
 * closes windows by hand. Calls such as opening a pack change the record and emit at once, while
 * windows, payouts and the intro wait for queued events that need frames. Expectations placed
 * before the first frame therefore check the immediate half, and those after it the queued half.
 * Recorded windows, promises, payments, log lines and broker messages serve as the evidence.
 * Recorders and subscriptions are set up before the service starts, so that nothing sent during
 * start-up is missed.
 */
#include "StickerWorld.h"

#include "analytics/messages/sticker_collection/StarsShopOfferPurchasedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerPackOpenedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerSetCompletedAnalyticMessage.h"
#include "collections/model/StarsShopConfig.h"
#include "collections/model/StickerRedDotsHelper.h"

#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace stickertest;
using testing::ElementsAre;
namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection;
using Core::ELoadingState;

// What the broker carried, in order.
struct Published {
    // The handlers capture this, so the recorder has to stay where it was built and must not be
    // copied or moved while subscribed. Tests declare it after the world, so it is destroyed
    // before the broker it listens to.
    explicit Published(rx::MessageBroker& broker) {
        broker.Receive<Messages::StickerPackOpenedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                names.push_back("sticker_pack_opened");
                opened.push_back(m);
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::StickerSetCompletedAnalyticMessage>()
            .Subscribe([this](const auto& m) { names.push_back("sticker_set_completed:" + m.setId()); })
            .AddTo(subscriptions);
        broker.Receive<Messages::StarsShopOfferPurchasedAnalyticMessage>()
            .Subscribe([this](const auto& m) { purchases.push_back(m); })
            .AddTo(subscriptions);
    }
    // Holds pack and set messages in one sequence, so their relative order can be checked. Shop
    // purchases are not entered here, only in their own list.
    std::vector<std::string> names;
    std::vector<Messages::StickerPackOpenedAnalyticMessage> opened;
    std::vector<Messages::StarsShopOfferPurchasedAnalyticMessage> purchases;
    rx::CompositeDisposable subscriptions;
};

// A record with the activation flag and nothing else. Starting from it skips the level and switch
// conditions, so a test can choose any level without triggering the intro.
StickerCollectionSaveData Activated() {
    StickerCollectionSaveData save;
    save.isActivated = true;
    return save;
}

// Counts how often the intro chapter was run inline, so a repeat shows up as 2 rather than passing
// as present.
int IntroEvents(StickerWorld& w) {
    return static_cast<int>(std::count(w.story->inline_.begin(), w.story->inline_.end(), "tutorial_sticker_collections"));
}

// Each row starts a fresh world, so no activation carries over. The saved flag wins over both the
// switch and the level: row one stays active at level 1 with the switch off and plays no intro. A
// new player needs the switch on and level 7, reached either before the start or by a level-up
// whose presentation is over.
TEST(StickerCollectionActivation, DecidesBySavedFlagSwitchAndLevelAfterThePresentation) {
    struct Case {
        const char* name;
        bool saved;
        bool switchOn;
        int level;
        // With {7, false} the level is already 7 but its presentation is not over, so the row
        // expects no activation even after six frames.
        std::vector<std::pair<int, bool>> levelUps;  // new level, its presentation over
        bool active;
        int intros;
    };
    const Case cases[] = {
        {"saved activation, switch off, level 1", true, false, 1, {}, true, 0},
        {"new player, switch off, level 20", false, false, 20, {}, false, 0},
        {"new player at level 7", false, true, 7, {}, true, 1},
        {"level 6 stays inactive", false, true, 6, {}, false, 0},
        {"6 to 7 waits for the level-complete presentation", false, true, 6, {{7, false}}, false, 0},
        {"6 to 7 after the presentation", false, true, 6, {{7, true}}, true, 1},
        {"rising again before the intro runs queues it once", false, true, 6, {{7, true}, {8, true}, {9, true}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StickerWorld w;
        w.remote->bools["sticker_collection_enabled"] = c.switchOn;
        w.progress->level.SetValue(c.level);
        // An empty optional stands for a player with no record, which differs from a record whose
        // flag is false.
        w.Start(c.saved ? std::optional(Activated()) : std::nullopt);
        EXPECT_EQ(w.service->loadingState().Value(), ELoadingState::Loaded);
        // The level-ups come before any frame, so in the last row levels 8 and 9 arrive while the
        // intro is still queued and must not queue a second one.
        for (const auto& [level, over] : c.levelUps) w.progress->LevelUp(level, over);
        w.Frames(3);
        // The intro's event waits for its chapter, so the first frames let it begin and this ends
        // it.
        w.story->chapter.TrySetResult();
        w.Frames(3);
        EXPECT_EQ(w.service->isStickerCollectionActive().Value(), c.active);
        EXPECT_EQ(w.service->saveData().isActivated, c.active);
        // The state helper exists only once the collection is active, so code using it has to
        // check for null before then.
        EXPECT_EQ(w.service->stateHelper() != nullptr, c.active);
        EXPECT_EQ(IntroEvents(w), c.intros);
    }
}

// The two sources gate different things: static data alone moves the service to Loaded, while
// activation also needs the remote configuration. A service that is Loaded can therefore still be
// inactive.
TEST(StickerCollectionActivation, WaitsForStaticDataAndRemoteConfigurationAndIntroJoinsTheAlbum) {
    StickerWorld w;
    w.staticData->state.SetValue(ELoadingState::Loading);
    w.remote->state.SetValue(ELoadingState::Loading);
    w.progress->level.SetValue(9);
    w.Start();
    EXPECT_EQ(w.service->loadingState().Value(), ELoadingState::Loading);
    w.staticData->state.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(w.service->loadingState().Value(), ELoadingState::Loaded) << "the level gate is armed";
    EXPECT_FALSE(w.service->isStickerCollectionActive().Value());
    w.remote->state.SetValue(ELoadingState::Loaded);
    // No frame has run since the remote state changed, so activation happens inside that
    // notification.
    ASSERT_TRUE(w.service->isStickerCollectionActive().Value());
    EXPECT_EQ(w.Set("set_3")->saveData->stickerSetState, EStickerSetState::ReadyToUnlock) << "level 9 opens all three";
    EXPECT_FALSE(w.service->redDotsHelper()->isMainRedDotActive().Value()) << "sets opened at activation raise no album dot";

    w.Frames(2);
    ASSERT_EQ(w.story->inline_, std::vector<std::string>{"tutorial_sticker_collections"}) << "run inline, not in place";
    // The window is expected open without a further frame, because the call attaches to the intro
    // already running instead of queueing behind it. Queued behind, it could not show until the
    // chapter ended.
    w.service->ShowMainWindowEnqueue("tutorial");
    EXPECT_TRUE(w.windows->IsOpen<StickerCollectionMainWindowData>()) << "joins the running intro";
    w.story->chapter.TrySetResult();
    w.Frames(2);
    EXPECT_TRUE(w.queue->isAnyEventInQueue()) << "the intro's event lasts while the album shows";
    w.windows->Close<StickerCollectionMainWindowData>();
    w.Frames(3);
    EXPECT_FALSE(w.queue->isAnyEventInQueue());
    EXPECT_EQ(w.windows->opens.back().source, "tutorial");
}

// Seeds whose first draw of 0..99 is r, found once.
uint64_t SeedDrawing(int r) {
    // Tries seeds upward from 1 until one fits. The loop has no upper bound, so r must lie in
    // 0..99; a value such as 100 is never drawn and the search would not end.
    for (uint64_t seed = 1;; ++seed)
        if (platform::Random(seed).Range(0, 100) == r) return seed;
}

// The rows sit on both sides of the thresholds. For Medium, 69 still gives the starter pack, 70
// and 89 the common one and 90 the uncommon one; for Hard, 89 gives uncommon and 90 rare. Easy and
// Undefined yield no pack, written as an empty id.
TEST(StickerCollectionOrders, OrderPacksFollowTheDrawAndEveryOrderDraws) {
    using Data::EStaticOrderDifficulty;
    struct Case {
        int r;
        EStaticOrderDifficulty difficulty;
        const char* pack;
    };
    const Case cases[] = {
        {69, EStaticOrderDifficulty::Medium, "starter_pack"}, {70, EStaticOrderDifficulty::Medium, "common_pack"},
        {89, EStaticOrderDifficulty::Medium, "common_pack"},  {90, EStaticOrderDifficulty::Medium, "uncommon_pack"},
        {69, EStaticOrderDifficulty::Hard, "uncommon_pack"},  {89, EStaticOrderDifficulty::Hard, "uncommon_pack"},
        {90, EStaticOrderDifficulty::Hard, "rare_pack"},      {0, EStaticOrderDifficulty::Easy, ""},
        {99, EStaticOrderDifficulty::Undefined, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(static_cast<int>(c.difficulty)));
        StickerWorld w;
        w.Start(Activated());
        const uint64_t seed = SeedDrawing(c.r);
        // Seeded after the start, so that draws made while starting cannot shift the one under
        // test.
        w.shared->Seed(seed);
        const auto pack = w.service->TryGetStickerPackForOrder(c.difficulty);
        EXPECT_EQ(pack ? pack->id : "", c.pack);
        if (pack) {
            EXPECT_EQ(pack->type, Rewards::ERewardType::StickerPack);
            EXPECT_EQ(pack->count, 1);
        }
        // The twin repeats the seed and discards one draw. If the service drew twice, or not at
        // all for Easy, the two generators would be out of step and their next values would
        // differ.
        platform::Random twin(seed);
        twin.Range(0, 100);
        EXPECT_EQ(w.shared->NextU64(), twin.NextU64()) << "exactly one draw, whatever the difficulty";
    }
    StickerWorld inactive;
    inactive.Start();
    // The seed has to match the one the world gives its shared generator, since this world is not
    // reseeded. Equal next values then show that the refused call left the generator untouched.
    platform::Random twin(7);
    EXPECT_FALSE(inactive.service->TryGetStickerPackForOrder(Data::EStaticOrderDifficulty::Hard));
    EXPECT_EQ(inactive.shared->NextU64(), twin.NextU64()) << "no draw while inactive";
}

// The draw is not fixed here, so the expectations hold for any two different cards of set_1,
// including a repeat of a1.
TEST(StickerCollectionPacks, AnOpenedPackCountsQueuesItsWindowAndReports) {
    StickerWorld w;
    w.progress->level.SetValue(7);
    Published published(w.broker);
    StickerStateList granted;
    auto subscription = w.service->onStickersGranted().Subscribe([&](const StickerStateList& list) { granted = list; });
    w.Start(Activated());
    w.Saved("a1").count = 2;
    // The count was written straight into the record, so the helper has to recount before its
    // balance reflects it. Two copies of a1 leave one spare, worth 1 star.
    w.service->stateHelper()->CalculateDuplicatedStars();
    ASSERT_EQ(w.service->stateHelper()->duplicatedStars(), 1);

    w.service->OpenStickerPack("two");
    ASSERT_EQ(granted.size(), 2u);
    for (const auto& sticker : granted) {
        EXPECT_EQ(sticker->config.setId, "set_1") << "only set_1 is open at level 7";
        EXPECT_EQ(sticker->saveData->state, EStickerState::ReadyToUnlock);
    }
    w.Frames(2);
    ASSERT_TRUE(w.windows->IsOpen<GrantStickerRewardWindowData>());
    // Refers into the recorded list of windows, so it must be read before another frame or call
    // can add an entry.
    const auto& open = w.windows->opens.back();
    const auto* data = dynamic_cast<const GrantStickerRewardWindowData*>(open.data.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(open.source, "button_click");
    EXPECT_EQ(data->packId, "two");
    EXPECT_EQ(data->stickers.size(), 2u);
    EXPECT_EQ(data->duplicatedStarsBefore, 1) << "the balance from before the pack";
    // a1 is already collected. If it is drawn again, just one card is new and the count goes from
    // 1 to 2; otherwise both are new and it becomes 3.
    EXPECT_EQ(w.service->stateHelper()->collectedStickersCount(), granted[0]->config.stickerId == "a1" || granted[1]->config.stickerId == "a1" ? 2 : 3);
    // Two dots are expected whichever cards came, so a repeated a1 raises one as well.
    EXPECT_EQ(w.service->redDotsHelper()->redDotsBySet().Items().at("set_1"), 2);
    ASSERT_EQ(published.opened.size(), 1u);
    EXPECT_EQ(published.opened[0].packId(), "two");
    EXPECT_EQ(published.opened[0].withNewCards(), granted[0]->isNew() || granted[1]->isNew());
    EXPECT_FALSE(published.opened[0].withGuaranteedNew());
    EXPECT_FALSE(w.service->GetSave()->sets->empty()) << "the record holds the counts";
}

// Separates two empty outcomes. A known pack with nothing to draw from still emits once, with an
// empty list, and sends its message; an unknown id stops before all of that and leaves one log
// line.
TEST(StickerCollectionPacks, WithNoOpenSetAPackStillQueuesAnEmptyWindowAndAnUnknownOneDoesNothing) {
    StickerWorld w;
    w.progress->level.SetValue(1);
    Published published(w.broker);
    int emissions = 0;
    auto subscription = w.service->onStickersGranted().Subscribe([&](const StickerStateList&) { ++emissions; });
    w.Start(Activated());
    w.service->OpenStickerPack("five");
    w.Frames(2);
    ASSERT_TRUE(w.windows->IsOpen<GrantStickerRewardWindowData>());
    EXPECT_TRUE(dynamic_cast<const GrantStickerRewardWindowData&>(*w.windows->opens.back().data).stickers.empty());
    ASSERT_EQ(published.opened.size(), 1u);
    EXPECT_FALSE(published.opened[0].withNewCards());
    EXPECT_FALSE(published.opened[0].withGuaranteedNew());
    EXPECT_EQ(emissions, 1);
    // The pack's event lasts as long as its window, so it is closed here; otherwise the final
    // check would find this event still in the queue.
    w.windows->Close<GrantStickerRewardWindowData>();
    w.Frames(2);

    platform::Log::ClearRecent();
    const size_t opens = w.windows->opens.size();
    EXPECT_NO_THROW(w.service->OpenStickerPack("no_such_pack"));
    w.Frames(3);
    EXPECT_EQ(testsupport::LogLinesWith("unknown sticker pack 'no_such_pack'"), 1);
    EXPECT_EQ(w.windows->opens.size(), opens) << "no window";
    EXPECT_EQ(emissions, 1) << "no emission";
    EXPECT_EQ(published.opened.size(), 1u) << "no message";
    EXPECT_FALSE(w.queue->isAnyEventInQueue());
}

// The completion splits in two. State, completed count and promised rewards change inside the call
// that opens the pack, while celebration, payment and the completion message follow in the queue.
// Promising first means the rewards are on record even if the queued part never runs.
TEST(StickerCollectionSets, TwoCardsCompletingOneSetStartItsFlowOncePromisedFirstAndReportedAfterThePack) {
    StickerWorld w;
    w.progress->level.SetValue(7);
    Published published(w.broker);
    w.Start(Activated());
    auto set = w.Set("set_1");
    ASSERT_EQ(set->saveData->stickerSetState, EStickerSetState::ReadyToUnlock);
    // With a1 owned, the pack's two cards have to be a2 and a3. Both belong to the same set, so a
    // flow started per card rather than per completion would promise the rewards twice.
    w.Saved("a1").count = 1;
    w.service->OpenStickerPack("two");
    EXPECT_EQ(set->saveData->stickerSetState, EStickerSetState::Completed) << "ReadyToUnlock straight to Completed";
    EXPECT_EQ(w.service->stateHelper()->completedSetsCount(), 1);
    EXPECT_EQ(w.service->completedSetsCount(), 1);
    EXPECT_THAT(w.grants->promised, ElementsAre(Rewards::PendingRewardData(Rewards::ERewardType::GemCurrency, "GemCurrency1", 25),
                                               Rewards::PendingRewardData(Rewards::ERewardType::EnergyCurrency, "EnergyCurrency1", 50)))
        << "promised the moment it completes";
    // The set is already Completed here, yet its message is still absent, since it belongs to the
    // queued flow.
    EXPECT_THAT(published.names, ElementsAre("sticker_pack_opened"));

    w.Frames(2);
    ASSERT_TRUE(w.windows->IsOpen<GrantStickerRewardWindowData>()) << "the pack shows first";
    EXPECT_FALSE(w.windows->IsOpen<StickerSetCompleteWindowData>());
    w.windows->Close<GrantStickerRewardWindowData>();
    w.Frames(2);
    ASSERT_TRUE(w.windows->IsOpen<StickerSetCompleteWindowData>());
    EXPECT_EQ(w.windows->opens.back().source, "auto");
    EXPECT_TRUE(w.grants->paid.empty()) << "paid after the celebration";
    w.windows->Close<StickerSetCompleteWindowData>();
    w.Frames(2);
    EXPECT_EQ(w.grants->paid.size(), 2u);
    EXPECT_THAT(w.grants->promisedGrantCalls, ElementsAre(true));
    // The queue is empty while this page is still open, so the flow ended without waiting for it
    // and later events are not held back.
    EXPECT_TRUE(w.windows->IsOpen<StickerSetWindowData>()) << "the set's page follows, not awaited";
    EXPECT_FALSE(w.queue->isAnyEventInQueue());
    EXPECT_THAT(published.names, ElementsAre("sticker_pack_opened", "sticker_set_completed:set_1"));

    // All of set_1 is owned by now, so this card can only be a duplicate there. The number of
    // payout calls must stay at 1.
    w.service->OpenStickerPack("one");
    w.CloseWindowsAsTheyShow();
    EXPECT_EQ(w.grants->promisedGrantCalls.size(), 1u) << "a completed set completes once";
}

// Awaiting a window that cannot show would block everything behind it. Here the waits end at once,
// and payment and messages must still follow in the usual order.
TEST(StickerCollectionSets, WindowsStillToComeNeverHoldTheQueueAndTheRewardsArePaid) {
    StickerWorld w;
    w.windows->missing = true;
    w.progress->level.SetValue(7);
    Published published(w.broker);
    w.Start(Activated());
    w.Saved("a1").count = 1;
    w.service->OpenStickerPack("two");
    // Queued after the pack and completion events and finishing immediately, so the queue can only
    // empty if both of those let go.
    w.queue->EnqueueEvent(Flow::Events::EGameEventType::Window, [] { return task::CompletedTask(); }, -1, std::string("after"));
    // Cleared after the pack was opened, so the lines counted below come from the frames that try
    // to show the windows.
    platform::Log::ClearRecent();
    w.Frames(3);
    EXPECT_FALSE(w.queue->isAnyEventInQueue()) << "every event ended at once";
    EXPECT_GE(testsupport::LogLinesWith("GrantStickerRewardWindowData> not shown"), 1);
    EXPECT_GE(testsupport::LogLinesWith("StickerSetCompleteWindowData> not shown"), 1);
    EXPECT_EQ(w.grants->paid.size(), 2u);
    EXPECT_THAT(published.names, ElementsAre("sticker_pack_opened", "sticker_set_completed:set_1"));
}

TEST(StickerCollectionSets, AFlowLostToAQuitIsPromisedOnceAndNeverQueuedAgain) {
    StickerWorld w;
    w.progress->level.SetValue(7);
    w.Start(Activated());
    // Writing the counts does not complete the set by itself; the restart finds all three cards
    // owned and completes it while loading.
    w.Saved("a1").count = 1;
    w.Saved("a2").count = 1;
    w.Saved("a3").count = 1;
    w.Restart();  // before any frame: the completion found at start is queued but never runs
    ASSERT_EQ(w.grants->promised.size(), 2u) << "promised at the completion";
    EXPECT_EQ(w.Set("set_1")->saveData->stickerSetState, EStickerSetState::Completed);
    // Taken while the flow is still queued: the set is Completed in the record, but nothing has
    // been paid.
    const auto saved = w.service->GetSave();
    // A restart before that flow ran: the record says Completed, so nothing is promised again.
    auto restarted = std::make_unique<StickerWorld>();
    restarted->progress->level.SetValue(7);
    // Promises live with the reward grants and not in the sticker record, so they are carried over
    // by hand. The size check below would read 4 if the start promised them again.
    restarted->grants->promised = w.grants->promised;
    restarted->Start(saved);
    restarted->CloseWindowsAsTheyShow();
    EXPECT_TRUE(restarted->grants->paid.empty()) << "the gameplay start pays the promise, not the collection";
    EXPECT_EQ(restarted->grants->promised.size(), 2u) << "nothing promised twice";
    EXPECT_TRUE(restarted->windows->opens.empty());
}

// A refused purchase must leave no trace: no message, no grant, same balance. An accepted one
// reports the 230 stars held before paying, not what is left.
TEST(StickerCollectionStarsShop, PaysWithDuplicatesAndReportsTheBalanceBefore) {
    StickerWorld w;
    w.progress->level.SetValue(9);
    Published published(w.broker);
    w.Start(Activated());
    const StarsShopConfig& shop = *w.service->starsShopConfig();
    ASSERT_EQ(shop.offersConfig.size(), 3u);
    EXPECT_EQ(shop.offersConfig[1].chestId, "stars_shop_enchanted");
    // 230 stars: b2 (4 stars) x 50 duplicates + c1 (3 stars) x 10.
    w.Saved("b2").count = 51;
    // One copy of each sticker is the collected one and does not count as a duplicate, hence 51
    // for 50 spares and 11 for 10.
    w.Saved("c1").count = 11;
    w.service->stateHelper()->CalculateDuplicatedStars();
    ASSERT_EQ(w.service->stateHelper()->duplicatedStars(), 230);

    EXPECT_FALSE(w.service->TryPurchaseStarsShopOffer(shop.offersConfig[2])) << "500 is too much";
    EXPECT_TRUE(published.purchases.empty());
    EXPECT_TRUE(w.grants->grants.empty());
    EXPECT_EQ(w.service->stateHelper()->duplicatedStars(), 230);

    ASSERT_TRUE(w.service->TryPurchaseStarsShopOffer(shop.offersConfig[1]));
    ASSERT_EQ(published.purchases.size(), 1u);
    EXPECT_EQ(published.purchases[0].offerId(), "stars_shop_enchanted");
    EXPECT_EQ(published.purchases[0].price(), 200);
    EXPECT_EQ(published.purchases[0].stars(), 230);
    ASSERT_EQ(w.grants->grants.size(), 1u);
    EXPECT_TRUE(w.grants->grants[0].withSummaryView);
    EXPECT_EQ(w.grants->grants[0].sourceId, "stars_shop_enchanted");
    EXPECT_EQ(w.grants->grants[0].rewards, shop.offersConfig[1].rewards);
    // Payment is made in whole copies and never exceeds the price: 10 x 3 + 42 x 4 = 198 of 200.
    // The other 8 four-star copies remain, worth 32, so the balance is not simply 230 - 200.
    EXPECT_EQ(w.service->stateHelper()->duplicatedStars(), 32) << "ten three-star and 42 four-star copies; 2 stars fit no copy";
    EXPECT_EQ(w.service->redDotsHelper()->isStarsShopRedDotNumber().Value(), 0);
}

// The record knows a single set while the configuration has three, as when sets are added after a
// player has saved. Loading has to fill in the others without disturbing the saved one.
TEST(StickerCollectionSets, LookupsAndASetAddedToTheConfigurationLater) {
    StickerWorld w;
    w.progress->level.SetValue(8);
    StickerCollectionSaveData saved = Activated();
    auto only = std::make_shared<StickerSetSaveData>();
    // No stickers are listed for this set. Having none missing must not be taken as having them
    // all, so it is expected to stay InProgress.
    only->id = "set_1";
    only->stickerSetState = EStickerSetState::InProgress;
    saved.sets.emplace({only});
    w.Start(saved);
    ASSERT_NE(w.Set("set_2"), nullptr) << "a configured set missing from the record is added";
    EXPECT_EQ(w.Set("set_2")->saveData->stickerSetState, EStickerSetState::ReadyToUnlock) << "and opens at once at level 8";
    EXPECT_EQ(w.Set("set_3")->saveData->stickerSetState, EStickerSetState::Locked);
    EXPECT_EQ(w.Set("set_1")->saveData->stickerSetState, EStickerSetState::InProgress) << "an empty saved set never completes";
    // Includes set_3, which is still Locked, so the lookup selects by type and not by state.
    EXPECT_EQ(w.service->GetSetStatesBy(EStickerSetType::Regular).size(), 3u);
    EXPECT_TRUE(w.service->GetSetStatesBy(EStickerSetType::None).empty());
    platform::Log::ClearRecent();
    // An unknown id gives null and a log line, so callers have to check the result before using
    // it.
    EXPECT_EQ(w.Set("set_9"), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith("StickerSet with id: set_9 not found"), 1);
    w.progress->LevelUp(9);
    EXPECT_EQ(w.Set("set_3")->saveData->stickerSetState, EStickerSetState::ReadyToUnlock);
    // Unlike sets opened during activation, which raise no album dot, one opened by a level-up
    // while the collection is active does.
    EXPECT_TRUE(w.service->redDotsHelper()->isMainRedDotActive().Value()) << "a set opened by a later level-up";
}

} // namespace
