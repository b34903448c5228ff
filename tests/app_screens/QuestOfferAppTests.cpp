/*
 * Plays the quest offer through a booted app, tapping real buttons and stepping frames until a
 * condition holds, then compares the window with the offer service's saved state. The
 * parameterized test goes the whole way, from the quest's activation through purchase and claims
 * to a second app booted on the kept data. The other tests start from a quest seeded into the
 * preferences, which has to be set up before boot because the services are expected to find it
 * there. Window pointers are looked up again after each close, since a closed window's pointer
 * must not be used.
 */
#include "FamiliarQuestPlay.h"
#include "FixtureChapters.h"
#include "RewardFlightWatch.h"

#include "core/save/ISaveService.h"
#include "promotions/quest_offer/QuestOfferBadge.h"
#include "promotions/quest_offer/QuestOfferService.h"
#include "promotions/quest_offer/QuestOfferWindow.h"
#include "quests/familiar/FamiliarQuestSaveData.h"
#include "quests/familiar/FamiliarQuestService.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "quests/familiar/views/FamiliarQuestOrderBadge.h"
#include "quests/familiar/views/FamiliarQuestWindow.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/grant/GrantRewardWindowData.h"
#include "story/service/IStoryService.h"
#include "support/TempDir.h"
#include "core/reporting/DebugExtension.h"
#include "support/LogLines.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace Quests = Orchardy::Scripts::Quests;
namespace Promotions = Orchardy::Scripts::Promotions;

using namespace appscreens::familiar;

struct QuestOfferInTheApp : testing::TestWithParam<platform::Vector2> {};

// The quest's activation starts the offer, whose window follows the quest's;
// completing a stage in play starts it afresh; bought on the local store,
// both rows are claimed by their buttons, and a restart keeps the next variant.
TEST_P(QuestOfferInTheApp, AStageCompletedInPlayOpensTheOfferWhichIsBoughtClaimedAndKept) {
    // Declared outside the inner block because both outlive the first app: content holds the
    // fixture chapters, and kept carries the saved data over to the second app.
    testsupport::TempDir content, kept;
    std::filesystem::path assets;
    const std::string size = std::to_string(static_cast<int>(GetParam().x)) + "x" + std::to_string(static_cast<int>(GetParam().y));
    {
        // The block ends the first app's life before the second is built, so the later checks can
        // only see what was written to kept, not state left in memory.
        appscreens::MergeScreenApp app(GetParam());
        app.size = GetParam();
        // The chapters go in before boot, and the assets path is copied out afterwards for the
        // restart. The wrapper matters: an ASSERT failing inside a helper only returns from that
        // helper, and without it the test would play on with a half-made setup.
        ASSERT_NO_FATAL_FAILURE(appscreens::UseFixtureChapters(app.assetsDir, content.path(), {ACTIVATION_CHAPTER}));
        assets = app.assetsDir;
        ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
        auto quest = app.boot->container().Resolve<Quests::FamiliarQuestService>();
        auto offer = app.boot->container().Resolve<Promotions::QuestOfferService>();
        EXPECT_FALSE(offer->isActiveRx().Value()) << "waits for the quest";

        // The task is held and not waited on here, because the quest's and the offer's windows
        // come up while the chapter is still running. Its completion is checked only after both
        // are closed.
        task::Task<void> chapter =
            app.boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>()->EnqueueChapter("familiar_quest_fixture");
        ASSERT_TRUE(app.StepUntil([&] { return Window(app) != nullptr; }, 20));
        EXPECT_TRUE(offer->isActiveRx().Value()) << "the quest's start starts the offer";
        ASSERT_NO_FATAL_FAILURE(CloseWhenDone(app, Window(app)));
        Promotions::QuestOfferWindow* window = WaitForOffer(app);
        ASSERT_NE(window, nullptr) << "the offer's window follows the quest's";
        app.TapNode(window->closeButtonView()->node());
        ASSERT_TRUE(app.StepUntil([&] { return OfferWindow(app) == nullptr; }));
        ASSERT_TRUE(app.StepUntil([&] { return chapter.IsCompleted(); }));

        // The stage's target made on the field and collected by the familiar's card.
        Quests::FamiliarQuestOrderBadge* card = nullptr;
        // The predicate stores the card as it searches, so the pointer tapped later is the one
        // found on the last poll.
        ASSERT_TRUE(app.StepUntil([&] { return (card = InScene<Quests::FamiliarQuestOrderBadge>(app, "FamiliarQuestOrderBadge")) != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(MergeTwoOnTheField(app, "QuestMapItem7"));
        app.StepFrames(30);
        // Asserted before the tap on the card, so a merge that did not meet the target fails here
        // and not as a missing window 20 seconds or so later.
        ASSERT_TRUE(quest->isFamiliarQuestsReadyToCollect().Value());
        app.TapNode(card->completeButton()->node());
        ASSERT_TRUE(app.StepUntil([&] { return Window(app) != nullptr; }, 20));
        ASSERT_NO_FATAL_FAILURE(CloseWhenDone(app, Window(app)));
        EXPECT_EQ(quest->currentStageIndex(), 1);
        EXPECT_EQ(offer->saveData().variantCursor, 0) << "the new stage starts at the first variant";

        window = WaitForOffer(app);
        ASSERT_NE(window, nullptr) << "the stage change opens the offer";
        // The offer's window already opened once at activation, so a count carried over would read
        // 2 here. The 1 shows that the stage change cleared it before this opening.
        EXPECT_EQ(offer->saveData().openCount, 1) << "counted afresh for the stage";
        EXPECT_FALSE(window->buyButtonText()->text().empty()) << "the store's price";
        app.StepFrames(30);
        app.Shot("quest_offer_window_" + size + ".png");

        // Before a purchase the free button only shows the hint.
        app.TapNode(window->freeButton()->node());
        app.StepFrames(40);
        // Half opacity is enough to prove the hint is up, so the check does not depend on the fade
        // having finished. The empty cache shows that the tap gave nothing away.
        EXPECT_GT(window->popupGroup()->alpha, 0.5f);
        EXPECT_FALSE(window->cache().hasAnyRewards());

        auto& currency = *app.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
        // Read before the purchase, as the base for the sum at the end: starting from 100 gems,
        // the paid row's 120 and the free row's 20 must make 240.
        const int gems = currency.gemsStorage().amount();
        app.TapNode(window->buyButton()->node());
        // Approval fills the window's cache with the paid rewards but grants none of them yet.
        // From here the service and the window differ on purpose: the cursor has moved on to
        // variant 1, while the rows still hold what was bought from variant 0.
        ASSERT_TRUE(app.StepUntil([&] { return window->cache().hasPaidRewards(); }, 20)) << "the local store approves";
        EXPECT_EQ(window->buyButtonText()->text(), "Claim");
        EXPECT_FALSE(window->closeButtonView()->interactable()) << "claim mode";
        EXPECT_EQ(offer->saveData().variantCursor, 1) << "the next variant is on sale";
        EXPECT_TRUE(offer->isRedDotActiveRx().Value());
        app.StepFrames(40);
        app.Shot("quest_offer_window_bought_" + size + ".png");

        // The same button that bought now claims, as its text has changed. The free button comes
        // after it, when it no longer shows the hint but claims its own row, and the window closes
        // once neither row is left.
        app.TapNode(window->buyButton()->node());
        ASSERT_TRUE(app.StepUntil([&] { return !window->cache().hasPaidRewards(); }, 20)) << "the paid row claimed";
        app.StepFrames(20);
        app.TapNode(window->freeButton()->node());
        ASSERT_TRUE(app.StepUntil([&] { return OfferWindow(app) == nullptr; }, 20)) << "both rows claimed close the window";
        // The window may be gone while gems are still on their way, so the total is read only
        // after these frames.
        app.StepFrames(120);
        EXPECT_EQ(currency.gemsStorage().amount(), gems + 120 + 20) << "both rows' gems";

        // The last step in the block, so that the kept copy includes the purchase, both claims and
        // the cursor at 1.
        ASSERT_NO_FATAL_FAILURE(QuitAndKeep(app, kept.path()));
    }
    appscreens::MergeScreenApp app(GetParam());
    app.size = GetParam();
    // Has to come before the boot, which loads the saves. The assets path from the first run gives
    // the second app the same fixture chapters.
    RestoreKept(app, kept.path(), assets);
    ASSERT_TRUE(app.BootToGameplay());
    auto offer = app.boot->container().Resolve<Promotions::QuestOfferService>();
    app.StepFrames(120);
    EXPECT_TRUE(offer->isActiveRx().Value()) << "the running variant resumes";
    EXPECT_EQ(offer->saveData().variantCursor, 1);
    EXPECT_EQ(OfferWindow(app), nullptr) << "a restart opens no window by itself";
    Promotions::QuestOfferBadge* badge = nullptr;
    ASSERT_TRUE(app.StepUntil([&] { return (badge = InScene<Promotions::QuestOfferBadge>(app, "QuestOfferBadge")) != nullptr; }))
        << "the tower shows the offer's badge";
    app.StepFrames(30);
    EXPECT_FALSE(badge->timerText()->text().empty());
    // The purchase moved the cursor to variant 1 after the player had last opened the window on
    // variant 0, so the dot is lit. Opening the window from the badge counts as seeing it and puts
    // the dot out.
    EXPECT_TRUE(badge->redDot()->activeSelf()) << "the second variant is unseen";
    app.Shot("quest_offer_badge_" + app.SizeName() + ".png");
    app.TapNode(badge->button()->node());
    Promotions::QuestOfferWindow* window = WaitForOffer(app);
    ASSERT_NE(window, nullptr) << "the badge opens the window";
    EXPECT_FALSE(badge->redDot()->activeSelf());
    app.EndRun();
}

// A window closed while a purchase waits to be claimed claims both rows, the
// paid one first, before it goes.
TEST(QuestOfferWindowInTheApp, ClosingWithABoughtOfferClaimsThePaidRowThenTheFreeOne) {
    appscreens::MergeScreenApp app(platform::Vector2{1080, 1920});
    app.size = {1080, 1920};
    // The hook runs before boot, so the offer service meets a quest already under way and starts
    // the offer without any activation being played.
    app.beforeBoot = [&app] { SeedQuestAt(app, 1); };
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
    auto offer = app.boot->container().Resolve<Promotions::QuestOfferService>();
    ASSERT_TRUE(offer->isActiveRx().Value()) << "a quest found running starts the offer";
    Promotions::QuestOfferWindow* window = WaitForOffer(app);
    ASSERT_NE(window, nullptr) << "and queues its window";

    std::vector<std::string> granted;
    auto rewards = app.boot->container().Resolve<Orchardy::Scripts::Rewards::IRewardService>();
    // Notes each promise as its id and count, such as "GemCurrency1 120", so that order and
    // amounts can be compared in one go.
    auto note = [&granted](const std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>& p) {
        granted.push_back(p->data().id() + " " + std::to_string(p->data().count()));
    };
    // Rewards are announced on two streams, one by one and as lists. Feeding both into one vector
    // keeps the order of arrival across them. The vector is declared before the subscriptions, so
    // it is destroyed after them and a late grant cannot write into a dead one.
    rx::Disposable watch = rewards->onRewardToGrant().Subscribe(note);
    rx::Disposable watchInParallel = rewards->onInnerRewardsToGrant().Subscribe([&note](const Orchardy::Scripts::Rewards::PromiseList& list) {
        for (const auto& p : list) note(p);
    });
    app.TapNode(window->buyButton()->node());
    ASSERT_TRUE(app.StepUntil([&] { return window->cache().hasPaidRewards(); }, 20));
    EXPECT_TRUE(granted.empty()) << "nothing is granted before a claim";
    // Closed by a direct call, because the close button is not interactable while a bought row
    // waits to be claimed. The returned task is not awaited: the claims and the closing play out
    // in the frames stepped below.
    Orchardy::Scripts::Core::DebugExtension::ForgetWithReport(window->CloseWindow());
    ASSERT_TRUE(app.StepUntil([&] { return OfferWindow(app) == nullptr; }, 20));
    // Three rewards from the paid row and three from the free one. This has to be an ASSERT, since
    // the lines below take the first three entries and index the fourth.
    ASSERT_EQ(granted.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(granted.begin(), granted.begin() + 3),
              (std::vector<std::string>{"GemCurrency1 120", "EnergyCurrency1 60", "CoinCurrency1 500"}))
        << "the paid row first";
    EXPECT_EQ(granted[3], "GemCurrency1 20");
    app.EndRun();
}

// The paid row claimed by its button on the merge screen: its gems fly out of
// the row into the top panel's gem counter and are paid there.
TEST(QuestOfferWindowInTheApp, AClaimedRowFliesItsGemsToTheTopPanel) {
    appscreens::MergeScreenApp app(platform::Vector2{1080, 1920});
    app.size = {1080, 1920};
    app.beforeBoot = [&app] { SeedQuestAt(app, 1); };
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
    Promotions::QuestOfferWindow* window = WaitForOffer(app);
    ASSERT_NE(window, nullptr);
    auto& gems = app.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
    const int before = gems.amount();
    // The log may already hold such lines from the boot, so only the difference counts: 2 now and
    // 2 at the end gives 0, meaning no reward lacked a counter to fly to.
    const int skipped = testsupport::LogLinesWith("No collector view found");
    app.TapNode(window->buyButton()->node());
    ASSERT_TRUE(app.StepUntil([&] { return window->cache().hasPaidRewards(); }, 20)) << "the local store approves";
    app.StepFrames(40);

    // Built before the tap that claims, so it watches from the flight's first frame. Its own
    // StepUntil then replaces the app's, as it has to look at the gems after each step.
    appscreens::RewardFlightWatch flight(app, "GemCurrency");
    app.TapNode(window->buyButton()->node());
    ASSERT_TRUE(flight.StepUntil([&] { return gems.amount() >= before + 120; }, 30)) << "the paid row's gems are paid";
    EXPECT_TRUE(flight.landsOnTopPanel);
    EXPECT_TRUE(flight.landed()) << flight.framesInFlight << " frames in flight, nearest " << flight.nearest;
    EXPECT_EQ(testsupport::LogLinesWith("No collector view found") - skipped, 0);
    app.EndRun();
}

// A stage change while the window shows a later variant brings the new
// stage's first variant into the rows.
TEST(QuestOfferWindowInTheApp, AStageChangeWhileItShowsALaterVariantRefreshesTheRows) {
    appscreens::MergeScreenApp app(platform::Vector2{1080, 1920});
    app.size = {1080, 1920};
    app.beforeBoot = [&app] {
        // Writes a saved offer beside the seeded quest, already on its second variant. The end
        // time lies far ahead so the offer cannot run out before the test reads it, and the red
        // dot's cursor equals the variant's, so that variant counts as seen.
        SeedQuestAt(app, 1, [](platform::prefs::SqlitePreferences& preferences) {
            Promotions::QuestOfferSaveData offer;
            offer.isActive = true;
            offer.variantCursor = 1;
            offer.redDotCursor = 1;
            offer.offerEndTime = Orchardy::Scripts::Core::DateTime::FromUnixMilliseconds(4102444800000); // 2100
            preferences.SetString("QuestOfferService", nlohmann::json(offer).dump());
        });
    };
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
    auto offer = app.boot->container().Resolve<Promotions::QuestOfferService>();
    ASSERT_TRUE(offer->isActiveRx().Value());
    ASSERT_EQ(offer->saveData().variantCursor, 1) << "the saved variant resumes";
    // A resumed offer opens no window by itself, unlike one newly started, so the test asks for it
    // the way a click on the badge would.
    offer->ShowWindowEnqueue("badge_click");
    Promotions::QuestOfferWindow* window = WaitForOffer(app);
    ASSERT_NE(window, nullptr);
    // Finds the text afresh on every call, because refreshing the rows may replace what the first
    // holder shows. Without an Amount node it returns an empty string, which matches neither
    // expected number and so fails the check without a null access.
    auto paidGems = [&] {
        auto* amount = window->paidHolders()[0]->node().FindChildRecursive("Amount");
        return amount ? amount->GetComponent<platform::ui::Text>()->text() : std::string();
    };
    EXPECT_EQ(paidGems(), "300") << "the second variant";

    auto quest = app.boot->container().Resolve<Quests::FamiliarQuestService>();
    // Runs the stage change straight from the service, with no merge and no tap, because the
    // offer's window must stay open throughout. Story chat is skipped on every poll, so a
    // conversation in the middle does not hold the task until the wait runs out.
    task::Task<void> stageChange = quest->CompleteStageChangeSequence();
    ASSERT_TRUE(app.StepUntil([&] {
        app.SkipStoryChat();
        return stageChange.IsCompleted();
    }, 20));
    // Polled because the rows may follow the finished task by some frames. The text must go from
    // the second variant's 300 back to 120, the first variant's amount.
    ASSERT_TRUE(app.StepUntil([&] { return paidGems() == "120"; }, 5)) << "the new stage's first variant";
    EXPECT_EQ(offer->saveData().variantCursor, 0);
    EXPECT_NE(OfferWindow(app), nullptr) << "the window stays open";
    app.EndRun();
}

// The quest's last stage completed while the window shows the offer ends the
// offer, and the window closes by itself.
TEST(QuestOfferWindowInTheApp, TheQuestsEndWhileItShowsTheOfferClosesIt) {
    appscreens::MergeScreenApp app(platform::Vector2{1080, 1920});
    app.size = {1080, 1920};
    // Seeded at 3, the quest has only this stage left, so one completed stage ends it. Seeded at
    // 1, as in the tests before, the same call leads to another stage and a fresh offer.
    app.beforeBoot = [&app] { SeedQuestAt(app, 3); };
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen(3));
    auto offer = app.boot->container().Resolve<Promotions::QuestOfferService>();
    ASSERT_TRUE(offer->isActiveRx().Value());
    ASSERT_NE(WaitForOffer(app), nullptr) << "the running quest's offer shows";

    auto quest = app.boot->container().Resolve<Quests::FamiliarQuestService>();
    task::Task<void> lastStage = quest->CompleteStageChangeSequence();
    ASSERT_TRUE(app.StepUntil([&] {
        app.SkipStoryChat();
        return lastStage.IsCompleted();
    }, 20));
    EXPECT_FALSE(quest->isFamiliarQuestsActive().Value());
    EXPECT_FALSE(offer->isActiveRx().Value());
    // The flag is saved along with the offer turning inactive, which tells an offer that is over
    // for this stage from one that has not started yet.
    EXPECT_TRUE(offer->saveData().isEndedForCurrentStage);
    EXPECT_TRUE(app.StepUntil([&] { return OfferWindow(app) == nullptr; }, 5)) << "nothing is left to buy";
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Sizes, QuestOfferInTheApp,
                         testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}),
                         [](const testing::TestParamInfo<platform::Vector2>& info) {
                             // The casts drop the decimals: to_string on a float gives
                             // "1080.000000", and googletest does not accept a dot in a test name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" + std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
