/*
 * Draws the chores window at two phone sizes and checks the result by counting pixels of known
 * colours inside the bounds of its parts. Each shot builds a new world, registers the components,
 * binds the fake services, and only then spawns the canvas and window. Setup and OnShowed are
 * called by hand with frames stepped after each, and a capture is saved before the pixels are
 * counted.
 */
#include "progress/windows/ChoresWindowWorld.h"
#include "support/ScreenshotWorld.h"

#include "progress/windows/ChoreSegmentRewardTooltipView.h"
#include "progress/windows/ChoreSegmentView.h"
#include "ui/reward_views/RewardView.h"
#include "progress/windows/LevelWindowComponents.h"

#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace chorestest {
namespace {

// Nothing derives fulfilled from the numbers, so a row must keep them in step: 2000 of 1500 is
// fulfilled, 1499 of 2000 is not.
struct Shot {
    const char* name;
    EChoreType type;
    int progress, goal;
    bool fulfilled;
};
struct Size {
    int width, height;
};
class ChoresWindowScreens : public ::testing::TestWithParam<Size> {};

TEST_P(ChoresWindowScreens, CoinChoreReadyAndShortAndAFlaskChore) {
    const Shot shots[] = {
        {"coins_ready", EChoreType::CollectCoins, 2000, 1500, true},
        {"coins_short", EChoreType::CollectCoins, 1499, 2000, false},
        {"flask_short", EChoreType::FeedFlask, 1, 3, false},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testsupport::ScreenshotWorld s(GetParam().width, GetParam().height);
        // Every shot has a loop of its own, so the current one must be set again on each pass.
        platform::FrameLoop::SetCurrent(&s.loop);
        ASSERT_TRUE(s.sprites.extra.Load(s.assets / "icons" / "CurrencySpriteAtlas.json", s.textures, s.scale()));
        ChoreSprites sprites;
        ASSERT_TRUE(sprites.atlas.Load(s.assets / "icons" / "ChoreSpriteAtlas.json", s.textures, s.scale()));
        // The chore atlas is searched first; names it lacks go on to the world's own sprites.
        sprites.fallback = &s.sprites;
        s.ui.SetSprites(&sprites);
        Core::RegisterWidgetComponents(*s.components);
        Orchardy::Scripts::Core::RegisterWindowComponents(*s.components);
        Core::RegisterCommonRewardViewComponents(*s.components);
        Progress::RegisterLevelWindowComponents(*s.components);
        ChoresServices services;
        // Has to come before the window is spawned, because the window gets its services when it
        // is made from its template.
        services.InjectInto(s.templates, s.loop);
        // Set before Setup, since the button reads this state once, as the window opens.
        services.progress->fulfilled.SetValue(shot.fulfilled);

        platform::scene::Node* canvas = s.SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
        platform::scene::Node* node = s.SpawnFile(testsupport::SourceDir() / "assets" / "progress" / "ChoresWindow.json");
        ASSERT_TRUE(canvas && node);
        node->SetParent(canvas, false);
        node->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();

        // The shot's chore sits at index 1, the current one. Chore 0 is therefore completed, and
        // chores 2 and 3 are still open and carry previews.
        std::vector<ChoreData> chores = {
            Chore(EChoreType::CollectCoins, 300, {PendingRewardData::Coin(20)}),
            Chore(shot.type, shot.goal, {PendingRewardData::Gem(3), PendingRewardData::Coin(25)}),
            Chore(EChoreType::CollectCoins, 800, {PendingRewardData::Energy(10)}),
            Chore(EChoreType::FeedFlask, 4, {PendingRewardData::Coin(50)}),
        };
        chores[1].title = shot.type == EChoreType::FeedFlask ? "Brew a potion for the hearth" : "Mend the tower's front door";
        auto* window = node->GetComponent<Progress::ChoresWindow>();
        window->Setup(Day(1, chores, std::make_shared<FakeRequirement>(shot.progress, shot.goal)));
        s.loop.Step(2, 0.1f);
        // The previews stay hidden until this call; the ten steps of 0.1 after it give them one
        // second to appear.
        window->OnShowed();
        s.loop.Step(10, 0.1f);

        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(std::string("chores_window_") + shot.name + "_" + size + ".png")));

        using Screen = testsupport::ScreenshotWorld;
        // The label's parent is the button, so its bounds take in the background around the text.
        const int buttonGreen = s.Count(Screen::BoundsOf(*window->completeButtonText()->node().parent()), 0x3F7D4E, 40);
        if (shot.fulfilled) {
            EXPECT_GT(buttonGreen, 500) << "the button is drawn at full strength";
        } else {
            EXPECT_EQ(buttonGreen, 0) << "a button that cannot complete is faded";
        }
        const Screen::Box label = Screen::BoundsOf(window->completeButtonText()->node());
        if (shot.fulfilled) {
            EXPECT_GT(s.Count(label, 0xFFFFFF, 40), 200) << "its label";
        }
        // The inline icon follows the chore type, so a flask chore must show the flask's colour
        // and a coin chore the coin's.
        const uint32_t icon = shot.type == EChoreType::FeedFlask ? 0x6FD36A : 0xF5B82E;
        EXPECT_GT(s.Count(label, icon, 30), 20) << "the label's inline icon";
        EXPECT_GT(s.Count(Screen::BoundsOf(window->descriptionImage()->node()), 0x9BD3A0, 20), 400) << "the giver's portrait";
        const auto& pairs = window->choreSegmentViews();
        ASSERT_EQ(pairs.size(), 4u);
        // The first chore sits leftmost although it was made last.
        EXPECT_LT(Screen::BoundsOf(pairs[3].segment->node()).left, Screen::BoundsOf(pairs[0].segment->node()).left);
        // Pairs are made last chore first: pairs[0] is chore 3 with its 50 coins, pairs[1] is
        // chore 2 with its 10 energy.
        EXPECT_GT(s.Count(Screen::BoundsOf(pairs[0].tooltip->node()), 0xF5B82E, 30), 200) << "the coin preview over the last chore";
        EXPECT_GT(s.Count(Screen::BoundsOf(pairs[1].tooltip->node()), 0xE8505B, 30), 200) << "the energy preview over the third";
        const Screen::Box over = Screen::BoundsOf(pairs[0].tooltip->node());
        EXPECT_GT(over.bottom, Screen::BoundsOf(pairs[0].segment->node()).top) << "previews sit above their segments";
    }
}

// Both sizes have the same 9 to 16 shape and differ by a factor of 1.5, so the pixel minimums have
// to hold at the smaller one too.
INSTANTIATE_TEST_SUITE_P(Phones, ChoresWindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Names each run by its size, such as 1080x1920, in place of a bare
                             // index; the names must be unique within the suite.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace chorestest
