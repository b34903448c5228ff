// The promotions as a player meets them: the out-of-energy window from a
// generator tapped without energy and from the energy counter's plus, the
// starter pack from its level with its window, badge and shop card, and a
// diamond pack run that a schedule in the data folder starts.
#include "InProcessApp.h"
#include "WindowCounters.h"
#include "bot/Bot.h"
#include "bot/GameClock.h"
#include "MergeScreenApp.h"
#include "RewardFlightWatch.h"
#include "support/ScreenshotPixels.h"

#include "core/time/ServerTime.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "promotions/OutOfEnergyWindowData.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "promotions/diamond_pack/DiamondPackViews.h"
#include "promotions/energy_offers/EnergyOffersViews.h"
#include "promotions/energy_pact/EnergyPactService.h"
#include "promotions/energy_pact/EnergyPactViews.h"
#include "promotions/chain/ChainPromotionService.h"
#include "promotions/chain/ChainPromotionViews.h"
#include "analytics/messages/purchase/ChainPromotionRewardReceivedAnalyticMessage.h"
#include "platform/rx/MessageBroker.h"
#include "core/save/ISaveService.h"
#include "support/TempDir.h"
#include "ui/widgets/ProgressBar.h"
#include "promotions/energy_offers/OutOfEnergyService.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "promotions/starter_pack/StarterPackViews.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/presentation/SummaryView.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "shop/ShopWindowData.h"
#include "shop/rate/RateUsWindowData.h"
#include "shop/views/ShopWindow.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PurchaseSheetView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Promotions = Orchardy::Scripts::Promotions;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Shop = Orchardy::Scripts::Shop;
namespace UI = Orchardy::Scripts::UI;
using appscreens::CentreOf;

// The test parameter in whole pixels, as the software device takes it; the tests cast it to float
// for the app's screen.
struct Size {
    int width, height;
};
// Passed to gtest as the name generator. It may return only letters, digits and underscores, which
// "1080x1920" satisfies.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
std::string Name(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// A callable that saves the current frame under a name made of the given word and the size, such
// as promotions_starter_window_1080x1920.png. It holds a reference to the app, so it must not
// outlive it. The device is kept between shots, while a presenter is made anew for each.
struct Shooter {
    Shooter(appscreens::InProcessApp& app, Size size) : app(app), size(size), device(size.width, size.height) {}
    void operator()(const std::string& what) {
        platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
        // A failed capture fails the test but lets it run on, since no later step depends on the
        // picture.
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("promotions_" + what + "_" + Name(size) + ".png")));
    }
    appscreens::InProcessApp& app;
    Size size;
    platform::render::SoftwareDevice device;
};

// The windows of level-ups closed as the player closes them; the starter pack's stays.
void CloseLevelWindows(Core::IWindowService& windows) {
    // One call closes what is open at that moment. Callers repeat it between frames, because
    // another window may follow the one just closed.
    windows.CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
    windows.CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
    windows.CloseFor<Shop::RateUsWindowData>();
}

void RaiseTo(appscreens::InProcessApp& app, int level) {
    auto progress = app.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    // Adds experience in steps of 5 until the level is reached. The cap of 2000 rounds, 10,000
    // points in all, ends the loop even if the level never comes, and nothing is reported then;
    // callers notice through their own checks.
    for (int i = 0; i < 2000 && progress->playerLevelRx().Value() < level; ++i) {
        // Each promise is followed by an increment of the same amount, which keeps promised and
        // received experience equal.
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    // Runs 1200 frames, twenty seconds at 60 a second, and clears the level-up windows after each
    // one so they do not stand before the window the caller waits for.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        app.StepFrames(1);
        CloseLevelWindows(*windows);
    }
}

// The windows on the canvas, for a failure's message.
std::string ActiveWindows(Core::IWindowService& windows) {
    std::string names;
    platform::scene::Node* canvas = windows.windowCanvas();
    // The canvas is tested in the loop's condition, so a null canvas gives an empty text. Hidden
    // children are left out, and each name is followed by a space.
    for (size_t i = 0; canvas && i < canvas->childCount(); ++i)
        if (platform::scene::Node* child = canvas->GetChild(i); child && child->activeInHierarchy()) names += child->name() + " ";
    return names;
}

// Steps one frame at a time until a window of type T with this name is open, for ten seconds at 60
// frames a second by default. A window that does not come is recorded as a failure with the list
// of open ones, but the function still returns null, so the caller must assert before using the
// result. A found window gets 40 further frames, which makes this unfit for looking at the start
// of its animations.
template <class T>
T* WaitForWindow(appscreens::InProcessApp& app, Core::IWindowService& windows, const char* name, int frames = 600) {
    T* window = nullptr;
    for (int frame = 0; frame < frames && !window; ++frame) {
        app.StepFrames(1);
        // The story's chats and comics are skipped, as a player in a hurry would.
        app.SkipStoryChat();
        app.SkipIntroComics();
        window = appscreens::OpenWindow<T>(windows, name);
    }
    if (window) app.StepFrames(40); // its appearance
    else ADD_FAILURE() << name << " did not open; open: " << ActiveWindows(windows);
    return window;
}

// Several holders can exist in the scene, so the one at the tower's right is picked by its type;
// without one the result is null.
UI::BadgeHolderView* TowerRightHolder(appscreens::InProcessApp& app) {
    for (auto* holder : app.engine.scenes().FindObjectsOfType<UI::BadgeHolderView>(true))
        if (holder->holder() == UI::EBadgeHolderType::TowerRight) return holder;
    return nullptr;
}

// Pays a purchase on the store stand-in's own sheet.
void BuyOnTheSheet(appscreens::InProcessApp& app) {
    // Belongs to tests that set the store to AskPlayer; purchases in the other tests go through
    // without this step. The sheet needs some frames to appear after the tap on Buy, hence the
    // wait of up to 60. A failed assertion leaves only this helper, and the caller then fails at
    // its own check of the result.
    auto* sheet = app.engine.scenes().FindFirstObjectOfType<platform::store::PurchaseSheetView>();
    ASSERT_NE(sheet, nullptr);
    for (int frame = 0; frame < 60 && !sheet->showing(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(sheet->showing()) << "the store asks on its sheet";
    app.Tap(CentreOf(sheet->buyButton()->node()));
}

// Tests the condition before each step, so one that already holds costs no frame. It is evaluated
// once more for the result and must therefore give the same answer when asked again. The limit
// counts frames: 1200 by default, twenty seconds at 60 a second.
template <class F>
bool StepUntil(appscreens::InProcessApp& app, F done, int frames = 60 * 20) {
    for (int frame = 0; frame < frames && !done(); ++frame) app.StepFrames(1);
    return done();
}

// Runs its scenario once for each screen size given at the instantiation.
class OutOfEnergyInTheApp : public ::testing::TestWithParam<Size> {};

// A level-3 player on the merge screen, the level-ups' and the starter pack's windows closed as they come.
void BootToAQuietMergeScreen(appscreens::MergeScreenApp& app) {
    // Level 3 is handed to the boot, so no experience has to be earned here as RaiseTo does.
    app.BootToMergeScreen(3);
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    // Twenty rounds of 30 frames. Closing a window can bring up the next one, so a single pass at
    // the end would leave some standing. Here the starter pack's window goes as well, because
    // these tests need the screen for other offers.
    for (int i = 0; i < 20; ++i) {
        app.StepFrames(30);
        CloseLevelWindows(*windows);
        windows->CloseFor<Promotions::StarterPackWindowData>();
    }
}

// A generator tapped without energy opens the window, whose free first pack
// refills; then the paid pack's price shows, an advert pays 15, and the energy
// counter's plus opens the window too.
TEST_P(OutOfEnergyInTheApp, AGeneratorTappedWithoutEnergyOpensTheRefillsAndTheCounterToo) {
    const Size size = GetParam();
    appscreens::MergeScreenApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    BootToAQuietMergeScreen(app);
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::OutOfEnergyService>();
    auto& energy = app.boot->container().Resolve<Rewards::ICurrencyService>()->energyStorage();
    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    // Spending the exact amount leaves zero, the state in which a tapped generator opens the
    // refill window.
    ASSERT_TRUE(energy.TrySpend(energy.amount(), "test"));
    auto* generator = app.FirstGenerator();
    ASSERT_NE(generator, nullptr);
    app.Tap(*generator); // the first tap selects
    app.Tap(*generator);
    auto* window = WaitForWindow<Promotions::OutOfEnergyWindow>(app, *windows, "OutOfEnergyWindow");
    ASSERT_NE(window, nullptr) << "the tap without energy opened the window";
    // The price climbs through this test: free for the first pack, 10 gems for the next, and 40
    // after two paid ones.
    EXPECT_EQ(window->energyPriceInGems()->text(), "FREE");
    EXPECT_FALSE(window->adLayout()->activeSelf()) << "no advert beside the free pack";
    ASSERT_NE(window->seasonPassOffer(), nullptr) << "the season pass entry's place is kept";
    shoot("out_of_energy_free");
    app.TapNode(window->buyButton()->node());
    // The energy arrives some time after the tap, so the test waits for the amount instead of
    // reading it at once.
    EXPECT_TRUE(StepUntil(app, [&] { return energy.amount() >= 100; })) << "the free pack refilled";
    EXPECT_EQ(service->energyPriceInGems(), 10);
    EXPECT_FALSE(windows->openWindowsRx().Contains(Core::WindowKey<Promotions::OutOfEnergyWindowData>()));

    // Emptied again so that the advert's 15 can later be checked as the whole amount.
    ASSERT_TRUE(energy.TrySpend(energy.amount(), "test"));
    gems.Add(50, "test");
    app.StepFrames(60);
    auto* counter = app.engine.scenes().FindFirstObjectOfType<UI::CurrencyEnergyView>();
    ASSERT_NE(counter, nullptr);
    platform::scene::Node* plus = counter->node().Find("Plus");
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(plus->activeInHierarchy()) << "the plus shows once the window is bound";
    app.TapNode(*plus);
    window = WaitForWindow<Promotions::OutOfEnergyWindow>(app, *windows, "OutOfEnergyWindow");
    ASSERT_NE(window, nullptr) << "the counter's plus opened the window";
    EXPECT_EQ(window->energyPriceInGems()->text(), "10");
    shoot("out_of_energy_price");
    // Without a ready advert the test is marked as failed but goes on, so the paid packs and the
    // energy rush below are still exercised.
    if (window->adLayout()->activeSelf()) {
        app.TapNode(window->adButton()->node());
        // The limit is twice the default, 2400 frames, because the advert has to play before it
        // pays.
        EXPECT_TRUE(StepUntil(app, [&] { return energy.amount() >= 15; }, 60 * 40)) << "the advert paid 15";
        EXPECT_EQ(energy.amount(), 15);
        EXPECT_EQ(service->energyAdsLeft(), 7);
    } else {
        ADD_FAILURE() << "the stand-in's rewarded advert was not ready";
    }

    // Two paid packs later the next one costs 40: a close without buying offers the energy rush.
    gems.Add(30, "test");
    // Bought through the service and not through the window, since only the rise of the price
    // matters at this point.
    ASSERT_TRUE(service->TryBuyEnergyForGems());
    ASSERT_TRUE(service->TryBuyEnergyForGems());
    ASSERT_EQ(service->energyPriceInGems(), 40);
    app.StepFrames(60);
    app.TapNode(*plus);
    window = WaitForWindow<Promotions::OutOfEnergyWindow>(app, *windows, "OutOfEnergyWindow");
    ASSERT_NE(window, nullptr);
    // This close is what triggers the next offer: the price stands at 40 and nothing was bought in
    // the window.
    app.TapNode(window->closeButtonView()->node());
    auto* rush = WaitForWindow<Promotions::EnergyRushWindow>(app, *windows, "EnergyRushWindow");
    ASSERT_NE(rush, nullptr) << "the unbought window at 40 gems offered the rush";
    EXPECT_EQ(rush->rewardAmount()->text(), "x300");
    EXPECT_EQ(rush->priceValue()->text(), "USD 0.99");
    EXPECT_FALSE(rush->timerValue()->text().empty());
    shoot("energy_rush");
    const int before = energy.amount();
    // The pack is a container: the reward window shows its art over its one row, then the energy flies to the counter.
    appscreens::RewardFlightWatch flight(app, "EnergyCurrency");
    app.TapNode(rush->buyButton()->node());
    Orchardy::Scripts::Rewards::DefaultRewardWindow* grant = nullptr;
    // The lambda stores the window it finds, so the pointer is ready for use once the wait has
    // succeeded.
    ASSERT_TRUE(flight.StepUntil([&] {
        return (grant = app.InWindows<Orchardy::Scripts::Rewards::DefaultRewardWindow>("DefaultRewardWindow")) != nullptr;
    })) << "the bought pack opens the reward window";
    app.StepFrames(60);
    auto* header = grant->node().FindChildRecursive("Header");
    // Either lookup may give null, and the one assertion below covers a missing header as well as
    // a header without an image.
    auto* art = header ? header->GetComponent<platform::ui::Image>() : nullptr;
    ASSERT_NE(art, nullptr);
    ASSERT_NE(art->sprite(), nullptr) << "the pack's header shows its art";
    EXPECT_EQ(art->sprite()->name, "energy_rush_icon");
    EXPECT_EQ(grant->summaryView()->rewardViews().size(), 1u);
    shoot("energy_rush_container");
    EXPECT_TRUE(flight.StepUntil([&] { return energy.amount() >= before + 300; }, 30)) << "the rush pack paid its energy";
    EXPECT_TRUE(flight.landsOnTopPanel) << "the merge screen's top panel collects the energy";
    EXPECT_TRUE(flight.landed()) << flight.framesInFlight << " frames in flight, nearest " << flight.nearest;
    // The promised amount includes energy still on its way, so equality means that the whole
    // reward has arrived.
    EXPECT_EQ(energy.amount(), energy.promisedAmount()) << "nothing left in flight";
    EXPECT_FALSE(windows->openWindowsRx().Contains(Core::WindowKey<Promotions::EnergyRushWindowData>()));
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutOfEnergyInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

// The shipped balance starts the pack at level 8, where the story's tutorials
// hold the queue; the data folder's balance starts it at level 3.
void StartWithEarlyStarterPack(appscreens::InProcessApp& app) {
    // Runs before the boot, which reads this folder. The directory is created if need be, and one
    // that already exists is no error.
    std::filesystem::create_directories(app.root / "data");
    // The tests below rest on these numbers: 150 gems from the full offer, 80 from the last
    // chance, and a regular period of 48 hours. In this notation a brace list of pairs that begin
    // with a text becomes an object and other lists become arrays, which is why the rewards carry
    // an extra pair of braces even when there is one entry.
    nlohmann::json balance = {
        {"minPlayerLevel", 3}, {"durationHours", 48}, {"reshowAfterOutOfGemsMinutes", 30},
        {"fullOffer", {{"skuBase", "fennwick.bundle.starter"},
                       {"rewards", {{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 150}},
                                    {{"id", "EnergyCurrency1"}, {"type", "EnergyCurrency"}, {"amount", 100}}}}}},
        {"lastChanceOffer", {{"skuBase", "fennwick.bundle.starter.last"},
                             {"rewards", {{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 80}}}}}}};
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the game is booted. A file already there is replaced.
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"starter_pack_balance", balance}}}}.dump();
}

// Both tests run over the balance written by StartWithEarlyStarterPack, which must be in place
// before the boot.
class StarterPackInTheApp : public ::testing::TestWithParam<Size> {};

// The balance's level opens the window by itself; closed, the pack stays in
// the tower's badge, whose tap opens it again, and a purchase on the store's
// sheet closes it and flies the bundle to the top panel.
TEST_P(StarterPackInTheApp, TheLevelOpensTheWindowAndItsBadgeSellsThePack) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    // Makes the store ask on its sheet, so the purchase further down waits for BuyOnTheSheet.
    app.StartPlatform().store().SetConfirmationMode(platform::store::ConfirmationMode::AskPlayer);
    StartWithEarlyStarterPack(app);
    ASSERT_TRUE(app.BootToGameplay());
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::StarterPackService>();
    // Checked before the level is raised, so that the active state afterwards can be put down to
    // the level.
    EXPECT_FALSE(service->isStarterPackActive().Value());
    // RaiseTo closes the level-up windows but leaves the starter pack's alone, so that window can
    // still be found afterwards.
    RaiseTo(app, 3);
    ASSERT_TRUE(service->isStarterPackActive().Value());
    auto* window = WaitForWindow<Promotions::StarterPackWindow>(app, *windows, "StarterPackWindow");
    ASSERT_NE(window, nullptr) << "the level opened the window";
    EXPECT_EQ(window->priceValue()->text(), "USD 2.99");
    EXPECT_TRUE(window->buyButton()->interactable());
    EXPECT_FALSE(window->timerValue()->text().empty());
    EXPECT_NE(window->timerValue()->text(), "Last Chance!") << "the regular period counts down";
    shoot("starter_window");
    // Closing ends the window, not the offer, which lives on in the badge looked up next.
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);

    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    // The lookup by name gives the general badge type. The cast yields null both for a missing
    // badge and for one of another type, so a single assertion covers the two cases.
    auto* badge = dynamic_cast<Promotions::StarterPackBadge*>(holder->GetBadge("StarterPackBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->node().activeInHierarchy());
    EXPECT_FALSE(badge->timerText()->text().empty());
    shoot("starter_badge");
    app.Tap(CentreOf(badge->button()->node()));
    window = WaitForWindow<Promotions::StarterPackWindow>(app, *windows, "StarterPackWindow");
    ASSERT_NE(window, nullptr) << "the badge opened the window";
    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    // Taken just before the purchase, so gems gained earlier do not count toward the expected 150.
    const int before = gems.amount();
    app.Tap(CentreOf(window->buyButton()->node()));
    BuyOnTheSheet(app);
    // During the flight the promised amount is ahead of the received one. That lasts for part of
    // the frames only, so each frame is looked at and the flag stays set once it was seen.
    bool flying = false;
    for (int frame = 0; frame < 60 * 20 && gems.amount() < before + 150; ++frame) {
        app.StepFrames(1);
        flying = flying || gems.promisedAmountRx().Value() > gems.amount();
    }
    // The loop ends at 150 gems or more. The equality also fails on an amount above that.
    EXPECT_EQ(gems.amount(), before + 150);
    EXPECT_TRUE(flying) << "the gems flew to the top panel";
    EXPECT_TRUE(service->saveData().isStarterPackPurchased);
    // Gives the holder time to drop the badge before it is looked up again.
    app.StepFrames(30);
    EXPECT_EQ(holder->GetBadge("StarterPackBadge"), nullptr) << "the badge went with the purchase";
    app.EndRun();
}

// The shop's card sells the pack as well; after the regular period the window
// reads "Last Chance!" and the card sells the last-chance bundle.
TEST_P(StarterPackInTheApp, TheShopsCardSellsThePackAlsoAsTheLastChance) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    // The store keeps its way of confirming here, so the tap on the card's Buy needs no sheet.
    app.StartPlatform();
    StartWithEarlyStarterPack(app);
    ASSERT_TRUE(app.BootToGameplay());
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::StarterPackService>();
    RaiseTo(app, 3);
    // The window that opens by itself is awaited and then closed, so it cannot appear later over
    // the shop.
    ASSERT_NE(WaitForWindow<Promotions::StarterPackWindow>(app, *windows, "StarterPackWindow"), nullptr);
    windows->CloseFor<Promotions::StarterPackWindowData>();
    app.StepFrames(60);

    // The call's result is handed over and not awaited; the window is found by stepping frames in
    // the next line.
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(Shop::ShopWindowData{}, "test"));
    auto* shop = WaitForWindow<Shop::ShopWindow>(app, *windows, "ShopWindow");
    ASSERT_NE(shop, nullptr);
    // With one hosted offer, index 0 must be the starter pack's card. The later visit to the shop
    // relies on the same position.
    ASSERT_EQ(shop->hostedOfferViews().size(), 1u);
    auto* card = dynamic_cast<Promotions::StarterPackBundleOfferView*>(shop->hostedOfferViews()[0]);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->node().activeInHierarchy());
    EXPECT_EQ(card->priceText()->text(), "USD 2.99");
    EXPECT_EQ(card->availableText()->text(), "Available 1/1");
    shoot("starter_shop_card");
    windows->CloseFor<Shop::ShopWindowData>();
    app.StepFrames(60);

    // Past the 48 hours of the regular period.
    struct OffsetBack {
        // The offset is shared by the whole process. Resetting it in a destructor also covers an
        // assertion that returns from the test early, so the next test does not start 49 hours
        // ahead.
        ~OffsetBack() { Core::ServerTime::setDebugOffset(Core::TimeSpan::zero()); }
    } offsetBack;
    // Adds to the offset already set instead of replacing it. The regular period lasts 48 hours,
    // so 49 puts the pack one hour past its end.
    Core::ServerTime::setDebugOffset(Core::ServerTime::debugOffset() + std::chrono::hours(49));
    ASSERT_TRUE(StepUntil(app, [&] { return service->isStarterPackSimplified().Value(); }, 300));
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(Promotions::StarterPackWindowData{}, "badge_click"));
    auto* window = WaitForWindow<Promotions::StarterPackWindow>(app, *windows, "StarterPackWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->timerValue()->text(), "Last Chance!");
    EXPECT_EQ(window->priceValue()->text(), "USD 2.99") << "the window always sells the full bundle";
    shoot("starter_last_chance");
    windows->CloseFor<Promotions::StarterPackWindowData>();
    app.StepFrames(60);

    Core::DebugExtension::ForgetWithReport(windows->OpenFor(Shop::ShopWindowData{}, "test"));
    // Found anew after the shop was closed and reopened, together with its card; the pointers of
    // the first visit are not used again.
    shop = WaitForWindow<Shop::ShopWindow>(app, *windows, "ShopWindow");
    ASSERT_NE(shop, nullptr);
    card = dynamic_cast<Promotions::StarterPackBundleOfferView*>(shop->hostedOfferViews()[0]);
    ASSERT_TRUE(card->node().activeInHierarchy());
    // The card switches to the last-chance bundle, while the window a moment ago still sold the
    // full one at USD 2.99. The purchase below therefore pays 80 gems and not 150.
    EXPECT_EQ(card->priceText()->text(), "USD 1.99");
    EXPECT_FALSE(card->timerText()->node().activeSelf()) << "no timer in the last chance";
    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    const int before = gems.amount();
    app.Tap(CentreOf(card->buyButton()->node()));
    EXPECT_TRUE(StepUntil(app, [&] { return gems.amount() >= before + 80; }));
    EXPECT_EQ(gems.amount(), before + 80);
    // The shop is still open here, so the card is read as hidden in place rather than removed with
    // its window.
    EXPECT_FALSE(card->node().activeSelf()) << "the card hid with its purchase";
    EXPECT_TRUE(service->saveData().isStarterPackPurchased);
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Sizes, StarterPackInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

class DiamondPackInTheApp : public ::testing::TestWithParam<Size> {};

// Keeps the first 19 characters, the length of YYYY-MM-DDTHH:MM:SS, and so drops fractions and any
// zone text. The Z then marks the time as UTC in the form the schedule uses.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

// The game started over a data folder whose calendar runs the diamond pack from `startsIn` on (negative:
// already running), with the extra remote values given; it returns in gameplay.
void BootWithDiamondPack(appscreens::InProcessApp& app, std::chrono::hours startsIn, nlohmann::json values = nlohmann::json::object()) {
    // Installed before the platform starts, so the game measures the schedule against the same
    // clock that dates it. The clock belongs to the app, so callers clear it after EndRun and
    // before the app goes.
    Core::ServerTime::SetClocks(&app.clock, &app.clock);
    app.StartPlatform();
    // The present is read from the app's clock and not from the system's, since the run's start
    // and end must fit the time the game will see.
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
    // With a start of +1 hour the run lies ahead and begins when the test moves the clock; with -1
    // it is already under way. In both cases it ends 72 hours from now.
    nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "DiamondPackPromotion"}, {"startDate", Stamp(now + startsIn)},
          {"endDate", Stamp(now + std::chrono::hours(72))}, {"configId", "diamond_pack_promotion_config_base"},
          {"comingSoonHours", 0}}});
    // The value is the schedule as JSON text, not as a nested array, hence the dump here before
    // the whole file is dumped below. The map was passed by value, so adding keys leaves the
    // caller's alone.
    values["event_calendar_schedule"] = schedule.dump();
    // Lets a player at level 1 qualify, so no experience has to be earned first.
    values["diamond_pack_promotion_min_level"] = 1;
    std::ofstream(app.root / "data" / "remote_config.json") << nlohmann::json{{"values", values}}.dump();
    app.StartBoot();
    // Waits at most 3600 frames, a minute at 60 a second. The assertion after it tells a boot that
    // got stuck from one that arrived, and callers need ASSERT_NO_FATAL_FAILURE to stop on it.
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(app.InGameplay());
    app.StepFrames(60);
    app.WaitForPromisedChapters();
}

// A run scheduled an hour ahead in the data folder starts through the
// calendar, opens its window by itself, and sells from its tower badge.
TEST_P(DiamondPackInTheApp, AScheduledRunOpensByItselfAndSellsFromItsBadge) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    ASSERT_NO_FATAL_FAILURE(BootWithDiamondPack(app, std::chrono::hours(1)));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::DiamondPackOfferService>();
    // The start still lies an hour ahead, so the service must be idle until the clock is moved.
    EXPECT_FALSE(service->isDiamondPackActiveRx().Value());

    // Moves the clock by the hour that lay between the boot and the run's start; the calendar
    // notices it in the frames stepped below.
    app.clock.Advance(std::chrono::hours(1));
    auto* window = WaitForWindow<Promotions::DiamondPackOfferWindow>(app, *windows, "DiamondPackOfferWindow", 60 * 10);
    ASSERT_NE(window, nullptr) << "the run's start opened the window";
    EXPECT_TRUE(service->isDiamondPackActiveRx().Value());
    EXPECT_EQ(window->priceValue()->text(), "USD 4.99");
    shoot("diamond_window");
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);

    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    auto* badge = dynamic_cast<Promotions::DiamondPackOfferBadge*>(holder->GetBadge("DiamondPackOfferBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->timerText()->text().empty());
    shoot("diamond_badge");
    app.Tap(CentreOf(badge->button()->node()));
    // The pointer is replaced, because the window that opened by itself was closed above.
    window = WaitForWindow<Promotions::DiamondPackOfferWindow>(app, *windows, "DiamondPackOfferWindow");
    ASSERT_NE(window, nullptr) << "the badge opened the window";
    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    const int before = gems.amount();
    app.Tap(CentreOf(window->buyButton()->node()));
    // The purchase completes without BuyOnTheSheet, as this test leaves the store's way of
    // confirming unchanged.
    EXPECT_TRUE(StepUntil(app, [&] { return gems.amount() >= before + 400; }));
    EXPECT_EQ(gems.amount(), before + 400);
    EXPECT_FALSE(service->isDiamondPackActiveRx().Value()) << "the purchase ended the run";
    EXPECT_TRUE(service->saveData().isCurrentRunPurchased);
    app.EndRun();
    // Comes after EndRun, so the game does not change clocks while it runs, and before the app and
    // its clock are destroyed.
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// A bundle the store does not know: no window by itself, but the badge opens
// one whose buy button is off and whose price is empty.
TEST_P(DiamondPackInTheApp, WithoutAStorePriceTheBadgeOpensTheWindowWithItsBuyButtonOff) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    // Used for both entries of the balance's offer list, so whichever of the two the service picks
    // has no price in the store.
    nlohmann::json unknown = {{"skuBase", "fennwick.bundle.unknown"},
                              {"rewards", {{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 400}}}}};
    ASSERT_NO_FATAL_FAILURE(BootWithDiamondPack(
        app, std::chrono::hours(-1), {{"diamond_pack_promotion_balance", {{"durationHours", 24}, {"offers", {unknown, unknown}}}}}));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::DiamondPackOfferService>();
    // An automatic window gets two seconds at 60 frames a second to appear; without this wait its
    // absence would prove little.
    app.StepFrames(120);
    ASSERT_TRUE(service->isDiamondPackActiveRx().Value()) << "the run runs";
    // Asks for the window directly, because WaitForWindow would record its absence as a failure
    // and here the absence is expected.
    EXPECT_FALSE(appscreens::OpenWindow<Promotions::DiamondPackOfferWindow>(*windows, "DiamondPackOfferWindow"))
        << "no automatic window without a price";
    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    auto* badge = dynamic_cast<Promotions::DiamondPackOfferBadge*>(holder->GetBadge("DiamondPackOfferBadge"));
    ASSERT_NE(badge, nullptr);
    app.Tap(CentreOf(badge->button()->node()));
    // The tap on the badge still opens the window. The missing price shows in its empty text and
    // in the button that cannot be pressed.
    auto* window = WaitForWindow<Promotions::DiamondPackOfferWindow>(app, *windows, "DiamondPackOfferWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->buyButton()->interactable());
    EXPECT_EQ(window->priceValue()->text(), "");
    shoot("diamond_no_price");
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DiamondPackInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace

// Boots `app` into gameplay with a pact run that the calendar starts from
// the data folder (an hour ago, for two days), on the app's clock.
static void BootWithAPactRun(appscreens::InProcessApp& app) {
    // Follows the same order as BootWithDiamondPack: clock, platform, config file, boot. Stamp and
    // the Core alias come from the unnamed namespace closed above, whose names stay visible in the
    // rest of the translation unit. Callers clear the clocks after EndRun.
    Core::ServerTime::SetClocks(&app.clock, &app.clock);
    app.StartPlatform();
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
    // The run began an hour ago and has 48 hours left, so a test that later moves the clock by 49
    // hours has passed its end.
    nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "EnergyPactPromotion"}, {"startDate", Stamp(now - std::chrono::hours(1))},
          {"endDate", Stamp(now + std::chrono::hours(48))}, {"configId", "energy_pact_config_base"}, {"comingSoonHours", 0}}});
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values",
                           {{"event_calendar_schedule", schedule.dump()},
                            {"energy_pact_promotion_enabled", true},
                            {"energy_pact_promotion_min_level", 1}}}}
               .dump();
    app.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(app.InGameplay());
    app.StepFrames(60);
    app.WaitForPromisedChapters();
}

// Its scenario starts through BootWithAPactRun, so the run is already scheduled when the game
// comes up.
class EnergyPactInTheApp : public ::testing::TestWithParam<Size> {};

// A pact run that the calendar starts from the data folder: its badge opens
// the window, coins fill the missions, a claim before buying asks for the
// purchase, the store's purchase unlocks the claim, and the run's end tells so.
TEST_P(EnergyPactInTheApp, TheBadgeOpensTheTrackAndABoughtPactPaysItsMissions) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    Shooter shoot(app, size);
    ASSERT_NO_FATAL_FAILURE(BootWithAPactRun(app));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto pact = app.boot->container().Resolve<Promotions::EnergyPactService>();
    // Reaching gameplay does not mean that the calendar has begun the run yet, so the service is
    // awaited before its window.
    ASSERT_TRUE(StepUntil(app, [&] { return pact->isEnergyPactActiveRx().Value(); })) << "the calendar began the run";
    // The run's begin opens the window by itself; the player closes it.
    auto* window = WaitForWindow<Promotions::EnergyPactWindow>(app, *windows, "EnergyPactWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->priceValue()->text().empty()) << "the store knows the pact";
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);

    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    auto* badge = dynamic_cast<Promotions::EnergyPactBadge*>(holder->GetBadge("EnergyPactBadge"));
    ASSERT_NE(badge, nullptr) << "the pact's badge is in the tower";
    EXPECT_FALSE(badge->timerText()->text().empty());

    // Coins gained count toward the pact and pop on the badge, two gains in one label.
    auto currency = app.boot->container().Resolve<Rewards::ICurrencyService>();
    const auto& missions = *pact->missions();
    // The steps below read the first two missions and their rows; this stops the test before an
    // index could go beyond the list.
    ASSERT_GE(missions.size(), 3u);
    const int32_t first = missions[0].targetCoins;
    // The two gains add up to the first target plus 10 even for an odd target, because the second
    // takes what the halving left over: 501 becomes 250 and 251 + 10, together 511.
    currency->coinStorage().Add(first / 2, "test");
    currency->coinStorage().Add(first - first / 2 + 10, "test");
    // Few enough frames that the first label is still playing when its text is read.
    app.StepFrames(10);
    EXPECT_EQ(pact->totalCoinsCollected(), first + 10);
    EXPECT_EQ(badge->coinAnimation()->text()->text(), "+" + std::to_string(first / 2))
        << "the first gain plays while the second waits for the next label";
    app.StepFrames(120);
    shoot("pact_badge");

    app.Tap(CentreOf(badge->button()->node()));
    window = WaitForWindow<Promotions::EnergyPactWindow>(app, *windows, "EnergyPactWindow");
    ASSERT_NE(window, nullptr) << "the badge opened the window";
    app.StepFrames(120);
    ASSERT_EQ(window->rows().size(), missions.size());
    // The pointer is kept through the purchase and the claim. At the end it shows that the same
    // view moved to another place in the list.
    Promotions::EnergyPactMissionView* row = window->rows()[0].get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->missionIndex(), 0);
    EXPECT_TRUE(row->isCompletedLook()) << "the first mission filled while the window was away";
    EXPECT_FALSE(window->rows()[1]->isCompletedLook());
    EXPECT_TRUE(window->descriptionShort()->node().activeSelf());
    shoot("pact_window_unbought");

    // A claim before the purchase asks for it; buying there unlocks the claim.
    app.Tap(CentreOf(row->claimButton()->node()));
    auto* locked = WaitForWindow<Promotions::EnergyPactRewardsLockedWindow>(app, *windows, "EnergyPactRewardsLockedWindow");
    ASSERT_NE(locked, nullptr) << "the locked claim opened the rewards-locked window";
    EXPECT_FALSE(pact->isPurchased());
    shoot("pact_rewards_locked");
    app.Tap(CentreOf(locked->buyButton()->node()));
    // Two things must come true together: the pact is bought and the notice is gone. Waiting for
    // the purchase alone could leave the notice over the row that is tapped next.
    ASSERT_TRUE(StepUntil(app, [&] {
        return pact->isPurchased() && !appscreens::OpenWindow<Promotions::EnergyPactRewardsLockedWindow>(*windows, "EnergyPactRewardsLockedWindow");
    })) << "the purchase closed the rewards-locked window";
    app.StepFrames(30);
    // The pact's own window stayed open under the notice, so the same pointer now shows the texts
    // for a bought pact.
    EXPECT_TRUE(window->descriptionFull()->node().activeSelf());
    EXPECT_FALSE(window->buyButtonContainer()->activeSelf());

    auto& energy = currency->energyStorage();
    // Read after the purchase and before the claim, so the difference is the mission's reward.
    const int energyBefore = energy.amount();
    app.Tap(CentreOf(row->claimButton()->node()));
    app.StepFrames(20);
    // The claim is recorded soon after the tap, while the energy takes longer to arrive and is
    // awaited separately.
    EXPECT_TRUE(pact->IsMissionClaimed(0));
    EXPECT_TRUE(StepUntil(app, [&] { return energy.amount() >= energyBefore + missions[0].reward.count(); }))
        << "the claimed energy flew to the top panel";
    app.StepFrames(90);
    EXPECT_EQ(window->rows().back().get(), row) << "the claimed row moved last";
    shoot("pact_window_bought");

    // The run ends with the window open: its close tells that the pact is over.
    app.clock.Advance(std::chrono::hours(49));
    app.StepFrames(30);
    app.Tap(CentreOf(window->closeButtonView()->node()));
    auto* over = WaitForWindow<Promotions::EnergyPactChallengeOverWindow>(app, *windows, "EnergyPactChallengeOverWindow");
    ASSERT_NE(over, nullptr);
    shoot("pact_challenge_over");
    app.Tap(CentreOf(over->okButton()->node()));
    // The run is marked as completed after the OK, not by the passing of its end date alone, so
    // the flag is awaited after the tap.
    EXPECT_TRUE(StepUntil(app, [&] { return pact->saveData().isCompleted; })) << "the end flow concluded the run";
    EXPECT_FALSE(pact->isEnergyPactActiveRx().Value());
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// The bot buys no pact: a claim it taps before the purchase opens the notice
// over the pact's window each time, and the bot still ends with the pact's
// window closed rather than claiming and closing the notice for good.
TEST(EnergyPactWindowInTheApp, TheBotClosesAnUnboughtPactWhoseClaimsOpenTheLockedNotice) {
    appscreens::InProcessApp app({1080, 1920});
    // Uses the same run as the test before, at a single size, because the bot's way through the
    // windows is the subject and not the layout.
    ASSERT_NO_FATAL_FAILURE(BootWithAPactRun(app));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto pact = app.boot->container().Resolve<Promotions::EnergyPactService>();
    ASSERT_TRUE(StepUntil(app, [&] { return pact->isEnergyPactActiveRx().Value(); }));
    auto* window = WaitForWindow<Promotions::EnergyPactWindow>(app, *windows, "EnergyPactWindow");
    ASSERT_NE(window, nullptr);
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);
    // Two missions are met, so the window opened again holds claims the bot can tap.
    auto currency = app.boot->container().Resolve<Rewards::ICurrencyService>();
    // Coins count toward one running total, so passing the second target meets the first mission
    // too. The 10 on top put the total clearly beyond the target.
    currency->coinStorage().Add((*pact->missions())[1].targetCoins + 10, "test");
    app.StepFrames(30);
    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    auto* badge = dynamic_cast<Promotions::EnergyPactBadge*>(holder->GetBadge("EnergyPactBadge"));
    ASSERT_NE(badge, nullptr);
    app.Tap(CentreOf(badge->button()->node()));
    window = WaitForWindow<Promotions::EnergyPactWindow>(app, *windows, "EnergyPactWindow");
    ASSERT_NE(window, nullptr);
    app.StepFrames(120);
    // Makes sure that a claim is on offer before the bot takes over; without one it could not
    // reach the notice.
    ASSERT_TRUE(window->rows()[0]->isCompletedLook());

    bot::GameClock clock;
    // A temporary file takes what the bot writes; it is removed by itself when it is closed at the
    // end.
    std::FILE* out = std::tmpfile();
    // The bot is given pointers to this run's container, scenes and input backend, so it may act
    // only while the run is alive.
    bot::Bot player({&app.boot->container(), &app.engine.scenes(), &app.backend, &clock, out, {1080, 1920}, nullptr});
    bool noticeSeen = false;
    // Ends as soon as the pact's window is gone, or after 5400 frames, 90 seconds at 60 a second.
    // The bot acts ahead of each frame, so that its input can be handled in that same frame.
    for (int frame = 0; frame < 90 * 60 && appscreens::OpenWindow<Promotions::EnergyPactWindow>(*windows, "EnergyPactWindow"); ++frame) {
        player.BeforeFrame();
        app.StepFrames(1);
        // The notice comes and goes during the loop, so it is looked for after each frame and
        // remembered once seen.
        noticeSeen = noticeSeen || appscreens::OpenWindow<Promotions::EnergyPactRewardsLockedWindow>(*windows, "EnergyPactRewardsLockedWindow");
    }
    EXPECT_TRUE(noticeSeen) << "the bot tapped a locked claim";
    // The loop may also have run out of frames, and this check tells the two endings apart.
    EXPECT_FALSE(appscreens::OpenWindow<Promotions::EnergyPactWindow>(*windows, "EnergyPactWindow")) << "and then closed the pact";
    EXPECT_FALSE(appscreens::OpenWindow<Promotions::EnergyPactRewardsLockedWindow>(*windows, "EnergyPactRewardsLockedWindow"));
    // Rules out that the bot got past the locked claims by buying the pact.
    EXPECT_FALSE(pact->isPurchased());
    std::fclose(out);
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnergyPactInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

// The window shows what was gained since the last visit: from 1,000 coins
// seen to 2,600 the 2,000 row completes first and the 3,000 row fills last;
// a second visit without new coins animates nothing.
TEST(EnergyPactWindowInTheApp, RowsFillFromTheCoinsSeenLastTimeAndASecondVisitAnimatesNothing) {
    // Sets the run up by hand instead of through BootWithAPactRun, since the balance with its four
    // missions must be in the config file before the boot.
    appscreens::InProcessApp app({720, 1280});
    Core::ServerTime::SetClocks(&app.clock, &app.clock);
    app.StartPlatform();
    const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
    const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
    nlohmann::json schedule = nlohmann::json::array(
        {{{"featureName", "EnergyPactPromotion"}, {"startDate", Stamp(now - std::chrono::hours(1))},
          {"endDate", Stamp(now + std::chrono::hours(48))}, {"configId", "energy_pact_config_base"}, {"comingSoonHours", 0}}});
    nlohmann::json missions = nlohmann::json::array();
    // Four targets on both sides of the totals used below: 1,000 coins fill two rows, and 2,600
    // fill three and leave the last one part full.
    for (int target : {500, 1000, 2000, 3000}) missions.push_back({{"targetCoins", target}, {"energy", 10}});
    // Each of the four segments leads to the same variant, so the missions do not depend on the
    // segment the player is put in.
    nlohmann::json balance = {{"segments",
                               {{"nonPayer", "four"}, {"standardPayer", "four"}, {"standardPayerAfterPurchase", "four"},
                                {"highValuePayer", "four"}}},
                              {"variants", {{{"id", "four"}, {"skuBase", "fennwick.pact.small"}, {"missions", missions}}}}};
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values",
                           {{"event_calendar_schedule", schedule.dump()},
                            {"energy_pact_promotion_enabled", true},
                            {"energy_pact_promotion_min_level", 1},
                            {"energy_pact_promotion_balance", balance}}}}
               .dump();
    app.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    ASSERT_TRUE(app.InGameplay());
    app.StepFrames(60);
    app.WaitForPromisedChapters();
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto pact = app.boot->container().Resolve<Promotions::EnergyPactService>();
    auto* window = WaitForWindow<Promotions::EnergyPactWindow>(app, *windows, "EnergyPactWindow");
    ASSERT_NE(window, nullptr);
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);
    auto currency = app.boot->container().Resolve<Rewards::ICurrencyService>();
    const int32_t start = pact->totalCoinsCollected();
    // Takes off what was already counted, so the total is exactly 1,000: with 40 coins at the
    // start, 960 are added.
    currency->coinStorage().Add(1000 - start, "test");
    UI::BadgeHolderView* holder = TowerRightHolder(app);
    ASSERT_NE(holder, nullptr);
    auto* badge = dynamic_cast<Promotions::EnergyPactBadge*>(holder->GetBadge("EnergyPactBadge"));
    ASSERT_NE(badge, nullptr);
    // Returns in the frame in which the window is found. WaitForWindow would step 40 more, and the
    // fill these checks look at could be well under way by then. A window that does not open gives
    // null, which the callers assert on.
    auto visit = [&] {
        app.Tap(CentreOf(badge->button()->node()));
        for (int frame = 0; frame < 600 && !appscreens::OpenWindow<Promotions::EnergyPactWindow>(*windows, "EnergyPactWindow"); ++frame)
            app.StepFrames(1);
        return appscreens::OpenWindow<Promotions::EnergyPactWindow>(*windows, "EnergyPactWindow");
    };
    window = visit();
    ASSERT_NE(window, nullptr);
    // Three seconds at 60 frames a second let the first visit's own fill run before the window is
    // closed.
    app.StepFrames(180);
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);
    // This remembered number is where the next visit's bars start, so the rest of the test depends
    // on it.
    ASSERT_EQ(pact->coinsAtLastWindowOpen(), 1000) << "the visit saw 1,000 coins";

    // Brings the total to 2,600, which is past the third target of 2,000 and short of the fourth
    // of 3,000.
    currency->coinStorage().Add(1600, "test");
    app.StepFrames(5);
    window = visit();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->rows().size(), 4u);
    // Both views are fetched from the window just opened, at positions 2 and 3, the targets of
    // 2,000 and 3,000.
    Promotions::EnergyPactMissionView* third = window->rows()[2].get();
    Promotions::EnergyPactMissionView* fourth = window->rows()[3].get();
    // The fill begins once the window has grown in.
    for (int frame = 0; frame < 60 && fourth->progressBar()->GetShownValue() <= 1000; ++frame) app.StepFrames(1);
    // The loop above stopped in the first frame in which the last bar moved beyond 1,000, so the
    // fill has just begun and the third row cannot be complete yet.
    EXPECT_FALSE(third->isCompletedLook()) << "the 2,000 row completes only at the end of its fill";
    EXPECT_GT(fourth->progressBar()->GetShownValue(), 1000) << "the fill runs";
    // The bar has 1,600 coins to run, from 1,000 to 2,600. A value below 1,400 is therefore within
    // the first quarter; a bar that jumped to the end would show 2,600.
    EXPECT_LT(fourth->progressBar()->GetShownValue(), 1400) << "from the coins seen last time, not from zero or the end";
    EXPECT_TRUE(window->rows()[1]->isCompletedLook()) << "the 1,000 row was full last time";
    app.StepFrames(60 * 3);
    EXPECT_TRUE(third->isCompletedLook());
    // The bar shows the total itself when that lies below the target, so the last row rests at
    // 2,600 of 3,000 and stays incomplete.
    EXPECT_EQ(fourth->progressBar()->GetShownValue(), 2600);
    EXPECT_FALSE(fourth->isCompletedLook());
    app.Tap(CentreOf(window->closeButtonView()->node()));
    app.StepFrames(60);

    window = visit();
    ASSERT_NE(window, nullptr);
    // Read straight after the window opened, with no frames stepped in between: a new fill would
    // still show a lower number.
    EXPECT_EQ(window->rows()[3]->progressBar()->GetShownValue(), 2600) << "no fill again from last time's coins";
    EXPECT_TRUE(window->rows()[2]->isCompletedLook());
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// The chain promotion in the game: the intro chain starts on the first day
// and, once it has ended, the calendar's run from the data folder begins. Its
// badge opens the window; a free card is taken and a paid one bought in the
// local store, the bar filling and the next card unlocking; a restart keeps
// the chain; a purchase the store hands over late is granted once.
// Boots the game over a started platform into gameplay, past the opening chapters.
bool BootOnPlatform(appscreens::InProcessApp& app) {
    // The platform must have been started and the config file written before this call. It returns
    // false instead of asserting, so callers can put it in an ASSERT_TRUE that stops the test
    // itself.
    app.StartBoot();
    for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
    if (!app.InGameplay()) return false;
    app.StepFrames(60);
    app.WaitForPromisedChapters();
    return true;
}

// The intro lasts one day and has a single free card. The calendar's chain mixes two free cards,
// worth 20 and 30 points, with two paid ones, worth 60 and 40; a card without skuBase is free. Its
// points are chosen against missions of 70 and 100: 20 + 60 = 80 completes the first with 10 left
// over, and 10 + 30 + 40 = 80 stays below the second.
const char* kAppChainBalance = R"({"introDurationDays": 1, "introUnlockAfterDay": 0, "chains": [
  {"configId": "chain_promotion_config_intro",
   "missions": [{"targetPoints": 100, "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 5}}],
   "cards": [{"progressPoints": 20, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 50}]}]},
  {"configId": "chain_promotion_config_a",
   "missions": [{"targetPoints": 70, "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 15}},
                {"targetPoints": 100, "reward": {"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 40}}],
   "cards": [{"progressPoints": 20, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 100}]},
             {"progressPoints": 60, "skuBase": "fennwick.chain.small", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency", "amount": 60}]},
             {"progressPoints": 30, "rewards": [{"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 15}]},
             {"progressPoints": 40, "skuBase": "fennwick.chain.big", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency", "amount": 150}]}]}]})";

class ChainPromotionInTheApp : public ::testing::TestWithParam<Size> {};

TEST_P(ChainPromotionInTheApp, TheBadgeOpensTheChainWhoseCardsAreTakenBoughtAndDeliveredLate) {
    const Size size = GetParam();
    // Both runs use this folder as their root, so the second finds the first one's saves and
    // config file without any copying.
    testsupport::TempDir dir;
    // Each app comes with a clock of its own. The hours passed in the first run are collected
    // here, so the second can be moved to the same time and does not start in the past of its own
    // save.
    std::chrono::milliseconds elapsed{0};
    nlohmann::json schedule;
    {
        appscreens::InProcessApp app({float(size.width), float(size.height)});
        // Set before the platform starts, because the platform and the game work from this folder.
        app.root = dir.path();
        Shooter shoot(app, size);
        // A player whose album opened before: calendar chains run while it does.
        app.chaptersPlayedBefore.push_back("tutorial_sticker_collections");
        app::LocalPlatform& platform = app.StartPlatform();
        // Written and committed before the boot, so the album service finds itself activated when
        // it loads.
        platform.preferences().SetString("StickerCollectionService", R"({"isActivated": true})");
        platform.preferences().Commit();
        // The player pays on the store's own sheet.
        platform.store().SetConfirmationMode(platform::store::ConfirmationMode::AskPlayer);
        const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(app.clock.UtcNow().time_since_epoch()).count();
        const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
        // The run begins in two hours, while the intro of one day still holds the place, and ends
        // after 96. When the clock is moved by 25 hours, the intro is over and the run is well
        // inside its dates.
        schedule = nlohmann::json::array(
            {{{"featureName", "ChainPromotion"}, {"startDate", Stamp(now + std::chrono::hours(2))},
              {"endDate", Stamp(now + std::chrono::hours(96))}, {"configId", "chain_promotion_config_a"}, {"comingSoonHours", 0}}});
        // Schedule and balance are stored as JSON text inside the JSON file. Parsing the balance
        // before dumping it drops the line breaks, and a mistake in the literal would show here as
        // an exception.
        std::ofstream(app.root / "data" / "remote_config.json")
            << nlohmann::json{{"values",
                               {{"event_calendar_schedule", schedule.dump()},
                                {"chain_promotion_enabled", true},
                                {"chain_promotion_balance", nlohmann::json::parse(kAppChainBalance).dump()},
                                {"sticker_collection_min_level", 1}}}}
                   .dump();
        ASSERT_TRUE(BootOnPlatform(app));
        auto windows = app.boot->container().Resolve<Core::IWindowService>();
        auto chain = app.boot->container().Resolve<Promotions::ChainPromotionService>();
        ASSERT_TRUE(StepUntil(app, [&] { return chain->isChainPromotionActive().Value(); })) << "the intro started on day 1";
        // The calendar's run lies two hours ahead, so the active chain at this point must be the
        // intro.
        EXPECT_TRUE(chain->saveData().isIntroChain);
        auto* window = WaitForWindow<Promotions::ChainPromotionWindow>(app, *windows, "ChainPromotionWindow");
        ASSERT_NE(window, nullptr) << "the intro's start opened its window";
        app.Tap(CentreOf(window->closeButtonView()->node()));
        app.StepFrames(60);

        // The intro ends a day later; the run, started meanwhile, begins then and presents itself.
        app.clock.Advance(std::chrono::hours(25));
        elapsed += std::chrono::hours(25);
        // The flag turns when the calendar's chain takes over. The message prints the state and
        // both times, since a failure here is usually a matter of dates.
        ASSERT_TRUE(StepUntil(app, [&] { return !chain->saveData().isIntroChain; }))
            << "the calendar's chain followed the intro; open: " << ActiveWindows(*windows) << " active "
            << chain->isChainPromotionActive().Value() << " finish " << Stamp(chain->saveData().chainPromotionFinishDate) << " now "
            << Stamp(Core::ServerTime::UtcNow());
        EXPECT_EQ(chain->chainPromotionData().chain->configId, "chain_promotion_config_a");
        window = WaitForWindow<Promotions::ChainPromotionWindow>(app, *windows, "ChainPromotionWindow");
        ASSERT_NE(window, nullptr);
        app.Tap(CentreOf(window->closeButtonView()->node()));
        app.StepFrames(60);

        UI::BadgeHolderView* holder = TowerRightHolder(app);
        ASSERT_NE(holder, nullptr);
        auto* badge = dynamic_cast<Promotions::ChainPromotionBadge*>(holder->GetBadge("ChainPromotionBadge"));
        ASSERT_NE(badge, nullptr) << "the chain's badge is in the tower";
        EXPECT_FALSE(badge->timerText()->text().empty());
        EXPECT_TRUE(badge->redDot()->activeSelf()) << "the open card is free";
        shoot("chain_badge");

        app.Tap(CentreOf(badge->button()->node()));
        window = WaitForWindow<Promotions::ChainPromotionWindow>(app, *windows, "ChainPromotionWindow");
        ASSERT_NE(window, nullptr) << "the badge opened the window";
        app.StepFrames(90);
        // The row has six places for four cards, so place i shows card i modulo 4: places 4 and 5
        // show the first two cards again.
        ASSERT_EQ(window->offersViewList().size(), 6u);
        std::vector<int> shownPoints;
        for (const auto& view : window->offersViewList()) shownPoints.push_back(view->card()->progressPoints);
        EXPECT_EQ(shownPoints, (std::vector<int>{20, 60, 30, 40, 20, 60})) << "four cards wrap along the row of six";
        EXPECT_FALSE(window->offersViewList()[0]->isLocked());
        EXPECT_TRUE(window->offersViewList()[1]->isLocked());
        EXPECT_EQ(window->offersViewList()[1]->priceText()->text(), "USD 1.99");
        shoot("chain_window");
        EXPECT_EQ(appscreens::ExpectCountersInsideThePanel(window->node()), 3) << "the coins, gems and energy show in the window";

        // The free card, tapped twice: taken once.
        auto currency = app.boot->container().Resolve<Rewards::ICurrencyService>();
        Promotions::ChainPromotionItemView* free = window->offersViewList()[0].get();
        app.Tap(CentreOf(free->buyButton()->node()));
        app.Tap(CentreOf(free->buyButton()->node()));
        // The second tap came while the first take was still playing. A current card of 1 and not
        // 2 below shows that it had no effect.
        EXPECT_TRUE(window->isOfferAnimationInProgress());
        ASSERT_TRUE(StepUntil(app, [&] { return !window->isOfferAnimationInProgress(); }));
        EXPECT_EQ(chain->chainPromotionData().currentCardId, 1) << "one take for two taps";
        EXPECT_EQ(chain->chainPromotionData().currentMissionPoints, 20);
        EXPECT_EQ(window->progressBar()->GetShownValue(), 20);
        // Fetched again, because the views move along the row with each take and place 0 now holds
        // another one.
        Promotions::ChainPromotionItemView* paid = window->offersViewList()[0].get();
        EXPECT_NE(paid, free) << "the row shifted by one";
        EXPECT_FALSE(paid->isLocked()) << "the next card unlocked";
        EXPECT_EQ(paid->card()->skuBase, "fennwick.chain.small");

        // The paid card, bought on the store's sheet: its 60 points complete the 70-point mission.
        auto& gems = currency->gemsStorage();
        const int gemsBefore = gems.amount();
        // The store was set to ask, so this tap only brings up the sheet; the payment is made on
        // it.
        app.Tap(CentreOf(paid->buyButton()->node()));
        BuyOnTheSheet(app);
        // The card counts as taken before the row has finished moving, so both are awaited before
        // the window is read.
        ASSERT_TRUE(StepUntil(app, [&] { return chain->chainPromotionData().currentCardId == 2 && !window->isOfferAnimationInProgress(); }));
        EXPECT_TRUE(StepUntil(app, [&] { return gems.amount() >= gemsBefore + 75; }));
        EXPECT_EQ(gems.amount(), gemsBefore + 75) << "the card's 60 gems and the mission's 15";
        // The free card's 20 points and these 60 make 80. The first mission takes 70, and the
        // remaining 10 carry over to mission 1.
        EXPECT_EQ(chain->chainPromotionData().currentMissionId, 1);
        EXPECT_EQ(chain->chainPromotionData().currentMissionPoints, 10);
        EXPECT_EQ(window->progressBar()->GetShownValue(), 10);
        app.StepFrames(60);
        shoot("chain_window_bought");
        app.Tap(CentreOf(window->closeButtonView()->node()));
        app.StepFrames(60);
        EXPECT_TRUE(badge->redDot()->activeSelf()) << "the third card is free again";

        // Saved before the run ends, because the second run starts from what is in the folder now.
        app.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    {
        appscreens::InProcessApp app({float(size.width), float(size.height)});
        app.root = dir.path();
        // Moved before the platform starts, so the restarted game never sees a time before the one
        // it saved at.
        app.clock.Advance(elapsed);
        // The reference is kept because this run steers the store itself, deferring an order and
        // approving it later. No sheet is asked for here, as this platform was not set to
        // AskPlayer.
        platform::store::LocalStore& store = app.StartPlatform().store();
        ASSERT_TRUE(BootOnPlatform(app));
        auto windows = app.boot->container().Resolve<Core::IWindowService>();
        auto chain = app.boot->container().Resolve<Promotions::ChainPromotionService>();
        ASSERT_TRUE(StepUntil(app, [&] { return chain->isChainPromotionActive().Value(); })) << "the restart resumed the chain";
        // Card 2 and 10 points are where the first run stopped.
        EXPECT_EQ(chain->chainPromotionData().currentCardId, 2);
        EXPECT_EQ(chain->chainPromotionData().currentMissionPoints, 10);
        auto* window = WaitForWindow<Promotions::ChainPromotionWindow>(app, *windows, "ChainPromotionWindow");
        ASSERT_NE(window, nullptr) << "a resumed chain shows its window";
        // Take the free card so the paid one is open, then buy it in a store that defers the order.
        app.Tap(CentreOf(window->offersViewList()[0]->buyButton()->node()));
        // The free card's 30 points bring the mission to 40 of 100, and the paid card at index 3
        // is now open.
        ASSERT_TRUE(StepUntil(app, [&] { return chain->chainPromotionData().currentCardId == 3 && !window->isOfferAnimationInProgress(); }));
        // Set before the tap, so the order is held back by the store instead of being paid out.
        store.SetFault(platform::store::StoreFault::Deferred);
        app.Tap(CentreOf(window->offersViewList()[0]->buyButton()->node()));
        // The window's animation must end as well, so the row is at rest although nothing was
        // taken.
        ASSERT_TRUE(StepUntil(app, [&] { return !store.deferredOrders().empty() && !window->isOfferAnimationInProgress(); }));
        EXPECT_EQ(chain->chainPromotionData().currentCardId, 3) << "a deferred order takes nothing yet";
        // Closed before the approval, so the delivery has to work without the window that started
        // the purchase.
        app.Tap(CentreOf(window->closeButtonView()->node()));
        app.StepFrames(60);

        auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
        const int gemsBefore = gems.amount();
        // Returned to normal before the held order is approved, so its delivery meets a store that
        // defers nothing.
        store.SetFault(platform::store::StoreFault::None);
        ASSERT_TRUE(store.ApproveDeferred(store.deferredOrders().front().transactionId));
        // An empty list of pending orders shows that the game has finished the order with the
        // store as well as paid the gems.
        EXPECT_TRUE(StepUntil(app, [&] { return gems.amount() >= gemsBefore + 150 && store.pendingOrders().empty(); }));
        // Further frames in which a second grant would show; the exact comparison after them then
        // fails on it.
        app.StepFrames(120);
        EXPECT_EQ(gems.amount(), gemsBefore + 150) << "delivered late, granted once";
        // Index 3 was the last of four cards, so the step after it starts again at 0.
        EXPECT_EQ(chain->chainPromotionData().currentCardId, 0) << "the late card advanced the chain, wrapping to the first";
        EXPECT_EQ(chain->chainPromotionData().currentMissionId, 1);
        EXPECT_EQ(chain->chainPromotionData().currentMissionPoints, 80) << "10 kept, 30 from the free card, 40 delivered";
        app.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChainPromotionInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

// A chain of two cards fills the row as A B A B A B; taking A, worth 150
// points over missions of 100, 30 and 80, pays two missions before the row
// shifts to B A B A B A with B open, each grant told to analytics. The
// points counter plays once for arrivals that come while it plays.
TEST(ChainPromotionWindowInTheApp, TwoCardsRepeatAlongTheRowAndOneTakePaysTwoMissions) {
    appscreens::InProcessApp app({1080, 1920});
    app.StartPlatform();
    // Taking A gives 150 points: 100 go to the first mission and leave 50, 30 go to the second and
    // leave 20, which is short of the third's 80. The two missions paid are worth 5 and 6 gems, 11
    // together. Both cards are free, so the store plays no part.
    const char* balance = R"({"introDurationDays": 2, "introUnlockAfterDay": 0, "chains": [
      {"configId": "chain_promotion_config_intro",
       "missions": [{"targetPoints": 100, "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 5}},
                    {"targetPoints": 30, "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 6}},
                    {"targetPoints": 80, "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 7}}],
       "cards": [{"progressPoints": 150, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 100}]},
                 {"progressPoints": 10, "rewards": [{"id": "EnergyCurrency1", "type": "EnergyCurrency", "amount": 5}]}]}]})";
    std::ofstream(app.root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"chain_promotion_enabled", true}, {"chain_promotion_balance", nlohmann::json::parse(balance).dump()}}}}
               .dump();
    using Received = Orchardy::Scripts::Analytics::AnalyticMessages::Purchase::ChainPromotionRewardReceivedAnalyticMessage;
    std::vector<std::string> told;
    // Subscribed before the boot, so no message of the run is missed. The callback writes into the
    // vector by reference, and the subscription is therefore disposed of before the test returns.
    rx::Disposable listening = app.engine.broker().Receive<Received>().Subscribe([&](const Received& m) {
        // Builds one line for each grant, for example "feature_presentation card 0 free", so that
        // kind, order and number can be compared in one list.
        told.push_back(m.source() + (m.isOffer() ? " card " : " mission ") + std::to_string(m.index()) + (m.isFree() ? " free" : ""));
    });
    ASSERT_TRUE(BootOnPlatform(app));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto chain = app.boot->container().Resolve<Promotions::ChainPromotionService>();
    auto* window = WaitForWindow<Promotions::ChainPromotionWindow>(app, *windows, "ChainPromotionWindow");
    ASSERT_NE(window, nullptr) << "the intro's start opened its window";
    app.StepFrames(90);
    // Spells the row as a text: A for the card worth 150 points, B for the other, with a star
    // after each unlocked one. It reads the window anew on each call, so the same lambda serves
    // before and after the shift.
    auto row = [&] {
        std::string shown;
        for (const auto& view : window->offersViewList())
            shown += std::string(view->card()->progressPoints == 150 ? "A" : "B") + (view->isLocked() ? "" : "*");
        return shown;
    };
    EXPECT_EQ(row(), "A*BABAB") << "the first card open, the pair repeated";

    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    const int gemsBefore = gems.amount();
    app.Tap(CentreOf(window->offersViewList()[0]->buyButton()->node()));
    // The whole take, with both missions, must be over before the row is compared. On failure the
    // message tells how far it got.
    ASSERT_TRUE(StepUntil(app, [&] { return !window->isOfferAnimationInProgress(); }))
        << ActiveWindows(*windows) << " told " << told.size() << " gems " << gems.amount() - gemsBefore << " bar "
        << window->progressBar()->GetShownValue();
    EXPECT_EQ(row(), "B*ABABA");
    EXPECT_EQ(gems.amount(), gemsBefore + 11) << "the missions of 100 and 30, not the one of 80";
    EXPECT_EQ(chain->chainPromotionData().currentMissionId, 2);
    // What is left of the 150 points after both missions; the bar below must show the same number.
    EXPECT_EQ(chain->chainPromotionData().currentMissionPoints, 20);
    EXPECT_EQ(window->progressBar()->GetShownValue(), 20);
    // The order counts too: the card is told before the missions it completes, and those follow by
    // index.
    EXPECT_EQ(told, (std::vector<std::string>{"feature_presentation card 0 free", "feature_presentation mission 0 free",
                                              "feature_presentation mission 1 free"}));

    // Arrivals while the counter plays "Active" start nothing new; the next after it does.
    Promotions::ChainPromotionCurrencyView* counter = window->pointsCounter();
    ASSERT_NE(counter, nullptr);
    counter->PlayOnCollectAnimation();
    EXPECT_TRUE(counter->isActiveAnimated());
    // At 60 frames a second, 24 frames are 400 ms, so the second call falls inside the first one's
    // 700 ms. After 24 more, 800 ms have passed and the animation is over; had the second call
    // started it again, it would run until 1,100 ms.
    app.StepFrames(24);
    counter->PlayOnCollectAnimation();
    app.StepFrames(24);
    EXPECT_FALSE(counter->isActiveAnimated()) << "the first arrival's 700 ms ended; the second did not extend it";
    // With the first animation over, a new arrival must start it again, which shows that the calls
    // are skipped only while it plays.
    counter->PlayOnCollectAnimation();
    EXPECT_TRUE(counter->isActiveAnimated());
    listening.Dispose();
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

namespace {

// When a bundle is registered and handed over, against the window that sold it: the purchase registers
// the bundle (a container of its rewards) while the window still stands, and grants it once the window is gone.
template <class TData>
struct BundleTimeline {
    // Listens from its construction on, so it must be made while the window is open and before the
    // tap on Buy. The callbacks hold a pointer to this object, which must therefore not be moved
    // or copied.
    explicit BundleTimeline(appscreens::InProcessApp& app)
        : rewards(app.boot->container().Resolve<Rewards::IRewardService>()),
          windows(app.boot->container().Resolve<Core::IWindowService>()) {
        registered = rewards->onRewardRegistered().Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& promise) {
            // Keeps the first container that is registered and ignores single rewards and later
            // containers, so the bundle stays the one from the tap that follows the construction.
            if (bundle || !promise || !rewards->IsContainer(*promise)) return;
            bundle = promise;
            // Read in the moment of the registration, since the window may be gone by the time the
            // test looks.
            registeredWhileOpen = IsOpen();
        });
        toGrant = rewards->onRewardToGrant().Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& promise) {
            // The second test asks whether a value was stored, not whether it is true: once false
            // has been recorded, it is not overwritten. So the first grant of this very promise
            // decides.
            if (promise && promise == bundle && !grantedWhileOpen) grantedWhileOpen = !closed;
        });
        // The close is remembered from its event and sets the order against the grant; windows of
        // other types are ignored.
        closes = windows->onWindowCloseRx().Subscribe([this](const std::type_index& type) {
            if (type == Core::WindowKey<TData>()) closed = true;
        });
    }
    // The subscriptions end before the members their callbacks use are destroyed.
    ~BundleTimeline() {
        registered.Dispose();
        toGrant.Dispose();
        closes.Dispose();
    }
    bool IsOpen() const { return windows->openWindowsRx().Contains(Core::WindowKey<TData>()); }
    std::shared_ptr<Rewards::IRewardService> rewards;
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Rewards::IRewardPromise> bundle;
    // Three states each: empty while the event has not happened, then true or false for the window
    // at that moment. Tests check for a value first and dereference after that.
    std::optional<bool> registeredWhileOpen, grantedWhileOpen;
    bool closed = false;
    rx::Disposable registered, toGrant, closes;
};

// Checks the order of a purchase's steps for two offers, using BundleTimeline with the data type
// of each one's window.
class BundleDeliveryInTheApp : public ::testing::TestWithParam<Size> {};

// The rush pack's Buy: the 300 energy are registered with the purchase, while the window still shows, and
// granted once it has closed.
TEST_P(BundleDeliveryInTheApp, TheEnergyRushPackIsRegisteredAtOnceAndGrantedAfterItsWindowCloses) {
    const Size size = GetParam();
    appscreens::MergeScreenApp app({float(size.width), float(size.height)});
    BootToAQuietMergeScreen(app);
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::OutOfEnergyService>();
    auto& energy = app.boot->container().Resolve<Rewards::ICurrencyService>()->energyStorage();
    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    // Three packs bought for gems: the next costs 40, and closing its window unbought offers the rush.
    gems.Add(100, "test");
    while (service->energyPriceInGems() < 40) ASSERT_TRUE(service->TryBuyEnergyForGems());
    ASSERT_TRUE(energy.TrySpend(energy.amount(), "test"));
    // Lets the views catch up with the services after the purchases and the spending, before the
    // counter is used.
    app.StepFrames(60);
    auto* counter = app.engine.scenes().FindFirstObjectOfType<UI::CurrencyEnergyView>();
    ASSERT_NE(counter, nullptr);
    app.TapNode(*counter->node().Find("Plus"));
    auto* window = WaitForWindow<Promotions::OutOfEnergyWindow>(app, *windows, "OutOfEnergyWindow");
    ASSERT_NE(window, nullptr);
    // Closed without buying at a price of 40, which is the condition for the rush offer awaited
    // next.
    app.TapNode(window->closeButtonView()->node());
    auto* rush = WaitForWindow<Promotions::EnergyRushWindow>(app, *windows, "EnergyRushWindow");
    ASSERT_NE(rush, nullptr) << "the unbought window at 40 gems offered the rush";

    // Made once the rush window is open, so the packs bought earlier in this test are not taken
    // for the bundle.
    BundleTimeline<Promotions::EnergyRushWindowData> timeline(app);
    const int before = energy.amount();
    app.TapNode(rush->buyButton()->node());
    // Waits for both the closed window and the energy, so the two recorded answers are final when
    // they are read.
    EXPECT_TRUE(StepUntil(app, [&] { return !timeline.IsOpen() && energy.amount() >= before + 300; })) << ActiveWindows(*windows);
    ASSERT_TRUE(timeline.registeredWhileOpen.has_value()) << "the purchase registered the pack's energy";
    EXPECT_TRUE(*timeline.registeredWhileOpen) << "at once, with the window still up";
    // Without this check, dereferencing an empty value below would be undefined behaviour.
    ASSERT_TRUE(timeline.grantedWhileOpen.has_value()) << "the pack was granted";
    EXPECT_FALSE(*timeline.grantedWhileOpen) << "only after the window closed";
    EXPECT_EQ(energy.amount(), before + 300);
    app.EndRun();
}

// The diamond pack's Buy: its gems are registered with the purchase and granted after its window has closed.
TEST_P(BundleDeliveryInTheApp, TheDiamondPackIsRegisteredAtOnceAndGrantedAfterItsWindowCloses) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    // The run began an hour ago, so its window comes up by itself after the boot and needs no move
    // of the clock.
    ASSERT_NO_FATAL_FAILURE(BootWithDiamondPack(app, std::chrono::hours(-1)));
    auto windows = app.boot->container().Resolve<Core::IWindowService>();
    auto service = app.boot->container().Resolve<Promotions::DiamondPackOfferService>();
    auto* window = WaitForWindow<Promotions::DiamondPackOfferWindow>(app, *windows, "DiamondPackOfferWindow", 60 * 10);
    ASSERT_NE(window, nullptr) << "the running pack opened its window";

    // Made after the automatic window has opened and before the purchase, as in the test above.
    BundleTimeline<Promotions::DiamondPackOfferWindowData> timeline(app);
    auto& gems = app.boot->container().Resolve<Rewards::ICurrencyService>()->gemsStorage();
    const int before = gems.amount();
    app.Tap(CentreOf(window->buyButton()->node()));
    EXPECT_TRUE(StepUntil(app, [&] { return !timeline.IsOpen() && gems.amount() >= before + 400; })) << ActiveWindows(*windows);
    ASSERT_TRUE(timeline.registeredWhileOpen.has_value()) << "the purchase registered the pack's gems";
    EXPECT_TRUE(*timeline.registeredWhileOpen) << "at once, with the window still up";
    ASSERT_TRUE(timeline.grantedWhileOpen.has_value()) << "the pack was granted";
    EXPECT_FALSE(*timeline.grantedWhileOpen) << "only after the window closed";
    // The wait accepts 400 gems or more; the equality makes sure that the pack was not paid twice.
    EXPECT_EQ(gems.amount(), before + 400);
    EXPECT_TRUE(service->saveData().isCurrentRunPurchased);
    app.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BundleDeliveryInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace
