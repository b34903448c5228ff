/*
 * Checks a currency bar that slides in while rewards are collected and slides out after the last
 * one. The bar is built from JSON, wired to the panel fixture's real wallet and put away by Setup.
 * ShowForCollect and HideAfterCollect count the open collections: a show moves the bar when no
 * other is open, and a hide when none is left. Time passes only when the world is stepped, so each
 * check sits at a chosen moment of the slide or of the delay before the hide.
 */
#include "HudWorld.h"

#include "ui/hud/AutoShowCurrencyBarView.h"

#include "rewards/presentation/IRewardCollector.h"

#include "platform/task/CompletedTasks.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace hudtest;
using UI::AutoShowCurrencyBarView;

nlohmann::json Counter(const char* name, const char* type, float x) {
    // currencyValueText refers to the child below by its name, so the two must agree. In these
    // brace lists, a list of pairs that each begin with a string becomes a JSON object; others,
    // such as {x, 0}, become arrays.
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"anchoredPosition", {x, 0}}, {"sizeDelta", {180, 100}}},
              {{"type", type}, {"currencyValueText", "Amount"}}}},
            {"children",
             {{{"name", "Amount"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"font", "DejaVuSans-Bold"}}}}}}}};
}

// A bar 150 units high whose place is 40 units below the top of the screen.
nlohmann::json BarTemplate() {
    // With anchors and pivot at the top centre, y is the bar's top edge measured from the top of
    // the screen. One bar height above its place is -40 + 150 = 110, which still leaves the lower
    // 40 units on the screen, so hiding the bar also takes an alpha of 0.
    return {{"name", "Bar"},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0.5, 1}},
               {"anchorMax", {0.5, 1}},
               {"pivot", {0.5, 1}},
               {"anchoredPosition", {0, -40}},
               {"sizeDelta", {600, 150}}},
              {{"type", "CanvasGroup"}},
              {{"type", "AutoShowCurrencyBarView"},
               {"coinView", "Coins"},
               {"gemView", "Gems"},
               {"energyView", "Energy"}}}},
            {"children",
             {Counter("Coins", "CurrencyCoinView", -200), Counter("Gems", "CurrencyGemView", 0),
              Counter("Energy", "CurrencyEnergyView", 200)}}};
}

// Collectors pass themselves to their host, which does not look at them.
struct SomeCollector final : Rewards::IRewardCollector {
    const std::string& rewardType() const override { return type; }
    platform::Vector2 position() const override { return {}; }
    task::Task<void> Appear() override { return task::CompletedTask(); }
    task::Task<void> Disappear() override { return task::CompletedTask(); }
    std::string type = "CoinCurrency";
};

class AutoShowCurrencyBarTest : public ::testing::Test, protected PanelFixture {
protected:
    void SetUp() override {
        // PanelFixture's constructor has run by now, so the component types are registered and the
        // wallet is initialized before the template is spawned.
        node = world.Spawn(BarTemplate());
        ASSERT_NE(node, nullptr);
        bar = node->GetComponent<AutoShowCurrencyBarView>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->coinView() && bar->gemView() && bar->energyView() && bar->canvasGroup());
        bar->coinView()->Construct(wallet);
        bar->gemView()->Construct(wallet);
        bar->energyView()->Construct(wallet, outOfEnergy);
        bar->Setup();
    }

    platform::Vector2 Position() const { return node->GetComponent<platform::ui::RectTransform>()->anchoredPosition(); }
    float Alpha() const { return bar->canvasGroup()->alpha; }

    void ExpectHidden(const char* when) const {
        // The text in when tells which call failed, as the reported line is in this helper.
        EXPECT_FLOAT_EQ(Position().y, 110) << when;
        EXPECT_FLOAT_EQ(Alpha(), 0) << when;
        EXPECT_FALSE(bar->canvasGroup()->interactable) << when;
        EXPECT_FALSE(bar->canvasGroup()->blocksRaycasts) << when;
    }
    void ExpectShown(const char* when) const {
        EXPECT_FLOAT_EQ(Position().y, -40) << when;
        EXPECT_FLOAT_EQ(Alpha(), 1) << when;
        EXPECT_TRUE(bar->canvasGroup()->interactable) << when;
        EXPECT_TRUE(bar->canvasGroup()->blocksRaycasts) << when;
    }

    // This hides the fixture's own node, which stays null here because SpawnPanel is not called.
    platform::scene::Node* node = nullptr;
    AutoShowCurrencyBarView* bar = nullptr;
};

TEST_F(AutoShowCurrencyBarTest, StartsOneBarHeightAboveItsPlaceAndShowsTheWallet) {
    EXPECT_FLOAT_EQ(bar->shownPosition().y, -40);
    EXPECT_FLOAT_EQ(bar->hiddenPosition().y, 110);
    ExpectHidden("after set-up");
    EXPECT_EQ(node->Find("Coins/Amount")->GetComponent<platform::ui::Text>()->text(),
              std::to_string(wallet->coinStorage().amount()));
    EXPECT_EQ(node->Find("Energy/Amount")->GetComponent<platform::ui::Text>()->text(),
              std::to_string(wallet->energyStorage().amount()));
}

TEST_F(AutoShowCurrencyBarTest, StaysShownUntilTheLastOfOverlappingCollectionsEnds) {
    // The count goes from 0 to 2 here and back through 1 to 0 below. The second show finds a
    // collection open and has nothing to wait for.
    auto first = bar->ShowForCollect();
    auto second = bar->ShowForCollect();
    EXPECT_TRUE(second.IsCompleted()) << "only the first collection slides the bar in";
    EXPECT_FALSE(first.IsCompleted());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(bar->canvasGroup()->interactable) << "not touchable while it is still sliding in";
    world.StepSeconds(0.2f);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    ExpectShown("after the slide in");

    // This hide takes the count from 2 to 1, so it is over at once and the bar stays.
    auto oneEnded = bar->HideAfterCollect();
    EXPECT_TRUE(oneEnded.IsCompleted());
    world.StepSeconds(2);
    ExpectShown("while one collection is still open");

    auto lastEnded = bar->HideAfterCollect();
    // The bar has not moved 0.38 s after the last hide, and by 0.78 s both the delay and the slide
    // out are over.
    world.StepSeconds(0.38f);
    ExpectShown("during the hide delay");
    world.StepSeconds(0.4f);
    EXPECT_TRUE(lastEnded.IsCompletedSuccessfully());
    ExpectHidden("after the last collection");
    EXPECT_EQ(bar->openCollections(), 0);
}

TEST_F(AutoShowCurrencyBarTest, ACollectionDuringTheHideDelayKillsTheHideAndSlidesBack) {
    auto shown = bar->ShowForCollect();
    world.StepSeconds(0.5f);
    auto hide = bar->HideAfterCollect();
    // 0.2 s is inside the delay, so the bar has not begun to slide out when the hide is killed.
    world.StepSeconds(0.2f);
    auto again = bar->ShowForCollect();
    EXPECT_TRUE(hide.IsCompletedSuccessfully()) << "the killed hide is over for whoever waited on it";
    world.StepSeconds(0.5f);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    ExpectShown("after the second collection began");
    world.StepSeconds(2);
    ExpectShown("the killed hide never comes back");
}

TEST_F(AutoShowCurrencyBarTest, AHideWithoutAnOpenCollectionSlidesOutAndCountsNothing) {
    auto shown = bar->ShowForCollect();
    world.StepSeconds(0.5f);
    auto first = bar->HideAfterCollect();
    // The first hide takes the count from 1 to 0 and the extra one leaves it there. From -1 the
    // next show would only bring it back to 0 and would not count as the first.
    auto extra = bar->HideAfterCollect();
    EXPECT_EQ(bar->openCollections(), 0);
    world.StepSeconds(1);
    ExpectHidden("after the hides");
    EXPECT_TRUE(extra.IsCompletedSuccessfully());

    auto next = bar->ShowForCollect();
    EXPECT_FALSE(next.IsCompleted()) << "the count stayed at 0, so the next collection slides the bar in";
    world.StepSeconds(0.5f);
    ExpectShown("after the next collection began");
}

TEST_F(AutoShowCurrencyBarTest, SetupPutsTheBarAwayAtOnceAndForgetsOpenCollections) {
    auto shown = bar->ShowForCollect();
    auto other = bar->ShowForCollect();
    world.StepSeconds(0.2f);
    // This Setup comes in mid-slide. Were the place captured again now, the shown position would
    // become some point between 110 and -40.
    bar->Setup();
    ExpectHidden("right after the new set-up");
    EXPECT_EQ(bar->openCollections(), 0);
    EXPECT_FLOAT_EQ(bar->shownPosition().y, -40) << "the place is the one captured at the first set-up";
    world.StepSeconds(1);
    ExpectHidden("the old slide does not come back");
}

TEST_F(AutoShowCurrencyBarTest, CollectorsBelowTheBarFindItAsTheirHost) {
    platform::scene::Node* spot = node->Find("Coins");
    auto* host = spot->GetComponentInParent<Rewards::IRewardCollectorHost>();
    // The cast gives bar the interface type for the comparison, as the interface part may lie at
    // another address inside the view.
    ASSERT_EQ(host, static_cast<Rewards::IRewardCollectorHost*>(bar));
    SomeCollector collector;
    auto appeared = host->OnCollectorAppear(collector);
    world.StepSeconds(0.5f);
    ExpectShown("after a collector appeared");
    auto gone = host->OnCollectorDisappear(collector);
    world.StepSeconds(1);
    EXPECT_TRUE(gone.IsCompletedSuccessfully());
    ExpectHidden("after it disappeared");
}

} // namespace
