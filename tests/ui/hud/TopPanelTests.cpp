/*
 * Drives a spawned top panel through the fixture's services and checks its counters, level bar,
 * avatar, shop button and plus buttons without taking screenshots. A test changes a value in the
 * wallet, progress, profile or shop, or clicks a button, then reads the labels, the nodes' active
 * flags, or the lists of requested sprites and opened windows. Views receive their services in
 * Construct and begin to use them in Setup, so a test that swaps a service calls both, in that
 * order. Animations, countdowns and tap limits move on when the test steps the world.
 */
#include "HudWorld.h"

#include "ui/collect/CollectCurrencyAnimator.h"
#include "ui/collect/ICollectablesAnimationConfig.h"
#include "ui/hud/DefaultCurrencyView.h"
#include "ui/windows/IWindowService.h"

#include "progress/profile/PlayerProfileWindowData.h"
#include "shop/IShopService.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/ShopWindowData.h"
#include "ui/views/ViewKey.h"
#include "platform/rx/ReactiveProperty.h"

#include "core/time/IHasTimer.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"

#include "platform/di/Container.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace hudtest;
using widgettest::Click;

// Timings chosen together with the steps of the flight test: with them some of the 30 coins have
// landed after 1.2 seconds and all of them 3 seconds later. Changing a number here can break the
// midway checks. The getters return references to the members, so the config must outlive whoever
// reads them.
struct FlightConfig : UI::ICollectablesAnimationConfig {
    Core::ScaleAnimationSettings appear;
    Core::MoveAnimationSettings fly;
    FlightConfig() {
        appear.duration = 0.2f;
        appear.delay = 0.3f;
        fly.duration = 0.5f;
        fly.delay = 0.4f;
    }
    const Core::ScaleAnimationSettings& collectablesAppearing() const override { return appear; }
    const Core::MoveAnimationSettings& collectablesFly() const override { return fly; }
};

class TopPanelTest : public ::testing::Test, protected PanelFixture {
protected:
    // googletest builds a new fixture object for each test, so every test starts with a freshly
    // spawned panel that is already set up, and with untouched records.
    void SetUp() override { SpawnPanel(); }
};

TEST_F(TopPanelTest, CountersShowTheShownAmountsAndFollowFlightsPortionByPortion) {
    EXPECT_EQ(Text("Coins/Amount"), std::to_string(wallet->coinStorage().amount()));
    EXPECT_EQ(Text("Gems/Amount"), std::to_string(wallet->gemsStorage().amount()));
    EXPECT_EQ(Text("Energy/Amount"), "100");

    // Taken before the promise, so that it is the number the label has to keep until the first
    // portion lands.
    const int before = wallet->coinStorage().amount();
    wallet->coinStorage().AddPromised(30, "test");
    EXPECT_EQ(Text("Coins/Amount"), std::to_string(before)) << "a promise alone moves nothing on the panel";

    FlightConfig config;
    platform::Random random{5};
    platform::scene::Node* flights = world.scene.CreateNode("Flights");
    UI::CollectCurrencyAnimator<platform::ui::Image> animator{config, flights, random, &world.tweens};
    UI::ICurrencyView* target = panel->GetCurrencyAnchorByItemCategory("CoinCurrency");
    std::vector<std::string> seen;
    // Each landing calls back with its portion, which moves that part of the promised 30 into the
    // balance, and the label is read at once. The portions add up to 30, so the last label is
    // before + 30. The callback holds local variables by reference, so the flight has to end
    // within this test.
    auto flight = animator.PlayFlyingCurrency({0, 0, 0}, target, 30, [](platform::ui::Image*) {},
                                              [&](int portion) {
                                                  wallet->coinStorage().AddToBalance(portion);
                                                  seen.push_back(Text("Coins/Amount"));
                                              },
                                              task::CancellationToken::None());
    // Stops while the flight is under way: strictly between before and before + 30 means that
    // coins arrive one portion after another, neither all at the start nor all at the end.
    world.StepSeconds(1.2f);
    const int midway = std::stoi(Text("Coins/Amount"));
    EXPECT_GT(midway, before) << "the first icons have landed";
    EXPECT_LT(midway, before + 30) << "the rest are still flying";
    world.StepSeconds(3);
    ASSERT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_EQ(Text("Coins/Amount"), std::to_string(before + 30));
    // At least ten landings for 30 coins, so a portion is three coins or fewer on average.
    EXPECT_GE(seen.size(), 10u) << "every portion was shown as it landed";
}

TEST_F(TopPanelTest, ArrivalsWithinAPunchPlayOnePunch) {
    auto* coins = panel->coinCurrency();
    platform::scene::Node* amount = node->Find("Coins/Amount");
    coins->PlayOnCollectAnimation();
    // Three frames are 50 ms, enough for the punch to have visibly scaled the label but not to
    // have finished.
    world.Step(3);
    ASSERT_TRUE(coins->isPunching());
    const platform::Vector3 midPunch = amount->localScale();
    EXPECT_GT(midPunch.x, 1.0f);
    coins->PlayOnCollectAnimation();  // lands while the punch runs: ignored, not restarted
    world.Step(1);
    // One frame after the ignored call the label is still scaled, so that call has not put it back
    // to its resting size.
    EXPECT_NE(amount->localScale().x, 1.0f);
    // Brings the clock to about 0.27 seconds after the first punch but only 0.22 after the ignored
    // call, so the check looks for an end timed from the first.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(coins->isPunching()) << "the first punch ended on its own time";
    // Back at exactly 1: the punch leaves no leftover scale that later ones could add to.
    EXPECT_FLOAT_EQ(amount->localScale().x, 1.0f);
    coins->PlayOnCollectAnimation();
    EXPECT_TRUE(coins->isPunching()) << "a later arrival punches again";
}

TEST_F(TopPanelTest, EnergyShowsFullThenTheCountdownFromTheNextTickAndFullAgain) {
    EXPECT_EQ(Text("Energy/Timer/Text"), "FULL");
    // Spending one of the 100 units is enough to start the refill, whose countdown begins at 120
    // seconds.
    ASSERT_TRUE(wallet->energyStorage().TrySpend(1, "test"));
    EXPECT_EQ(Text("Energy/Amount"), "99");
    EXPECT_EQ(Text("Energy/Timer/Text"), Core::TimeConverter::ToCountdown(120)) << "the countdown starting is its first tick";
    world.StepSeconds(2.05f);
    // The cast is to a reference, so an energy storage without a timer would throw here instead of
    // giving null.
    const auto& timer = dynamic_cast<const Core::IHasTimer&>(wallet->energyStorage()).timer();
    const std::string countdown = Text("Energy/Timer/Text");
    EXPECT_EQ(countdown, Core::TimeConverter::ToCountdown(timer.leftTimeRx().Value()));
    // After 2.05 seconds the whole seconds left may be 118 or 117, depending on how the frames add
    // up, so either is accepted. The line before ties the label to the timer's own value.
    EXPECT_TRUE(countdown == Core::TimeConverter::ToCountdown(118) || countdown == Core::TimeConverter::ToCountdown(117))
        << countdown;
    // With the 2.05 seconds already gone this makes 122.05, just past the 120 that one unit takes,
    // so the energy is back at 100.
    world.StepSeconds(120);
    EXPECT_EQ(Text("Energy/Amount"), "100");
    EXPECT_EQ(Text("Energy/Timer/Text"), "FULL");
}

TEST_F(TopPanelTest, EnergyPlusOpensTheOutOfEnergyWindowFromTheTopPanel) {
    platform::scene::Node* plus = node->Find("Energy/Plus");
    EXPECT_TRUE(plus->activeSelf());
    Click(*plus->GetComponent<platform::ui::Button>());
    EXPECT_EQ(outOfEnergy->sources, (std::vector<std::string>{"top_panel"}));
}

// Without the window the "+" would open nothing: it is hidden, and setting up again shows it once one is bound.
TEST_F(TopPanelTest, EnergyPlusIsHiddenWhileNoOutOfEnergyWindowIsBound) {
    // The log is shared by the whole process, so older lines are dropped before this test counts
    // its own.
    platform::Log::ClearRecent();
    platform::scene::Node* plus = node->Find("Energy/Plus");
    panel->energyCurrency()->Construct(wallet, nullptr);
    panel->energyCurrency()->Setup();
    EXPECT_FALSE(plus->activeSelf());
    EXPECT_EQ(testsupport::LogLinesWith("[CurrencyEnergyView]"), 0) << "a missing window is not a fault";

    panel->energyCurrency()->Construct(wallet, outOfEnergy);
    panel->energyCurrency()->Setup();
    EXPECT_TRUE(plus->activeSelf());
    Click(*plus->GetComponent<platform::ui::Button>());
    // The counter has been set up three times by now, once with the panel and twice here. A
    // subscription left over from an earlier round would add a second entry to this list.
    EXPECT_EQ(outOfEnergy->sources, (std::vector<std::string>{"top_panel"})) << "one click, one window";
}

// The fill is the experience within the level divided by the need in the row of the next level: 25
// of 100 gives 0.25 at level 1, and 50 of 250 gives 0.2 at level 2. At level 3 there is no row 4,
// so the bar keeps its last fill and a line is logged.
TEST_F(TopPanelTest, LevelBarFillsByTheNextRowsNeedAndKeepsItsFillPastTheTable) {
    platform::ui::Image* bar = xp->progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Text("Avatar/Xp/Level/Text"), "1");
    progress->levelXp.SetValue(25);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f) << "level 1 needs the 100 of row 2";
    progress->level.SetValue(2);
    progress->levelXp.SetValue(50);
    EXPECT_EQ(Text("Avatar/Xp/Level/Text"), "2");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f) << "level 2 needs the 250 of row 3";

    platform::Log::ClearRecent();
    progress->level.SetValue(3);
    progress->levelXp.SetValue(70);
    progress->levelXp.SetValue(90);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f) << "the highest level leaves the bar as it was";
    // Three values change but two lines are expected, which matches the two updates of levelXp.
    EXPECT_EQ(testsupport::LogLinesWith("Player level 4 is out of bounds for levels list."), 2);
}

TEST_F(TopPanelTest, CategoriesGiveTheirCounterAndAnyOtherTheQuietDefaultAnchor) {
    struct Case { const char* category; UI::ICurrencyView* expected; };
    const Case cases[] = {
        {"XpCurrency", xp}, {"CoinCurrency", panel->coinCurrency()},
        {"EnergyCurrency", panel->energyCurrency()}, {"GemCurrency", panel->gemCurrency()},
    };
    // Compares addresses, so each category must give the very counter of this panel and not merely
    // one of the same kind.
    for (const Case& c : cases) EXPECT_EQ(panel->GetCurrencyAnchorByItemCategory(c.category), c.expected) << c.category;
    // The lower-case name shows that categories are matched by exact spelling; the empty and the
    // unknown one take the same way out.
    for (const char* other : {"coincurrency", "", "StickerPack"}) {
        UI::ICurrencyView* fallback = panel->GetCurrencyAnchorByItemCategory(other);
        ASSERT_NE(fallback, nullptr);
        EXPECT_NE(dynamic_cast<UI::DefaultCurrencyView*>(fallback), nullptr) << other;
        EXPECT_EQ(fallback->animationAnchor(), node->Find("DefaultAnchor"));
        // Nothing is checked afterwards: the default anchor simply has to accept the call, since a
        // flight may end on it.
        fallback->PlayOnCollectAnimation();
    }
}

TEST_F(TopPanelTest, ASecondSetupDropsTheFirstSubscriptions) {
    // The first Setup ran when the panel was spawned, so this one would double each click if the
    // old subscriptions stayed.
    panel->Setup();
    Click(*node->Find("Energy/Plus")->GetComponent<platform::ui::Button>());
    EXPECT_EQ(outOfEnergy->sources.size(), 1u) << "one click, one window";
}

// ---- the avatar

TEST_F(TopPanelTest, AvatarPictureFollowsTheChosenAvatarAndGivesTheOldOneBack) {
    // The panel asked for the default avatar's picture while it was being spawned, before the test
    // did anything.
    EXPECT_EQ(avatarSprites->requested, (std::vector<std::string>{"Sprites/avatars/willow"}));
    profile->avatarId.SetValue("Acorn");
    EXPECT_EQ(avatarSprites->requested, (std::vector<std::string>{"Sprites/avatars/willow", "Sprites/avatars/acorn"}));
    EXPECT_EQ(avatarSprites->released, (std::vector<std::string>{"Sprites/avatars/willow"}));

    platform::Log::ClearRecent();
    profile->avatarId.SetValue("Nobody");
    // The failed lookup comes before any change: the acorn picture is neither released nor asked
    // for again, so the view still holds one picture.
    EXPECT_EQ(avatarSprites->requested.size(), 2u) << "an unknown avatar changes nothing";
    EXPECT_EQ(avatarSprites->released.size(), 1u);
    EXPECT_EQ(testsupport::LogLinesWith("No avatar 'Nobody'"), 1);

    // Destroys the panel at once, without waiting for a frame, so the release can be checked on
    // the next line. Both pictures asked for have then been given back, once each and in order.
    platform::scene::Object::DestroyImmediate(node);
    EXPECT_EQ(avatarSprites->released, (std::vector<std::string>{"Sprites/avatars/willow", "Sprites/avatars/acorn"}));
}

TEST_F(TopPanelTest, AvatarWithoutAProfileKeepsItsPictureAndTheExperienceStillShows) {
    panel->avatarView()->Construct(nullptr, avatarSprites);
    // Forgets the request made while spawning, so that the check for an empty list below covers
    // only what happens without a profile.
    avatarSprites->requested.clear();
    platform::Log::ClearRecent();
    // Lowered so that debug lines are recorded and can be counted. The level is global to the
    // process, so it goes back to Info before the test moves on.
    platform::Log::SetMinLevel(platform::LogLevel::Debug);
    panel->Setup();
    panel->Setup();
    platform::Log::SetMinLevel(platform::LogLevel::Info);
    EXPECT_EQ(testsupport::LogLinesWith("[W] [PlayerAvatarView]"), 0) << "no profile yet is a normal boot, not a warning";
    EXPECT_EQ(testsupport::LogLinesWith("no player profile bound"), 1) << "said once, however often the panel sets up";
    // The view was subscribed to this profile when the panel was spawned. A change that asks for
    // no picture shows that Setup dropped that subscription.
    profile->avatarId.SetValue("Acorn");
    EXPECT_TRUE(avatarSprites->requested.empty());
    progress->level.SetValue(2);
    EXPECT_EQ(Text("Avatar/Xp/Level/Text"), "2") << "the avatar still sets up its experience view";
}

// Opens at once and counts what was opened.
class CountingWindows final : public Core::IWindowService {
public:
    using Core::IWindowService::CloseFor;
    using Core::IWindowService::OpenFor;
    // Opening and closing share one subject, and nothing is ever sent through it, so code that
    // waits for these events hears nothing from this class.
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject_.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject_.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states_; }
    // Adds to both lists in the same call, so opened[i] and sources[i] belong to the same window.
    // The task is already complete when returned, so a caller that waits for the window goes on
    // without a frame passing.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        opened.push_back(type);
        sources.push_back(source);
        (void)data;
        return task::CompletedTask();
    }
    // Tells the caller that nothing was closed; the lists of opened windows stay as they are.
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        return task::CompletedTask();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    std::vector<std::type_index> opened;
    std::vector<std::string> sources;

private:
    rx::Subject<std::type_index> subject_;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states_;
};

TEST_F(TopPanelTest, AvatarTapsOpenTheProfileWindowAtMostOncePerFifthOfASecond) {
    auto windows = std::make_shared<CountingWindows>();
    di::Container container;
    container.BindInstance<Core::IWindowService>(windows);
    container.BindInstance<Progress::IPlayerProfileService>(profile);
    container.BindInstance<Data::Sprites::ISpriteService>(avatarSprites);
    // This form of Construct takes its services from the container, so they have to be bound
    // before the call.
    panel->avatarView()->Construct(container);
    panel->Setup();

    auto& avatarButton = *node->Find("Avatar/Frame")->GetComponent<platform::ui::Button>();
    Click(avatarButton);
    world.Step(3);
    Click(avatarButton);  // 50 ms later: dropped
    // Puts the third click 0.3 seconds after the first, past the 0.2 second limit. The clicks at 0
    // and 0.3 open a window and the one at 0.05 does not, hence two.
    world.StepSeconds(0.25f);
    Click(avatarButton);
    ASSERT_EQ(windows->opened.size(), 2u);
    EXPECT_EQ(windows->opened[0], Core::WindowKey<Progress::PlayerProfileWindowData>());
    EXPECT_EQ(windows->sources[0], "unknown");
    EXPECT_EQ(avatarSprites->requested.back(), "Sprites/avatars/willow") << "the profile came from the container";
}

TEST_F(TopPanelTest, WithoutAPlayerProfileTheAvatarOpensNothing) {
    auto windows = std::make_shared<CountingWindows>();
    di::Container container;
    container.BindInstance<Core::IWindowService>(windows);
    // The container has a window service but neither a profile nor a sprite service, so the view
    // has to manage without both.
    panel->avatarView()->Construct(container);
    panel->Setup();
    Click(*node->Find("Avatar/Frame")->GetComponent<platform::ui::Button>());
    // A few frames pass so that a window opened with a delay would be seen too.
    world.Step(3);
    EXPECT_TRUE(windows->opened.empty()) << "no profile window to open without the profile";

    // The picture shown through the first sprite service is still given back
    // when the panel goes, though the view no longer holds that service.
    ASSERT_TRUE(avatarSprites->released.empty());
    platform::scene::Object::DestroyImmediate(node);
    // One entry exactly: the picture goes back to the service it came from, and only once.
    EXPECT_EQ(avatarSprites->released, (std::vector<std::string>{"Sprites/avatars/willow"}));
}

// A panel with its own experience view keeps it and leaves its avatar alone.
// The shop as the panel's button sees it: available or not, badge or not.
class ShopFace final : public Shop::IShopService {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const override { return available; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return redDot; }
    // Answers with the same property as the red dot, so a test that changes redDot changes both.
    const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const override { return redDot; }
    // Neither callback is ever called, so code that waits for a purchase to succeed or fail hears
    // nothing.
    void TryPurchaseSupply(const Shop::SupplyOfferData&, std::function<void()>, std::function<void()>) override {}
    int GetAdsRequired(const Shop::SupplyOfferData&) const override { return 1; }
    void TryPurchaseBooster(const Shop::GemOfferData&, std::function<void()>) override {}
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetFlashSaleOffers() override { return nullptr; }
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetDailySupplies() const override { return nullptr; }
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> GetStickerPackOffers() const override { return nullptr; }
    // Returns a reference and so has no null to give; throwing makes an unexpected call fail the
    // test.
    const std::vector<Shop::GemOfferData>& GetBoosterSupplies() override { throw std::logic_error("not sold here"); }
    void ResetFlashSales(const std::string&) override {}
    int flashSalesRefreshAdsRequired() override { return 1; }
    int flashSalesRefreshAdsWatched() const override { return 0; }
    void TryRefreshFlashSalesForAd(std::function<void()>) override {}
    const Core::IReadOnlyTimer* dailyResetTimer() const override { return nullptr; }
    rx::Observable<rx::Unit> onFlashSalesReset() const override { return {}; }
    rx::Observable<Shop::SupplyOfferData> onSupplyPurchased() const override { return {}; }
    Shop::ShopBundleOfferData* GetShopBundleOfferData(const std::string&) override { return nullptr; }
    const Shop::Data::MagicBundleOfferData* GetMagicBundleOffer(const std::string&) override { return nullptr; }
    bool GrantMagicBundle(const Shop::Data::MagicBundleOfferData&) override { return false; }
    const std::vector<Shop::Data::OutOfGemsOfferData>& GetGemOffers() override { throw std::logic_error("not sold here"); }
    bool IsFirstPurchaseBonusAvailable(const Shop::Data::OutOfGemsOfferData&) const override { return false; }
    void MarkFirstPurchaseBonusUsed(const Shop::Data::OutOfGemsOfferData&) override {}
    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    // Starts closed but with its dot on, so a test can watch the button appear already carrying
    // the badge and then take the badge away.
    rx::ReactiveProperty<bool> available{false}, redDot{true};
};

// The shop button, set up with the panel, is there while the shop is
// available and carries its red dot; it opens the shop at no section. The
// gem counter's plus opens the out-of-gems window as a badge click.
TEST_F(TopPanelTest, TheShopButtonFollowsTheShopAndTheGemPlusOpensOutOfGems) {
    auto windows = std::make_shared<CountingWindows>();
    auto shop = std::make_shared<ShopFace>();
    di::Container container;
    container.BindInstance<Core::IWindowService>(windows);
    container.BindInstance<Shop::IShopService>(shop);
    // The gem counter is constructed anew from this container, so the fixture's wallet has to be
    // in it as well.
    container.BindInstance<Rewards::ICurrencyService>(wallet);
    ASSERT_NE(panel->shopButton(), nullptr) << "the shipped panel names its shop button";
    panel->shopButton()->Construct(container);
    panel->gemCurrency()->Construct(container);
    // Comes after both Construct calls, since this is where the button and the counter begin to
    // follow the shop and the wallet.
    panel->Setup();

    platform::scene::Node* button = node->Find("ShopButton/Button");
    EXPECT_FALSE(button->activeSelf()) << "below the shop's level";
    shop->available.SetValue(true);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(node->Find("ShopButton/Button/RedDot")->activeSelf());
    shop->redDot.SetValue(false);
    EXPECT_FALSE(node->Find("ShopButton/Button/RedDot")->activeSelf());

    // The order of the two clicks decides the indexes below: entry 0 is the shop window, entry 1
    // the out-of-gems window.
    Click(*button->GetComponent<platform::ui::Button>());
    Click(*node->Find("Gems/Plus")->GetComponent<platform::ui::Button>());
    ASSERT_EQ(windows->opened.size(), 2u);
    EXPECT_EQ(windows->opened[0], Core::WindowKey<Shop::ShopWindowData>());
    EXPECT_EQ(windows->sources[0], "unknown");
    EXPECT_EQ(windows->opened[1], Core::WindowKey<Shop::OutOfGemsWindowData>());
    EXPECT_EQ(windows->sources[1], "badge_click");
}

TEST(TopPanelOwnXpTest, APanelWithItsOwnExperienceViewDoesNotSetUpTheAvatar) {
    // Used for its world and services only: this test spawns a panel of its own, and the local
    // node and panel stand for that one.
    PanelFixture fixture;
    auto& world = fixture.world;
    // The panel names both an experience view and an avatar view, each by the name of its child
    // node. It has no counters and no shop button, so Setup must also accept a panel without them.
    platform::scene::Node* node = world.Spawn(R"({"name": "Panel", "components": [
        {"type": "RectTransform"}, {"type": "TopPanelView", "xpView": "Xp", "avatarView": "Avatar"}],
      "children": [
        {"name": "Xp", "components": [{"type": "RectTransform"},
            {"type": "XpView", "playerLvlText": "Level"}],
         "children": [{"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Avatar", "components": [{"type": "RectTransform"},
            {"type": "PlayerAvatarView", "avatarImage": "Picture", "button": "Picture"}],
         "children": [{"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}
      ]})"_json);
    ASSERT_NE(node, nullptr);
    auto* panel = node->GetComponent<UI::TopPanelView>();
    ASSERT_NE(panel->xpView(), nullptr);
    panel->xpView()->Construct(fixture.progress, fixture.staticData);
    // The avatar gets a working profile and sprite service, so if it asks for no picture, the
    // reason is that Setup passed it by and not that something was lacking.
    panel->avatarView()->Construct(fixture.profile, fixture.avatarSprites);
    panel->Setup();
    EXPECT_EQ(node->Find("Xp/Level")->GetComponent<platform::ui::Text>()->text(), "1");
    EXPECT_TRUE(fixture.avatarSprites->requested.empty());
    // The experience anchor is the panel's own view as well, so flying experience and the level
    // label meet at the same place.
    EXPECT_EQ(panel->GetCurrencyAnchorByItemCategory("XpCurrency"), panel->xpView());
}

} // namespace
