/*
 * Renders a chest button and the multi-reward tooltip it opens, saves the picture, then checks it
 * by bounds and by counting pixels near known colours. Screen builds the scene: pictures first,
 * then the canvas with its backdrop, then the chest under that backdrop. The test hands the button
 * a parent, a target and three rewards, opens the tooltip from code and steps the loop until the
 * bubble stands still. Only then does it look the tooltip up by name under the backdrop and
 * measure it.
 */
#include "RewardViewsWorld.h"

#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/reward_views/MultiRewardsTooltipView.h"
#include "ui/reward_views/RewardView.h"
#include "ui/reward_views/RewardWithTooltipView.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace rewardviewstest;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// A chest button in the upper left of the screen, as an event window shows its grand prize.
const char* kChest = R"({"name": "Chest", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [-300, 560],
     "sizeDelta": [220, 220]},
    {"type": "Image", "sprite": "kit_button_green", "imageType": "Sliced"}, {"type": "Button"},
    {"type": "MultiRewardsTooltipButtonView", "tooltipPrefab": "ui/reward_views/MultiRewardsTooltip"}],
  "children": [{"name": "Icon", "components": [
    {"type": "RectTransform", "sizeDelta": [170, 170]}, {"type": "Image", "sprite": "chest", "preserveAspect": true,
     "raycastTarget": false}]}]})";

// The backdrop is the chest's parent and also the parent the test gives the tooltip, so an opened
// tooltip turns up among the backdrop's children.
struct Screen : testsupport::ScreenshotWorld {
    Game game;
    platform::scene::Node* backdrop = nullptr;
    platform::scene::Node* chest = nullptr;

    Screen() : ScreenshotWorld(1080, 1920), game(loop, scenes, ui, *components, templates, textures, scale()) {
        platform::FrameLoop::SetCurrent(&loop);
        AddPicture("items/BreadItem3", "BreadItem3");
        AddPicture("chest", "TreasureChest1");
        platform::scene::Node* canvas = SpawnFile(testsupport::SourceDir() / "tests/ui/window_screens/ScreenCanvas.json");
        backdrop = canvas->Find("Backdrop");
        chest = Spawn("Chest", kChest);
        chest->SetParent(backdrop, false);
        loop.Step(1);
    }
    // Registers an SVG under the name that views ask for, which may differ from the file's:
    // "chest" comes from TreasureChest1.svg. The side is cut to whole pixels. A failed ASSERT_NE
    // returns from this function alone, so the constructor goes on without that picture.
    void AddPicture(const std::string& name, const std::string& file) {
        const int side = static_cast<int>(128 * scale());  // the pictures are drawn at 128 pixels
        auto texture = textures.LoadSvg(testsupport::SourceDir() / "assets/items" / (file + ".svg"), side, side);
        ASSERT_NE(texture, nullptr) << file;
        platform::render::Sprite sprite = platform::render::Sprite::FromTexture(texture, 100);
        sprite.name = name;
        game.sprites.pictures[name] = sprite;
    }
};

TEST(MultiRewardsTooltipScreens, AChestsThreeRewardsReadWellBelowIt) {
    Screen s;
    auto* opener = s.chest->GetComponent<Core::MultiRewardsTooltipButtonView>();
    Core::MultiRewardsTooltipData data;
    data.parentTransform = s.backdrop->GetComponent<platform::ui::RectTransform>();
    data.targetTransform = s.chest->GetComponent<platform::ui::RectTransform>();
    data.rewards = {PendingRewardData::Coin(250), {"BreadItem3", 2, ERewardType::General}, PendingRewardData::Gem(15)};
    opener->Setup(data);
    opener->ShowTooltip();
    s.loop.Step(16);  // a frame of layout, then the 0.15 s pop-in
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("multi_rewards_tooltip_1080x1920.png")));

    platform::scene::Node* tooltipNode = s.backdrop->Find("MultiRewardsTooltip");
    ASSERT_NE(tooltipNode, nullptr);
    auto* tooltip = tooltipNode->GetComponent<Core::MultiRewardsTooltipView>();
    ASSERT_EQ(tooltip->lines().size(), 3u);
    // A bubble still popping in would not have its final size, and the bounds below would measure
    // a passing state.
    EXPECT_FALSE(tooltip->bubble()->isOpening());

    using Box = testsupport::ScreenshotWorld::Box;
    const Box bubble = Screen::BoundsOf(*tooltipNode->Find("Content"));
    const Box button = Screen::BoundsOf(*s.chest);
    EXPECT_NEAR(bubble.top, button.bottom - 8, 0.5f) << "8 units under the chest";
    EXPECT_GE(bubble.left, 12 - 0.5f) << "inside the screen";
    EXPECT_GT(s.Count(bubble, 0xF6E7B8, 12), 0.4 * (bubble.right - bubble.left) * (bubble.top - bubble.bottom))
        << "the cream panel is drawn";

    // Holds the lower edge of the previous line, starting from the bubble's top. A line that
    // overlaps the one before it by any amount therefore fails too, not just one out of order.
    float lastTop = bubble.top;
    for (Core::RewardWithTooltipView* line : tooltip->lines()) {
        const Box lineBox = Screen::BoundsOf(line->node());
        SCOPED_TRACE(*line->rewardView()->id());
        EXPECT_LE(lineBox.top, lastTop) << "lines go down in list order";
        EXPECT_GE(lineBox.left, bubble.left) << "inside the bubble";
        EXPECT_LE(lineBox.right, bubble.right);
        EXPECT_GE(lineBox.bottom, bubble.bottom);
        lastTop = lineBox.bottom;
        const Box amount = Screen::BoundsOf(line->rewardView()->amountText()->node());
        EXPECT_GT(s.Count(amount, 0x5B3F2A, 40), 300) << "the amount is legible";
        const Box icon = Screen::BoundsOf(line->rewardView()->rewardSprite()->node());
        // With no icon the tile's colour could fill the whole box; staying under 80 percent of it
        // shows that something covers the tile.
        EXPECT_LT(s.Count(icon, 0xFFFBEF, 10), 0.8 * (icon.right - icon.left) * (icon.top - icon.bottom))
            << "the icon is drawn over the tile";
    }
    EXPECT_FALSE(tooltip->lines()[0]->openTooltipButton()->node().activeSelf()) << "coins have no tooltip";
    EXPECT_TRUE(tooltip->lines()[1]->openTooltipButton()->node().activeSelf());
    EXPECT_GT(s.Count(Screen::BoundsOf(tooltip->lines()[1]->openTooltipButton()->node()), 0xFFFFFF, 30), 100)
        << "the info button's letter is drawn";
}

} // namespace
