/*
 * Checks the chances window without drawing it: the order of its entries, the wording of a chance,
 * which rows and cells are visible, and what a reward cell shows. The first two tests need no
 * scene and call the data type and the text function directly. The others spawn the shipped
 * template through ChancesWorld, call Setup with a list of entries and read the resulting nodes.
 * Rows follow the sorted order, so a test's first entry is not necessarily the first row.
 */
#include "support/FieldRewardCells.h"
#include "ui/widgets/WidgetWorld.h"

#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/ProbabilityRewardView.h"
#include "ui/reward_views/ProbabilityWindow.h"
#include "ui/reward_views/RewardView.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orchardy::Scripts::Core;
using Orchardy::Scripts::Rewards::ERewardType;
using Orchardy::Scripts::Rewards::PendingRewardData;

// The shipped chances window over the shipped field configuration; item
// pictures are 128 units square, as the item drawings are.
struct ChancesWorld : widgettest::WidgetWorld {
    testsupport::FieldRewardCells cells;
    testsupport::ItemPictures sprites;

    ChancesWorld() {
        EXPECT_TRUE(RegisterCommonRewardViewComponents(components));
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        cells.InjectInto(templates, loop);
        // Blank pictures are enough because the tests compare sprite names and scales, not pixels.
        // Item pictures carry the "items/" prefix, currency icons do not.
        for (const char* name : {"icon_gold_currency", "icon_prem_currency", "icon_heart_currency", "items/BreadItem3",
                                 "items/BreadItem12"})
            sprites.AddBlank(name);
        ui.SetSprites(&sprites);
    }

    // A template that fails to load is recorded as a test failure and gives null, so callers
    // assert on the result before using it.
    ProbabilityWindow* Spawn() {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / "common" / "ProbabilityWindow.json";
        const auto loaded = templates.LoadFile("ProbabilityWindow", file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        platform::scene::Node* node = loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
        return node ? node->GetComponent<ProbabilityWindow>() : nullptr;
    }
};

TEST(ProbabilityWindowData, UnclaimedFirstThenHeavierFirst) {
    std::vector<RewardsWithProbabilityData> entries{
        {1, 10, true, {}}, {2, 5, false, {}}, {3, 80, true, {}}, {4, 40, false, {}}, {5, 0, false, {}}};
    const ProbabilityWindowData data(entries, 135);
    std::vector<int> order;
    for (const auto& entry : data.probabilities) order.push_back(entry.slotId);
    // The unclaimed slots come first by falling chance, 4 (40), 2 (5), 5 (0), then the claimed
    // ones, 3 (80) and 1 (10). Slot 3 has the largest chance of all and still follows the
    // unclaimed zero.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 3, 1}));
    EXPECT_EQ(entries[0].slotId, 1) << "the caller's list is copied, not sorted";
}

TEST(ProbabilityRewardView, ChanceTexts) {
    struct Case {
        // The text is the share of the total in percent, so 1 of 3 gives 33.33. A share above zero
        // but under 0.1 percent becomes "<0.1%", while 0.1 itself and a plain zero are printed as
        // numbers. A total of zero gives "0.00 %" instead of a division by zero.
        float probability, total;
        const char* shown;
    } cases[] = {{0.05f, 100, "<0.1%"}, {0.1f, 100, "0.10 %"}, {0, 100, "0.00 %"}, {5, 0, "0.00 %"},
                 {1, 3, "33.33 %"},    {50, 50, "100.00 %"}};
    for (const Case& c : cases)
        EXPECT_EQ(ProbabilityRewardView::ChanceText(c.probability, c.total), c.shown) << c.probability << "/" << c.total;
}

TEST(ProbabilityWindow, RowsShowEntriesAndHideTheRest) {
    ChancesWorld w;
    ProbabilityWindow* window = w.Spawn();
    ASSERT_NE(window, nullptr);
    // Stops the test before the row indices below could run past the list.
    ASSERT_EQ(window->views().size(), 5u);
    std::vector<RewardsWithProbabilityData> entries{
        {1, 30, true, {PendingRewardData::Coin(50)}},
        {2, 70, false, {PendingRewardData::Gem(3), PendingRewardData::Energy(20)}}};
    window->Setup(ProbabilityWindowData(entries, 100));

    ProbabilityRewardView* first = window->views()[0].get();
    ProbabilityRewardView* second = window->views()[1].get();
    // Slot 2 was passed second but is unclaimed, so it takes the first row.
    EXPECT_EQ(first->data()->slotId, 2);
    EXPECT_EQ(first->chanceText()->text(), "70.00 %");
    EXPECT_FALSE(first->checkMark()->activeSelf());
    // A row holds three cells; with two rewards the third one is switched off, not removed.
    ASSERT_EQ(first->rewardViews().size(), 3u);
    EXPECT_TRUE(first->rewardViews()[1]->node().activeSelf());
    EXPECT_FALSE(first->rewardViews()[2]->node().activeSelf());
    EXPECT_EQ(first->rewardViews()[1]->id(), "EnergyCurrency1");
    // A claimed row swaps its chance text for the check mark.
    EXPECT_FALSE(second->chanceText()->node().activeSelf());
    EXPECT_TRUE(second->checkMark()->activeSelf());
    for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(window->views()[i]->node().activeSelf()) << i;
}

// The row's cells are the common reward view: a currency shows its plain
// amount, an item its "x" amount, its fitted picture and, at the top of its
// chain, the star.
TEST(ProbabilityWindow, CellsShowRewardsAsTheCommonRewardView) {
    struct Case {
        PendingRewardData reward;
        const char* amount;
        const char* sprite;
        bool star;
        // Expected x scale of the picture. Currencies stay at 1, while the two 128-unit item
        // pictures are enlarged by different factors: 128 / 106 is about 1.208 and 128 / 58 about
        // 2.207.
        float scale;
    } cases[] = {
        {PendingRewardData::Coin(50), "50", "icon_gold_currency", false, 1},
        {PendingRewardData::Gem(3), "3", "icon_prem_currency", false, 1},
        {{"BreadItem12", 2, ERewardType::General}, "x2", "items/BreadItem12", true, 128.0f / 106.0f},
        {{"BreadItem3", 1, ERewardType::General}, "x1", "items/BreadItem3", false, 128.0f / 58.0f},
    };
    ChancesWorld w;
    ProbabilityWindow* window = w.Spawn();
    ASSERT_NE(window, nullptr);
    // The order of the cases counts: BreadItem12 turns the star on and enlarges the picture after
    // two currencies, and BreadItem3 must then turn the star off again in the same cell.
    for (const Case& c : cases) {
        // The same window again and again: a cell keeps nothing of its previous reward.
        window->Setup(ProbabilityWindowData({{1, 50, false, {c.reward}}}, 100));
        RewardView* cell = window->views()[0]->rewardViews()[0].get();
        ASSERT_TRUE(cell->node().activeSelf()) << c.reward.id;
        EXPECT_EQ(cell->amountText()->text(), c.amount) << c.reward.id;
        ASSERT_NE(cell->rewardSprite()->sprite(), nullptr) << c.reward.id;
        EXPECT_EQ(cell->rewardSprite()->sprite()->name, c.sprite);
        // The star node exists for currencies too and is merely inactive, so its absence would be
        // a broken template.
        ASSERT_NE(cell->maxTierIcon(), nullptr);
        EXPECT_EQ(cell->maxTierIcon()->node().activeSelf(), c.star) << c.reward.id;
        EXPECT_NEAR(cell->rewardSprite()->node().localScale().x, c.scale, 1e-3) << c.reward.id;
        EXPECT_FALSE(window->views()[0]->rewardViews()[1]->node().activeSelf());
    }
}

} // namespace
