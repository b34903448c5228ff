/*
 * Checks what the field's info box shows for the focused, dragged, sold or removed item, and what
 * its buttons do. The tests write to the reactive streams of the shared world state, then read
 * labels and node visibility by path, so they cover the box's own subscriptions as well as its
 * texts. Button clicks go through the real field and currency objects, and their results are read
 * back from cells, wallets, toasts and opened windows. A plain test of the timer format needs no
 * world and stands at the end.
 */
#include "InfoWorld.h"

#include "core/time/TimerV2.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/service/EnergyModeSwitchedAnalyticMessage.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "orders/windows/QuestBoxDetailsWindowData.h"
#include "ui/toasts/EnergyModeSwitchToast.h"

#include <gtest/gtest.h>

using namespace infotest;
using namespace std::chrono_literals;

namespace {

class InfoBoxTest : public InfoWorldTest {
protected:
    void SetUp() override {
        InfoWorldTest::SetUp();
        box = MakeInfoBox();
        ASSERT_NE(box, nullptr);
    }
    void Focus(const std::shared_ptr<FieldItem>& item) { world.state->focusedItem().SetValue(item); }
    // Asks for activeInHierarchy, so a node under a hidden parent counts as hidden even when its
    // own flag is on.
    bool Shown(const char* path) const { return Node(*box, path)->activeInHierarchy(); }
    void Click(const char* path) { ClickButton(*Node(*box, path)); }

    Orders::InfoBoxView* box = nullptr;
};

TEST_F(InfoBoxTest, WithNothingFocusedTheBoxShowsTheStandingHint) {
    EXPECT_EQ(box->title(), Orders::InfoBoxView::kEmptyTitle);
    EXPECT_EQ(Label(*box, "Info"), "<style=InfoDefault>Merge ingredients to craft a potion for a customer</style>\n");
    for (const char* path : {"Details/Button", "Sell", "Undo", "Bubble", "Energy", "Skip/SkipButton"})
        EXPECT_FALSE(Shown(path)) << path;
}

TEST_F(InfoBoxTest, TheTextFollowsTheItemsKindAndLevel) {
    // An amount of one makes the unit in the Coin1 text singular.
    SetAmount("Coin1", 1);
    struct Case {
        std::string id;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Leaf2", "Merge to reach next level."},
        {"Leaf4", "This item is MAX level."},
        {"Coin1", "This item is MAX level. Double tap to collect <style=InfoTitle>1</style> coin."},
        {"Splitter", "This booster is MAX level. Double tap to activate Splitter."},
        {"Cloner", "This booster is MAX level. Double tap to activate Cloner."},
        {"Skipper", "This booster is MAX level. Double tap to skip brewing time by <style=InfoTitle>1:30</style>."},
        {"Basket", "This generator is MAX level. Double tap to produce ingredient."},
    };
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Four items to a row keep the seven cases in separate cells: Basket, at index 6, lands in
        // column 2 of row 1.
        auto item = Put(column % 4, column / 4, c.id);
        ++column;
        Focus(item);
        EXPECT_EQ(box->text(), c.text);
        // The level number follows a no-break space, so comparing with an ordinary space would
        // fail.
        EXPECT_EQ(box->title(), "name." + c.id + " (Lvl\u00A0" + std::to_string(item->descriptor().lvl) + ")");
        EXPECT_EQ(Label(*box, "Info"), "<style=InfoTitle>" + box->title() + "</style>\n" + c.text);
        EXPECT_TRUE(Shown("Details/Button")) << "every item has its details";
    }
}

TEST_F(InfoBoxTest, CurrencyUnitsBySingularAndPlural) {
    struct Case {
        const char* category;
        int32_t amount;
        const char* unit;
    };
    // Zero takes the singular, and energy reads the same for 1 and 5.
    for (const Case& c : std::vector<Case>{{"GemCurrency", 1, "gem"},
                                           {"GemCurrency", 2, "gems"},
                                           {"EnergyCurrency", 1, "energy"},
                                           {"EnergyCurrency", 5, "energy"},
                                           {"CoinCurrency", 0, "coin"},
                                           {"CoinCurrency", 3, "coins"},
                                           {"VitrageCurrency", 1, "vitrage shard"},
                                           {"VitrageCurrency", 4, "vitrage shards"}})
        EXPECT_EQ(Orders::InfoBoxView::CurrencyUnit(c.category, c.amount), c.unit) << c.category << " " << c.amount;
    EXPECT_THROW(Orders::InfoBoxView::CurrencyUnit("StarCurrency", 1), std::out_of_range);
}

TEST_F(InfoBoxTest, ACurrencyOfAnUnknownCategoryIsReportedAndItsUpdateDropped) {
    auto leaf = Put(0, 0, "Leaf2");
    Focus(leaf);
    auto coin = Put(1, 0, "Coin1");
    // The category is changed after the item is placed and before it is focused. CurrencyUnit
    // throws for this category, and the box has to turn that into one log line instead of passing
    // it on.
    const_cast<ItemDescriptor&>(coin->descriptor()).categoryId = "StarCurrency";
    platform::Log::ClearRecent();
    EXPECT_NO_THROW(Focus(coin));
    EXPECT_EQ(testsupport::LogLinesWith("no currency unit for the category StarCurrency"), 1);
    EXPECT_NE(Label(*box, "Info").find("name.Leaf2"), std::string::npos) << "the label keeps what it showed";
}

TEST_F(InfoBoxTest, BelowTheSellTierTheItemIsRemovedAndFromItTheSellButtonPaysOneCoinUp) {
    SetSellable({"Leaf1", "Leaf2", "Leaf3"}, /*fromTier*/ 2);
    struct Case {
        const char* id;
        bool remove;
        const char* price;
    };
    int column = 0;
    // The expected prices fit level minus sell tier plus one: Leaf2 gives 2 - 2 + 1 = 1 and Leaf3
    // gives 3 - 2 + 1 = 2. Leaf1 lies below tier 2 and gets the remove button without a price.
    for (const Case& c : std::vector<Case>{{"Leaf1", true, ""}, {"Leaf2", false, "+1"}, {"Leaf3", false, "+2"}}) {
        SCOPED_TRACE(c.id);
        Focus(Put(column++, 0, c.id));
        EXPECT_TRUE(Shown("Sell"));
        EXPECT_EQ(Shown("Sell/RemoveButton"), c.remove);
        EXPECT_EQ(Shown("Sell/SellButton"), !c.remove);
        if (!c.remove) {
            EXPECT_EQ(Label(*box, "Sell/SellButton/Price"), c.price);
        }
    }
    // column is 3 after the loop, so Leaf4 gets a free cell. It is not in the sellable list, which
    // hides the whole Sell node and not just one button.
    Focus(Put(column, 0, "Leaf4"));
    EXPECT_FALSE(Shown("Sell")) << "an item that is not sellable has no sell option";
}

TEST_F(InfoBoxTest, SellingShowsTheUndoStripWhoseButtonBringsTheItemAndTheCoinsBack) {
    SetSellable({"Leaf3"}, 2);
    auto leaf = Put(0, 0, "Leaf3");
    Focus(leaf);
    const int32_t coins = world.currency->coinStorage().promisedAmount();
    Click("Sell/SellButton");
    EXPECT_TRUE(Cell(0, 0).isEmpty());
    EXPECT_EQ(world.currency->coinStorage().promisedAmount(), coins + 2) << "promised, the flight shows them";
    EXPECT_EQ(box->title(), "Sold!");
    EXPECT_EQ(Label(*box, "Info"), "<style=InfoUndo>Sold!</style>\n");
    EXPECT_TRUE(Shown("Undo/UndoSellButton"));
    EXPECT_EQ(Label(*box, "Undo/UndoSellButton/Price"), "2");
    EXPECT_TRUE(Shown("Icon")) << "the strip shows the sold item";
    EXPECT_FALSE(Shown("Details/Button"));
    EXPECT_EQ(sound->played.back(), "SellMoneyClip");

    Click("Undo/UndoSellButton");
    // An ASSERT, because IdAt below needs an item in the cell.
    ASSERT_TRUE(Cell(0, 0).hasItem());
    EXPECT_EQ(IdAt(0, 0), "Leaf3");
    EXPECT_EQ(world.currency->coinStorage().promisedAmount(), coins);
    EXPECT_EQ(world.state->soldItemRx().Value(), nullptr) << "the undo sets the sale back to none";
}

TEST_F(InfoBoxTest, RemovingShowsTheRemovedStripAndTheUndoRestoresIt) {
    SetSellable({"Leaf1"}, 2);
    Focus(Put(1, 1, "Leaf1"));
    Click("Sell/RemoveButton");
    EXPECT_TRUE(Cell(1, 1).isEmpty());
    EXPECT_EQ(box->title(), "Removed!");
    EXPECT_TRUE(Shown("Undo/UndoRemoveButton"));
    EXPECT_FALSE(Shown("Undo/UndoSellButton"));
    Click("Undo/UndoRemoveButton");
    EXPECT_EQ(IdAt(1, 1), "Leaf1");
}

TEST_F(InfoBoxTest, OtherRemovalsNameTheirCause) {
    struct Case {
        rx::ReactiveProperty<std::shared_ptr<FieldItem>>* stream;
        const char* title;
    };
    for (const Case& c : std::vector<Case>{{&world.state->removedItem(), "Removed!"},
                                           {&world.state->fedToFlaskItem(), "Fed to Flask!"},
                                           {&world.state->grindedItem(), "Grinded!"}}) {
        auto item = Put(2, 0, "Leaf2");
        // The stream is set directly, without taking the item off the field, because the title
        // depends on which stream fired.
        c.stream->SetValue(item);
        EXPECT_EQ(box->title(), c.title);
        EXPECT_TRUE(Shown("Undo/UndoRemoveButton")) << c.title;
        c.stream->SetValue(nullptr);
        EXPECT_EQ(box->title(), Orders::InfoBoxView::kEmptyTitle) << "a cleared removal with nothing focused";
    }
}

TEST_F(InfoBoxTest, TheMortarTutorialItemNeverMakesAnUndoStrip) {
    auto item = Put(0, 0, "Leaf2");
    // The tag is what sets this item apart: the same stream gives an untagged item the Grinded!
    // strip in the test above.
    item->tag = std::string(FieldItemActions::kMortarTutorialTag);
    world.state->grindedItem().SetValue(item);
    EXPECT_EQ(box->title(), Orders::InfoBoxView::kEmptyTitle);
    EXPECT_FALSE(Shown("Undo"));
}

TEST_F(InfoBoxTest, ADraggedItemIsShownWithoutActionsAndTheReleaseBringsThemBack) {
    SetSellable({"Leaf2"}, 1);
    auto item = Put(0, 0, "Leaf2");
    Focus(item);
    ASSERT_TRUE(Shown("Sell/SellButton"));
    // The item stays focused while it is tracked as moving. The drag view takes precedence, and
    // setting the stream back to null lets the focused view return.
    world.state->trackedMovingItem().SetValue(item);
    EXPECT_EQ(box->text(), "Merge to reach next level.");
    EXPECT_FALSE(Shown("Sell"));
    world.state->trackedMovingItem().SetValue(nullptr);
    EXPECT_TRUE(Shown("Sell/SellButton"));
}

TEST_F(InfoBoxTest, ABubbledItemOffersPopAndSellAndTheButtonsFollowTheBubble) {
    SetBubblePrice("Leaf2", 3);
    auto item = Put(0, 0, "Leaf2");
    item->CreateBubble(60);
    Focus(item);
    EXPECT_EQ(box->text(), "Pop the bubble to get this bonus.");
    EXPECT_TRUE(Shown("Bubble/BuyButton"));
    EXPECT_TRUE(Shown("Bubble/SellButton"));
    EXPECT_TRUE(Shown("Bubble/Timer"));
    EXPECT_EQ(Label(*box, "Bubble/BuyButton/Price"), "3");

    // The wallet starts without gems, so 10 added minus the price of 3 leaves 7.
    world.currency->gemsStorage().Add(10, "test");
    Click("Bubble/BuyButton");
    EXPECT_FALSE(item->isBubbled());
    EXPECT_EQ(world.currency->gemsStorage().amount(), 7);
    EXPECT_FALSE(Shown("Bubble")) << "the buttons go with the bubble at once";
    EXPECT_EQ(box->text(), "Merge to reach next level.");
}

TEST_F(InfoBoxTest, APopTheWalletRefusesChangesNothing) {
    SetBubblePrice("Leaf2", 3);
    auto item = Put(0, 0, "Leaf2");
    item->CreateBubble(60);
    Focus(item);
    // No gems were added, so the price of 3 cannot be paid; the bubble and its buttons must stay
    // for another try.
    Click("Bubble/BuyButton");
    EXPECT_TRUE(item->isBubbled());
    EXPECT_TRUE(Shown("Bubble/BuyButton"));
}

TEST_F(InfoBoxTest, ARechargingGeneratorOffersTheSkipWhichRestartsTheHintDelay) {
    auto basket = PutGenerator(0, 0, "Basket");
    // Using up the charges starts the cooldown, and a running cooldown brings up the skip button
    // in place of the energy switch.
    basket->charges(0);
    ASSERT_TRUE(basket->cooldown().isRunningRx().Value());
    Focus(basket);
    EXPECT_TRUE(Shown("Skip/SkipButton"));
    EXPECT_FALSE(Shown("Energy")) << "the mode switch waits for an idle generator";
    EXPECT_EQ(Label(*box, "Skip/SkipButton/Price"), std::to_string(basket->skipCostLeft().Value()));
    world.loop.Step(2, 1.0 / 60.0);
    EXPECT_NE(Label(*box, "Skip/SkipButton/Timer").find("<sprite name=\"time\">"), std::string::npos);

    world.currency->gemsStorage().Add(50, "test");
    hintService->SetActive(true);
    // Read before the click, so a hint shown after the skip raises the count above this value.
    const int restarts = hints->shows;
    Click("Skip/SkipButton");
    EXPECT_FALSE(basket->cooldown().isRunningRx().Value());
    EXPECT_FALSE(Shown("Skip/SkipButton"));
    EXPECT_TRUE(Shown("Energy/EnergyButton"));
    Pass(1s);
    EXPECT_GT(hints->shows, restarts) << "the skip cooled the hints down, so an idle pass ran after the delay";
}

TEST_F(InfoBoxTest, TheEnergySwitchCyclesTheModeWithItsToastGlowTitleAndMessage) {
    auto basket = PutGenerator(0, 0, "Basket");
    Focus(basket);
    ASSERT_TRUE(Shown("Energy/EnergyButton"));
    // Declared before the subscription, whose handler holds a reference to it, so it is destroyed
    // later than the subscription.
    std::vector<std::string> reported;
    auto sub = world.broker.Receive<MergeField::EnergyModeSwitchedAnalyticMessage>().Subscribe(
        [&](const MergeField::EnergyModeSwitchedAnalyticMessage& m) { reported.push_back(m.mode); });
    struct Step {
        EEnergySpendMode mode;
        const char* title;
        bool glow;
    };
    // Three clicks go once round the cycle, from Default through X2 and X4 back to Default, the
    // one step without a glow.
    for (const Step& step : std::vector<Step>{{EEnergySpendMode::X2, "Power Boost", true},
                                              {EEnergySpendMode::X4, "Max Boost", true},
                                              {EEnergySpendMode::Default, "Power Boost Off", false}}) {
        Click("Energy/EnergyButton");
        EXPECT_EQ(service->energySpendMode().Value(), step.mode);
        EXPECT_EQ(box->title(), step.title);
        EXPECT_EQ(box->energyModeButton()->isGlowShown(), step.glow) << step.title;
    }
    // Switching off leaves the text part empty, but its style tags stay in the label.
    EXPECT_EQ(Label(*box, "Info"), "<style=BoostTitle>Power Boost Off</style>\n<style=BoostText></style>");
    EXPECT_EQ(reported, (std::vector<std::string>{"X2", "X4", "Default"}));
    // Ends the test when a toast is absent, since back() on an empty vector is undefined.
    ASSERT_EQ(toasts->shown.size(), 3u);
    for (const auto& toast : toasts->shown) EXPECT_FALSE(toast->isAllowMultiple()) << "one energy toast on screen";
    EXPECT_EQ(std::dynamic_pointer_cast<Core::EnergyModeSwitchToast>(toasts->shown.back())->mode(), 0);

    Focus(Put(1, 0, "Leaf2"));
    // Coming back sets the box up again for the same generator. A listener left over from the
    // first time would answer the next click as well and give 5 toasts instead of 4.
    Focus(basket);
    EXPECT_EQ(box->title(), "name.Basket (Lvl\u00A01)") << "coming back shows the generator's own text";
    Click("Energy/EnergyButton");
    EXPECT_EQ(toasts->shown.size(), 4u) << "a set-up again leaves one listener";
}

TEST_F(InfoBoxTest, WithTheModeLockedTheSwitchIsNotOffered) {
    // At player level 3 the mode is still locked, so even an idle generator gets no switch.
    playerLevel = 3;
    Focus(PutGenerator(0, 0, "Basket"));
    EXPECT_FALSE(Shown("Energy"));
}

TEST_F(InfoBoxTest, AnUnknownSpendModeIsReportedAndTheSwitchSurvives) {
    auto basket = PutGenerator(0, 0, "Basket");
    Focus(basket);
    Click("Energy/EnergyButton");
    // Writes a mode outside the cycle straight into the service. The log is cleared afterwards, so
    // the count of one covers what emptying the generator and skipping its cooldown produce.
    service->mutableEnergySpendMode().SetValue(static_cast<EEnergySpendMode>(7));
    platform::Log::ClearRecent();
    basket->charges(0);
    // The end of the cooldown brings the switch back while the mode is unknown; the error must be
    // logged and must not reach the caller of SkipCooldown.
    EXPECT_NO_THROW(basket->SkipCooldown());
    EXPECT_EQ(testsupport::LogLinesWith("energySpendMode 7"), 1);
}

TEST_F(InfoBoxTest, TheDetailsButtonOpensTheItemsWindowAndAQuestBoxWithItsChargesLeft) {
    Focus(Put(0, 0, "Leaf2"));
    Click("Details/Button");
    ASSERT_EQ(windows->opens.size(), 1u);
    EXPECT_EQ(windows->opens[0].type, Core::WindowKey<Orders::ItemCategoryDetailsWindowData>());
    EXPECT_EQ(std::dynamic_pointer_cast<Orders::ItemCategoryDetailsWindowData>(windows->opens[0].data)->itemId, "Leaf2");

    auto basket = PutGenerator(1, 0, "Basket");
    // Writes through the const config to turn the plain basket into a quest box, for which the
    // same button opens a different window.
    const_cast<GeneratorConfig&>(basket->config()).selectionMode = ESelectionMode::QuestHelper;
    basket->charges(2);
    Focus(basket);
    Click("Details/Button");
    ASSERT_EQ(windows->opens.size(), 2u);
    auto quest = std::dynamic_pointer_cast<Orders::QuestBoxDetailsWindowData>(windows->opens[1].data);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->charges, 2) << "the charges left, not the configured four";
}

TEST(InfoBoxTimeFormat, TheTimersShowTheClockAndTheGamesOneCountdown) {
    // A plain TEST has no world fixture, so it makes its own UnitLookup and keeps it for the whole
    // body.
    UnitLookup units;
    EXPECT_EQ(Orders::InfoBoxView::TimerToString(std::chrono::seconds(42)), "<sprite name=\"time\">0:42");
    // Seconds are padded to two digits: 65 s is one minute and 5 s, shown as 1:05.
    EXPECT_EQ(Orders::InfoBoxView::TimerToString(std::chrono::seconds(65)), "<sprite name=\"time\">1:05");
    // A span of more than a day is shown in days and hours: 26 h is 24 + 2, so 1d 2h.
    EXPECT_EQ(Orders::InfoBoxView::TimerToString(std::chrono::hours(26)), "<sprite name=\"time\">1d 2h");
}

} // namespace
