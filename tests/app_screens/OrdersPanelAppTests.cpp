/*
 * Runs the game on the merge screen and checks its orders panel against the orders behind it:
 * cards, claims, coin flights, scrolling, the reward bar, the chores slot and the out-of-orders
 * notice. PanelApp boots the game, opens the screen and looks up the panel, the orders and the
 * coins each time it is asked, so its accessors follow a change of scene. The tests change the
 * order model or tap a card, step frames, and then compare the strip, the counters and the board.
 * Most expectations depend on how many frames have passed, at 60 to a second. Each test runs at
 * two phone sizes.
 */
#include "InProcessApp.h"

#include "core/scenes/ISceneService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "orders/panel/ChoresCardView.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "orders/panel/OrderRewardView.h"
#include "orders/panel/OutOfOrdersView.h"
#include "orders/panel/RewardsAndChoresHolder.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "ui/widgets/TimerView.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/avatars/AvatarAnimator.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RaycastResult.h"
#include "platform/view/FramePresenter.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IPendingRewardService.h"
#include "merge_screen/views/MergeFieldRewardView.h"
#include "support/ScreenshotPixels.h"
#include "ui/hud/TopPanelView.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>

namespace {

namespace Orders = Orchardy::Scripts::Orders;
using Orders::EOrderStatus;

// The app on the merge screen, with its orders panel.
struct PanelApp : appscreens::InProcessApp {
    explicit PanelApp(platform::Vector2 screen) : InProcessApp(screen), size(screen) {}

    // A failed ASSERT in here leaves only this method, not the test that called it;
    // HasFatalFailure() is how the test finds out.
    void BootToMergeScreen() {
        ASSERT_TRUE(BootToGameplay()) << "the boot reached gameplay within a minute";
        auto windows = boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
        // Level windows can open a little after gameplay starts, so they are closed five times,
        // half a second apart, before the screen is changed.
        for (int i = 0; i < 5; ++i) {
            StepFrames(30);
            windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
        }
        ASSERT_TRUE(engine.debugOptions().Press("Merge field", "Open the merge screen"));
        // Gives the screen up to 600 frames, ten seconds, to open, and stops as soon as it has.
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) StepFrames(1);
        ASSERT_TRUE(OnMergeScreen()) << "the merge screen opened";
        StepFrames(60);
    }
    // The scene becomes active before its services can be relied on, so the container must also
    // have started before scene() is used.
    bool OnMergeScreen() {
        platform::scene::Scene* scene = engine.scenes().activeScene();
        return scene && scene->name() == "MergeScreenScene" && scene->containerAs<di::Container>() &&
               scene->containerAs<di::Container>()->started();
    }
    // Needs the merge screen to be open, as it dereferences the active scene's container. Nothing
    // is cached: after leaving and coming back, panel() and orders() give the new scene's objects.
    di::Container& scene() { return *engine.scenes().activeScene()->containerAs<di::Container>(); }
    Orders::OrdersPanelView& panel() { return *scene().Resolve<Orders::OrdersPanelView>(); }
    Orders::IOrdersService& orders() { return *scene().Resolve<Orders::IOrdersService>(); }
    // Resolved from the boot's container and not from the scene's, so the coins can still be read
    // after the merge screen is left.
    Orchardy::Scripts::Rewards::ICurrencyStorage& coins() {
        return boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->coinStorage();
    }
    // A snapshot that shares ownership: an order taken from it stays readable after a claim
    // removes it from the board. Its order is that of the service's collection, which need not
    // match the strip.
    std::vector<std::shared_ptr<Orders::OrderData>> Board() {
        std::vector<std::shared_ptr<Orders::OrderData>> board;
        for (const auto& [id, order] : orders().ordersRx()) board.push_back(order);
        return board;
    }
    // Order ids in the strip's order, left to right.
    std::vector<int32_t> StripOrder() {
        // The order is that of the container's children. Children without an order view, or whose
        // view has no order, are passed over.
        std::vector<int32_t> ids;
        platform::scene::Node& container = panel().container()->node();
        for (size_t i = 0; i < container.childCount(); ++i)
            if (auto* card = container.GetChild(i)->GetComponent<Orders::OrderView>(); card && card->order())
                ids.push_back(card->order()->id());
        return ids;
    }
    // Null when the panel has no card for the id, which tests use both to find a card and to prove
    // that there is none.
    Orders::OrderView* Card(int32_t id) {
        Orders::IOrderView* view = nullptr;
        return panel().TryGetOrderView(id, view) ? dynamic_cast<Orders::OrderView*>(view) : nullptr;
    }
    // Completes an order on the model, as a finished brewing does, and lets the card ring in.
    void Complete(const std::shared_ptr<Orders::OrderData>& order, int frames = 40) {
        order->SetStatus(EOrderStatus::Completed);
        StepFrames(frames);
    }
    // More orders than the strip shows, so the last ones need a scroll.
    void FillBoard(int count) {
        // Borrows the item and the client of the first order, so the board must not be empty and
        // that order must have a requirement. The new orders come on top of those already there:
        // FillBoard(5) on a board of three makes eight.
        const auto first = Board().front();
        const std::string item = first->requirements.front().itemConfig().descriptor.id;
        for (int i = 0; i < count; ++i) orders().CreateCustomOrder({item}, first->clientId(), "filler_" + std::to_string(i), -1, false);
        StepFrames(60);
    }
    bool OnBoard(int32_t id) { return orders().ordersRx().Contains(id); }
    // Corner 0 is the lower left and corner 2 the upper right, and only x is compared. The half
    // unit absorbs rounding: in a viewport from 0 to 1000, a card from 700 to 1000.4 is in view
    // and one ending at 1001 is not.
    bool InView(Orders::OrderView& card) {
        platform::ui::RectTransform* viewport = panel().scrollRect()->viewRect();
        platform::Vector3 v[4], c[4];
        viewport->GetWorldCorners(v);
        card.rectTransform()->GetWorldCorners(c);
        return c[0].x >= v[0].x - 0.5f && c[2].x <= v[2].x + 0.5f;
    }
    // Some of the card shows, however little.
    bool PartlyInView(Orders::OrderView& card) {
        // The tolerance works the other way round here: more than half a unit must show. In a
        // viewport from 0 to 1000, a card starting at 999 counts and one starting at 999.7 does
        // not.
        platform::ui::RectTransform* viewport = panel().scrollRect()->viewRect();
        platform::Vector3 v[4], c[4];
        viewport->GetWorldCorners(v);
        card.rectTransform()->GetWorldCorners(c);
        return c[2].x > v[0].x + 0.5f && c[0].x < v[2].x - 0.5f;
    }
    // The client's skeleton is stepped and drawn.
    static bool ClientRunning(Orders::OrderView& card) {
        // The animation is reached through its interface, so it is cast to the component that
        // carries the enabled flag; a null animation counts as not running. The card's client view
        // must have loaded before this is called.
        auto* skeleton = dynamic_cast<platform::scene::Component*>(card.clientView()->skeletonAnimation());
        return skeleton && skeleton->enabled();
    }
    // Scrolls the strip to its far end, as a player's swipe does.
    void ScrollToEnd() {
        platform::ui::RectTransform* content = panel().scrollRect()->content();
        // Content 1500 wide in a viewport of 1000 overflows by 500 and is placed at x = -500.
        // Content that fits gives a negative overflow, which the max turns into 0. The two frames
        // let the panel react to the new position.
        const float overflow = content->rect().width - panel().scrollRect()->viewRect()->rect().width;
        content->setAnchoredPosition({-std::max(0.0f, overflow), content->anchoredPosition().y});
        StepFrames(2);
    }
    // 0 at the start of the strip and negative once it is scrolled towards the end.
    float ContentX() { return panel().scrollRect()->content()->anchoredPosition().x; }
    // The screen size goes into the file name, so the runs at the two phone sizes do not overwrite
    // each other's picture.
    void Shot(const std::string& name) {
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name + "_" + SizeName() + ".png")));
    }
    std::string SizeName() const { return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)); }

    platform::Vector2 size;
};

// The parameter is the screen size, handed straight to PanelApp.
class OrdersPanelOnScreen : public testing::TestWithParam<platform::Vector2> {};

TEST_P(OrdersPanelOnScreen, EveryOrderOfTheBoardHasACardOnThePanel) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    ASSERT_FALSE(app.Board().empty());
    // Equal counts together with a card found for each order rule out both a missing card and a
    // left-over one.
    EXPECT_EQ(app.panel().orderViewCount(), app.Board().size());
    for (const auto& order : app.Board()) EXPECT_NE(app.Card(order->id()), nullptr) << order->ToString();
    app.Shot("orders_panel_open");
}

// An order completed on the model is claimed by a tap on its card's claim
// button; its coins fly to the top panel's counter, which counts up as they
// land and ends on what was promised.
TEST_P(OrdersPanelOnScreen, ATapOnTheClaimButtonFliesTheCoinsIntoTheTopPanelsCounter) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    // Held by shared pointer because the claim removes the order; its id and reward are read now,
    // while it is surely intact.
    const auto order = app.Board().front();
    const int32_t id = order->id();
    const int32_t reward = order->reward().Get<Orders::CoinsOrderReward>();
    const int32_t before = app.coins().amount();
    app.Complete(order);
    Orders::OrderView* card = app.Card(id);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->completeButton()->node().activeInHierarchy()) << "a completed order rings its claim button in";
    app.Shot("orders_panel_completed");

    // Collects the values the counter passes through. The checks below take shown[0] as the amount
    // at the moment of subscribing, so shown[1] is the first portion to land. The list is declared
    // first because the subscription refers to it.
    std::vector<int32_t> shown;
    auto watch = app.coins().amountRx().Subscribe([&shown](const int32_t& amount) { shown.push_back(amount); });
    app.Tap(appscreens::CentreOf(card->completeButton()->node()));
    EXPECT_FALSE(app.OnBoard(id)) << "the claim takes the order off the board";
    // The two amounts part here: from 100 coins with a reward of 30, the promised amount is 130
    // right after the tap, while the shown one must still be below 130.
    EXPECT_EQ(app.coins().promisedAmount(), before + reward) << "the claim promises the coins at once";
    EXPECT_LT(app.coins().amount(), before + reward) << "the counter waits for the coins to land";
    // 36 frames stop in mid-flight for the picture; with the 224 that follow, the coins have 260
    // frames, a little over four seconds, to land.
    app.StepFrames(36);
    app.Shot("orders_panel_coins_flying");
    app.StepFrames(224);
    EXPECT_EQ(app.coins().amount(), before + reward);
    EXPECT_EQ(app.coins().amount(), app.coins().promisedAmount()) << "shown equals promised";
    // Three values are the least that prove counting up: the start, one sum in between and the
    // end. A single jump would give only two.
    ASSERT_GE(shown.size(), 3u) << "the counter counts up in portions as icons land";
    EXPECT_GT(shown[1], before);
    EXPECT_LT(shown[1], before + reward);
    // Compares the nodes themselves: the panel must send its coins to the very anchor the top
    // panel offers, not to another one at the same spot.
    auto* counter = app.scene().Resolve<Orders::OrdersPanelView>()->GetCurrencyAnimationTarget("CoinCurrency");
    auto* top = app.engine.scenes().activeScene()->Find("MergeScreenScene/MergeScreenCanvas/TopPanel");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(counter, top->GetComponent<Orchardy::Scripts::UI::TopPanelView>()->GetCurrencyAnchorByItemCategory("CoinCurrency"));
    EXPECT_EQ(app.Card(id), nullptr) << "the claimed card is removed";
    EXPECT_EQ(app.panel().orderViewCount(), app.Board().size());
    // The card being gone from the lookup is not enough; its removal must also have ended, or it
    // would still hold back new cards.
    EXPECT_EQ(app.panel().removingOrderViewsCount(), 0);
}

// A claim from a finished pot goes through the card: at once when the card
// shows, a snap's duration into the scroll when it must be brought in, at
// once when scrolling is locked, and never for a card still appearing.
TEST_P(OrdersPanelOnScreen, APotClaimWaitsForTheScrollThatBringsTheCardIn) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    // Enough cards to make the strip longer than the viewport, and enough orders for each case to
    // claim one.
    app.FillBoard(5);
    struct Case {
        const char* what;
        bool scrolledAway, locked;
        int framesBeforeClaim;
    };
    const Case cases[] = {{"in view", false, false, -1}, {"needs a scroll", true, false, -1}, {"locked", true, true, -1}};
    // Turns seconds into frames at 60 a second, so a snap of 0.5 seconds would give 30.
    const int snapFrames = static_cast<int>(app.panel().snapDuration() * 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew in each case, since the claim in the case before has taken its order off the
        // board.
        const auto order = app.Board().back();
        const int32_t id = order->id();
        // Completing moves the card to the front and may scroll the strip; 60 frames let both end
        // before the position is set for the case.
        app.Complete(order, 60);
        Orders::OrderView* card = app.Card(id);
        ASSERT_NE(card, nullptr);
        // A completed card leads the strip, so scrolling to the far end is what takes it out of
        // view.
        if (c.scrolledAway) app.ScrollToEnd();
        ASSERT_EQ(app.InView(*card), !c.scrolledAway);
        // The lock is taken after the strip has been placed. Without a lock an empty disposable
        // fills its place, so the Dispose() further down serves all cases.
        rx::Disposable lock = c.locked ? app.panel().LockScroll() : rx::Disposable();
        const float before = app.ContentX();
        app.panel().ClaimFromPot(id);
        if (!c.scrolledAway || c.locked) {
            // No frame has been stepped since the call, so the claim must have happened inside it.
            EXPECT_FALSE(app.OnBoard(id)) << "claimed at once";
            if (c.locked) {
                EXPECT_EQ(app.ContentX(), before) << "a lock keeps the strip still";
            }
        } else {
            EXPECT_TRUE(app.OnBoard(id));
            // The claim must fall within four frames of the snap's end on either side. For a snap
            // of 30 frames the order is still on the board after 26 and gone after 34.
            app.StepFrames(snapFrames - 4);
            EXPECT_TRUE(app.OnBoard(id)) << "not before the snap's duration";
            app.StepFrames(8);
            EXPECT_FALSE(app.OnBoard(id)) << "claimed a snap's duration into the scroll";
        }
        lock.Dispose();
        // Four seconds let the coins land and the card's removal end, so the next case starts from
        // a quiet panel.
        app.StepFrames(240);
        EXPECT_EQ(app.coins().amount(), app.coins().promisedAmount());
    }

    // A card still appearing cannot be claimed from the pot.
    const auto item = app.Board().front()->requirements.front().itemConfig().descriptor.id;
    // (A lock keeps the status change from snapping to the card, which would end its appearance.)
    rx::Disposable lock = app.panel().LockScroll();
    auto fresh = app.orders().CreateCustomOrder({item}, app.Board().front()->clientId(), "fresh", -1, false);
    fresh->SetStatus(EOrderStatus::Completed);
    // One frame is enough for the card to be made but not for its appearance to finish, which is
    // the state under test.
    app.StepFrames(1);
    ASSERT_NE(app.Card(fresh->id()), nullptr);
    EXPECT_FALSE(app.panel().IsOrderViewSettled(app.Card(fresh->id())));
    // The order is completed and has a card, so the unfinished appearance is what must hold the
    // claim back.
    app.panel().ClaimFromPot(fresh->id());
    EXPECT_TRUE(app.OnBoard(fresh->id()));
    lock.Dispose();
    app.StepFrames(60);
    // With the lock gone and a second passed, the same card has settled, and the claim that was
    // refused before now succeeds.
    EXPECT_TRUE(app.panel().IsOrderViewSettled(app.Card(fresh->id())));
    EXPECT_TRUE(app.Card(fresh->id())->TryClaim());
    // After the claim the card may already be missing or may still be there and refuse; either
    // satisfies the check.
    EXPECT_FALSE(app.Card(fresh->id()) && app.Card(fresh->id())->TryClaim()) << "a card claims once";
}

// New cards wait for a running removal; an order that comes and goes while
// it runs gets no card at all, so every card belongs to an order of the board.
TEST_P(OrdersPanelOnScreen, CardsOfOrdersMadeDuringARemovalWaitForItAndAnOrderGoneMeanwhileGetsNone) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    const auto claimed = app.Board().front();
    app.Complete(claimed);
    const std::string item = claimed->requirements.front().itemConfig().descriptor.id;
    // Starts the removal that the rest of the test relies on; the count of 1 confirms it is
    // running before new orders are made.
    ASSERT_TRUE(app.Card(claimed->id())->TryClaim());
    ASSERT_EQ(app.panel().removingOrderViewsCount(), 1);
    // Both orders are made while the removal runs. One stays, and the other is taken away again
    // before the panel is free to make its card.
    auto stays = app.orders().CreateCustomOrder({item}, claimed->clientId(), "stays", -1, false);
    auto orphan = app.orders().CreateCustomOrder({item}, claimed->clientId(), "orphan", -1, false);
    app.StepFrames(10);
    EXPECT_EQ(app.Card(stays->id()), nullptr) << "no card while a removal runs";
    app.orders().RemoveOrder(orphan->id());
    // Waits for the actual end of the removal rather than a fixed time, with a limit of 600 frames
    // so that a stuck removal fails the assertion after it.
    for (int i = 0; i < 600 && app.panel().removingOrderViewsCount() > 0; ++i) app.StepFrames(1);
    ASSERT_EQ(app.panel().removingOrderViewsCount(), 0);
    app.StepFrames(30);
    EXPECT_NE(app.Card(stays->id()), nullptr) << "the card comes once the removal is over";
    EXPECT_EQ(app.Card(orphan->id()), nullptr);
    // The lookup by order id would miss a node that was made but never registered, so the strip is
    // also searched for a child by the order's name.
    EXPECT_EQ(app.panel().container()->node().Find("orphan"), nullptr) << "no card object was left behind";
    EXPECT_EQ(app.panel().orderViewCount(), app.Board().size());
    for (const auto& order : app.Board()) EXPECT_NE(app.Card(order->id()), nullptr);
}

// Completed orders stand first, brewing ones last; while a lock is held a
// status change keeps its card where it is, and it moves once the lock goes.
TEST_P(OrdersPanelOnScreen, CardsFollowTheirStatusIntoPlaceOnceNoLockHoldsTheStrip) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    app.FillBoard(3);
    auto board = app.Board();
    const auto last = board.back();
    // The last order of the board is chosen so that reaching the front of the strip takes a real
    // move.
    app.Complete(last);
    EXPECT_EQ(app.StripOrder().front(), last->id()) << "a completed order leads the strip";
    // Picks an order other than the completed one: the first on the board or, if that is the
    // completed one, the second.
    const auto brewing = app.Board().front() == last ? app.Board()[1] : app.Board().front();
    {
        rx::Disposable lock = app.panel().LockScroll();
        // Gives the card's position on the strip, read anew at each call. An id that is not there
        // gives the strip's length, so a vanished card would not pass for one that stayed in place
        // unless it had been missing all along.
        const auto indexOf = [&app](int32_t id) {
            const auto strip = app.StripOrder();
            return std::find(strip.begin(), strip.end(), id) - strip.begin();
        };
        const auto before = indexOf(brewing->id());
        brewing->SetStatus(EOrderStatus::InProgress);
        // Half a second is time enough for a move to show if the lock did not hold it.
        app.StepFrames(30);
        EXPECT_EQ(indexOf(brewing->id()), before) << "the lock holds the card in place";
    }
    // The lock ended with the block, and no new status is set here, so the move that follows is
    // the one held back earlier.
    app.StepFrames(30);
    EXPECT_EQ(app.StripOrder().back(), brewing->id()) << "a brewing order goes to the end";
    EXPECT_EQ(app.StripOrder().front(), last->id());
}

// Snapping scrolls a card into view and pings it; a card already in view is
// only pinged; while locked nothing moves or pings.
TEST_P(OrdersPanelOnScreen, SnapsBringCardsIntoViewUnlessTheStripIsLocked) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    app.FillBoard(5);
    const std::vector<int32_t> strip = app.StripOrder();
    Orders::OrderView* first = app.Card(strip.front());
    Orders::OrderView* last = app.Card(strip.back());
    // Both preconditions matter: the first card is the one that needs no scroll, the last the one
    // that does.
    ASSERT_TRUE(app.InView(*first));
    ASSERT_FALSE(app.InView(*last));

    {
        rx::Disposable lock = app.panel().LockScroll();
        // The last card is out of view, so without the lock this call would return a running
        // scroll.
        EXPECT_FALSE(app.panel().SnapToOrderId(strip.back()).IsActive());
        app.StepFrames(2);
        EXPECT_EQ(app.ContentX(), 0.0f);
        // The ping shows as a change of the card's scale, so a scale of exactly 1 means it never
        // started.
        EXPECT_EQ(last->node().localScale().x, 1.0f) << "no ping while locked";
    }
    EXPECT_FALSE(app.panel().SnapToOrderId(strip.front()).IsActive()) << "a card in view needs no scroll";
    // Three frames put the check inside the ping, where the scale has left 1; the 30 frames after
    // it let the ping finish before the next snap.
    app.StepFrames(3);
    EXPECT_NE(first->node().localScale().x, 1.0f) << "but it is pinged";
    app.StepFrames(30);

    platform::tween::Tween scroll = app.panel().SnapToOrderId(strip.back());
    EXPECT_TRUE(scroll.IsActive());
    // The snap's own length and half a second more, so the position is read after the strip has
    // come to rest.
    app.StepFrames(static_cast<int>(app.panel().snapDuration() * 60) + 30);
    EXPECT_TRUE(app.InView(*last));
    platform::Vector3 v[4], c[4];
    app.panel().scrollRect()->viewRect()->GetWorldCorners(v);
    app.panel().scrollRect()->content()->GetWorldCorners(c);
    // A scroll that went past the end of the content would leave a gap between the two edges here,
    // though the last card could still be in view.
    EXPECT_NEAR(c[2].x, v[2].x, 1.0f) << "at the end of the strip its right edge meets the viewport's";

    // Snaps to a position instead of a card; the origin is the start of the strip, so the
    // content's x must return to 0.
    app.panel().SnapTo(platform::Vector2{0, 0});
    app.StepFrames(40);
    EXPECT_NEAR(app.ContentX(), 0.0f, 0.5f) << "back to the start";
    app.Shot("orders_panel_many_cards");
}

// Cards scrolled out of the strip keep their client's skeleton still; a scroll brings them back to life.
TEST_P(OrdersPanelOnScreen, OnlyCardsInTheViewportRunTheirClientsIdle) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    // Eight more orders make sure the first and last cards cannot both be in the viewport.
    app.FillBoard(8);
    const std::vector<int32_t> strip = app.StripOrder();
    Orders::OrderView* first = app.Card(strip.front());
    Orders::OrderView* last = app.Card(strip.back());
    ASSERT_TRUE(first && last && first->clientView() && last->clientView()) << "the clients loaded";
    const auto running = &PanelApp::ClientRunning;
    ASSERT_TRUE(app.InView(*first));
    ASSERT_FALSE(app.InView(*last));
    // The card's own flag and its skeleton are checked together, since the flag could be right
    // while the skeleton still runs unseen.
    EXPECT_TRUE(first->onScreen() && running(*first));
    EXPECT_FALSE(last->onScreen() || running(*last));

    app.ScrollToEnd();
    ASSERT_TRUE(app.InView(*last));
    EXPECT_TRUE(last->onScreen() && running(*last));
    // The card that ran before must now stand still, so the scroll has to switch cards off as well
    // as on.
    EXPECT_FALSE(first->onScreen() || running(*first));
    auto* state = last->clientView()->skeletonAnimation()->state();
    // Being enabled is not enough: a skeleton with nothing on track 0 would stand frozen, so the
    // current entry is looked at too.
    ASSERT_TRUE(state && state->GetCurrent(0));
    EXPECT_TRUE(state->GetCurrent(0)->loop) << "back in view on its looping base idle";
    app.StepFrames(10);
    app.Shot("orders_panel_scrolled_to_end");
}

// A snap's tween and a fling's glide move the strip late in the frame; a card
// they bring into view is drawn with its client in the very frame it shows.
TEST_P(OrdersPanelOnScreen, ACardMovedIntoViewShowsItsClientInTheFrameItEnters) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    app.FillBoard(8);
    const std::vector<int32_t> strip = app.StripOrder();
    // look() reads each card's client without checking it, so all of them must have loaded first.
    for (const int32_t id : strip) ASSERT_TRUE(app.Card(id) && app.Card(id)->clientView()) << "the clients loaded";
    std::set<int32_t> shown;
    // Checks every card that shows at all, even by a sliver, and adds it to the shown set. The
    // move and the frame number go into the message, since a client that comes one frame late
    // fails on a single frame.
    const auto look = [&](const char* move, int frame) {
        for (const int32_t id : strip) {
            Orders::OrderView& card = *app.Card(id);
            if (!app.PartlyInView(card)) continue;
            EXPECT_TRUE(PanelApp::ClientRunning(card)) << move << ", frame " << frame << ": card " << id << " shows";
            shown.insert(id);
        }
    };
    look("at rest", 0);
    // The set only grows until it is cleared, so a larger size after the snap proves that cards
    // came into view and were checked on the way.
    const size_t atRest = shown.size();
    ASSERT_LT(atRest, strip.size()) << "some cards start out of view";

    ASSERT_TRUE(app.panel().SnapToOrderId(strip.back()).IsActive());
    // Steps single frames because a client that arrived one frame late would go unnoticed in a
    // longer step. Ten frames past the snap's duration cover its end.
    for (int frame = 1; frame <= static_cast<int>(app.panel().snapDuration() * 60) + 10; ++frame) {
        app.StepFrames(1);
        look("snap", frame);
    }
    ASSERT_TRUE(app.InView(*app.Card(strip.back())));
    EXPECT_GT(shown.size(), atRest) << "the snap brought cards into view";

    // Let go mid-swipe towards the start: the strip glides on by itself.
    const std::set<int32_t> snappedTo = [&] {
        // Remembers which cards show before the glide, so those it brings in can be told apart
        // from those already there.
        std::set<int32_t> ids;
        for (const int32_t id : strip)
            if (app.PartlyInView(*app.Card(id))) ids.insert(id);
        return ids;
    }();
    // Emptied so that only cards seen during the glide are in it.
    shown.clear();
    // The strip stands at a negative x after the snap, so a positive speed carries it back towards
    // the start. At 3000 units a second it covers at most about 50 in a frame, so cards enter
    // gradually over the 90 frames.
    app.panel().scrollRect()->setVelocity({3000, 0});
    for (int frame = 1; frame <= 90; ++frame) {
        app.StepFrames(1);
        look("glide", frame);
    }
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](int32_t id) { return !snappedTo.count(id); }))
        << "the glide brought cards into view";
}

// The reward bar keeps one view per reward kind in step with the order's collection.
TEST_P(OrdersPanelOnScreen, TheRewardBarFollowsRewardsAddedToAndTakenFromTheOrder) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    const auto order = app.Board().front();
    Orders::OrderRewardBar* bar = app.Card(order->id())->rewardBar();
    ASSERT_NE(bar, nullptr);
    // The order starts with its coins alone, which gives the counts below their base.
    ASSERT_EQ(bar->viewCount(), 1u);
    auto* coins = bar->ViewOf(typeid(Orders::CoinsOrderReward));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->priceText()->text(), "+" + std::to_string(order->reward().Get<Orders::CoinsOrderReward>()));
    // No frame is stepped between adding the reward and counting the views, so the bar must follow
    // the collection at once and not at its next update.
    order->reward().Add<Orders::EnergyOrderReward>(std::make_shared<Orders::EnergyOrderReward>(5, nullptr, nullptr));
    ASSERT_EQ(bar->viewCount(), 2u);
    EXPECT_EQ(bar->ViewOf(typeid(Orders::EnergyOrderReward))->priceText()->text(), "+5");
    platform::Vector3 at;
    EXPECT_TRUE(app.Card(order->id())->TryGetRewardPosition(typeid(Orders::EnergyOrderReward), at));
    app.StepFrames(2);
    app.Shot("orders_panel_reward_bar");
    // Taking the reward away must remove its view at once as well.
    order->reward().Remove<Orders::EnergyOrderReward>();
    EXPECT_EQ(bar->viewCount(), 1u);
    EXPECT_FALSE(app.Card(order->id())->TryGetRewardPosition(typeid(Orders::EnergyOrderReward), at));
    // The variable still held the energy view's position from the call before, so 0 shows that a
    // failed lookup clears it instead of leaving the old value.
    EXPECT_EQ(at.x, 0.0f);
}

// A progress service whose level and chore flag the test sets by hand; it counts the requests to
// show the day's progress instead of opening anything.
class ChoreProgress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return fulfilled; }
    void ShowDayProgress() override { ++shown; }
    rx::ReactiveProperty<int> level{1};
    rx::ReactiveProperty<bool> fulfilled{false};
    int shown = 0;
};

// An orders service with an empty board and an out-of-orders flag, both changed directly by the
// test, so the notice can be driven without emptying the game's own board.
class NoOrdersLeft final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return none; }
    const rx::IReadOnlyReactiveProperty<bool>& isOutOfOrdersEnabledRx() const override { return out; }
    Orders::OrdersDictionary none;
    rx::ReactiveProperty<bool> out{false};
};

// The chores card pops in whenever the chore is fulfilled and opens the
// day's progress; its holder shows while it or the pending box has
// something; the out-of-orders notice shows exactly while the board is out.
TEST_P(OrdersPanelOnScreen, TheChoresCardAndTheOutOfOrdersNoticeFollowTheirFlags) {
    // Made before the app, so the views let go of them first.
    ChoreProgress progress;
    NoOrdersLeft board;
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    Orders::ChoresCardView* chores = app.panel().choresCardView();
    ASSERT_NE(chores, nullptr);
    // Hands the card the test's progress service before Setup(), so the flag set below is the one
    // it follows.
    chores->Construct(&progress);
    chores->Setup();
    auto* holderNode = chores->node().parent();
    auto* holder = holderNode->GetComponent<Orders::RewardsAndChoresHolder>();
    holder->Setup();
    // The flag starts false, so both the card and its holder must be hidden before the first
    // round.
    EXPECT_FALSE(chores->node().activeSelf());
    EXPECT_FALSE(holderNode->activeSelf()) << "nothing to show";
    // Two rounds show that the pop-in repeats. The first ends by clearing the flag, which must
    // hide the card; the second leaves it set, so the card is still there for the picture and the
    // tap.
    for (int round = 0; round < 2; ++round) {
        progress.fulfilled.SetValue(true);
        EXPECT_TRUE(chores->node().activeSelf());
        EXPECT_TRUE(holderNode->activeSelf());
        app.StepFrames(3);
        // Three frames in, the card is still growing; 40 frames later it must have reached its
        // full scale.
        EXPECT_LT(chores->node().localScale().x, 1.0f) << "it pops in each time";
        app.StepFrames(40);
        EXPECT_NEAR(chores->node().localScale().x, 1.0f, 1e-3f);
        if (round == 0) {
            progress.fulfilled.SetValue(false);
        }
        EXPECT_EQ(chores->node().activeSelf(), round == 1);
    }
    app.StepFrames(30);
    app.Shot("orders_panel_chores_card");
    app.Tap(appscreens::CentreOf(chores->node()));
    EXPECT_EQ(progress.shown, 1) << "a tap opens the day's progress";

    Orders::OutOfOrdersView* notice = app.panel().outOfOrdersView();
    ASSERT_NE(notice, nullptr);
    // The notice gets the test's board in the same way; the panel's cards go on using the game's
    // own orders.
    notice->Construct(&board);
    notice->Setup();
    EXPECT_FALSE(notice->node().activeSelf());
    board.out.SetValue(true);
    // Checked without stepping a frame: the notice must follow the flag as it changes.
    EXPECT_TRUE(notice->node().activeSelf());
    app.StepFrames(10);
    app.Shot("orders_panel_chores_and_out_of_orders");
    // The flag stays up while random orders open: the notice goes with the first order and comes back after the last.
    board.none.Add(7, std::make_shared<Orders::OrderData>(7, 0, Orchardy::Scripts::Data::EStaticOrderDifficulty::Easy, nullptr, "", 0, false));
    EXPECT_FALSE(notice->node().activeSelf()) << "an order is open";
    // With the flag untouched, emptying the board alone must bring the notice back, so it depends
    // on both the flag and the open orders.
    board.none.Remove(7);
    EXPECT_TRUE(notice->node().activeSelf());
    board.out.SetValue(false);
    EXPECT_FALSE(notice->node().activeSelf());
}

// A done chore and a reward waiting for the field share the panel's slot: the
// reward box stands beside the chores card, never over it, and either alone
// keeps the slot to its own width.
TEST_P(OrdersPanelOnScreen, ThePendingRewardBoxStandsBesideTheChoresCardNotOverIt) {
    ChoreProgress progress;
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    Orders::ChoresCardView* chores = app.panel().choresCardView();
    ASSERT_NE(chores, nullptr);
    chores->Construct(&progress);
    chores->Setup();
    auto* holder = chores->node().parent()->GetComponent<Orders::RewardsAndChoresHolder>();
    ASSERT_NE(holder, nullptr);
    // Only the chore flag comes from the test here; the reward box goes on following the game's
    // own pending rewards.
    holder->Setup();
    ASSERT_NE(holder->mergeFieldRewardView(), nullptr);
    platform::scene::Node& box = holder->mergeFieldRewardView()->node();
    // World corners are copied into an array that can be returned by value; corner 0 is the lower
    // left and corner 2 the upper right.
    const auto corners = [](platform::scene::Node& node) {
        platform::Vector3 raw[4];
        node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(raw);
        return std::array<platform::Vector3, 4>{raw[0], raw[1], raw[2], raw[3]};
    };
    // Right edge less left edge: corners at 100 and 340 give a width of 240.
    const auto width = [&](platform::scene::Node& node) { const auto c = corners(node); return c[2].x - c[0].x; };
    const auto slotWidth = [&] { return width(holder->node()); };

    progress.fulfilled.SetValue(true);
    app.StepFrames(60);
    // The card's width with nothing beside it; the later check compares against it to see that the
    // box does not squeeze the card.
    const float cardAlone = slotWidth();
    EXPECT_NEAR(cardAlone, width(chores->node()), 1.0f) << "the card alone fills its slot";

    // Added through the game's own service, so the box has to appear by itself, without being set
    // up by the test.
    app.boot->container().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>()->AddReward(
        Orchardy::Scripts::Rewards::PendingRewardData("PlantItem1", 1, Orchardy::Scripts::Rewards::ERewardType::General));
    app.StepFrames(60);
    ASSERT_TRUE(box.activeInHierarchy()) << "the reward waits in its box";
    ASSERT_TRUE(chores->node().activeInHierarchy());
    app.Shot("orders_panel_chores_card_and_reward_box");
    const auto card = corners(chores->node());
    const auto reward = corners(box);
    // Overlapping means sharing more than half a unit on both axes. With the card from 0 to 200
    // and the box from 200 to 400 the first condition fails, so edges that touch are allowed.
    const bool overlap = reward[0].x < card[2].x - 0.5f && reward[2].x > card[0].x + 0.5f &&
                         reward[0].y < card[2].y - 0.5f && reward[2].y > card[0].y + 0.5f;
    EXPECT_FALSE(overlap) << "the box spans x " << reward[0].x << ".." << reward[2].x << ", the card " << card[0].x << ".." << card[2].x;
    EXPECT_NEAR(width(chores->node()), cardAlone, 1.0f) << "the card keeps its width beside the box";
    // Measured from the card's left edge to the box's right edge, so any gap between them has to
    // fit in the slot too.
    EXPECT_GE(slotWidth() + 0.5f, reward[2].x - card[0].x) << "the slot holds both";

    progress.fulfilled.SetValue(false);
    app.StepFrames(60);
    // Once the card hides, the slot must shrink to the box; a width left over from the card would
    // show up here.
    EXPECT_NEAR(slotWidth(), width(box), 1.0f) << "the box alone takes no room of the card";
}

// The shown amount rises only through the flights, and on every path the
// whole amount arrives: no origin, a reward without a currency, and a flight
// cut off by leaving the screen.
TEST_P(OrdersPanelOnScreen, EveryFlightPathAppliesTheWholeAmount) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    const auto order = app.Board().front();
    // A reward that belongs to no currency and so has no counter to fly to; its callback is the
    // only way to see that the amount arrived.
    struct Plain final : Orders::CollectableOrderReward {
        Plain(int32_t amount, AmountCallback shown) : CollectableOrderReward(amount, 1000, "", nullptr, std::move(shown)) {}
    };
    // The callbacks add up what they are given, so the totals are right whether an amount arrives
    // whole or in portions.
    int32_t noOrigin = 0, noCurrency = 0;
    auto coins = std::make_shared<Orders::CoinsOrderReward>(*order, nullptr, [&noOrigin](int32_t p) { noOrigin += p; });
    coins->Commit();
    // Without an origin there is nowhere for icons to start, so the total is checked before any
    // frame is stepped.
    auto flights = app.panel().PlayRewardFlights(order, {coins}, std::nullopt);
    EXPECT_EQ(noOrigin, coins->amount()) << "no origin: applied at once";
    auto plain = std::make_shared<Plain>(7, [&noCurrency](int32_t p) { noCurrency += p; });
    plain->Commit();
    // This time an origin is given, which leaves the missing currency as the only reason not to
    // fly.
    auto reported = app.panel().PlayRewardFlights(order, {plain}, [](std::type_index) { return platform::Vector3{}; });
    EXPECT_EQ(noCurrency, 7) << "no currency: applied at once";
    app.StepFrames(2);
    // The returned tasks must end as well; a caller waiting for a flight that never started would
    // otherwise wait for good.
    EXPECT_TRUE(flights.IsCompleted());
    EXPECT_TRUE(reported.IsCompleted());

    const auto claimed = app.Board().front();
    app.Complete(claimed);
    const int32_t reward = claimed->reward().Get<Orders::CoinsOrderReward>();
    const int32_t before = app.coins().amount();
    ASSERT_TRUE(app.Card(claimed->id())->TryClaim());
    // Ten frames are enough for the coins to set off but not to land, which the next check
    // confirms before the screen is left.
    app.StepFrames(10);
    EXPECT_LT(app.coins().amount(), before + reward) << "the coins are still in the air";
    auto scenes = app.boot->container().Resolve<Orchardy::Scripts::Core::Scenes::ISceneService>();
    // Leaving the merge screen takes its panel away while the coins are still flying, so what has
    // not landed must be applied then.
    auto leaving = scenes->Load(Orchardy::Scripts::Core::Scenes::SceneName::TowerScene, false, false);
    app.StepFrames(120);
    EXPECT_TRUE(leaving.IsCompleted());
    EXPECT_EQ(app.coins().amount(), before + reward) << "a cut-off flight still applies the whole amount";
    EXPECT_EQ(app.coins().amount(), app.coins().promisedAmount());

    // Back on the screen, its new panel makes its cards in its own scene.
    auto back = scenes->Load(Orchardy::Scripts::Core::Scenes::SceneName::MergeScreenScene, false, false);
    // The active scene changes while this runs, and OnMergeScreen() looks it up afresh on each
    // pass.
    for (int frame = 0; frame < 600 && !app.OnMergeScreen(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(app.OnMergeScreen());
    app.StepFrames(30);
    // panel() now gives the new scene's panel, so this counts cards made after the return.
    EXPECT_EQ(app.panel().orderViewCount(), app.Board().size());
    for (const auto& order : app.Board()) EXPECT_NE(app.Card(order->id()), nullptr);
}

// The card in each status, for the screenshots: open, ready to brew (its
// ingredients on the pot cells), brewing with the timer, completed.
TEST_P(OrdersPanelOnScreen, CardsShowEachStatus) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    app.FillBoard(1);
    auto board = app.Board();
    // One order is needed for each of the three states shown: brewing, ready and completed.
    ASSERT_GE(board.size(), 3u);
    auto& field = *app.scene().Resolve<Orchardy::Scripts::MergeField::MergeFieldState>();
    // Puts the order's ingredients on the special cells, requirement 0 on cell 0 and so on, and
    // stops at whichever runs out first: two requirements and three cells fill cells 0 and 1.
    const auto prepare = [&field, &app](const std::shared_ptr<Orders::OrderData>& order) {
        for (size_t i = 0; i < order->requirements.size() && i < field.specialCells().size(); ++i) {
            auto* cell = field.specialCells()[i];
            cell->itemReactive(std::make_shared<Orchardy::Scripts::MergeField::FieldItem>(order->requirements[i].itemConfig().descriptor,
                                                                                        cell->coordinates()));
        }
        app.StepFrames(20);
    };
    // Brewing: until the pot views unlock the first pot the table brews nothing, so the status is set on the model.
    const auto brewing = board[0];
    brewing->SetStatus(EOrderStatus::InProgress);
    app.StepFrames(30);
    EXPECT_TRUE(app.Card(brewing->id())->potContainer()->activeInHierarchy()) << "the pot stands at its preparing spot";
    // Ready to brew: the next order's ingredients wait on the pot cells.
    const auto ready = board[1];
    prepare(ready);
    // Nothing told the service which order was prepared; it must have matched it from the items on
    // the cells.
    EXPECT_EQ(app.orders().preparedMatchedOrderRx().Value(), ready->id());
    for (const auto& ingredient : ready->requirements) EXPECT_NE(ingredient.stateRx().Value(), Orders::EIngredientMatchState::Default);
    EXPECT_TRUE(app.Card(ready->id())->ingredient(0)->isCheckShown());
    // Completed.
    board[2]->SetStatus(EOrderStatus::Completed);
    app.StepFrames(60);
    EXPECT_TRUE(app.Card(board[2]->id())->completeButton()->node().activeInHierarchy());
    EXPECT_FALSE(app.Card(brewing->id())->completeButton()->node().activeInHierarchy());
    // The status was set without a pot at work, so there is no time to show.
    EXPECT_FALSE(app.Card(brewing->id())->craftTimeText()->node().activeInHierarchy());
    // A duration of 0 moves the strip to its start without a glide, so the picture always shows
    // the same part.
    app.panel().SnapTo(platform::Vector2{0, 0}, 0);
    app.StepFrames(10);
    app.Shot("orders_panel_statuses");
}

// A visual sent to an extra reward slot of an order without a card is
// destroyed and no presentation is counted; a claim's flights and removal are
// counted on the tracker until they end.
TEST_P(OrdersPanelOnScreen, PresentationsAreCountedWhileTheyRunAndAMissingCardDropsItsVisual) {
    PanelApp app(GetParam());
    app.BootToMergeScreen();
    if (HasFatalFailure()) return;
    auto tracker = app.scene().Resolve<Orders::IOrderRewardsPresentationTracker>();
    platform::scene::Node* visual = app.panel().node().CreateChild("visual");
    // No order has the id -5, so there is no card to receive the visual and the panel must get rid
    // of it itself.
    auto arrival = app.panel().PlayRewardArrivalToExtraSlot(-5, 0, visual);
    EXPECT_TRUE(arrival.IsCompleted());
    // Destruction may be put off until later in the frame, so a node that is only marked for it
    // counts too.
    EXPECT_TRUE(visual->destroyPending() || visual->destroyed());
    EXPECT_TRUE(tracker->isIdle());

    const auto order = app.Board().front();
    app.Complete(order);
    ASSERT_TRUE(app.Card(order->id())->TryClaim());
    // Read straight after the claim: the tracker must be busy before the first frame, or anything
    // waiting for idle could slip in between.
    EXPECT_FALSE(tracker->isIdle());
    // The reasons carry the order's id, as in "order_12_flights" for order 12; flights and removal
    // are listed apart because they can end at different times.
    EXPECT_NE(tracker->activeReasons().find("order_" + std::to_string(order->id()) + "_flights"), std::string::npos);
    EXPECT_NE(tracker->activeReasons().find("order_" + std::to_string(order->id()) + "_removal"), std::string::npos);
    // Five seconds cover both the flights and the removal. The failure message lists the reasons
    // still held, which names the one that did not end.
    app.StepFrames(300);
    EXPECT_TRUE(tracker->isIdle()) << tracker->activeReasons();
}

// No name generator is given, so the runs are numbered: 0 is the 1080 by 1920 screen and 1 the 720
// by 1280 one.
INSTANTIATE_TEST_SUITE_P(Phones, OrdersPanelOnScreen, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
