/*
 * Follows a tap from a reward cell's info button through the controller made by the factory to the
 * tooltip that appears under the canvas. Each test seeds the resolver with an info type per reward
 * id, and the container contents where needed, before it sets up a cell, since the button's
 * visibility is decided at that point. Clicks act at once, so most checks count tooltips or log
 * lines without stepping a frame. Stepping matters only where a tooltip has to run out its time.
 */
#include "InfoWorld.h"

#include "rewards/presentation/RewardView.h"
#include "support/LogLines.h"

#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace infotest;

namespace {

// The ids are the keys used in the resolver's entries and the container contents, and the amounts
// are what the cells print. A reward with no entry, such as the gems, has no info type.
const RewardData kChest("Chest1", 1, "Container");
const RewardData kCoins("Coins", 250, "Coins");
const RewardData kGems("Gems", 15, "Gems");
const RewardData kBread("Bread3", 2, "MergeItem");

} // namespace

TEST(RewardInfoButton, ShowsOnlyWhenTheEntryNamesAControllerTheFactoryMakes) {
    struct Case {
        const char* infoType;
        bool infoEnabled;
        bool shown;
    };
    // The cases show that two conditions must hold together: the factory knows the type, and info
    // is enabled on the cell. The last row has a known type but info switched off, and stays
    // hidden.
    const Case cases[] = {
        {"container_tooltip", true, true}, {"default_tooltip", true, true}, {"item_details", true, true},
        {"none", true, false},             {"", true, false},              {"unregistered", true, false},
        {"container_tooltip", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("infoType '") + c.infoType + "', info " + (c.infoEnabled ? "on" : "off"));
        // A fresh world per case keeps one entry or cell from influencing the next.
        InfoWorld w;
        w.resolver->entries[kChest.id()] = {c.infoType, ""};
        platform::scene::Node* node = w.templates.Instantiate("rewards/info/RewardInfoCell", *w.canvas);
        auto* cell = node->GetComponent<RewardViewHolder>();
        // Info has to be switched on or off before Setup, which decides whether the button shows.
        // InfoWorld's Cell helper calls Setup itself, so the cell is instantiated by hand here.
        cell->setIsInfoEnabled(c.infoEnabled);
        cell->Setup(kChest);
        ASSERT_NE(cell->infoViewHolder(), nullptr);
        EXPECT_EQ(cell->infoViewHolder()->node().activeSelf(), c.shown);
    }
}

TEST(RewardInfoButton, ATapPlaysTheClickAndOpensTheContainerTooltipOfThatCellOnce) {
    InfoWorld w;
    w.resolver->entries[kChest.id()] = {"container_tooltip", ""};
    w.containers->contents[kChest.id()] = {kCoins, kGems, kBread};
    RewardViewHolder* cell = w.Cell(kChest);
    Click(InfoWorld::InfoButton(*cell));
    Click(InfoWorld::InfoButton(*cell));  // a second quick tap
    // Both taps play the sound although only the first one opens something, so the guard against a
    // second tooltip does not silence the button.
    EXPECT_EQ(w.sound->played, (std::vector<std::string>{"ClickClip", "ClickClip"}));
    // No frame has run yet, but the tooltip already hangs under the canvas and is counted even
    // though it has not been shown.
    ASSERT_EQ(w.Tooltips<ContainerTooltipView>().size(), 1u) << "one tooltip for two quick taps";
}

TEST(ContainerTooltip, ListsTheContentsInOrderEachWithItsOwnInfoButtonAndItselfAsInfoParent) {
    InfoWorld w;
    w.resolver->entries[kChest.id()] = {"container_tooltip", ""};
    // The bread has an entry and the coins have none, which is what makes their info buttons
    // differ at the end.
    w.resolver->entries[kBread.id()] = {"default_tooltip", ""};
    w.containers->contents[kChest.id()] = {kCoins, kGems, kBread};
    Click(InfoWorld::InfoButton(*w.Cell(kChest)));
    const auto tooltips = w.Tooltips<ContainerTooltipView>();
    ASSERT_EQ(tooltips.size(), 1u);
    const auto& cells = tooltips[0]->rewardHolders();
    ASSERT_EQ(cells.size(), 3u);
    const char* amounts[] = {"250", "15", "2"};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(amounts[i]);
        EXPECT_TRUE(cells[i]->node().IsChildOf(&tooltips[0]->content()->node())) << "inside the bubble";
        EXPECT_EQ(cells[i]->defaultRewardView()->amountText()->text(), amounts[i]);
        // The cast turns the concrete tooltip pointer into the interface type that infoParent is
        // compared as. This link lets a tooltip opened from inside the bubble refer back to the
        // one it came from.
        EXPECT_EQ(cells[i]->infoViewHolder()->infoParent(), static_cast<IRewardInfoView*>(tooltips[0]));
    }
    // Without an entry the coins resolve to an empty info type, for which no controller is made.
    EXPECT_FALSE(cells[0]->infoViewHolder()->node().activeSelf()) << "coins have no info";
    EXPECT_TRUE(cells[2]->infoViewHolder()->node().activeSelf()) << "the item has its own";
}

TEST(ContainerTooltip, EachCellHasItsOwnControllerAndOpensAgainOnceItsTooltipIsGone) {
    InfoWorld w;
    w.resolver->entries[kChest.id()] = {"container_tooltip", ""};
    w.containers->contents[kChest.id()] = {kCoins};
    // Both cells show the same reward id, so an open flag kept per reward instead of per cell
    // would leave only one tooltip.
    RewardViewHolder* first = w.Cell(kChest, {-200, 0});
    RewardViewHolder* second = w.Cell(kChest, {200, 0});
    Click(InfoWorld::InfoButton(*first));
    Click(InfoWorld::InfoButton(*second));
    EXPECT_EQ(w.Tooltips<ContainerTooltipView>().size(), 2u) << "the open flag is per cell";

    // Fifty steps of 0.1 s make 5 s, which covers the 0.15 s pop-in, the 4 s open time and the
    // 0.15 s hide.
    w.loop.Step(50, 0.1f);  // shown, 4 s open, closed
    EXPECT_EQ(w.Tooltips<ContainerTooltipView>().size(), 0u);
    // The same cell is tapped again: its open flag has to be cleared once its tooltip is
    // destroyed.
    Click(InfoWorld::InfoButton(*first));
    EXPECT_EQ(w.Tooltips<ContainerTooltipView>().size(), 1u);
}

TEST(ContainerTooltip, AnUnregisteredContainerIsReportedAndOpensNothing) {
    InfoWorld w;
    // The entry names the container tooltip, but the contents are left unfilled, so
    // TryGetRewardsFromContainer returns false for this id.
    w.resolver->entries[kChest.id()] = {"container_tooltip", ""};
    Click(InfoWorld::InfoButton(*w.Cell(kChest)));
    EXPECT_TRUE(w.Tooltips<ContainerTooltipView>().empty());
    EXPECT_EQ(testsupport::LogLinesWith("Failed to unwrap container reward with id Chest1. Make sure it is registered "
                                        "in IPredefinedRewardContainers"),
              1);
}

TEST(InfoTooltips, ACustomInfoViewOfTheRightKindIsUsedAndOneOfTheWrongKindIsReportedForTheFallback) {
    InfoWorld w;
    // The plain tooltip's template is the wrong kind for a container and the right one for a plain reward.
    w.resolver->entries[kChest.id()] = {"container_tooltip", "rewards/info/DefaultTooltip"};
    w.resolver->entries[kBread.id()] = {"default_tooltip", "rewards/info/DefaultTooltip"};
    w.containers->contents[kChest.id()] = {kCoins};
    Click(InfoWorld::InfoButton(*w.Cell(kChest, {-200, 0})));
    EXPECT_EQ(w.Tooltips<ContainerTooltipView>().size(), 1u) << "the fallback";
    // No frame has passed, so the rejected view may still be a child of the canvas. Tooltips
    // leaves out nodes that are waiting to be destroyed.
    EXPECT_EQ(w.Tooltips<DefaultTooltipView>().size(), 0u) << "the wrong one is gone";
    EXPECT_EQ(testsupport::LogLinesWith("Custom info view prefab for reward Chest1 is not of type ContainerTooltipView"), 1);

    Click(InfoWorld::InfoButton(*w.Cell(kBread, {200, 0})));
    EXPECT_EQ(w.Tooltips<DefaultTooltipView>().size(), 1u);
    // The bread names the same template as the chest, yet it matches the view its controller
    // wants, so no mismatch is logged.
    EXPECT_EQ(testsupport::LogLinesWith("is not of type DefaultTooltipView"), 0);
}

TEST(RewardInfoViewHolder, WithoutItsButtonIsReportedAndHidden) {
    InfoWorld w;
    // The template names a child "Missing" that it does not contain, so the button reference
    // cannot be resolved and stays unset.
    const auto loaded = w.templates.Load("NoButton", nlohmann::json::parse(R"({"name": "Info", "components": [
        {"type": "RectTransform"}, {"type": "RewardInfoViewHolder", "infoButton": "Missing"}]})"));
    ASSERT_TRUE(loaded.ok());
    auto* holder = w.templates.Instantiate(*loaded.value, *w.canvas)->GetComponent<RewardInfoViewHolder>();
    // Only the reward is given. The holder has to hide itself before it needs the two null
    // members.
    holder->Setup({kChest, nullptr, nullptr});
    EXPECT_FALSE(holder->node().activeSelf());
    EXPECT_EQ(testsupport::LogLinesWith("[RewardInfoViewHolder] 'Info': _infoButton is not assigned, reward info hidden"),
              1);
}
