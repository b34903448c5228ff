/*
 * Puts a player straight into the later story days and plays what those days bring, by pointer or
 * with the bot. A test writes a progress record into the preferences, boots from it, pays the
 * current chore in the chores window, lets the queued windows and chapters play out and then moves
 * to the merge screen. That order matters: the record has to be stored before the boot reads it,
 * and the rewards need their presentation time before the scene changes. Some tests also replace
 * the global server clocks and put them back at their end. The last test starts a new player
 * instead, without the fixture.
 */
#include "MergeScreenApp.h"

#include "bot/Bot.h"
#include "bot/GameClock.h"

#include "core/scenes/ISceneService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_screen/mortar/MortarView.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/windows/ChestDropDetailsWindow.h"
#include "orders/windows/ChooseYourRewardWindow.h"
#include "orders/windows/ChestDropDetailsWindowData.h"
#include "orders/windows/ChooseYourRewardWindowData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "core/time/ServerTime.h"
#include "progress/days/ChoresWindowData.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "progress/days/IntroComicsWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "story/intro/IntroComicsWindow.h"
#include "story/messenger/views/StoryMessengerWindowData.h"
#include "story/service/IStorySate.h"
#include "story/service/IStoryService.h"
#include "story/tutorial/window/TutorialWindow.h"
#include "ui/widgets/SkipButton.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Progress = Orchardy::Scripts::Progress;
namespace Story = Orchardy::Scripts::Story;
namespace Scenes = Orchardy::Scripts::Core::Scenes;
using appscreens::MergeScreenApp;

// The shipped content as a player of the later days meets it: the progress
// record stands at a chore of the three weeks, the chore is paid through the
// chores window and what it brings is played by pointer.
struct LaterDays : testing::TestWithParam<platform::Vector2>, MergeScreenApp {
    LaterDays() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void TearDown() override { EndRun(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return boot->container().Resolve<T>();
    }
    Tools::IPlayerInventoryService& Inventory() { return *Get<Tools::IPlayerInventoryService>(); }

    // Boots a player who stands at chore `chore` of `day` with `totalXp` earned.
    void BootAt(const std::string& day, int dayNumber, int chore, int level, int levelXp, int totalXp) {
        // The platform is started on its own first, because the preferences have to exist and be
        // filled before StartBoot reads them.
        app::LocalPlatform& platform = StartPlatform();
        nlohmann::json record;
        // The caller keeps these values in agreement: in BootAt("day_6", 6, 1, 3, 80, 180) the id
        // and the number name the same day, 1 is its second chore as chores count from 0, and the
        // player is at level 3 with 80 points of progress in it and 180 in all.
        record["playerLevel"] = level;
        record["playerLevelXpProgress"] = levelXp;
        record["playerTotalXpProgress"] = totalXp;
        record["currentDayId"] = day;
        record["currentDay"] = dayNumber;
        record["currentChoreIndex"] = chore;
        record["currentChorePriceOverride"] = 0;
        record["currentChorePriceMultiplier"] = 1.0;
        platform.preferences().SetString("PlayerProgressService", record.dump());
        // A player of these days is past the old versions' reset.
        platform.preferences().SetString("HardResetService", R"({"isResetDone_v125": true})");
        platform.preferences().Commit();
        StartBoot();
        // At most 3600 frames, a minute at the 60 frames a second this file counts with. The loop
        // also ends at that limit, so the ASSERT after it tells which of the two happened.
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        ASSERT_TRUE(InGameplay());
        StepFrames(60);
        WaitForPromisedChapters();
        // Makes sure the record was taken: a player started afresh would stand on another day, and
        // the later failures would be hard to trace back to this.
        ASSERT_EQ(Get<Progress::IPlayerProgressService>()->progressData().currentDayId(), day);
    }

    // Pays the current chore with the chores window's Complete, as a player does.
    void PayTheChore() {
        auto progress = Get<Progress::IPlayerProgressService>();
        // Remembered before the payment, because the change of this index is the sign that the
        // chore was paid.
        const int index = progress->progressData().currentChoreIndex();
        // Adds the full price and 10 more on top of the current balance, so the chore is
        // affordable even for a player with no coins.
        Get<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(progress->currentChorePrice() + 10, "test");
        StepFrames(2);
        ASSERT_TRUE(progress->isChoreFulfilledRx().Value());
        progress->ShowDayProgress();
        ASSERT_TRUE(StepUntil([&] { return IsOpen<Progress::ChoresWindowData>(); }));
        StepFrames(30);
        platform::scene::Node* complete = windows().windowCanvas()->FindChildRecursive("ChoresWindow")->Find("Content/Panel/Complete");
        ASSERT_NE(complete, nullptr);
        TapNode(*complete);
        // Any change of the index counts, so it also passes for the last chore of a day, where the
        // day moves on as well.
        ASSERT_TRUE(StepUntil([&] { return progress->progressData().currentChoreIndex() != index; }, 30)) << "the chore is paid";
    }

    // Lets the chore's presentation and what the queue holds behind it play:
    // level-up and bonus windows are closed by their buttons, as the bot does.
    void SettleThePresentation(int seconds = 20) {
        auto story = Get<Story::IStoryService>();
        // Always runs the full time, even when nothing is left to close. Windows are looked at on
        // every 30th frame, so one second gives two chances to tap, at frames 0 and 30.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            StepFrames(1);
            if (frame % 30 != 0) continue;
            platform::scene::Node* canvas = windows().windowCanvas();
            if (!canvas) continue;
            // Goes from the last child to the first, as the last one is drawn on top. The
            // decrement inside the condition keeps the unsigned index from wrapping: with three
            // children it visits 2, 1 and 0.
            for (size_t i = canvas->childCount(); i-- > 0;) {
                platform::scene::Node* window = canvas->GetChild(i);
                if (!window || !window->activeInHierarchy()) continue;
                // Tutorials and chats are left for the test to play. Leaving the loop, rather than
                // going on to the next child, also keeps the windows beneath them from being
                // tapped.
                if (window->name().find("Tutorial") != std::string::npos || window->name().find("StoryMessenger") != std::string::npos)
                    break;
                // Close is preferred to Claim, and the first button found is the last resort, for
                // windows that have neither.
                if (auto* close = window->FindChildRecursive("Close"); close && close->activeInHierarchy()) TapNode(*close);
                else if (auto* claim = window->FindChildRecursive("Claim"); claim && claim->activeInHierarchy()) TapNode(*claim);
                else if (auto* button = window->GetComponentInChildren<platform::ui::Button>()) TapNode(button->node());
                // Only the topmost active window is handled in one look, so that a tap can take
                // effect before the next window is considered.
                break;
            }
        }
    }

    // Settles the presentation until `done`, at most `seconds`.
    bool SettleUntil(const std::function<bool()>& done, int seconds = 30) {
        // The condition is checked between whole seconds of settling, so up to a second may pass
        // after it has come true. If it holds at the start, no frame is stepped.
        for (int second = 0; second < seconds && !done(); ++second) SettleThePresentation(1);
        return done();
    }

    void ToTheMergeScreen() {
        auto scenes = Get<Scenes::ISceneService>();
        auto loading = scenes->Load(Scenes::SceneName::MergeScreenScene, true, false);
        // Waits for the load task and the screen together, as the end of the one alone does not
        // say that the field can be used.
        ASSERT_TRUE(StepUntil([&] { return loading.IsCompleted() && OnMergeScreen(); }, 20));
        StepFrames(60);
    }

    Story::TutorialWindow* Tutorial() {
        platform::scene::Node* canvas = windows().windowCanvas();
        // Null both without a canvas and without a tutorial on it, so the tests can poll it right
        // after a scene change.
        return canvas ? canvas->GetComponentInChildren<Story::TutorialWindow>() : nullptr;
    }

    // An open order of the board, its ingredients placed and dragged onto the pot cells.
    void PrepareAnOpenOrder(Orders::IOrdersService& orders, std::shared_ptr<Orders::OrderData>& order) {
        // The order goes back through a parameter because gtest's ASSERT macros work only in
        // functions that return void.
        order = nullptr;
        // The loop does not stop at a match, so the last suitable order of the collection is the
        // one prepared.
        for (const auto& [id, candidate] : orders.ordersRx())
            if (candidate && candidate->status() == Orders::EOrderStatus::Open && !candidate->requirements.empty()) order = candidate;
        ASSERT_NE(order, nullptr);
        const auto& potCells = state().specialCells();
        // Requirement i goes to pot cell i, and the loop ends at the shorter of the two lists.
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            // An item's id is its category followed by its level: "PlantItem" and 2 give
            // "PlantItem2".
            Field::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            ASSERT_NE(cell, nullptr);
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
    }
};

// The chore that reaches level 4 starts the mortar's chapter; on the merge
// screen the mortar opens with its tutorial and grinds an item to dust.
TEST_P(LaterDays, TheMortarArrivesWithItsChoreOpensWithItsTutorialAndGrinds) {
    // Taken off the list of chapters counted as played, and before the boot, so that this tutorial
    // can still start.
    std::erase(chaptersPlayedBefore, "tutorial_mortar");
    ASSERT_NO_FATAL_FAILURE(BootAt("day_6", 6, 1, 3, 80, 180));
    // The starting state is checked so that the change below can be put down to the paid chore.
    ASSERT_EQ(Inventory().mortarLockStateRx().Value(), Tools::EToolLockState::Locked);
    ASSERT_NO_FATAL_FAILURE(PayTheChore());
    // Any state other than Locked is enough here, since the mortar becomes Unlocked only later, on
    // the merge screen.
    ASSERT_TRUE(SettleUntil([&] { return Inventory().mortarLockStateRx().Value() != Tools::EToolLockState::Locked; }))
        << "the chore's chapter readies the mortar";
    SettleThePresentation();
    ASSERT_NO_FATAL_FAILURE(ToTheMergeScreen());

    ASSERT_TRUE(StepUntil([&] { return Inventory().mortarLockStateRx().Value() == Tools::EToolLockState::Unlocked; }, 20));
    ASSERT_TRUE(StepUntil([&] { return Tutorial() != nullptr; }, 20)) << "the mortar's tutorial follows its unlock";
    StepFrames(90);
    Shot("content_mortar_tutorial_" + SizeName() + ".png");
    auto story = Get<Story::IStoryService>();
    // Each round taps the middle of the screen and gives the chapter 60 frames to end. Ten taps
    // are the limit, so a tutorial that ignores them fails at the ASSERT and does not hang.
    for (int tap = 0; tap < 10 && story->isChapterRunning(); ++tap) {
        InProcessApp::Tap({size.x / 2, size.y / 2});
        StepFrames(60);
    }
    ASSERT_FALSE(story->isChapterRunning()) << "a tap ends the mortar's tutorial";

    platform::scene::Node* mortarNode = root()->Find("MortarTool");
    ASSERT_NE(mortarNode, nullptr);
    const platform::Vector3 at = mortarNode->position();
    Field::HexCell* cell = Place("PlantItem2");
    ASSERT_NE(cell, nullptr);
    // The mortar stands in the world and not on the canvas, so its place goes through the camera
    // to become a screen point for the drop.
    Drag(*cell, camera()->camera().WorldToScreenPoint({at.x, at.y}));
    StepFrames(90);
    // The result is looked for in the cell the item was dragged from: the mortar changes the item
    // and leaves it there, not in a cell of its own.
    ASSERT_TRUE(cell->hasItem());
    EXPECT_EQ(cell->itemReactive()->descriptor().categoryId, "DustItem") << "the mortar grinds";
}

// The first chore of the second week brings the second pot: it opens with its
// tutorial and brews beside the first.
TEST_P(LaterDays, TheSecondPotArrivesWithItsChoreOpensWithItsTutorialAndBrewsBesideTheFirst) {
    std::erase(chaptersPlayedBefore, "tutorial_second_pot");
    // ServerTime keeps its clocks for the whole process, so the end of the test sets them back to
    // null for the tests that follow.
    Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
    ASSERT_NO_FATAL_FAILURE(BootAt("day_7", 7, 0, 4, 20, 210));
    // The record starts the player at day 7 without the days that give the first pot, so its skin
    // and its unlock are set by hand.
    Inventory().SetPotActiveSkin(0, "frog");
    Inventory().SetPotLockState(0, Tools::EToolLockState::Unlocked);
    ASSERT_NO_FATAL_FAILURE(PayTheChore());
    // Pots count from 0, so index 1 is the second one. As with the mortar, the chore only readies
    // it and the merge screen unlocks it.
    ASSERT_TRUE(SettleUntil([&] { return Inventory().potsLockStatesRx()[1]->Value() != Tools::EToolLockState::Locked; }))
        << "the chore's pot reward readies the second pot";
    SettleThePresentation(30);
    ASSERT_NO_FATAL_FAILURE(ToTheMergeScreen());
    ASSERT_TRUE(StepUntil([&] { return Inventory().potsLockStatesRx()[1]->Value() == Tools::EToolLockState::Unlocked; }, 20));
    ASSERT_TRUE(StepUntil([&] { return Tutorial() != nullptr; }, 20)) << "the second pot's tutorial follows its unlock";
    StepFrames(90);
    auto story = Get<Story::IStoryService>();
    auto& table = *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>();
    for (int tap = 0; tap < 10 && story->isChapterRunning(); ++tap) {
        // Read again before each tap, because the table may have moved its pots since the last
        // one.
        const platform::Vector3 pot = table.PotAt(0)->node().position();
        InProcessApp::Tap(camera()->camera().WorldToScreenPoint({pot.x, pot.y}));
        StepFrames(60);
    }
    ASSERT_FALSE(story->isChapterRunning()) << "a tap on the table ends the second pot's tutorial";
    Shot("content_two_pots_" + SizeName() + ".png");

    // One brewing in each pot: the first takes an order, then the second.
    auto& pots = *sceneContainer().Resolve<Tools::IPotTableService>();
    auto& orders = *sceneContainer().Resolve<Orders::IOrdersService>();
    int brewing = 0;
    // Each round fills the pot cells for one order and taps the pot to start it. The count is
    // overwritten each time, so the final 2 is reached only if the first brew is still there when
    // the second has begun.
    for (int round = 0; round < 2; ++round) {
        std::shared_ptr<Orders::OrderData> order;
        ASSERT_NO_FATAL_FAILURE(PrepareAnOpenOrder(orders, order)) << "round " << round;
        StepFrames(10);
        const platform::Vector3 front = table.PotAt(0)->node().position();
        InProcessApp::Tap(camera()->camera().WorldToScreenPoint({front.x, front.y}));
        StepFrames(120);
        brewing = static_cast<int>(pots.potionCraftEventsRx().Count());
        StepFrames(60);
    }
    EXPECT_EQ(brewing, 2) << "both pots brew at once";
    Shot("content_two_pots_brewing_" + SizeName() + ".png");
    Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
}

// The bot plays the pot in front of the table: with the second pot turned to
// the front it brews there, and a brew finished in a pot that now stands at
// the side is claimed from its order's card.
TEST_P(LaterDays, TheBotBrewsInThePotInFrontAndClaimsABrewAtTheSideFromItsCard) {
    Orchardy::Scripts::Core::ServerTime::SetClocks(&clock, &clock);
    ASSERT_NO_FATAL_FAILURE(BootAt("day_7", 7, 0, 4, 20, 210));
    // Both pots are made ready before the merge screen loads, so the table comes up with the two
    // of them and no chore or tutorial is needed.
    for (int pot : {0, 1}) {
        Inventory().SetPotActiveSkin(pot, pot == 0 ? "frog" : "owl");
        Inventory().SetPotLockState(pot, Tools::EToolLockState::Unlocked);
    }
    ASSERT_NO_FATAL_FAILURE(ToTheMergeScreen());
    auto& table = *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>();
    auto& pots = *sceneContainer().Resolve<Tools::IPotTableService>();
    auto& orders = *sceneContainer().Resolve<Orders::IOrdersService>();
    // Gives -1 while no pot is active, a value that neither of the waits below accepts.
    const auto front = [&] { return pots.activePotRx().Value() ? pots.activePotRx().Value()->posIndex() : -1; };
    table.SwitchToPot(1, false);
    // The order is prepared only once the service reports pot 1 as active, not just after the
    // table was told to turn.
    ASSERT_TRUE(StepUntil([&] { return front() == 1; }, 5));

    std::shared_ptr<Orders::OrderData> order;
    // Prepared by the test and not by the bot, so the order whose brewing is awaited is known
    // beforehand.
    ASSERT_NO_FATAL_FAILURE(PrepareAnOpenOrder(orders, order));

    bot::GameClock botClock;
    // The bot writes its output here, so the file stays open until the last frame the bot plays.
    std::FILE* out = std::tmpfile();
    bot::Bot player({&boot->container(), &engine.scenes(), &backend, &botClock, out, size, nullptr});
    // Lets the bot act before every frame, so that the frame handles its input. It stops as soon
    // as `done` holds, or after `seconds` times 60 frames, 900 for 15 seconds, and returns what
    // `done` says then.
    const auto play = [&](const std::function<bool()>& done, int seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
            player.BeforeFrame();
            StepFrames(1);
        }
        return done();
    };
    std::shared_ptr<Tools::PotionCraftEvent> brewing;
    // Besides answering, it keeps the event it found: the test later needs it to read the pot and
    // to skip the brewing time. The match is by the order object itself, so a brew for another
    // order does not count.
    const auto brewOf = [&] {
        for (const auto& event : pots.potionCraftEventsRx())
            if (event && event->orderData() == order) brewing = event;
        return brewing != nullptr;
    };
    ASSERT_TRUE(play(brewOf, 15)) << "the bot brews the prepared order";
    ASSERT_NE(brewing->potData(), nullptr);
    EXPECT_EQ(brewing->potData()->posIndex(), 1) << "in the pot in front";

    // Turning pot 0 to the front moves the running brew to the side, which is the situation the
    // bot has to cope with next.
    table.SwitchToPot(0, false);
    ASSERT_TRUE(StepUntil([&] { return front() == 0; }, 5));
    // Skips 24 * 3600 = 86400, a full day in seconds, so the brew is over without stepping through
    // its time. The order's status follows in the frames after it.
    brewing->SkipTime(24 * 3600);
    ASSERT_TRUE(StepUntil([&] { return order->status() == Orders::EOrderStatus::Completed; }, 5));
    // A claim shows in one of two ways, by a status other than Completed or by the order leaving
    // the board, and either one is accepted.
    EXPECT_TRUE(play([&] { return order->status() != Orders::EOrderStatus::Completed || !orders.ordersRx().Contains(order->id()); }, 20))
        << "the bot claims the brew at the side from its card";
    std::fclose(out);
    Orchardy::Scripts::Core::ServerTime::SetClocks(nullptr, nullptr);
}

// After the last chores the bot has nothing to pay in the tower, yet it goes
// there now and then and comes back, as a player between sessions: what the
// merge screen offers on its entry (a choice order's run) is met that way.
TEST_P(LaterDays, OnTheLastStoryDayTheBotStillVisitsTheTowerEveryFewGameHours) {
    ASSERT_NO_FATAL_FAILURE(BootAt("day_22", 22, 0, 4, 20, 210));
    // Confirms that no chore is left to pay; otherwise a trip to the tower could be for a chore
    // and would prove nothing about the visits.
    ASSERT_TRUE(Get<Progress::IPlayerProgressService>()->isComingSoonActive());
    Get<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage().Add(5000, "test");
    ASSERT_NO_FATAL_FAILURE(ToTheMergeScreen());

    bot::GameClock botClock;
    std::FILE* out = std::tmpfile();
    bot::Bot player({&boot->container(), &engine.scenes(), &backend, &botClock, out, size, nullptr});
    const auto play = [&](const std::function<bool()>& done, int seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
            player.BeforeFrame();
            StepFrames(1);
        }
        return done();
    };
    const auto left = [&] { return !OnMergeScreen(); };
    // False means that 600 frames went by without the bot leaving the merge screen.
    EXPECT_FALSE(play(left, 10)) << "the bot plays the merge screen at first";
    // Moves only the bot's own clock, so the three hours pass for its decisions without any frames
    // of the game.
    botClock.Advance(std::chrono::hours(3));
    ASSERT_TRUE(play(left, 20)) << "three game hours later it goes to the tower";
    EXPECT_TRUE(play([&] { return OnMergeScreen(); }, 60)) << "and comes back to the merge screen";
    // Another 600 frames without leaving show that the visit has started the wait anew; otherwise
    // the bot would turn back to the tower at once.
    EXPECT_FALSE(play(left, 10)) << "where it plays again";
    std::fclose(out);
}

// The chest that picks for the orders opens its details from the info box;
// the big chest asks the player to choose.
TEST_P(LaterDays, ChestsOpenTheirDetailsByTapAndTheBigChestLetsThePlayerChoose) {
    BootToMergeScreen();
    if (HasFatalFailure()) return;
    Field::HexCell* chest = Place("TreasureChest2");
    ASSERT_NE(chest, nullptr);
    // One tap only selects the chest, which fills the info box; the chest is not opened by it.
    Tap(*chest);
    platform::scene::Node* details = root()->Find("MergeScreenCanvas/InfoBoxView/Details/Button");
    ASSERT_TRUE(details && details->activeInHierarchy()) << "the info box offers the chest's details";
    TapNode(*details);
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ChestDropDetailsWindowData>(); })) << "a tap opens the chest's details";
    StepFrames(30);
    Shot("content_chest_details_" + SizeName() + ".png");
    windows().CloseFor<Orders::ChestDropDetailsWindowData>("unknown");
    // The window has to be gone before the next chest is tapped, or it could still take the taps
    // meant for the field.
    ASSERT_TRUE(StepUntil([&] { return IsGone<Orders::ChestDropDetailsWindowData>(); }));

    Field::HexCell* big = Place("TreasureChest3");
    ASSERT_NE(big, nullptr);
    // The first tap selects the chest and the second opens it.
    Tap(*big);
    Tap(*big);
    ASSERT_TRUE(StepUntil([&] { return IsOpen<Orders::ChooseYourRewardWindowData>(); })) << "the player-pick chest asks";
    StepFrames(20);
    auto* window = InWindows<Orders::ChooseYourRewardWindow>("ChooseYourRewardWindow");
    ASSERT_NE(window, nullptr);
    // With fewer than two cards there would be nothing to choose between.
    EXPECT_GE(window->cards().size(), 2u);
    Shot("content_choose_reward_" + SizeName() + ".png");
}

// The last chore of day 6 pays the garden chat: it plays between the days.
TEST_P(LaterDays, TheGardenChatPlaysBetweenTheSixthAndSeventhDays) {
    using ChatData = Story::Messenger::StoryMessengerWindowData;
    ASSERT_NO_FATAL_FAILURE(BootAt("day_6", 6, 3, 4, 10, 200));
    ASSERT_NO_FATAL_FAILURE(PayTheChore());
    // The day changes with the payment itself, before the chat has played, so a chat that fails to
    // open cannot hold the progress back.
    EXPECT_EQ(Get<Progress::IPlayerProgressService>()->progressData().currentDayId(), "day_7");
    bool chatShown = false;
    // SettleThePresentation closes the windows in front of the chat but leaves the chat itself
    // alone, so it is still open when asked for. The counter gives at most 1800 / 30 = 60 rounds,
    // each of which steps 60 frames.
    for (int frame = 0; frame < 60 * 30 && !chatShown; frame += 30) {
        SettleThePresentation(1);
        chatShown = IsOpen<ChatData>();
    }
    ASSERT_TRUE(chatShown) << "the chat opens as the chore's reward";
    StepFrames(60);
    Shot("content_garden_chat_" + SizeName() + ".png");
    platform::scene::Node* chat = windows().windowCanvas()->FindChildRecursive("StoryMessengerWindow");
    ASSERT_NE(chat, nullptr);
    // The test does not rely on the number of lines: it taps Continue once that is shown and Next
    // until then, for at most eight taps. Both buttons are looked up anew each round, while the
    // window is known to be open.
    for (int line = 0; line < 8 && IsOpen<ChatData>(); ++line) {
        platform::scene::Node* proceed = chat->Find("Content/Panel/Continue");
        platform::scene::Node* next = chat->Find("Content/Panel/Next");
        if (proceed && proceed->activeInHierarchy()) TapNode(*proceed);
        else if (next) TapNode(*next);
        StepFrames(40);
    }
    EXPECT_TRUE(StepUntil([&] { return !IsOpen<ChatData>(); })) << "the chat closes after its last line";
}

INSTANTIATE_TEST_SUITE_P(Phones, LaterDays, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

// A first start plays the intro comics inside the intro chapter; the skip
// button ends them and the chapter goes on to the tower's intro.
TEST(IntroComicsInTheIntro, AFirstStartPlaysTheComicsAndTheirSkipLetsTheIntroGoOn) {
    MergeScreenApp app({1080, 1920});
    app.size = {1080, 1920};
    // Set before the platform starts, so that the intro is still ahead of this player and is not
    // counted as played.
    app.pastFirstChapters = false;
    app.StartPlatform();
    app.StartBoot();
    ASSERT_TRUE(app.StepUntil([&] { return app.InGameplay(); }, 60));
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Progress::IntroComicsWindowData>(); }, 20)) << "the intro opens the comics";
    auto story = app.boot->container().Resolve<Story::IStoryService>();
    // The chapter is still running behind the open window, which shows that the comics are one of
    // its steps and not a window opened beside it.
    EXPECT_TRUE(story->isChapterRunning());
    app.StepFrames(120);
    app.Shot("content_intro_comics_1080x1920.png");
    auto* comics = app.InWindows<Story::Intro::IntroComicsWindow>("IntroComicsWindowView");
    ASSERT_NE(comics, nullptr);
    ASSERT_NE(comics->skipButton(), nullptr);
    // Stops tapping once the window is no longer open, so no tap goes to a button that is on its
    // way out; up to three tries are made.
    for (int tap = 0; tap < 3 && app.IsOpen<Progress::IntroComicsWindowData>(); ++tap) {
        app.TapNode(comics->skipButton()->button()->node());
        app.StepFrames(30);
    }
    ASSERT_TRUE(app.StepUntil([&] { return app.IsGone<Progress::IntroComicsWindowData>(); })) << "the skip closes the comics";
    // A chapter that has already ended counts as having gone on too, so the check does not depend
    // on catching it between two steps.
    ASSERT_TRUE(app.StepUntil([&] { return story->state().stepIndex() > 1 || !story->isChapterRunning(); }, 20))
        << "the intro goes on past its comics";
    app.EndRun();
}

} // namespace
