#include "HudWorld.h"

#include "ui/collect/CollectCurrencyAnimator.h"
#include "ui/collect/ICollectablesAnimationConfig.h"
#include "ui/hud/DefaultCurrencyView.h"

#include "core/time/IHasTimer.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace hudtest;
using widgettest::Click;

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
    void SetUp() override { SpawnPanel(); }
};

TEST_F(TopPanelTest, CountersShowTheShownAmountsAndFollowFlightsPortionByPortion) {
    EXPECT_EQ(Text("Coins/Amount"), std::to_string(wallet->coinStorage().amount()));
    EXPECT_EQ(Text("Gems/Amount"), std::to_string(wallet->gemsStorage().amount()));
    EXPECT_EQ(Text("Energy/Amount"), "100");

    const int before = wallet->coinStorage().amount();
    wallet->coinStorage().AddPromised(30, "test");
    EXPECT_EQ(Text("Coins/Amount"), std::to_string(before)) << "a promise alone moves nothing on the panel";

    FlightConfig config;
    platform::Random random{5};
    platform::scene::Node* flights = world.scene.CreateNode("Flights");
    UI::CollectCurrencyAnimator<platform::ui::Image> animator{config, flights, random, &world.tweens};
    UI::ICurrencyView* target = panel->GetCurrencyAnchorByItemCategory("CoinCurrency");
    std::vector<std::string> seen;
    auto flight = animator.PlayFlyingCurrency({0, 0, 0}, target, 30, [](platform::ui::Image*) {},
                                              [&](int portion) {
                                                  wallet->coinStorage().AddToBalance(portion);
                                                  seen.push_back(Text("Coins/Amount"));
                                              },
                                              task::CancellationToken::None());
    world.StepSeconds(1.2f);
    const int midway = std::stoi(Text("Coins/Amount"));
    EXPECT_GT(midway, before) << "the first icons have landed";
    EXPECT_LT(midway, before + 30) << "the rest are still flying";
    world.StepSeconds(3);
    ASSERT_TRUE(flight.IsCompletedSuccessfully());
    EXPECT_EQ(Text("Coins/Amount"), std::to_string(before + 30));
    EXPECT_GE(seen.size(), 10u) << "every portion was shown as it landed";
}

TEST_F(TopPanelTest, ArrivalsWithinAPunchPlayOnePunch) {
    auto* coins = panel->coinCurrency();
    platform::scene::Node* amount = node->Find("Coins/Amount");
    coins->PlayOnCollectAnimation();
    world.Step(3);
    ASSERT_TRUE(coins->isPunching());
    const platform::Vector3 midPunch = amount->localScale();
    EXPECT_GT(midPunch.x, 1.0f);
    coins->PlayOnCollectAnimation();  // lands while the punch runs: ignored, not restarted
    world.Step(1);
    EXPECT_NE(amount->localScale().x, 1.0f);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(coins->isPunching()) << "the first punch ended on its own time";
    EXPECT_FLOAT_EQ(amount->localScale().x, 1.0f);
    coins->PlayOnCollectAnimation();
    EXPECT_TRUE(coins->isPunching()) << "a later arrival punches again";
}

TEST_F(TopPanelTest, EnergyShowsFullThenTheCountdownFromTheNextTickAndFullAgain) {
    EXPECT_EQ(Text("Energy/Timer/Text"), "FULL");
    ASSERT_TRUE(wallet->energyStorage().TrySpend(1, "test"));
    EXPECT_EQ(Text("Energy/Amount"), "99");
    EXPECT_EQ(Text("Energy/Timer/Text"), "02:00") << "the countdown starting is its first tick";
    world.StepSeconds(2.05f);
    const auto& timer = dynamic_cast<const Core::IHasTimer&>(wallet->energyStorage()).timer();
    const std::string countdown = Text("Energy/Timer/Text");
    EXPECT_EQ(countdown, Core::TimeConverter::ToTimerWithoutSymbol(timer.leftTimeRx().Value()));
    EXPECT_TRUE(countdown == "01:58" || countdown == "01:57") << countdown;
    world.StepSeconds(120);
    EXPECT_EQ(Text("Energy/Amount"), "100");
    EXPECT_EQ(Text("Energy/Timer/Text"), "FULL");
}

TEST_F(TopPanelTest, EnergyPlusOpensTheOutOfEnergyWindowFromTheTopPanel) {
    Click(*node->Find("Energy/Plus")->GetComponent<platform::ui::Button>());
    EXPECT_EQ(outOfEnergy->sources, (std::vector<std::string>{"top_panel"}));
}

TEST_F(TopPanelTest, LevelBarFillsByTheNextRowsNeedAndKeepsItsFillPastTheTable) {
    platform::ui::Image* bar = panel->xpView()->progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Text("Xp/Level/Text"), "1");
    progress->levelXp.SetValue(25);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f) << "level 1 needs the 100 of row 2";
    progress->level.SetValue(2);
    progress->levelXp.SetValue(50);
    EXPECT_EQ(Text("Xp/Level/Text"), "2");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f) << "level 2 needs the 250 of row 3";

    platform::Log::ClearRecent();
    progress->level.SetValue(3);
    progress->levelXp.SetValue(70);
    progress->levelXp.SetValue(90);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f) << "the highest level leaves the bar as it was";
    EXPECT_EQ(testsupport::LogLinesWith("Player level 4 is out of bounds for levels list."), 2);
}

TEST_F(TopPanelTest, CategoriesGiveTheirCounterAndAnyOtherTheQuietDefaultAnchor) {
    struct Case { const char* category; UI::ICurrencyView* expected; };
    const Case cases[] = {
        {"XpCurrency", panel->xpView()}, {"CoinCurrency", panel->coinCurrency()},
        {"EnergyCurrency", panel->energyCurrency()}, {"GemCurrency", panel->gemCurrency()},
    };
    for (const Case& c : cases) EXPECT_EQ(panel->GetCurrencyAnchorByItemCategory(c.category), c.expected) << c.category;
    for (const char* other : {"coincurrency", "", "StickerPack"}) {
        UI::ICurrencyView* fallback = panel->GetCurrencyAnchorByItemCategory(other);
        ASSERT_NE(fallback, nullptr);
        EXPECT_NE(dynamic_cast<UI::DefaultCurrencyView*>(fallback), nullptr) << other;
        EXPECT_EQ(fallback->animationAnchor(), node->Find("DefaultAnchor"));
        fallback->PlayOnCollectAnimation();
    }
}

TEST_F(TopPanelTest, ASecondSetupDropsTheFirstSubscriptions) {
    panel->Setup();
    Click(*node->Find("Energy/Plus")->GetComponent<platform::ui::Button>());
    EXPECT_EQ(outOfEnergy->sources.size(), 1u) << "one click, one window";
}

} // namespace
