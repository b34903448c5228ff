/*
 * Draws the level complete window at two phone sizes, saves a picture of each and counts pixels to
 * prove that its parts can really be seen. The test builds a screenshot world, registers the
 * components the window's JSON needs, spawns canvas and window, and hands the window a level with
 * two rewards. It then runs the loop past the entrance animation before it captures, and the pixel
 * counts follow the capture. Texts and the skeleton's current animation are read from the
 * components themselves.
 */
#include "progress/level/ProgressWorld.h"

#include "progress/windows/LevelCompleteWindow.h"
#include "progress/windows/LevelWindowComponents.h"

#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/RewardView.h"
#include "ui/skeleton/EffectViews.h"

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FieldRewardCells.h"
#include "support/ScreenshotWorld.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts;

struct Size {
    int width, height;
};
class LevelCompleteScreens : public ::testing::TestWithParam<Size> {};

TEST_P(LevelCompleteScreens, TheNewLevelAndItsRewardsAfterTheBounce) {
    testsupport::ScreenshotWorld s(GetParam().width, GetParam().height);
    platform::FrameLoop::SetCurrent(&s.loop);
    ASSERT_TRUE(s.sprites.extra.Load(s.assets / "icons" / "CurrencySpriteAtlas.json", s.textures, s.scale() * 1.5f));
    testsupport::ItemPictures pictures;
    // Names that were not added to these pictures fall back to the world's own sprites, so the
    // bread is the one picture added by hand.
    pictures.fallback = &s.sprites;
    pictures.AddItem(s.textures, "BreadItem12", s.scale());
    s.ui.SetSprites(&pictures);
    // Registration comes before SpawnFile, which has to turn the component names in the JSON into
    // objects.
    Core::RegisterWidgetComponents(*s.components);
    Orchardy::Scripts::Core::RegisterWindowComponents(*s.components);
    Core::RegisterCommonRewardViewComponents(*s.components);
    Progress::RegisterLevelWindowComponents(*s.components);
    UI::RegisterEffectViews(*s.components, s.assets.parent_path());
    testsupport::FieldRewardCells cells;
    cells.InjectInto(s.templates, s.loop);

    platform::scene::Node* canvas = s.SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    platform::scene::Node* node = s.SpawnFile(testsupport::SourceDir() / "assets" / "progress" / "LevelCompleteWindow.json");
    ASSERT_TRUE(canvas && node);
    node->SetParent(canvas, false);
    node->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();

    progresstest::FakeStaticData data;
    Progress::LevelCompleteWindowData reached;
    // The list is indexed by level: entry 2 is level 2, the number the window is later expected to
    // show.
    reached.newLevelConfig = data.levelConfig().levels().at(2);
    reached.newLevelConfig.rewards = {Rewards::PendingRewardData::Coin(250),
                                      {"BreadItem12", 1, Rewards::ERewardType::General}};
    auto* window = node->GetComponent<Progress::LevelCompleteWindow>();
    window->Setup(reached);
    // 24 steps of 0.1 s make 2.4 s. A shorter run could capture the number while it is still
    // hidden or larger than its settled size.
    s.loop.Step(24, 0.1f);  // the pause, the pop and the settle, in coarse frames

    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("level_complete_window_" + size + ".png")));

    using Screen = testsupport::ScreenshotWorld;
    const platform::scene::Node* number = node->Find("Content/Panel/Bounce/Level/Number");
    EXPECT_EQ(number->GetComponent<platform::ui::Text>()->text(), "2");
    EXPECT_GT(s.Count(Screen::BoundsOf(*number), 0xFFFFFF, 20), 100) << "the level number is drawn";
    const auto& cellViews = window->rewardViews().views();
    ASSERT_EQ(cellViews.size(), 2u);
    EXPECT_GT(s.Count(Screen::BoundsOf(cellViews[0]->rewardSprite()->node()), 0xF2B93B, 70), 50) << "the coin reward";
    EXPECT_EQ(cellViews[0]->amountText()->text(), "250");
    EXPECT_GT(s.Count(Screen::BoundsOf(cellViews[0]->amountText()->node()), 0x5B3F2A, 30), 40) << "its amount";
    const Screen::Box bread = Screen::BoundsOf(cellViews[1]->rewardSprite()->node());
    // The y axis points up, so the height is top minus bottom. Pixels unlike the cell's background
    // count as bread: in a box of 100 by 100, more than 2500 of the 10000 must differ.
    const int area = static_cast<int>((bread.right - bread.left) * (bread.top - bread.bottom));
    EXPECT_GT(area - s.Count(bread, 0xFFF8E2, 16), area / 4) << "the bread is drawn over its cell";
    EXPECT_GT(s.Count(Screen::BoundsOf(cellViews[1]->maxTierIcon()->node()), 0xF2B93B, 40), 100)
        << "the chain top's star";
    EXPECT_GT(s.Count(Screen::BoundsOf(*node->Find("Content/Panel/Claim")), 0x3F7D4E, 40), 500) << "the claim button";
    const auto* skeleton = node->Find("Content/Panel/Celebration")->GetComponent<platform::skeleton::ISkeletonAnimation>();
    // Checked link by link, because the next line dereferences the entry on track 0.
    ASSERT_TRUE(skeleton && skeleton->state() && skeleton->state()->GetCurrent(0));
    EXPECT_EQ(skeleton->state()->GetCurrent(0)->animation().name, "level_up_idle") << "after the one-shot \"level_up\"";
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelCompleteScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in these names, so
                             // the size is joined with a plain x, as in 1080x1920.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
