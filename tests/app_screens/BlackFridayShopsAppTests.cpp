// The seasonal sale's market as a player meets it: a run the calendar starts
// from a schedule in the data folder opens its presentation at level 8, then
// the market, whose coin slot flies its energy to the bar, whose gems button
// leads to the gem shop, and whose badge opens it again; the same-price offer
// of the day sells its first step on the store.
#include "InProcessApp.h"
#include "WindowCounters.h"
#include "support/ScreenshotPixels.h"

#include "core/time/ServerTime.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"
#include "promotions/black_friday/market/BlackFridayMarketViews.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceViews.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceWindow.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/rate/RateUsWindowData.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PurchaseSheetView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Promotions = Orchardy::Scripts::Promotions;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Shop = Orchardy::Scripts::Shop;
namespace UI = Orchardy::Scripts::UI;
using appscreens::CentreOf;

struct Size {
    int width, height;
};
// gtest wants names made of letters, digits and underscores, and 720x1280 fits that.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Keeps a reference to the app, so it must be declared after the app and not outlive it. The
// device is made once at the test's size and used again for each picture.
struct Shooter {
    Shooter(appscreens::InProcessApp& app, Size size) : app(app), size(size), device(size.width, size.height) {}
    void operator()(const std::string& what) {
        platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("black_friday_shop_" + what + "_" + std::to_string(size.width) +
                                                                  "x" + std::to_string(size.height) + ".png")));
    }
    appscreens::InProcessApp& app;
    Size size;
    platform::render::SoftwareDevice device;
};

// Looks at the condition before the first frame and once more after the last, so one that already
// holds costs no frames and one met on the final frame still counts. The condition is called
// repeatedly and must therefore change nothing itself.
template <class F>
bool StepUntil(appscreens::InProcessApp& app, F done, int frames = 60 * 20) {
    for (int frame = 0; frame < frames && !done(); ++frame) app.StepFrames(1);
    return done();
}

// Level-ups' windows and the starter pack's closed as a player closes them;
// the sale's stay.
void CloseOtherWindows(Core::IWindowService& windows) {
    // The stamp card is among the windows closed here, as it would cover the shops under test. The
    // presentation, the market and the same-price offer are not, so this can run on each frame
    // while a test waits for one of them.
    windows.CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
    windows.CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
    windows.CloseFor<Shop::RateUsWindowData>();
    windows.CloseFor<Promotions::StarterPackWindowData>();
    windows.CloseFor<Promotions::BlackFridayStampCardWindowData>();
}

// Walks the tree depth first and appends each visible text in brackets. Hidden nodes add nothing,
// but their children are still visited; a null child is not expected.
void Texts(platform::scene::Node& node, std::string& out) {
    if (auto* text = node.GetComponent<platform::ui::Text>(); text && node.activeInHierarchy()) out += "[" + text->text() + "]";
    for (size_t i = 0; i < node.childCount(); ++i) Texts(*node.GetChild(i), out);
}

// Serves the failure message of WaitForWindow: the name of each active window followed by its
// texts tells what stood in the way of the awaited one.
std::string ActiveWindows(Core::IWindowService& windows) {
    std::string names;
    platform::scene::Node* canvas = windows.windowCanvas();
    for (size_t i = 0; canvas && i < canvas->childCount(); ++i)
        if (platform::scene::Node* child = canvas->GetChild(i); child && child->activeInHierarchy()) {
            names += child->name() + " ";
            Texts(*child, names);
        }
    return names;
}

template <class T>
T* WaitForWindow(appscreens::InProcessApp& app, Core::IWindowService& windows, const char* name, int frames = 60 * 20) {
    // Closing the other windows comes before the look, on each frame, because the awaited window
    // may be queued behind them. When it is found, 240 more frames pass before it is handed over,
    // so its buttons can be tapped at once.
    T* window = nullptr;
    for (int frame = 0; frame < frames && !window; ++frame) {
        app.StepFrames(1);
        app.SkipStoryChat();
        app.SkipIntroComics();
        CloseOtherWindows(windows);
        window = appscreens::OpenWindow<T>(windows, name);
    }
    // Its appearance, and the toasts of what happened meanwhile gone.
    for (int frame = 0; window && frame < 240; ++frame) app.StepFrames(1);
    // Records the failure but does not end the test, and null is returned. Callers therefore still
    // need an assertion of their own before they use the window.
    if (!window) ADD_FAILURE() << name << " did not open; open: " << ActiveWindows(windows);
    return window;
}

// Null when the scene has no holder for that side.
UI::BadgeHolderView* TowerRightHolder(appscreens::InProcessApp& app) {
    for (auto* holder : app.engine.scenes().FindObjectsOfType<UI::BadgeHolderView>(true))
        if (holder->holder() == UI::EBadgeHolderType::TowerRight) return holder;
    return nullptr;
}

// Pays or cancels a purchase on the store stand-in's own sheet.
void AnswerTheSheet(appscreens::InProcessApp& app, bool buy) {
    // A failed ASSERT leaves this helper alone, not the test that called it, so the caller finds
    // out through its own checks on the purchase.
    auto* sheet = app.engine.scenes().FindFirstObjectOfType<platform::store::PurchaseSheetView>();
    ASSERT_NE(sheet, nullptr);
    // The sheet may take a few frames to appear after the buy button is tapped, so up to 60 are
    // allowed.
    for (int frame = 0; frame < 60 && !sheet->showing(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(sheet->showing()) << "the store asks on its sheet";
    // Taps and returns without stepping a frame. The caller has to step the app for the answer to
    // take effect.
    app.Tap(CentreOf((buy ? sheet->buyButton() : sheet->cancelButton())->node()));
}

// Keeps the 19 characters up to the whole seconds and marks them as UTC with Z, the form the
// schedule's dates are written in.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

class BlackFridayShopsInTheApp : public ::testing::TestWithParam<Size> {};

TEST_P(BlackFridayShopsInTheApp, AScheduledSaleAtLevelEightPresentsItselfAndItsMarketSellsForCoins) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    // ServerTime now points at a clock that lives inside the local app, which is why the test
    // clears it again at its end.
    Core::ServerTime::SetClocks(&app.clock, &app.clock);
    // A player who met the album's tutorial on the way to level 8; the login
    // rewards, whose tutorial would hold the queue, are off.
    app.chaptersPlayedBefore.push_back("tutorial_sticker_collections");
    app::LocalPlatform& platform = app.StartPlatform();
    // The player answers the store on its own sheet.
    platform.store().SetConfirmationMode(platform::store::ConfirmationMode::AskPlayer);
    // The album is saved as already activated. The commit comes before StartBoot, so the game
    // finds the value when it loads.
    platform.preferences().SetString("StickerCollectionService", R"({"isActivated": true})");
    platform.preferences().Commit();
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
    // One day in ticks. The remainder of now by this value is the time since midnight: at 15:30 on
    // the 10th it is 15.5 hours, and taking it and three days away gives 00:00 on the 7th.
    const int64_t day = 24LL * 3600 * Core::DateTime::kTicksPerSecond;
    // Three days before today's UTC midnight: the default offset opens the sale today.
    const Core::DateTime start = Core::DateTime::Utc(now.ticks - now.ticks % day - 3 * day);
    // The run ends 8 days after its start, which is 5 days after today's midnight. The jump to the
    // next midnight at the end of the test therefore still falls inside the sale.
    nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "BlackFridayPromotion"}, {"startDate", Stamp(start)},
          {"endDate", Stamp(Core::DateTime::Utc(start.ticks + 8 * day))}, {"configId", "black_friday_config_base"},
          {"comingSoonHours", 0}}});
    // The inner dump makes the schedule a string within the outer JSON. The temporary stream
    // closes with this statement, before the boot can read the file.
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"login_rewards_enabled", false}}}}.dump();
    app.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(app.InGameplay());
    app.StepFrames(60);
    app.WaitForPromisedChapters();
    auto& container = app.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto sale = container.Resolve<Promotions::BlackFridayPromotionService>();
    EXPECT_FALSE(sale->isSaleActiveRx().Value()) << "held below level 8";

    auto progress = container.Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    // At most 4000 steps of 5, or 20000 points. The loop may end short of the level, so the level
    // is asserted next; otherwise the test would fail much later, on a presentation that never
    // came.
    for (int i = 0; i < 4000 && progress->playerLevelRx().Value() < 8; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    ASSERT_GE(progress->playerLevelRx().Value(), 8);

    // Waits for up to 3600 frames, three times the default, because the windows of all the
    // level-ups may come first and are closed one by one.
    auto* presentation =
        WaitForWindow<Promotions::BlackFridayPresentationWindow>(app, *windows, "BlackFridayPresentationWindow", 60 * 60);
    ASSERT_NE(presentation, nullptr) << "the sale presents itself; sale " << sale->isSaleActiveRx().Value() << " run "
                                     << sale->isRunActiveRx().Value() << " level " << progress->playerLevelRx().Value()
                                     << " event " << sale->saveData().eventId.value_or("-") << " balance "
                                     << sale->balance().data().has_value();
    EXPECT_TRUE(sale->isSaleActiveRx().Value());
    // Already true while the window is open, before the player taps its button.
    EXPECT_TRUE(sale->isPresentationShown());
    shoot("presentation");
    app.Tap(CentreOf(presentation->letsGoButton()->node()));

    auto& coins = container.Resolve<Rewards::ICurrencyService>()->coinStorage();
    // Covers the 850 coins spent below, 450 on energy and 400 on gems. The refusal of the 300
    // booster needs less than 300 left after that, so the balance must be under 1150 once these
    // coins are in.
    coins.Add(1000, "test");
    auto* market = WaitForWindow<Promotions::BlackFridayMarketWindow>(app, *windows, "BlackFridayMarketWindow");
    ASSERT_NE(market, nullptr) << "the market opens by itself once a day";
    // Asserted because slots 0 to 4 are reached by index below, which would be out of range on a
    // shorter list.
    ASSERT_EQ(market->slots().size(), 9u);
    Promotions::BlackFridayMarketSlotView* energySlot = market->slots()[0].get();
    ASSERT_NE(energySlot, nullptr);
    // The left number is what remains today and the right one the day's limit; it falls to 0/3
    // after three purchases.
    EXPECT_EQ(energySlot->counter()->text(), "3/3");
    EXPECT_EQ(energySlot->priceText()->text(), "<sprite name=\"coin\"> 150");
    shoot("market");
    EXPECT_EQ(appscreens::ExpectCountersInsideThePanel(market->node()), 3) << "the coins, gems and energy show in the window";

    auto& energy = container.Resolve<Rewards::ICurrencyService>()->energyStorage();
    // Both balances are read after the coins were added and before the first tap, so the checks
    // measure the purchases alone.
    const int energyBefore = energy.amount();
    const int coinsBefore = coins.amount();
    // Three purchases at 150 use up the day's limit and cost 450 coins. The frames between them
    // let each tap be handled before the next.
    for (int i = 0; i < 3; ++i) {
        app.Tap(CentreOf(energySlot->buyButton()->node()));
        app.StepFrames(5);
    }
    // The coins are gone right after the taps, while the energy arrives by flight. That is why the
    // coins are compared at once and the energy, 20 for each purchase, is waited for.
    EXPECT_EQ(coins.amount(), coinsBefore - 450);
    EXPECT_TRUE(StepUntil(app, [&] { return energy.amount() >= energyBefore + 60; })) << "the energy flew to the bar";
    EXPECT_EQ(energySlot->counter()->text(), "0/3");
    EXPECT_EQ(energySlot->priceText()->text(), "Sold out");
    EXPECT_FLOAT_EQ(energySlot->canvasGroup()->alpha, 0.5f);
    EXPECT_FALSE(energySlot->buyButton()->interactable());
    shoot("market_sold_out");

    // Coins short for the booster's 300 once the gems' 400 are paid: the slot says so, a gem slot says nothing.
    std::vector<std::string> toasts;
    // Collects the text toasts and passes over other kinds. The handler writes into a local list,
    // so the subscription is disposed of once the list has been checked.
    auto toastWatch = container.Resolve<Core::IToastService>()->onShowToast().Subscribe(
        [&](const std::shared_ptr<Core::IToast>& toast) {
            if (auto* text = dynamic_cast<Core::TextToast*>(toast.get())) toasts.push_back(text->text());
        });
    app.Tap(CentreOf(market->slots()[2]->buyButton()->node()));
    app.StepFrames(5);
    EXPECT_EQ(coins.amount(), coinsBefore - 850);
    app.Tap(CentreOf(market->slots()[3]->buyButton()->node()));
    app.StepFrames(5);
    app.Tap(CentreOf(market->slots()[4]->buyButton()->node()));
    app.StepFrames(5);
    // Two slots were tapped without enough to pay, and exactly one message is expected: the
    // booster's, not one from the gem slot.
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not enough coins"}));
    EXPECT_EQ(coins.amount(), coinsBefore - 850);
    // A refused purchase must not use up stock, so the booster still shows its full limit.
    EXPECT_EQ(market->slots()[3]->counter()->text(), "2/2");
    toastWatch.Dispose();

    app.Tap(CentreOf(market->getGemsButton()->node()));
    EXPECT_TRUE(StepUntil(app, [&] { return windows->openWindowsRx().Contains(Core::WindowKey<Shop::OutOfGemsWindowData>()); }))
        << "the gems button leads to the gem shop";
    // Lets the gem shop finish opening before it is closed, and the same wait after it keeps the
    // next tap from landing on a window that is still leaving.
    app.StepFrames(40);
    windows->CloseFor<Shop::OutOfGemsWindowData>();
    app.StepFrames(40);
    app.Tap(CentreOf(market->closeButtonView()->node()));

    // Today is the run's day 3: the same-price offer opens after the market.
    auto* samePrice = WaitForWindow<Promotions::BlackFridaySamePriceWindow>(app, *windows, "BlackFridaySamePriceWindow");
    ASSERT_NE(samePrice, nullptr) << "the offer opens by itself on its day";
    EXPECT_TRUE(samePrice->isButtonActive(0));
    EXPECT_TRUE(samePrice->isLocked(1));
    EXPECT_TRUE(samePrice->isLocked(2));
    // The amount depends on the store, so the test checks that a price is there and not what it
    // says.
    EXPECT_FALSE(samePrice->price(0)->text().empty()) << "the store's price";
    shoot("same_price");
    auto& gems = container.Resolve<Rewards::ICurrencyService>()->gemsStorage();
    const int gemsBefore = gems.amount();
    // Step 1 is locked until step 0 has been bought, so this tap must start no purchase and leave
    // the offer as it was.
    app.Tap(CentreOf(samePrice->buyButton(1)->node()));
    app.StepFrames(10);
    EXPECT_FALSE(samePrice->isFlowRunning()) << "a later step does nothing";
    // Cancelled on the store's sheet: the step stays for sale, its button lit again.
    app.Tap(CentreOf(samePrice->buyButton(0)->node()));
    // Two frames are enough for the flow to start and dim the button. The sheet is answered after
    // this, so the state in between can be seen.
    app.StepFrames(2);
    EXPECT_TRUE(samePrice->isFlowRunning());
    EXPECT_FALSE(samePrice->isButtonActive(0)) << "dimmed while the store asks";
    AnswerTheSheet(app, false);
    EXPECT_TRUE(StepUntil(app, [&] { return !samePrice->isFlowRunning(); }));
    EXPECT_TRUE(samePrice->isButtonActive(0));
    // The step counts the purchases made, and a cancelled one does not move it.
    EXPECT_EQ(sale->samePriceStep(), 0);

    app.Tap(CentreOf(samePrice->buyButton(0)->node()));
    AnswerTheSheet(app, true);
    // The gems are awaited first and the end of the flow after them, since the flow may still be
    // running when the balance is reached.
    EXPECT_TRUE(StepUntil(app, [&] { return gems.amount() >= gemsBefore + 60; })) << "the step's gems flew to the bar";
    EXPECT_TRUE(StepUntil(app, [&] { return !samePrice->isFlowRunning(); }));
    EXPECT_EQ(sale->samePriceStep(), 1);
    EXPECT_TRUE(samePrice->isButtonTicked(0));
    // The bought column is faded but stays in place, so the columns keep their indexes.
    EXPECT_FLOAT_EQ(samePrice->ColumnAlpha(0), 0.45f);
    EXPECT_TRUE(samePrice->isButtonActive(1)) << "the next step unlocked";
    EXPECT_FALSE(samePrice->isLocked(1));
    // One purchase opens one step: the second column is free now, and the third waits for the
    // second.
    EXPECT_TRUE(samePrice->isLocked(2));
    // The stamp the purchase earned shows once the flow is over; the player closes the card.
    for (int frame = 0; frame < 240; ++frame) {
        app.StepFrames(1);
        CloseOtherWindows(*windows);
    }
    // Two purchases were begun and one was paid, so a single stamp shows that the cancelled one
    // earned nothing.
    EXPECT_EQ(sale->stampsCollectedRx().Value(), 1);
    shoot("same_price_bought");
    app.Tap(CentreOf(samePrice->closeButtonView()->node()));
    for (int frame = 0; frame < 240; ++frame) {
        app.StepFrames(1);
        CloseOtherWindows(*windows);
    }

    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    auto* badge = dynamic_cast<Promotions::BlackFridayMarketBadge*>(holder->GetBadge("BlackFridayMarketBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->timerText()->text().empty()) << "counts down to midnight";
    // This badge is checked if it is there, and its absence is no failure. The name hides the
    // window pointer of the outer scope within this block.
    if (auto* samePrice = dynamic_cast<Promotions::BlackFridaySamePriceBadge*>(holder->GetBadge("BlackFridaySamePriceBadge"))) {
        EXPECT_FALSE(samePrice->timerText()->text().empty());
    }
    shoot("badges");
    app.Tap(CentreOf(badge->button()->node()));
    // The pointer is taken anew, because the window it referred to was closed earlier.
    market = WaitForWindow<Promotions::BlackFridayMarketWindow>(app, *windows, "BlackFridayMarketWindow");
    ASSERT_NE(market, nullptr) << "the badge opens the market whatever the day";
    // Closing and reopening the market does not refill it: the energy bought earlier today still
    // counts.
    EXPECT_EQ(market->slots()[0]->counter()->text(), "0/3");

    // UTC midnight with the market open: every slot starts the new day.
    const auto clockNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
    const int64_t msPerDay = 24LL * 3600 * 1000;
    // Moves to two seconds past the next UTC midnight. At 15:00 the remainder is 15 hours, so the
    // clock goes on by 9 hours and 2 seconds; the margin puts it clearly inside the new day.
    app.clock.Advance(std::chrono::milliseconds(msPerDay - clockNow % msPerDay + 2000));
    // The same window is watched without being reopened, so this proves that an open market
    // refreshes itself within 300 frames.
    EXPECT_TRUE(StepUntil(app, [&] { return market->slots()[0]->counter()->text() == "3/3"; }, 60 * 5));
    EXPECT_EQ(market->slots()[0]->priceText()->text(), "<sprite name=\"coin\"> 150");
    // The game ends before the clocks are cleared, so nothing in it reads the time through a null
    // clock, and they are cleared before the app that owns the clock is destroyed.
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// The whole story runs once for each size, with its own app and its own device.
INSTANTIATE_TEST_SUITE_P(Sizes, BlackFridayShopsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace
