/*
 * Drives tooltip openers through taps and frames, then inspects the tooltips that appear as
 * children of a shared area. LinesWorld sets up that area with a chest button for several rewards
 * and an info button for one. A test first gives an opener its data, then clicks it, then steps
 * the loop, because the tooltip is looked for only after some frames. Lines inside a multi-reward
 * tooltip have info buttons of their own, which open a second tooltip named ItemTooltip in the
 * same area.
 */
#include "RewardViewsWorld.h"

#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/reward_views/MultiRewardsTooltipView.h"
#include "ui/reward_views/RewardTooltipButtonView.h"
#include "ui/reward_views/RewardView.h"
#include "ui/reward_views/RewardWithTooltipView.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace rewardviewstest;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// Anchors at 0 and 1 with no size difference stretch the area over its whole parent, so the
// openers' positions decide which half they are in.
const char* kArea = R"({"name": "Area", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "renderMode": "Overlay"}]})";

// An opener in the area's upper half: a multi-reward button and a single-reward button side by side.
const char* kOpeners = R"({"name": "Openers", "components": [{"type": "RectTransform", "sizeDelta": [600, 160],
    "anchoredPosition": [0, 500]}],
  "children": [
    {"name": "Chest", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [160, 160]},
      {"type": "Image"}, {"type": "Button"},
      {"type": "MultiRewardsTooltipButtonView", "tooltipPrefab": "ui/reward_views/MultiRewardsTooltip"}]},
    {"name": "Info", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "Button"}, {"type": "RewardTooltipButtonView"}]}]})";

// The openers and the tooltips are siblings under the area. That lets a test destroy the openers
// and still look for tooltips afterwards.
struct LinesWorld : World {
    platform::scene::Node* area = nullptr;
    platform::scene::Node* openers = nullptr;

    LinesWorld() {
        for (const char* name : {"items/BreadItem3", "Stickers/packs/pack_1_icon", "icons/coin_craze"})
            game.sprites.AddBlank(name);
        area = Spawn("Area", kArea);
        openers = Spawn("Openers", kOpeners);
        openers->SetParent(area, false);
        loop.Step(1);
    }
    // An empty path stands for the openers node itself; any other path has to name a node below
    // it.
    platform::ui::RectTransform* Rect(const char* path) const {
        return (path[0] ? openers->Find(path) : openers)->GetComponent<platform::ui::RectTransform>();
    }
    Core::MultiRewardsTooltipButtonView* chest() const {
        return openers->Find("Chest")->GetComponent<Core::MultiRewardsTooltipButtonView>();
    }
    Core::RewardTooltipButtonView* info() const { return openers->Find("Info")->GetComponent<Core::RewardTooltipButtonView>(); }
    void SetupChest(std::vector<PendingRewardData> rewards) {
        Core::MultiRewardsTooltipData data;
        data.parentTransform = area->GetComponent<platform::ui::RectTransform>();
        data.targetTransform = Rect("Chest");
        data.rewards = std::move(rewards);
        chest()->Setup(data);
    }
    // The tooltips now placed in the area, by their template's name.
    std::vector<platform::scene::Node*> Tooltips(const std::string& name) const {
        std::vector<platform::scene::Node*> found;
        // Looks at direct children only, so a tooltip put elsewhere is not found. Nodes already
        // marked for destruction are skipped, since they can still be listed as children although
        // the tooltip has closed.
        for (size_t i = 0; i < area->childCount(); ++i)
            if (area->GetChild(i)->name() == name && !area->GetChild(i)->destroyPending()) found.push_back(area->GetChild(i));
        return found;
    }
    std::string DescriptionOf(platform::scene::Node& tooltip) const {
        return tooltip.Find("Content/Description")->GetComponent<platform::ui::Text>()->text();
    }
    // Counts from the start of the world, not since the last call, so expected values add up over
    // a test.
    int Clicks() const {
        return static_cast<int>(std::count(game.sounds->played.begin(), game.sounds->played.end(), "ClickClip"));
    }
};

TEST(MultiRewardsTooltip, ListsItsRewardsInOrderWithAnInfoButtonWhereTheConfigHasATooltip) {
    LinesWorld w;
    w.SetupChest({{"BreadItem3", 2, ERewardType::General}, PendingRewardData::Coin(250),
                  {"pack_1", 1, ERewardType::StickerPack}});
    Game::Click(*w.openers->Find("Chest"));
    w.loop.Step(3);
    const auto tooltips = w.Tooltips("MultiRewardsTooltip");
    ASSERT_EQ(tooltips.size(), 1u);
    auto* tooltip = tooltips[0]->GetComponent<Core::MultiRewardsTooltipView>();
    ASSERT_EQ(tooltip->lines().size(), 3u);

    const char* ids[] = {"BreadItem3", "CoinCurrency1", "pack_1"};
    const bool hasInfo[] = {true, false, true};
    // Starts below the first possible sibling index, so a first line at index 0 passes. Gaps
    // between indices are allowed; only a wrong order or a repeated index fails.
    int lastIndex = -1;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Core::RewardWithTooltipView* line = tooltip->lines()[i];
        EXPECT_EQ(line->rewardView()->id(), ids[i]);
        EXPECT_EQ(line->openTooltipButton()->node().activeSelf(), hasInfo[i]);
        EXPECT_GT(line->node().GetSiblingIndex(), lastIndex) << "laid out in list order";
        lastIndex = line->node().GetSiblingIndex();
    }
    EXPECT_EQ(tooltip->lines()[1]->rewardView()->amountText()->text(), "250");
    EXPECT_TRUE(tooltip->bubble()->isBelowTarget()) << "the chest is in the upper half";
}

TEST(MultiRewardsTooltip, TwoQuickTapsOpenOneTooltipAndTheButtonOpensAgainOnceItClosed) {
    LinesWorld w;
    w.SetupChest({PendingRewardData::Gem(5)});
    Game::Click(*w.openers->Find("Chest"));
    // No frame runs between the two taps, so the guard against a second tooltip has to work from
    // the first tap on, before the loop has moved.
    Game::Click(*w.openers->Find("Chest"));
    w.loop.Step(3);
    EXPECT_EQ(w.Tooltips("MultiRewardsTooltip").size(), 1u);
    EXPECT_EQ(w.Clicks(), 1);
    EXPECT_TRUE(w.chest()->isTooltipShowing());

    w.loop.Step(100, 0.05);  // 5 s: open time and closing are over
    EXPECT_TRUE(w.Tooltips("MultiRewardsTooltip").empty());
    EXPECT_FALSE(w.chest()->isTooltipShowing());
    // A tooltip still counted as showing would block this call. The click count stays at the 1
    // from the first tap.
    w.chest()->ShowTooltip();
    w.loop.Step(3);
    EXPECT_EQ(w.Tooltips("MultiRewardsTooltip").size(), 1u);
    EXPECT_EQ(w.Clicks(), 1) << "opening from code makes no click";
}

TEST(MultiRewardsTooltip, ALinesInfoButtonTappedTwiceQuicklyOpensOneTooltipOfThatReward) {
    LinesWorld w;
    w.SetupChest({{"BreadItem3", 2, ERewardType::General}});
    Game::Click(*w.openers->Find("Chest"));
    w.loop.Step(3);
    auto* tooltip = w.Tooltips("MultiRewardsTooltip").at(0)->GetComponent<Core::MultiRewardsTooltipView>();
    Core::RewardWithTooltipView* line = tooltip->lines().at(0);
    Game::Click(line->openTooltipButton()->node());
    Game::Click(line->openTooltipButton()->node());
    // The item tooltip takes a varying number of frames to arrive, so this waits for up to 30 and
    // stops at the first one. The three frames after it give a wrongly opened second tooltip time
    // to show up before the count.
    for (int i = 0; i < 30 && w.Tooltips("ItemTooltip").empty(); ++i) w.loop.Step(1);
    w.loop.Step(3);
    ASSERT_EQ(w.Tooltips("ItemTooltip").size(), 1u);
    EXPECT_EQ(w.Clicks(), 2) << "the chest's tap and one of the line's";
    EXPECT_TRUE(line->isTooltipShowing());
    EXPECT_EQ(w.DescriptionOf(*w.Tooltips("ItemTooltip")[0]), "") << "items have no line";
}

// With fromLine set, given is not used, as a line takes only the reward. With opens false, shown
// is not checked, as nothing is tapped.
struct DescriptionCase {
    const char* name;
    bool fromLine;
    PendingRewardData reward;
    const char* given;
    bool opens;
    const char* shown;
};

// A coin craze's amount is its length in minutes: 30 becomes "Limited Time: 30 min". From a button
// that text replaces a given description, "Lasts a while" here, but an empty description stays
// empty. A line shows the duration without being given any text. A sticker pack keeps the text it
// was given.
TEST(RewardTooltipButtons, ACoinCrazeIsDescribedByItsDurationWhereTheTooltipHasALine) {
    const DescriptionCase cases[] = {
        {"line, coin craze", true, {"CoinCraze", 30, ERewardType::CoinCraze}, "", true, "Limited Time: 30 min"},
        {"button, coin craze described", false, {"CoinCraze", 30, ERewardType::CoinCraze}, "Lasts a while", true,
         "Limited Time: 30 min"},
        {"button, coin craze undescribed", false, {"CoinCraze", 30, ERewardType::CoinCraze}, "", true, ""},
        {"button, sticker pack", false, {"pack_1", 1, ERewardType::StickerPack}, "Five stickers", true, "Five stickers"},
        {"button, no tooltip for coins", false, PendingRewardData::Coin(10), "Spend on anything", false, ""},
        {"line, no tooltip for coins", true, PendingRewardData::Coin(10), "", false, ""},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps a tooltip left open by one case out of the next one's
        // count.
        LinesWorld w;
        platform::scene::Node* button = nullptr;
        if (c.fromLine) {
            platform::scene::Node* made = w.templates.Instantiate("ui/reward_views/RewardLine", *w.openers);
            auto* line = made->GetComponent<Core::RewardWithTooltipView>();
            // The line itself is made under the openers, so its tooltip must be pointed at the
            // area, where Tooltips looks for it.
            line->SetTooltipParent(w.area->GetComponent<platform::ui::RectTransform>());
            line->Setup(c.reward);
            button = &line->openTooltipButton()->node();
        } else {
            Core::RewardTooltipData data;
            data.parentTransform = w.area->GetComponent<platform::ui::RectTransform>();
            data.targetTransform = w.Rect("Info");
            data.rewardData = c.reward;
            data.description = c.given;
            w.info()->Setup(data);
            button = w.openers->Find("Info");
        }
        // A reward without a tooltip switches its button's node off, even when a description was
        // given, as the coin case shows.
        EXPECT_EQ(button->activeSelf(), c.opens);
        if (!c.opens) continue;
        Game::Click(*button);
        for (int i = 0; i < 30 && w.Tooltips("ItemTooltip").empty(); ++i) w.loop.Step(1);
        const auto tooltips = w.Tooltips("ItemTooltip");
        ASSERT_EQ(tooltips.size(), 1u);
        EXPECT_EQ(w.DescriptionOf(*tooltips[0]), c.shown);
    }
}

TEST(RewardTooltipButtons, AButtonGoneBeforeItsTooltipArrivedLeavesNoTooltipBehind) {
    LinesWorld w;
    Core::RewardTooltipData data;
    data.parentTransform = w.area->GetComponent<platform::ui::RectTransform>();
    data.targetTransform = w.Rect("Info");
    data.rewardData = {"BreadItem3", 1, ERewardType::General};
    w.info()->Setup(data);
    Game::Click(*w.openers->Find("Info"));
    w.loop.Step(1);
    // The tap's tooltip is still on its way when its button goes. From here on the openers pointer
    // must not be used; Tooltips is still fine because it reads only the area.
    platform::scene::Object::DestroyImmediate(w.openers);
    w.loop.Step(30);
    EXPECT_TRUE(w.Tooltips("ItemTooltip").empty());
    // A tooltip created but never placed in the area could be left at the top of the scene, where
    // the check above would miss it.
    for (platform::scene::Node* root : w.scene.GetRootNodes()) EXPECT_NE(root->name(), "ItemTooltip");
}

} // namespace
