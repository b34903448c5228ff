#include "MergeScreenApp.h"

#include "events/ruvara/RuvaraSpecialEvent.h"
#include "events/ruvara/RuvaraChestTooltip.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/service/IPendingRewardService.h"
#include "story/service/IStoryService.h"
#include "core/time/ServerTime.h"
#include "orders/storage/TowerButton.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "story/service/StoryStepStartedAnalyticMessage.h"

#include "events/ruvara/RuvaraChoiceSpecialEvent.h"
#include "events/ruvara/RuvaraEventActivationWindow.h"
#include "orders/windows/ChooseYourRewardCardView.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace Orders = Orchardy::Scripts::Orders;
namespace Ruvara = Orchardy::Scripts::Events::Ruvara;
namespace Field = Orchardy::Scripts::MergeField;

struct RuvaraApp : appscreens::MergeScreenApp {
    explicit RuvaraApp(platform::Vector2 screen) : MergeScreenApp(screen) { size = screen; }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    Ruvara::RuvaraSpecialEvent& ruvara() { return *sceneContainer().Resolve<Ruvara::RuvaraSpecialEvent>(); }
    std::shared_ptr<Orders::OrderData> QueenOrder() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->clientId() == "RuvaraQueen") return order;
        return nullptr;
    }
    Orders::OrderView* Card(int32_t id) {
        Orders::IOrderView* view = nullptr;
        return sceneContainer().Resolve<Orders::OrdersPanelView>()->TryGetOrderView(id, view) ? dynamic_cast<Orders::OrderView*>(view)
                                                                                             : nullptr;
    }
    // Starts the chain through the shipped chapter and lets the first card come in.
    std::shared_ptr<Orders::OrderData> StartChain() {
        auto story = boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>();
        task::Task<void> chapter = story->EnqueueChapter("story_ruvara_arrival");
        if (!StepUntil([&] { return OnMergeScreen() && QueenOrder() != nullptr; }, 20)) return nullptr;
        StepFrames(120);
        for (int i = 0; i < 5; ++i) {
            InProcessApp::Tap({size.x / 2, size.y / 2});
            StepFrames(30);
        }
        return QueenOrder();
    }
    void Claim(const std::shared_ptr<Orders::OrderData>& order) {
        order->SetStatus(Orders::EOrderStatus::Completed);
        StepFrames(40);
        if (Orders::OrderView* card = Card(order->id())) TapNode(card->completeButton()->node());
    }
    bool LeaveAndComeBack() {
        // A clock moved by hours lets timers fire at once: a card that comes in
        // then holds the input for its arrival and can swallow the first tap.
        bool left = false;
        for (int attempt = 0; attempt < 3 && !left; ++attempt) {
            auto* tower = root() ? root()->FindChildRecursive("TowerButton") : nullptr;
            if (!tower) {
                ADD_FAILURE() << "no tower button on the merge screen";
                return false;
            }
            TapNode(*tower);
            left = StepUntil([this] { return !OnMergeScreen(); }, 10);
        }
        if (!left) {
            ADD_FAILURE() << "three taps on the tower button did not leave the merge screen";
            return false;
        }
        StepFrames(120);
        if (!engine.debugOptions().Press("Merge field", "Open the merge screen")) {
            ADD_FAILURE() << "the debug option to open the merge screen is missing";
            return false;
        }
        if (!StepUntil([this] { return OnMergeScreen(); }, 20)) {
            ADD_FAILURE() << "the merge screen did not open again";
            return false;
        }
        StepFrames(60);
        return true;
    }
    size_t ItemsOnField() {
        size_t count = 0;
        for (const auto& cell : state().cells())
            if (cell && cell->hasItem()) ++count;
        return count;
    }
};

class RuvaraOnScreen : public testing::TestWithParam<platform::Vector2> {};

// The day-3 chapter of the shipped story starts the chain: the queen's first
// order is on the board, pays 0.7 of its price, and claimed by a tap on its
// card it throws its chest's items onto the field and starts the cooldown.
TEST_P(RuvaraOnScreen, TheStorysStepPostsTheQueensOrderWhoseClaimThrowsTheChestOntoTheField) {
    RuvaraApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    ASSERT_EQ(app.QueenOrder(), nullptr) << "no Ruvara order before the story asks for one";
    auto story = app.boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>();
    task::Task<void> chapter = story->EnqueueChapter("story_ruvara_arrival");
    ASSERT_TRUE(app.StepUntil([&] { return app.OnMergeScreen() && app.QueenOrder() != nullptr; }, 20))
        << "the chapter's step creates the first order";
    app.StepFrames(120);
    auto order = app.QueenOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->name(), "first_ruvara_order");
    EXPECT_TRUE(app.ruvara().isActivated());
    EXPECT_EQ(order->reward().Get<Orders::CoinsOrderReward>(),
              Orders::CoinsOrderReward::EvaluateAmount(order->EvaluateOrderPrice(), 0.7f));
    // The tutorial chapter the first card queues shows its message; the player taps it away.
    for (int i = 0; i < 5; ++i) {
        app.InProcessApp::Tap({app.size.x / 2, app.size.y / 2});
        app.StepFrames(30);
    }
    Orders::OrderView* card = app.Card(order->id());
    ASSERT_NE(card, nullptr);
    app.Shot("ruvara_chest_order_card_" + app.SizeName() + ".png");

    // A tap on the card's plate, away from its buttons, opens the chest's tooltip; a press elsewhere closes it.
    const auto box = app.BoxOf(card->node());
    app.InProcessApp::Tap({box.left + 0.12f * (box.right - box.left), box.bottom + 0.62f * (box.top - box.bottom)});
    ASSERT_TRUE(app.StepUntil([&] { return app.ruvara().openChestTooltip() != nullptr; }, 2)) << "the card opens its chest's tooltip";
    app.StepFrames(20);
    app.Shot("ruvara_chest_tooltip_" + app.SizeName() + ".png");
    app.InProcessApp::Tap({app.size.x / 2, app.size.y * 0.8f});
    EXPECT_TRUE(app.StepUntil([&] { return app.ruvara().openChestTooltip() == nullptr; }, 2)) << "a press outside closes it";

    const size_t before = app.ItemsOnField();
    order->SetStatus(Orders::EOrderStatus::Completed);
    app.StepFrames(40);
    card = app.Card(order->id());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->completeButton()->node().activeInHierarchy());
    app.TapNode(card->completeButton()->node());
    EXPECT_FALSE(app.orders().ordersRx().Contains(order->id())) << "the claim takes the order off the board";
    EXPECT_GT(app.ruvara().chestOrderCooldownEndTicks(), 0) << "the claimed chest order starts the cooldown";
    ASSERT_TRUE(app.StepUntil([&] { return app.ItemsOnField() > before; }, 5)) << "the queen throws the first item";
    app.StepFrames(9);
    app.Shot("ruvara_chest_mid_throw_" + app.SizeName() + ".png");
    app.StepFrames(400);
    EXPECT_EQ(app.ItemsOnField(), before + 3) << "TreasureChest1 throws its three charges onto the field";
    EXPECT_EQ(app.QueenOrder(), nullptr) << "the next order waits for the cooldown";
    EXPECT_TRUE(app.ruvara().isCooldownTimerRunning());
}

// The cooldown outlives the visit: back before three hours nothing is posted;
// back three hours and a second after the claim, the next row's order is.
TEST(RuvaraInTheApp, AVisitAfterTheCooldownPostsTheNextOrderOfTheChain) {
    struct OffsetBack {
        ~OffsetBack() { Orchardy::Scripts::Core::ServerTime::setDebugOffset(Orchardy::Scripts::Core::TimeSpan::zero()); }
    } back;
    RuvaraApp app({720, 1280});
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    auto first = app.StartChain();
    ASSERT_NE(first, nullptr);
    // The claim lands somewhere within the frames stepped after it, and a loaded
    // machine can take many seconds of wall time for them: bound it on both sides.
    const auto before = Orchardy::Scripts::Core::ServerTime::UtcNow();
    app.Claim(first);
    app.StepFrames(400);
    const auto after = Orchardy::Scripts::Core::ServerTime::UtcNow();
    const int64_t end = app.ruvara().chestOrderCooldownEndTicks();
    ASSERT_GT(end, 0);
    const int64_t threeHours = 3 * 3600 * Orchardy::Scripts::Core::DateTime::kTicksPerSecond;
    EXPECT_GE(end, before.ticks + threeHours - Orchardy::Scripts::Core::DateTime::kTicksPerSecond)
        << "the cooldown ends three hours after the claim";
    EXPECT_LE(end, after.ticks + threeHours + Orchardy::Scripts::Core::DateTime::kTicksPerSecond);

    using Orchardy::Scripts::Core::ServerTime;
    ServerTime::setDebugOffset(ServerTime::debugOffset() + std::chrono::hours(2));
    ASSERT_TRUE(app.LeaveAndComeBack());
    EXPECT_EQ(app.QueenOrder(), nullptr) << "two hours later the cooldown still runs";
    EXPECT_EQ(app.ruvara().chestOrderCooldownEndTicks(), end);

    ServerTime::setDebugOffset(ServerTime::debugOffset() + std::chrono::hours(1) + std::chrono::seconds(1));
    ASSERT_TRUE(app.LeaveAndComeBack());
    auto next = app.QueenOrder();
    ASSERT_NE(next, nullptr) << "three hours and a second later the next order is there";
    EXPECT_EQ(next->name(), "ruvara_order_0_1");
    EXPECT_EQ(app.ruvara().currentOrderIndex(), 1);
    EXPECT_EQ(app.ruvara().chestOrderCooldownEndTicks(), 0);
}

// With no free cell the queen still throws: each item lands in the pending box.
TEST(RuvaraInTheApp, AFullFieldSendsTheThrownChestToThePendingBox) {
    RuvaraApp app({720, 1280});
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    auto first = app.StartChain();
    ASSERT_NE(first, nullptr);
    while (app.service().TryPlacePendingRewardItem("PlantItem1", {0, 0, 0}, std::nullopt) == Field::EActionStatus::Success) {}
    app.StepFrames(60);
    auto pending = app.boot->container().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>();
    const auto waiting = [&pending] {
        size_t units = 0;
        for (const auto& reward : pending->mergeFieldPendingRewards()) units += static_cast<size_t>(reward.count);
        return units;
    };
    const size_t before = waiting();
    const size_t items = app.ItemsOnField();
    app.Claim(first);
    app.StepFrames(400);
    EXPECT_EQ(app.ItemsOnField(), items) << "nothing fits on the field";
    EXPECT_EQ(waiting(), before + 3) << "TreasureChest1's three items wait in the pending box";
}

std::string Stamp(Orchardy::Scripts::Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

// A run in the data folder's schedule starts through the calendar: on the
// merge screen the choice order is posted and its window offered; the second
// card, tapped and confirmed, becomes the order's extra reward.
// A choice run scheduled from an hour ago to ten hours on, from level 2.
void ScheduleChoiceRun(RuvaraApp& app) {
    namespace Core = Orchardy::Scripts::Core;
    app.beforeBoot = [&app] {
        const auto deviceNow =
            std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
        const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
        nlohmann::json schedule = nlohmann::json::array(
            {{{"featureName", "RuvaraChoiceSpecialEvent"}, {"startDate", Stamp(now - std::chrono::hours(1))},
              {"endDate", Stamp(now + std::chrono::hours(10))}, {"configId", "ruvara_choice_config_1"}, {"comingSoonHours", 0}}});
        std::ofstream(app.InProcessApp::root / "data" / "remote_config.json")
            << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"ruvara_choice_special_event_enabled", true},
                                          {"ruvara_choice_special_event_min_level", 2}}}}
                   .dump();
    };
}

TEST_P(RuvaraOnScreen, AScheduledChoiceRunOffersItsCardsAndThePickedOneJoinsTheOrder) {
    namespace Core = Orchardy::Scripts::Core;
    RuvaraApp app(GetParam());
    Core::ServerTime::SetClocks(&app.clock, &app.clock);
    struct ClocksBack {
        ~ClocksBack() { Core::ServerTime::SetClocks(nullptr, nullptr); }
    } back;
    ScheduleChoiceRun(app);
    app.BootToMergeScreen(2);
    if (HasFatalFailure()) return;
    auto choice = app.boot->container().Resolve<Ruvara::RuvaraChoiceSpecialEvent>();
    ASSERT_TRUE(choice->currentRun().has_value()) << "the calendar handed the run over";
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Ruvara::RuvaraEventActivationWindowData>(); }, 20))
        << "the merge screen offers the choice window";
    auto order = choice->LiveOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->name().starts_with("ruvara_choice_"));
    EXPECT_EQ(order->reward().Get<Orders::CoinsOrderReward>(),
              Orders::CoinsOrderReward::EvaluateAmount(order->EvaluateOrderPrice(), 0.7f));
    app.StepFrames(60);
    auto* window = app.InWindows<Ruvara::RuvaraEventActivationWindow>("RuvaraEventActivationWindow");
    ASSERT_NE(window, nullptr);
    app.Shot("ruvara_choice_description_" + app.SizeName() + ".png");

    app.TapNode(window->goButton()->node());
    EXPECT_EQ(window->phase(), 1);
    app.StepFrames(40);
    app.Shot("ruvara_choice_cards_" + app.SizeName() + ".png");
    app.TapNode(window->goButton()->node());
    EXPECT_FALSE(window->confirmed()) << "the button does nothing before a card is picked";
    ASSERT_GE(window->cards().size(), 3u);
    app.TapNode(window->cards()[1]->node());
    EXPECT_EQ(window->selectedCard(), 1);
    app.StepFrames(20);
    app.Shot("ruvara_choice_card_selected_" + app.SizeName() + ".png");
    app.TapNode(window->goButton()->node());
    ASSERT_TRUE(app.StepUntil([&] { return app.IsGone<Ruvara::RuvaraEventActivationWindowData>(); }, 5));
    EXPECT_EQ(choice->save().chosenRewardIndex, 1);
    ASSERT_EQ(order->extraRewards().size(), 1u);
    EXPECT_EQ(order->extraRewards()[0].id(), "common_pack");
    EXPECT_EQ(order->extraRewards()[0].type(), "StickerPack");
    app.StepFrames(90);
    app.Shot("ruvara_choice_order_card_" + app.SizeName() + ".png");
}

// The choice window can be left by its close from its first page: the order
// stays without a card, and the merge screen's next visit offers the window again.
TEST(RuvaraInTheApp, TheChoiceWindowClosedWithoutAPickKeepsTheOrderAndReturnsAtTheNextVisit) {
    namespace Core = Orchardy::Scripts::Core;
    RuvaraApp app({720, 1280});
    Core::ServerTime::SetClocks(&app.clock, &app.clock);
    struct ClocksBack {
        ~ClocksBack() { Core::ServerTime::SetClocks(nullptr, nullptr); }
    } back;
    ScheduleChoiceRun(app);
    app.BootToMergeScreen(2);
    if (HasFatalFailure()) return;
    auto choice = app.boot->container().Resolve<Ruvara::RuvaraChoiceSpecialEvent>();
    ASSERT_TRUE(app.StepUntil([&] { return app.IsOpen<Ruvara::RuvaraEventActivationWindowData>(); }, 20));
    app.StepFrames(60);
    auto* window = app.InWindows<Ruvara::RuvaraEventActivationWindow>("RuvaraEventActivationWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->close(), nullptr);
    EXPECT_TRUE(window->close()->node().activeInHierarchy()) << "the first page has its close";
    const auto order = choice->LiveOrder();
    ASSERT_NE(order, nullptr);
    app.TapNode(window->close()->node());
    ASSERT_TRUE(app.StepUntil([&] { return app.IsGone<Ruvara::RuvaraEventActivationWindowData>(); }, 5));
    EXPECT_EQ(choice->LiveOrder(), order) << "the order stays";
    EXPECT_EQ(choice->save().chosenRewardIndex, -1);
    EXPECT_TRUE(order->extraRewards().empty()) << "no card joined it";

    ASSERT_TRUE(app.LeaveAndComeBack());
    EXPECT_TRUE(app.StepUntil([&] { return app.IsOpen<Ruvara::RuvaraEventActivationWindowData>(); }, 20))
        << "the next visit offers the choice again";
}

// The card taken away while the queen is between throws ends the show: the
// throws still owed are granted at once and the field's flights lose the
// chest's flavour, so later rewards fly the ordinary way.
TEST(RuvaraInTheApp, ACardDestroyedMidShowGrantsTheRestOfTheChestAndClearsTheFlightFlavour) {
    RuvaraApp app({720, 1280});
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    auto first = app.StartChain();
    ASSERT_NE(first, nullptr);
    auto gateway = app.sceneContainer().Resolve<Orchardy::Scripts::Rewards::MergeFieldPlacementGateway>();
    ASSERT_NE(gateway, nullptr);
    const size_t before = app.ItemsOnField();
    const int32_t id = first->id();
    app.Claim(first);
    ASSERT_TRUE(app.StepUntil([&] { return app.ItemsOnField() >= before + 2; }, 5)) << "the queen throws two items";
    ASSERT_LT(app.ItemsOnField(), before + 3) << "the third throw is still to come";
    ASSERT_EQ(gateway->flightFlavor, std::optional<std::string>(Ruvara::RuvaraSpecialEvent::FLIGHT_FLAVOR))
        << "the throws fly with the chest's flavour";
    Orders::OrderView* card = app.Card(id);
    ASSERT_NE(card, nullptr) << "the card is on the strip through the show";
    platform::scene::Object::Destroy(&card->node());
    app.StepFrames(120);
    EXPECT_EQ(app.ItemsOnField(), before + 3) << "TreasureChest1's last charge is granted once the show is cut short";
    EXPECT_FALSE(gateway->flightFlavor.has_value()) << "the cut show leaves no flavour on later flights";
    app.StepFrames(400);
    EXPECT_EQ(app.ItemsOnField(), before + 3) << "nothing is granted twice";
}

// The first order's card asks for the tutorial chapter once a visit: cards
// made again for the first order in the same visit ask nothing more, the
// next visit asks once again.
TEST(RuvaraInTheApp, TheFirstOrdersCardQueuesItsTutorialOnceAVisit) {
    using StepStarted = Orchardy::Scripts::Analytics::AnalyticMessages::Global::StoryStepStartedAnalyticMessage;
    const std::string tutorial = Ruvara::RuvaraSpecialEvent::TUTORIAL_CHAPTER;
    int runs = 0;
    RuvaraApp app({720, 1280});
    // The chapter's one tap-anywhere step started is one run of it.
    auto started = app.engine.broker().Receive<StepStarted>().Subscribe([&](const StepStarted& step) {
        if (step.chapterId == tutorial && step.type.find("TutorialInteraction") != std::string::npos) ++runs;
    });
    struct Unsubscribe {
        rx::Disposable& d;
        ~Unsubscribe() { d.Dispose(); }
    } unsubscribe{started};

    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    auto story = app.boot->container().Resolve<Orchardy::Scripts::Story::IStoryService>();
    auto first = app.StartChain();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(runs, 1) << "the first card queues the tutorial";
    // The story would run the chapter again if asked: only the card's own once-a-visit rule holds it back.
    const auto remakeFirstCard = [&] {
        story->ForgetChapter(tutorial);
        app.orders().RemoveOrder(app.QueenOrder()->id());
        app.StepFrames(60);
        app.ruvara().CreateOrder(std::string("first_ruvara_order"));
        app.StepFrames(120);
        for (int i = 0; i < 3; ++i) {
            app.InProcessApp::Tap({app.size.x / 2, app.size.y / 2});
            app.StepFrames(30);
        }
    };
    for (int remake = 0; remake < 3; ++remake) {
        const int32_t previous = app.QueenOrder()->id();
        remakeFirstCard();
        auto again = app.QueenOrder();
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again->id(), previous);
        ASSERT_EQ(again->name(), "first_ruvara_order");
        ASSERT_NE(app.Card(again->id()), nullptr) << "a new card is made for the first order";
    }
    EXPECT_EQ(runs, 1) << "cards made again in one visit queue nothing more";

    story->ForgetChapter(tutorial);
    ASSERT_TRUE(app.LeaveAndComeBack());
    app.StepFrames(120);
    EXPECT_EQ(runs, 2) << "the next visit's card queues the tutorial once more";
}

INSTANTIATE_TEST_SUITE_P(Sizes, RuvaraOnScreen, testing::Values(platform::Vector2{720, 1280}, platform::Vector2{1080, 1920}));

} // namespace
