/*
 * Draws the shipped chances window off-screen at two phone sizes, saves a picture of each and
 * checks it by counting pixels of expected colours. The test loads sprites, registers component
 * types and injects the reward cells before it spawns the canvas and the window. It then fills the
 * window with four entries, steps the loop, captures the frame and looks into the boxes of single
 * texts and icons. The counts are lower limits, not a comparison with a stored image.
 */
#include "support/FieldRewardCells.h"
#include "support/ScreenshotWorld.h"

#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/ProbabilityRewardView.h"
#include "ui/reward_views/ProbabilityWindow.h"
#include "ui/reward_views/RewardView.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Core;
using Orchardy::Scripts::Rewards::ERewardType;
using Orchardy::Scripts::Rewards::PendingRewardData;
using Screen = testsupport::ScreenshotWorld;

// Screen size in pixels; both sizes used below have the same 9:16 shape.
struct Size {
    int width, height;
};
class ProbabilityWindowScreens : public ::testing::TestWithParam<Size> {};

// Pixels of the box that are not the row's cream panel: what was drawn on it.
int DrawnOn(const Screen& s, const Screen::Box& box) {
    // The box edges are fractional, so the area is cut to whole pixels and the result is
    // approximate; callers compare it with a generous minimum.
    const int area = static_cast<int>((box.right - box.left) * (box.top - box.bottom));
    return area - s.Count(box, 0xFFF8E2, 16);
}

TEST_P(ProbabilityWindowScreens, ChancesWithCurrenciesAndItems) {
    Screen s(GetParam().width, GetParam().height);
    platform::FrameLoop::SetCurrent(&s.loop);
    ASSERT_TRUE(s.sprites.extra.Load(s.assets / "icons" / "CurrencySpriteAtlas.json", s.textures, s.scale() * 1.5f));
    testsupport::ItemPictures pictures;
    pictures.fallback = &s.sprites;
    for (const char* item : {"BreadItem12", "BreadItem3", "PlantItem10"}) pictures.AddItem(s.textures, item, s.scale());
    s.ui.SetSprites(&pictures);
    // Templates name their components by type, so the types are registered before the first file
    // is spawned.
    RegisterWidgetComponents(*s.components);
    Orchardy::Scripts::Core::RegisterWindowComponents(*s.components);
    ASSERT_TRUE(RegisterCommonRewardViewComponents(*s.components));
    testsupport::FieldRewardCells cells;
    cells.InjectInto(s.templates, s.loop);

    platform::scene::Node* canvas = s.SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    platform::scene::Node* node = s.SpawnFile(testsupport::SourceDir() / "assets" / "ui" / "common" / "ProbabilityWindow.json");
    ASSERT_TRUE(canvas && node);
    node->SetParent(canvas, false);
    // Stretching refers to the parent, so it comes after the window was put under the canvas.
    node->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
    auto* window = node->GetComponent<ProbabilityWindow>();

    const PendingRewardData breadTop{"BreadItem12", 1, ERewardType::General};
    const PendingRewardData bread{"BreadItem3", 3, ERewardType::General};
    const PendingRewardData plantTop{"PlantItem10", 2, ERewardType::General};
    // The chances add up to the total passed to Setup: 60 + 25 + 0.05 + 15 = 100.05. Slot 4 is
    // claimed and therefore stays last although 15 is more than 0.05, so here the rows follow the
    // order of this list.
    std::vector<RewardsWithProbabilityData> entries{
        {1, 60, false, {PendingRewardData::Coin(50), bread}},
        {2, 25, false, {PendingRewardData::Gem(3), PendingRewardData::Energy(20), breadTop}},
        {3, 0.05f, false, {plantTop}},
        {4, 15, true, {PendingRewardData::Coin(500)}}};
    window->Setup(ProbabilityWindowData(entries, 100.05f));
    s.loop.Step(2);
    // The size goes into the file name so that the two runs do not overwrite each other's picture.
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("probability_window_" + size + ".png")));

    ProbabilityRewardView* first = window->views()[0].get();
    EXPECT_GT(s.Count(Screen::BoundsOf(first->chanceText()->node()), 0x5B3F2A), 100) << "the chance is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->views()[3]->checkMark()), 0x3F7D4E, 40), 200) << "the claimed row's check mark";
    // Four entries leave the fifth row without data, and it has to be hidden.
    EXPECT_FALSE(window->views()[4]->node().activeSelf());

    RewardView* coin = first->rewardViews()[0].get();
    EXPECT_EQ(coin->amountText()->text(), "50");
    EXPECT_GT(s.Count(Screen::BoundsOf(coin->rewardSprite()->node()), 0xF2B93B, 70), 50) << "the coin icon";
    EXPECT_GT(s.Count(Screen::BoundsOf(coin->amountText()->node()), 0x5B3F2A), 40) << "its amount";
    RewardView* plainBread = first->rewardViews()[1].get();
    EXPECT_EQ(plainBread->amountText()->text(), "x3");
    EXPECT_GT(DrawnOn(s, Screen::BoundsOf(plainBread->rewardSprite()->node())), 200) << "the bread is drawn";
    EXPECT_FALSE(plainBread->maxTierIcon()->node().activeSelf());
    // These are BreadItem12, third in the 25 row, and PlantItem10, alone in the 0.05 row. Both are
    // expected to carry the star that BreadItem3 above does not show.
    for (RewardView* top : {window->views()[1]->rewardViews()[2].get(), window->views()[2]->rewardViews()[0].get()}) {
        ASSERT_TRUE(top->node().activeSelf()) << *top->id();
        EXPECT_GT(DrawnOn(s, Screen::BoundsOf(top->rewardSprite()->node())), 200) << *top->id();
        EXPECT_GT(s.Count(Screen::BoundsOf(top->maxTierIcon()->node()), 0xF2B93B, 40), 60) << "the star of " << *top->id();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ProbabilityWindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Gives readable test names such as "1080x1920" in place of an index;
                             // the test framework accepts only letters, digits and underscores
                             // there.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
