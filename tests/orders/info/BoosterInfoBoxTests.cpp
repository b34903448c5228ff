/*
 * Checks the prompt and the apply button of the booster info box for a skipper, a splitter and a
 * cloner. A test places a booster, makes it the triggered item, sets up the box and then changes
 * the pot or the focused item; the box is expected to follow these streams without another Setup.
 * Clicking apply must then carry out the effect that the prompt announced.
 */
#include "InfoWorld.h"

#include "core/time/IReadOnlyTimer.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_screen/tools/EToolLockState.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/OrderData.h"
#include "data/static_data/EStaticOrderDifficulty.h"

#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveDictionary.h"

#include <gtest/gtest.h>

using namespace infotest;
using namespace std::chrono_literals;
using MergeScreen::Tools::PotData;
using MergeScreen::Tools::PotionCraftEvent;

namespace {

class BoosterInfoBoxTest : public InfoWorldTest {
protected:
    void SetUp() override {
        InfoWorldTest::SetUp();
        box = MakeBoosterBox(&pots);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which uses box without
        // checking it.
        ASSERT_NE(box, nullptr);
    }
    // Placing the booster is not enough, because the box works with the item held in
    // triggeredItem. An id that is no booster makes the cast null, and null is then stored there.
    std::shared_ptr<BoosterFieldItem> Booster(int c, int r, const std::string& id) {
        auto booster = std::dynamic_pointer_cast<BoosterFieldItem>(Put(c, r, id));
        world.state->triggeredItem().SetValue(booster);
        return booster;
    }
    // The order is kept in the fixture because its status drives the brew: setting it to Completed
    // ends the brew for the box.
    std::shared_ptr<PotionCraftEvent> Brew(int seconds) {
        order = std::make_shared<Orders::OrderData>(1, 1, Data::EStaticOrderDifficulty::Easy, nullptr, "", 0, false);
        return PotionCraftEvent::Start(pots.pot, order, std::chrono::duration_cast<Core::TimeSpan>(std::chrono::seconds(seconds)), world.currency->gemsStorage(), 20, true,
                                       &world.loop);
    }
    bool ApplyShown() const { return box->applyButton()->node().activeInHierarchy(); }

    OnePot pots;
    std::shared_ptr<Orders::OrderData> order;
    Orders::BoosterInfoBoxView* box = nullptr;
};

constexpr const char* kSelectCauldron = "<style=InfoDefault>Select a brewing Cauldron to BOOST its potion time</style>";

TEST_F(BoosterInfoBoxTest, ASkipperFollowsTheActivePotsBrewingFromIdleToConfirmationAndBack) {
    auto skipper = Booster(0, 0, "Skipper");
    box->Setup(skipper);
    EXPECT_EQ(box->info(), kSelectCauldron) << "an idle pot";
    EXPECT_FALSE(ApplyShown());

    auto brewing = Brew(600);
    EXPECT_EQ(box->info(), "Confirm skipping <style=InfoTitle>1:30</style> of brewing time.") << "at once";
    EXPECT_TRUE(ApplyShown());

    order->SetStatus(Orders::EOrderStatus::Completed);
    EXPECT_EQ(box->info(), kSelectCauldron) << "a finished brew";
    EXPECT_FALSE(ApplyShown());
}

TEST_F(BoosterInfoBoxTest, TheSkippersApplyShortensTheBrewAndUsesTheBooster) {
    auto skipper = Booster(0, 0, "Skipper");
    box->Setup(skipper);
    auto brewing = Brew(600);
    world.loop.Step(2, 1.0 / 60.0);
    // End times are compared rather than the time left, so passing frames do not enter the
    // difference. The 600 s brew must end 90 s earlier, the 1:30 named in the prompt.
    const Core::DateTime before = brewing->timer().endTime();
    ClickButton(box->applyButton()->node());
    EXPECT_EQ(before - brewing->timer().endTime(), std::chrono::seconds(90)) << "the skip's whole seconds";
    EXPECT_TRUE(Cell(0, 0).isEmpty()) << "the skipper leaves the field";
    EXPECT_EQ(world.state->triggeredItemRx().Value(), nullptr);
    EXPECT_EQ(sound->played.back(), "ClickClip");
}

TEST_F(BoosterInfoBoxTest, ASplitterAsksForAnItemThenNamesBothLevelsAndSplits) {
    auto splitter = Booster(0, 0, "Splitter");
    // The double tap that triggered it leaves the splitter itself focused.
    world.state->focusedItem().SetValue(splitter);
    // Cleared right before Setup, so the count below covers what Setup itself logs.
    platform::Log::ClearRecent();
    box->Setup(splitter);
    EXPECT_EQ(box->info(), "<style=InfoDefault>Select an Item to SPLIT</style>");
    EXPECT_EQ(testsupport::LogLinesWith("showing the booster's target"), 0) << "the booster is no target, and no fault";
    EXPECT_FALSE(ApplyShown());
    auto leaf = Put(1, 0, "Leaf3");
    world.state->focusedItem().SetValue(leaf);
    EXPECT_EQ(box->info(),
              "Confirm splitting <style=InfoTitle>name.Leaf3 (Lvl 3)</style> into 2 <style=InfoTitle>name.Leaf2 (Lvl 2)</style>");
    EXPECT_TRUE(Node(*box, "Icon")->activeInHierarchy());
    ClickButton(box->applyButton()->node());
    EXPECT_EQ(Count("Leaf2"), 2);
    EXPECT_EQ(Count("Leaf3"), 0);
    EXPECT_TRUE(Cell(0, 0).isEmpty());
}

TEST_F(BoosterInfoBoxTest, AClonerAsksForAnItemThenConfirmsTheClone) {
    auto cloner = Booster(0, 0, "Cloner");
    box->Setup(cloner);
    EXPECT_EQ(box->info(), "<style=InfoDefault>Select an Item to CLONE</style>");
    auto leaf = Put(1, 0, "Leaf2");
    world.state->focusedItem().SetValue(leaf);
    EXPECT_EQ(box->info(), "Confirm creating clone of <style=InfoTitle>name.Leaf2 (Lvl 2)</style>");
    ClickButton(box->applyButton()->node());
    // The original stays, so with its copy there are two.
    EXPECT_EQ(Count("Leaf2"), 2);
}

TEST_F(BoosterInfoBoxTest, APromptForABoosterThatIsNotTriggeredIsReportedNotThrown) {
    // Put is called directly because Booster would make the splitter the triggered item. With the
    // skipper triggered instead, the box meets a type that does not fit the item it was set up
    // with, logs that type and keeps the apply button hidden.
    auto splitter = std::dynamic_pointer_cast<BoosterFieldItem>(Put(0, 0, "Splitter"));
    Booster(1, 0, "Skipper");
    platform::Log::ClearRecent();
    EXPECT_NO_THROW(box->Setup(splitter));
    EXPECT_EQ(testsupport::LogLinesWith("Unknown booster type: BrewSkipperBoosterFieldItem"), 1);
    EXPECT_FALSE(ApplyShown());
}

TEST_F(BoosterInfoBoxTest, AHiddenBoxFollowsNothing) {
    auto splitter = Booster(0, 0, "Splitter");
    box->Setup(splitter);
    const std::string prompt = box->info();
    box->node().SetActive(false);
    // The same focus change turns the prompt into a confirmation when the box is visible, so an
    // unchanged text shows that the inactive box no longer follows the stream.
    world.state->focusedItem().SetValue(Put(1, 0, "Leaf3"));
    EXPECT_EQ(box->info(), prompt);
}

} // namespace
