/*
 * Drives the whole game through the No-Ads offer: interstitials start at level 4, a claimed order
 * plays one and opens the offer, and buying the offer ends them and pays gems. The windows and
 * services are resolved from the running game's container, and the tests act by tapping buttons
 * and stepping frames until a state is reached or a frame limit runs out. The last test ends a run
 * just after the purchase and starts another over the same folder to see that the gems are paid
 * once.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "analytics/messages/purchase/InterstitialShownAnalyticMessage.h"
#include "analytics/messages/purchase/InterstitialSkippedAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "shop/NoAdsOfferWindowData.h"
#include "shop/ads/InterstitialService.h"
#include "shop/ads/NoAdsOfferViews.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Orders = Orchardy::Scripts::Orders;
namespace Shop = Orchardy::Scripts::Shop;
namespace UI = Orchardy::Scripts::UI;

using appscreens::CentreOf;

// Whole pixels, because the render device and the screenshot names take integers; the app itself
// gets them as floats.
struct Size {
    int width, height;
};
class NoAdsInTheApp : public ::testing::TestWithParam<Size> {};

// The level-up windows of levels 2 to 4 and the starter bonus's goal, closed as a player would.
void CloseLevelWindows(Core::IWindowService& windows) {
    // Both closes are sent without asking whether the window is open, since the callers repeat
    // this while frames run and the windows appear in their own time.
    windows.CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
    windows.CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
}

// Null covers several states: no canvas yet, no node of that name, a node that is not active in
// the hierarchy, or one without a T. Callers can therefore poll it each frame until the window
// really shows.
template <class T>
T* OpenWindow(Core::IWindowService& windows, const char* name) {
    platform::scene::Node* canvas = windows.windowCanvas();
    platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
    return node && node->activeInHierarchy() ? node->GetComponent<T>() : nullptr;
}

// The tower screen's right badge holder.
UI::BadgeHolderView* TowerRightHolder(appscreens::InProcessApp& run) {
    for (auto* holder : run.engine.scenes().FindObjectsOfType<UI::BadgeHolderView>(true))
        if (holder->holder() == UI::EBadgeHolderType::TowerRight) return holder;
    // Null when no such holder exists, as on a screen other than the tower; the tests assert on it
    // before use.
    return nullptr;
}

// Experience until level 4, its windows closed as they come; true once interstitials are on.
bool RaiseToLevelFour(appscreens::InProcessApp& run, Core::IWindowService& windows, Shop::IInterstitialService& interstitials) {
    auto progress = run.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    // The level is read before each step, so the loop stops at the first 5 points that reach level
    // 4. The limit of 400 steps caps it at 2000 points if the level never comes.
    for (int i = 0; i < 400 && progress->playerLevelRx().Value() < 4; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    // Interstitials come on only after level 4's window is over, so the windows have to be closed
    // while waiting. The limit is 2400 frames, or 40 seconds.
    for (int frame = 0; frame < 60 * 40 && !interstitials.isInterstitialEnabledRx().Value(); ++frame) {
        run.StepFrames(1);
        CloseLevelWindows(windows);
    }
    // Five more rounds of half a second catch windows that open after the flag has turned on; one
    // left open could cover what the test taps next.
    for (int i = 0; i < 5; ++i) {
        run.StepFrames(30);
        CloseLevelWindows(windows);
    }
    // Read again rather than assumed, so running out of frames above returns false.
    return interstitials.isInterstitialEnabledRx().Value();
}

// A new player raised to level 4 claims an order on the merge screen after
// the start-up grace: a house interstitial plays, then the No-Ads offer opens
// by itself; closed unbought, it stays on sale.
TEST_P(NoAdsInTheApp, AnOrderClaimedAfterTheGracePlaysAnInterstitialThenTheOffer) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto interstitials = container.Resolve<Shop::InterstitialService>();
    // The interface and the concrete type must resolve to one object; otherwise the flag and the
    // save data checked below could belong to different services.
    EXPECT_EQ(container.Resolve<Shop::IInterstitialService>(), interstitials);
    EXPECT_FALSE(interstitials->saveData().isLegacyUser) << "a new player starts below the unlock level";
    EXPECT_FALSE(interstitials->isInterstitialEnabledRx().Value());
    ASSERT_TRUE(interstitials->GetNoAdsOffer()) << "the shipped balance sells the offer";

    // The same holder is asked before and after the level-up, so the badge's arrival is seen as a
    // change and not as something that was there from the start.
    UI::BadgeHolderView* holder = TowerRightHolder(run);
    ASSERT_NE(holder, nullptr) << "the game starts on the tower screen";
    EXPECT_EQ(holder->GetBadge("NoAdsOfferBadge"), nullptr) << "no interstitials yet, no badge";
    ASSERT_TRUE(RaiseToLevelFour(run, *windows, *interstitials)) << "level 4's window over, interstitials start";
    // The cast gives null both for a missing badge and for one of another type, so the assertion
    // covers both.
    auto* badge = dynamic_cast<Shop::NoAdsOfferBadge*>(holder->GetBadge("NoAdsOfferBadge"));
    ASSERT_NE(badge, nullptr) << "the badge shows while interstitials are on";
    EXPECT_TRUE(badge->node().activeInHierarchy());

    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("no_ads_badge_" + name + ".png")));

    ASSERT_TRUE(run.engine.debugOptions().Press("Merge field", "Open the merge screen"));
    // An active scene is not enough: the services are resolved from its container, so the
    // container must have started as well.
    auto onMergeScreen = [&run] {
        platform::scene::Scene* scene = run.engine.scenes().activeScene();
        return scene && scene->name() == "MergeScreenScene" && scene->containerAs<di::Container>() &&
               scene->containerAs<di::Container>()->started();
    };
    for (int frame = 0; frame < 600 && !onMergeScreen(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(onMergeScreen());
    // Runs at least 120 frames even with nothing open, so late windows get their chance, and then
    // goes on until none is open. With the last window closing at frame 300 it ends there; at
    // frame 1200 the assertion stops the test.
    for (int frame = 0; frame < 120 || windows->openWindowsRx().Count() > 0; ++frame) {
        ASSERT_LT(frame, 60 * 20) << "the merge screen's windows close";
        run.StepFrames(1);
        CloseLevelWindows(*windows);
    }
    auto& scene = *run.engine.scenes().activeScene()->containerAs<di::Container>();

    // Shown and skipped interstitials go into one list, so the later comparison with a single
    // "order_claimed" also fails on any skip. It is declared before the subscriptions, which hold
    // a reference to it and are destroyed first.
    std::vector<std::string> shown;
    auto watch = run.engine.broker()
                     .Receive<Orchardy::Scripts::Analytics::AnalyticMessages::Purchase::InterstitialShownAnalyticMessage>()
                     .Subscribe([&shown](const auto& m) { shown.push_back(m.trigger()); });
    // A skip is recorded as a phrase, for example "skip order_claimed" followed by its reason, so
    // a failed comparison prints why nothing played.
    auto skips = run.engine.broker()
                     .Receive<Orchardy::Scripts::Analytics::AnalyticMessages::Purchase::InterstitialSkippedAnalyticMessage>()
                     .Subscribe([&shown](const auto& m) { shown.push_back("skip " + m.trigger() + " " + m.reason()); });
    // Past the start-up grace: server time jumps, as after two minutes of play.
    struct OffsetBack {
        // The offset is shared by the whole process. The destructor puts it back even when an
        // assertion returns early, so later tests do not start with a shifted clock.
        ~OffsetBack() { Core::ServerTime::setDebugOffset(Core::TimeSpan::zero()); }
    } offsetBack;
    // Added to the current offset instead of replacing it; 121 seconds is one second past two
    // minutes.
    Core::ServerTime::setDebugOffset(Core::ServerTime::debugOffset() + std::chrono::seconds(121));

    auto orders = scene.Resolve<Orders::IOrdersService>();
    auto panel = scene.Resolve<Orders::OrdersPanelView>();
    ASSERT_NE(orders->ordersRx().begin(), orders->ordersRx().end());
    // A shared pointer of its own keeps the order alive after the claim has taken it off the
    // board, so its id can still be read below.
    const auto order = orders->ordersRx().begin()->second;
    // Set on the model, without brewing; the frames after it give the card time to show its claim
    // button.
    order->SetStatus(Orders::EOrderStatus::Completed);
    run.StepFrames(40);
    Orders::IOrderView* view = nullptr;
    ASSERT_TRUE(panel->TryGetOrderView(order->id(), view));
    auto* card = dynamic_cast<Orders::OrderView*>(view);
    ASSERT_NE(card, nullptr);
    run.Tap(CentreOf(card->completeButton()->node()));
    EXPECT_FALSE(orders->ordersRx().Contains(order->id())) << "claimed by the tap";

    Shop::NoAdsOfferWindow* window = nullptr;
    bool advertCaptured = false;
    // Ends on the frame the offer opens, with a limit of 2700 frames, or 45 seconds, for the
    // reward flights, the interstitial and the window to follow one another.
    for (int frame = 0; frame < 60 * 45 && !window; ++frame) {
        run.StepFrames(1);
        window = OpenWindow<Shop::NoAdsOfferWindow>(*windows, "NoAdsOfferWindow");
        // Only the first message triggers a capture; without the flag each later frame would write
        // the same file again.
        if (!shown.empty() && !advertCaptured) {
            // The house advert runs in the stand-in, which draws nothing over the game.
            ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("no_ads_interstitial_" + name + ".png")));
            advertCaptured = true;
        }
    }
    // Equality with a one-element list means one interstitial was shown and none skipped. The
    // message adds the states that can hold an interstitial back: a pending request, a busy event
    // queue or order rewards still in flight.
    ASSERT_EQ(shown, std::vector<std::string>{"order_claimed"})
        << "the house interstitial played first; pending " << interstitials->isEnqueuePending() << ", queue busy "
        << container.Resolve<Orchardy::Scripts::Flow::Events::IGameEventsOrchestrator>()->isAnyEventInQueue()
        << ", order rewards idle " << container.Resolve<Orders::IOrderRewardsPresentationTracker>()->isIdle();
    ASSERT_NE(window, nullptr) << "the first interstitial ever opens the offer";
    EXPECT_EQ(interstitials->interstitialsShownInSession(), 1);
    run.StepFrames(60);
    EXPECT_EQ(window->priceValue()->text(), "USD 3.99");
    EXPECT_TRUE(window->buyButton()->interactable());
    ASSERT_FALSE(window->rewardViewHolders().empty());
    EXPECT_TRUE(window->rewardViewHolders()[0]->node().activeSelf());
    EXPECT_FALSE(window->rewardViewHolders()[1]->node().activeSelf()) << "one reward, one holder";
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("no_ads_window_" + name + ".png")));

    run.Tap(CentreOf(window->closeButtonView()->node()));
    run.StepFrames(30);
    // Closing must not count as buying: the window is gone from the open ones, while interstitials
    // stay on.
    EXPECT_FALSE(windows->openWindowsRx().Contains(Core::WindowKey<Shop::NoAdsOfferWindowData>())) << "closed unbought";
    EXPECT_TRUE(interstitials->isInterstitialEnabledRx().Value()) << "still on sale";
    run.EndRun();
}

// The tower's badge opens the offer; buying it closes the window, pays its
// gems, switches interstitials off and takes the badge away.
TEST(NoAdsBadgeInTheApp, ATapOnTheBadgeOpensTheOfferWhosePurchaseEndsInterstitialsAndTheBadge) {
    appscreens::InProcessApp run({540, 960});
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto interstitials = container.Resolve<Shop::InterstitialService>();
    UI::BadgeHolderView* holder = TowerRightHolder(run);
    ASSERT_NE(holder, nullptr) << "the game starts on the tower screen";
    // The badge exists only while interstitials are on, so the level has to be raised before there
    // is anything to tap.
    ASSERT_TRUE(RaiseToLevelFour(run, *windows, *interstitials));
    auto* badge = dynamic_cast<Shop::NoAdsOfferBadge*>(holder->GetBadge("NoAdsOfferBadge"));
    ASSERT_NE(badge, nullptr);
    run.Tap(CentreOf(badge->button()->node()));
    Shop::NoAdsOfferWindow* window = nullptr;
    // The tap queues the offer and does not open it on the spot, so the window is polled for up to
    // five seconds.
    for (int frame = 0; frame < 60 * 5 && !window; ++frame) {
        run.StepFrames(1);
        window = OpenWindow<Shop::NoAdsOfferWindow>(*windows, "NoAdsOfferWindow");
    }
    ASSERT_NE(window, nullptr) << "the badge queues the offer";
    run.StepFrames(30);

    auto& gems = container.Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
    // Read after the level-ups, so whatever they promised is already in the figure and only the
    // purchase can add to it. The promised amount does not wait for icons to land on a counter.
    const int32_t gemsBefore = gems.promisedAmount();
    run.Tap(CentreOf(window->buyButton()->node()));
    // Looked at right after the tap, before this test steps a frame, so a second tap could not
    // start another purchase.
    EXPECT_FALSE(window->buyButton()->interactable()) << "one purchase at a time";
    for (int frame = 0; frame < 60 * 20 && interstitials->isInterstitialEnabledRx().Value(); ++frame) run.StepFrames(1);
    EXPECT_FALSE(interstitials->isInterstitialEnabledRx().Value()) << "No-Ads bought";
    EXPECT_TRUE(interstitials->saveData().isNoAdsPurchased);
    // Stops at the first change, and the check after it asks for exactly 150 more: from 20 gems,
    // 170 passes and any other sum fails.
    for (int frame = 0; frame < 60 * 20 && gems.promisedAmount() == gemsBefore; ++frame) run.StepFrames(1);
    EXPECT_EQ(gems.promisedAmount(), gemsBefore + 150) << "the bundle's gems";
    EXPECT_FALSE(windows->openWindowsRx().Contains(Core::WindowKey<Shop::NoAdsOfferWindowData>()));
    EXPECT_EQ(holder->GetBadge("NoAdsOfferBadge"), nullptr) << "the badge is gone with the interstitials";
    run.StepFrames(60);
    run.EndRun();
}

// The generator builds names such as 1080x1920, the same form as in the screenshot files.
INSTANTIATE_TEST_SUITE_P(Phones, NoAdsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Bought in the window, the bundle is registered before the purchase's commit
// a frame later and granted only once the window has closed: a game stopped
// right after the commit, before the gems were presented, pays them at its
// next start, once.
TEST(NoAdsRestarts, ABundleBoughtInTheWindowIsPaidOnceByTheNextStartWhenTheGameStopsRightAfterTheCommit) {
    // Both runs use this folder as their root, so it is declared outside the first run's block and
    // outlives it.
    testsupport::TempDir dir;
    int32_t gemsBefore = 0;
    {
        appscreens::InProcessApp run({540, 960});
        // The root must be set before the boot, which is when the game starts working on its
        // folder.
        run.root = dir.path();
        ASSERT_TRUE(run.BootToGameplay());
        auto& container = run.boot->container();
        auto windows = container.Resolve<Core::IWindowService>();
        auto interstitials = container.Resolve<Shop::InterstitialService>();
        auto& gems = container.Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
        gemsBefore = gems.promisedAmount();
        // Opened through the window service, so no level has to be raised and no badge is needed
        // first.
        auto opening = windows->OpenFor(Shop::NoAdsOfferWindowData{}, "badge_click");
        Shop::NoAdsOfferWindow* window = nullptr;
        for (int frame = 0; frame < 60 * 5 && !window; ++frame) {
            run.StepFrames(1);
            window = OpenWindow<Shop::NoAdsOfferWindow>(*windows, "NoAdsOfferWindow");
        }
        ASSERT_NE(window, nullptr);
        run.StepFrames(30);
        run.Tap(CentreOf(window->buyButton()->node()));
        // Steps one frame at a time and stops on the frame the purchase is recorded; a longer step
        // could let the window close and the gems be granted, and the run would no longer stop in
        // between.
        for (int frame = 0; frame < 60 * 10 && !interstitials->saveData().isNoAdsPurchased; ++frame) run.StepFrames(1);
        ASSERT_TRUE(interstitials->saveData().isNoAdsPurchased);
        run.StepFrames(1); // the purchase's commit has been written
        EXPECT_EQ(gems.promisedAmount(), gemsBefore) << "the gems are still to be presented";
        run.EndRun(); // killed: no quit, nothing saved on the way out
    }
    appscreens::InProcessApp run({540, 960});
    run.root = dir.path();
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto& gems = container.Resolve<Orchardy::Scripts::Rewards::ICurrencyService>()->gemsStorage();
    // Nothing is bought or tapped in this run, so a rise in gems can only come from what the first
    // run left in the folder.
    for (int frame = 0; frame < 60 * 20 && gems.promisedAmount() == gemsBefore; ++frame) run.StepFrames(1);
    EXPECT_EQ(gems.promisedAmount(), gemsBefore + 150) << "the bundle registered before the commit is paid";
    EXPECT_TRUE(container.Resolve<Shop::InterstitialService>()->saveData().isNoAdsPurchased);
    // Another second of play gives a second payment the chance to show; the sum must still be 150
    // above the first run's start.
    run.StepFrames(60);
    EXPECT_EQ(gems.promisedAmount(), gemsBefore + 150) << "once";
    run.EndRun();
}

} // namespace
