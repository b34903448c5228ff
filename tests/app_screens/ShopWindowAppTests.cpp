/*
 * Plays the shop in the whole booted game, at two phone sizes, by tapping nodes and then reading
 * the views, the currency and the analytics messages; pictures are saved along the way. ShopRun
 * owns the game and the drawing device, and each test builds its own. The order of its calls
 * matters: ScheduleSale, if used, comes before Boot, and Boot before the rest, since it resolves
 * the window and shop services they use. Nothing moves on by itself, so after each tap or scroll a
 * test steps frames until the effect shows or a frame limit runs out.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "analytics/messages/WindowOpenedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseSucceedAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "shop/IInterstitialService.h"
#include "shop/IShopService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/views/NoAdsOfferView.h"
#include "platform/rx/ReactiveProperty.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/ShopWindowData.h"
#include "shop/views/BundleOfferView.h"
#include "shop/views/BundleSectionView.h"
#include "shop/views/DiscountPriceView.h"
#include "shop/views/GemOfferCardView.h"
#include "shop/views/GemSectionView.h"
#include "shop/views/OutOfGemsWindow.h"
#include "shop/views/ShopSectionViews.h"
#include "shop/views/ShopWindow.h"
#include "shop/views/SupplyCardViews.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "core/reporting/DebugExtension.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Shop = Orchardy::Scripts::Shop;
namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages;

using appscreens::CentreOf;

struct Size {
    int width, height;
};

// Gives test names such as 1080x1920; gtest accepts only letters, digits and underscores there,
// hence the plain x.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Walks the roots in order and checks each one before its descendants, so with duplicate names the
// match under the earliest root wins. Gives null when nothing matches.
platform::scene::Node* FindNamed(const platform::scene::Scene& scene, std::string_view name) {
    for (platform::scene::Node* root : scene.GetRootNodes()) {
        if (root->name() == name) return root;
        if (auto* found = root->FindChildRecursive(name)) return found;
    }
    return nullptr;
}

// The No-Ads offer as the interstitials will sell it once they are in the game.
struct NoAdsOffer final : Shop::IInterstitialService {
    // Hands out a reference to the member, so it is valid only as long as this object lives.
    const rx::IReadOnlyReactiveProperty<bool>& isInterstitialEnabledRx() const override { return enabled; }
    std::optional<Shop::NoAdsOfferBalanceData> GetNoAdsOffer() override {
        return Shop::NoAdsOfferBalanceData{"fennwick.offer.noads", {Rewards::RewardData("GemCurrency1", 50, "GemCurrency"),
                                                                    Rewards::RewardData("EnergyCurrency1", 30, "EnergyCurrency")}};
    }
    // The offer is here to be shown, not sold: granting and buying both answer false and change
    // nothing.
    bool GrantNoAdsOffer() override { return false; }
    void ShowNoAdsOfferWindowEnqueue(std::string) override {}
    task::Task<bool> TryPurchaseNoAdsOffer(std::string, std::string) override { co_return false; }
    rx::ReactiveProperty<bool> enabled{true};
};

// Keeps the 19 characters of YYYY-MM-DDTHH:MM:SS and drops what follows. The fraction is cut, not
// rounded, so a stamp is never later than the time it was made from.
std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

// The booted game of a player raised to the shop's level, drawn off-screen.
struct ShopRun {
    explicit ShopRun(Size size)
        : size(size), run({static_cast<float>(size.width), static_cast<float>(size.height)}),
          device(size.width, size.height) {}
    // The game ends while its clock is still in place. ServerTime holds the clocks statically and
    // ScheduleSale points it into run, so they are cleared before run is destroyed; otherwise the
    // next test would begin with pointers to a dead clock.
    ~ShopRun() {
        run.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    // A calendar run of the shop's sale that starts an hour after the boot.
    void ScheduleSale() {
        Core::ServerTime::SetClocks(&run.clock, &run.clock);
        run.StartPlatform();
        const auto deviceNow =
            std::chrono::duration_cast<std::chrono::milliseconds>(run.clock.UtcNow().time_since_epoch()).count();
        const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
        // Booted at T, the sale runs from T+1h to T+3h. The test that uses it advances the clock
        // by one hour, which lands at the start with two hours left.
        nlohmann::json schedule = nlohmann::json::array(
            {{{"featureName", "ShopDiscountPromotion"}, {"startDate", Stamp(now + std::chrono::hours(1))},
              {"endDate", Stamp(now + std::chrono::hours(3))}, {"configId", "spring_sale"}, {"comingSoonHours", 0}}});
        // The schedule is dumped to text first, because the config holds it as a string value and
        // not as nested JSON. An ofstream creates no directories, so the data folder has to exist
        // by now, and the temporary stream closes at the end of the statement, which leaves the
        // file complete before the boot.
        std::ofstream(run.root / "data" / "remote_config.json")
            << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}}}}.dump();
        // Tells Boot not to start the platform a second time.
        platformStarted = true;
    }

    // Gives false when gameplay is not reached within 3600 frames; windows and shop are then still
    // null, so callers assert the result before going on.
    bool Boot() {
        if (!platformStarted) run.StartPlatform();
        run.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !run.InGameplay(); ++frame) run.StepFrames(1);
        if (!run.InGameplay()) return false;
        run.StepFrames(60);
        run.WaitForPromisedChapters();
        windows = run.boot->container().Resolve<Core::IWindowService>();
        shop = run.boot->container().Resolve<Shop::IShopService>();
        return true;
    }

    // Level 2 opens the shop; the windows the level brings are closed as they come.
    void RaiseToShopLevel() {
        auto progress = run.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        // Each round promises 5 XP and then counts it. The cap of 100 rounds, 500 XP, keeps a
        // level that never rises from hanging the test.
        for (int i = 0; i < 100 && progress->playerLevelRx().Value() < 2; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        // Runs all 600 frames with no early exit, since the windows come at frames not known in
        // advance, and one left open could cover what the test taps next.
        for (int frame = 0; frame < 60 * 10; ++frame) {
            run.StepFrames(1);
            windows->CloseFor<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
            windows->CloseFor<Orchardy::Scripts::SpecialEvents::StarterBonus::StarterBonusGoalWindowData>();
        }
    }

    // Does not look at whether the node is active, unlike OpenWindow, so a test can find a hidden
    // button's parent and check that it is hidden.
    platform::scene::Node* InScene(std::string_view name) {
        platform::scene::Scene* scene = run.engine.scenes().activeScene();
        return scene ? FindNamed(*scene, name) : nullptr;
    }

    // Null covers every way of not being open: no canvas, no such node, an inactive node or one
    // without the component. That lets the same call wait for a window to open and for it to
    // close.
    template <class T>
    T* OpenWindow(const char* name) {
        platform::scene::Node* canvas = windows->windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
        return node && node->activeInHierarchy() ? node->GetComponent<T>() : nullptr;
    }

    // Looks after each frame, for two seconds at 60 frames a second by default. Once the window is
    // found, 30 more frames let it settle before it is tapped or drawn.
    template <class T>
    T* WaitForWindow(const char* name, int frames = 120) {
        T* window = nullptr;
        for (int frame = 0; frame < frames && !window; ++frame) {
            run.StepFrames(1);
            window = OpenWindow<T>(name);
        }
        if (window) run.StepFrames(30);
        return window;
    }

    void TapNode(platform::scene::Node& node) { run.Tap(CentreOf(node)); }

    // Drawn only for the picture: a presenter draws every frame while it exists.
    void Shoot(const std::string& what) {
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        // Writes names like shop_panel_1080x1920.png, so the two sizes do not overwrite each
        // other. A failed capture marks the test as failed but returns only from this helper; the
        // test goes on.
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("shop_" + what + "_" + std::to_string(size.width) + "x" +
                                                                  std::to_string(size.height) + ".png")));
    }

    Size size;
    appscreens::InProcessApp run;
    platform::render::SoftwareDevice device;
    // Both stay null until Boot succeeds. Declared after run, they are released before it is
    // destroyed.
    std::shared_ptr<Core::IWindowService> windows;
    std::shared_ptr<Shop::IShopService> shop;
    bool platformStarted = false;
};

class ShopInTheApp : public ::testing::TestWithParam<Size> {};

// The panel's shop button appears with the shop's level and opens the shop;
// every section is drawn; a gem pack bought there flies to the gem counter.
TEST_P(ShopInTheApp, ThePanelsButtonOpensTheShopAndAGemPackBoughtThereFliesToTheCounter) {
    ShopRun s(GetParam());
    ASSERT_TRUE(s.Boot());
    platform::scene::Node* button = s.InScene("ShopButton");
    ASSERT_NE(button, nullptr) << "the top panel carries the shop button";
    platform::scene::Node* tap = button->Find("Button");
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->activeInHierarchy()) << "a new player is below the shop's level";

    s.RaiseToShopLevel();
    ASSERT_TRUE(s.shop->isAvailableRx().Value());
    EXPECT_TRUE(tap->activeInHierarchy()) << "the button follows the shop's availability";
    EXPECT_TRUE(tap->Find("RedDot")->activeInHierarchy()) << "today's shop is not visited yet";
    s.Shoot("panel");

    s.TapNode(*tap);
    auto* window = s.WaitForWindow<Shop::ShopWindow>("ShopWindow");
    ASSERT_NE(window, nullptr) << "the tap opened the shop";
    s.Shoot("bundles");

    // A finger swiping the carousel to the left brings the next bundle.
    Shop::BundleSectionView& carousel = *window->bundleSection();
    ASSERT_EQ(carousel.activeCount(), 3);
    const platform::Vector2 from = CentreOf(*carousel.cards()[0]->node().Find("Title"));
    // The finger goes 80 and then 200 pixels left of the start, with a frame after each step, so
    // the carousel sees a drag and not a single jump. The 40 frames that follow let it come to
    // rest on the next card, index 1.
    s.run.backend.PressAt(from).NextFrame().MoveTo({from.x - 80, from.y}).NextFrame().MoveTo({from.x - 200, from.y}).NextFrame()
        .Release().NextFrame();
    s.run.StepFrames(40);
    EXPECT_EQ(carousel.currentIndex(), 1);

    // The collection is not in the game yet, and the No-Ads offer shows only
    // while interstitials reach the player.
    EXPECT_FALSE(window->stickerPackSection()->node().activeSelf());
    auto interstitials = s.run.boot->container().TryResolve<Shop::IInterstitialService>();
    ASSERT_TRUE(interstitials) << "bound in the composition root";
    // Compares with the service's own value, so the check holds whether interstitials are on or
    // off.
    EXPECT_EQ(window->noAdsSection()->node().activeSelf(), interstitials->isInterstitialEnabledRx().Value());
    EXPECT_TRUE(window->flashSaleSection()->node().activeSelf());
    // For the pictures only, those sections are set up by hand as their
    // features will for a player they reach, and a new player's empty flash
    // sales get the built-in set.
    window->stickerPackSection()->node().SetActive(true);
    window->stickerPackSection()->Setup();
    NoAdsOffer noAds;
    // The deleter does nothing because noAds lives on the stack and must not be freed by the
    // shared pointer.
    auto noAdsFace = std::shared_ptr<Shop::IInterstitialService>(&noAds, [](Shop::IInterstitialService*) {});
    // The section and the offer view inside it each take the service separately, and both need it
    // before Setup fills them in.
    window->noAdsSection()->Construct(noAdsFace);
    window->noAdsSection()->noAdsOfferView()->Construct(noAdsFace, s.run.boot->container().Resolve<Shop::IPurchaseService>());
    window->noAdsSection()->Setup();
    auto sales = std::make_shared<std::vector<Shop::SupplyOfferData>>();
    for (auto [item, type, price] : {std::tuple{"MushroomItem5", Shop::EPurchaseType::Advertisement, 0},
                                     std::tuple{"DustItem6", Shop::EPurchaseType::Gems, 5}, std::tuple{"PlantItem6", Shop::EPurchaseType::Gems, 5},
                                     std::tuple{"StoneItem8", Shop::EPurchaseType::Gems, 9}, std::tuple{"CandyItem4", Shop::EPurchaseType::Gems, 12}})
        sales->push_back({type, price, 5, Rewards::RewardData(item, 1, "General"), 0, 0});
    const auto& cards = window->flashSaleSection()->cards();
    for (size_t i = 0; i < cards.size(); ++i) {
        // Each card gets a pointer to an element of sales, so the list has to be complete by now;
        // a later push_back could move the elements. Cards beyond the five offers are hidden.
        if (i < sales->size()) cards[i]->Setup(Shop::LiveSupplyOffer(sales, &(*sales)[i]));
        else cards[i]->Hide();
    }
    for (auto [section, name] : {std::pair{Shop::EShopSectionType::DailySupply, "daily_supplies"},
                                 std::pair{Shop::EShopSectionType::FlashSales, "flash_sales"},
                                 std::pair{Shop::EShopSectionType::Boosters, "boosters"},
                                 std::pair{Shop::EShopSectionType::StickerPacks, "sticker_packs"},
                                 std::pair{Shop::EShopSectionType::Gems, "gems"},
                                 std::pair{Shop::EShopSectionType::NoAds, "no_ads"}}) {
        window->ScrollTo(section);
        s.run.StepFrames(40);
        s.Shoot(name);
    }

    auto currency = s.run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    auto& gems = currency->gemsStorage();
    const int before = gems.amountRx().Value();
    Shop::GemOfferCardView* pouch = window->gemSection()->cards().at(0);
    ASSERT_TRUE(pouch->buyButton()->IsInteractable()) << "the store knows the pouch's price";
    s.TapNode(pouch->buyButton()->node());
    bool inFlight = false;
    for (int frame = 0; frame < 60 * 15 && gems.amountRx().Value() < before + 100; ++frame) {
        s.run.StepFrames(1);
        // The promise is ahead of the amount only while the gems fly, so it is noted frame by
        // frame; after the loop the two may be equal again. With 20 gems before, the loop ends at
        // 120.
        inFlight = inFlight || gems.promisedAmountRx().Value() > gems.amountRx().Value();
    }
    EXPECT_EQ(gems.amountRx().Value(), before + 100) << "the pouch's gems reached the counter";
    EXPECT_TRUE(inFlight) << "they were promised first and counted as they landed";
    // Gives the panel's label time to catch up with the amount. The text is compared as bare
    // digits, with no separators.
    s.run.StepFrames(60);
    const auto* panelGems = s.InScene("TopPanel")->Find("Gems/Amount")->GetComponent<platform::ui::Text>();
    EXPECT_EQ(panelGems->text(), std::to_string(before + 100));
    EXPECT_NE(s.OpenWindow<Shop::ShopWindow>("ShopWindow"), nullptr) << "no purchase closes the shop";
}

// The gem counter's plus opens the out-of-gems window as a badge click; a
// pack bought there carries that source, and the window closes after the grant.
TEST_P(ShopInTheApp, TheGemPlusOpensOutOfGemsWhichClosesAfterAPurchase) {
    // The player is not raised to the shop's level here: the plus works for a new player too.
    ShopRun s(GetParam());
    ASSERT_TRUE(s.Boot());
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> opened, bought;
    // Subscribed before the first tap, so that the window's opening is not missed. Each entry
    // joins its fields with spaces to be compared as one string.
    s.run.engine.broker()
        .Receive<Messages::Global::WindowOpenedAnalyticMessage>()
        .Subscribe([&](const auto& m) { opened.push_back(m.windowName() + " " + m.source()); })
        .AddTo(subscriptions);
    s.run.engine.broker()
        .Receive<Messages::Purchase::RealMoneyPurchaseSucceedAnalyticMessage>()
        .Subscribe([&](const auto& m) { bought.push_back(m.sku() + " " + m.placement() + " " + m.windowName() + " " + m.windowSource()); })
        .AddTo(subscriptions);

    platform::scene::Node* plus = s.InScene("TopPanel")->Find("Gems/Plus");
    ASSERT_NE(plus, nullptr);
    s.TapNode(*plus);
    auto* window = s.WaitForWindow<Shop::OutOfGemsWindow>("OutOfGemsWindow");
    ASSERT_NE(window, nullptr) << "the plus opened the out-of-gems window";
    // Searches the whole list, as other windows may have reported their opening as well.
    EXPECT_NE(std::find(opened.begin(), opened.end(), "OutOfGemsWindow badge_click"), opened.end());
    s.Shoot("out_of_gems");

    Shop::GemOfferCardView* chest = window->gemSection()->cards().at(1);
    EXPECT_TRUE(chest->isFirstPurchaseActive()) << "the chest's first purchase carries extra gems";
    s.TapNode(chest->buyButton()->node());
    for (int frame = 0; frame < 60 * 15 && s.OpenWindow<Shop::OutOfGemsWindow>("OutOfGemsWindow"); ++frame) s.run.StepFrames(1);
    EXPECT_EQ(s.OpenWindow<Shop::OutOfGemsWindow>("OutOfGemsWindow"), nullptr) << "closed once the pack was granted";
    // Exactly one success message is expected, and the assert also guards the index on the next
    // line.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], "fennwick.gems.chest GemOfferCardView OutOfGemsWindow badge_click");
    s.run.StepFrames(120);
    auto currency = s.run.boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>();
    // At least 360, because gems the player already had are in the amount too.
    EXPECT_GE(currency->gemsStorage().amountRx().Value(), 300 + 60) << "the pack and its first-purchase extra";
}

// While the shop's sale runs, the chest of gems shows its base price crossed
// out over the sale product's price, with its percent tag.
TEST_P(ShopInTheApp, ARunningSaleShowsTheOldPriceAndTheTagOnTheGemPack) {
    ShopRun s(GetParam());
    s.ScheduleSale();
    ASSERT_TRUE(s.Boot());
    s.RaiseToShopLevel();
    // Advanced only after the boot, so the sale starts in a running game and the 90 frames let it
    // take effect.
    s.run.clock.Advance(std::chrono::hours(1));
    s.run.StepFrames(90);
    // The task of opening is not awaited; WaitForWindow steps the frames and finds the window
    // instead.
    Core::DebugExtension::ForgetWithReport(s.windows->OpenFor(Shop::ShopWindowData(Shop::EShopSectionType::Gems)));
    auto* window = s.WaitForWindow<Shop::ShopWindow>("ShopWindow");
    ASSERT_NE(window, nullptr);
    s.run.StepFrames(30);
    // Opened at the gem packs, the last section shown: the list ends with it in view.
    platform::Vector3 list[4], gems[4];
    window->mainScrollRect()->node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(list);
    window->gemSection()->node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(gems);
    // Corner 0 is the bottom and corner 2 the top, so the two checks together say that the whole
    // section lies inside the visible list, give or take one unit.
    EXPECT_GE(gems[0].y, list[0].y - 1) << "the list scrolled to the section it was opened for";
    EXPECT_LE(gems[2].y, list[2].y + 1);
    Shop::GemOfferCardView* chest = window->gemSection()->cards().at(1);
    ASSERT_TRUE(chest->discount()->isDiscountShown());
    EXPECT_EQ(chest->discount()->node().Find("Tag/Text")->GetComponent<platform::ui::Text>()->text(), "-30%");
    EXPECT_EQ(chest->discount()->node().Find("OldPrice/Text")->GetComponent<platform::ui::Text>()->text(), "USD 4.99");
    s.Shoot("discount");
}

// Runs each of the three tests at both sizes, six games in all. Both are 9:16, so they differ in
// pixels and not in shape.
INSTANTIATE_TEST_SUITE_P(Phones, ShopInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

} // namespace
