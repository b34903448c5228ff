/*
 * Draws the real window at phone sizes, saves a picture and then checks pixels and bounds, so text
 * or icons that vanish, overlap or leave the panel fail the test. Screen loads the icons, installs
 * the window's parts and spawns the window under a canvas. The test gives the window its data
 * directly, without going through the grant flow, and steps the loop until the reveals are over.
 * Colour checks ask for a minimum number of matching pixels inside a node's bounds, which leaves
 * room for small differences in how text and edges are drawn.
 */
#include "rewards/grant/GrantWindowWorld.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardView.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace granttest;

// A phone screen with the grant-reward window from its shipped template over
// the game's backdrop; the grant icons are in the interface's sprites, as the
// source icons are looked up there.
struct Screen : testsupport::ScreenshotWorld {
    // A member of the derived struct, so it is destroyed before the loop, components and templates
    // of the base, which it points to.
    GrantWindowParts parts;
    platform::render::SpriteAtlas currencyIcons;
    platform::scene::Node* canvas = nullptr;
    Rewards::GrantRewardWindow* window = nullptr;

    Screen(int w, int h) : ScreenshotWorld(w, h) {
        const auto grantDir = testsupport::SourceDir() / "assets" / "rewards" / "grant";
        EXPECT_TRUE(sprites.extra.Load(grantDir / "GrantRewardIconsAtlas.json", textures, scale() * 2.f));
        EXPECT_TRUE(currencyIcons.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale() * 3.f));
        // The keys are reward ids, since PicturePresenter looks its sprites up by the id of the
        // reward.
        Picture("CoinCurrency1", currencyIcons.FindSprite("icon_gold_currency"));
        Picture("GemCurrency1", currencyIcons.FindSprite("icon_prem_currency"));
        Picture("attic", sprites.extra.FindSprite("icon_tower_room"));
        const int side = static_cast<int>(240 * scale());
        auto bread = textures.LoadSvg(testsupport::SourceDir() / "assets" / "items" / "BreadItem3.svg", side, side);
        EXPECT_NE(bread, nullptr);
        parts.pictures["BreadItem3"] = std::make_shared<platform::render::Sprite>(platform::render::Sprite::FromTexture(bread, side));

        // Has to come before Spawn, which takes the window from the templates loaded here and
        // relies on the injector set here.
        parts.Install(loop, *components, templates);
        canvas = SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
        // The window stays null if the canvas or the template fails to load; the test checks for
        // that before it goes on.
        if (canvas) window = parts.Spawn(*canvas);
    }
    // The window goes first: its end tells the flow, which must still be there.
    ~Screen() {
        // A destructor's body runs before the members are destroyed, so parts is still whole here.
        // The destruction is immediate because there is no later frame to carry out a deferred
        // one.
        if (canvas) platform::scene::Object::DestroyImmediate(canvas);
    }
    // Stores its own copy of the sprite under the id. A null sprite is reported and left out of
    // the map, so the rest of the screen can still be built.
    void Picture(const std::string& id, const platform::render::Sprite* sprite) {
        EXPECT_NE(sprite, nullptr) << id;
        if (sprite) parts.pictures[id] = std::make_shared<platform::render::Sprite>(*sprite);
    }
};

struct Size {
    int width, height;
};
class GrantRewardWindowScreens : public ::testing::TestWithParam<Size> {};

} // namespace

TEST_P(GrantRewardWindowScreens, CoinsGemsAnItemAndATowerRoomAreLegibleUnderTheLevelUpTitle) {
    Screen s(GetParam().width, GetParam().height);
    ASSERT_NE(s.window, nullptr);
    // The order matters: the cells are compared by index with the expected amounts and colours
    // further down.
    const std::vector<PendingRewardData> rewards{PendingRewardData::Coin(250), PendingRewardData::Gem(15),
                                                 PendingRewardData(ERewardType::General, "BreadItem3", 2),
                                                 PendingRewardData(ERewardType::RoomUnlock, "attic", 1)};
    Rewards::GrantRewardWindowData data([rewards] { return rewards; }, true, nullptr, nullptr, "level_up");
    s.window->Setup(data);
    s.window->OnShowed();
    // Twenty-five steps of 0.04 add up to 1.0 of loop time.
    s.loop.Step(25, 0.04f);  // every reveal and its pop are over; the skip bar still runs
    // The size is part of the name, so the two runs do not overwrite each other's picture: the
    // smaller one writes grant_reward_window_720x1280.png.
    const std::string name = "grant_reward_window_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(name)));

    platform::scene::Node* panel = s.window->node().Find("Summary/Panel");
    EXPECT_EQ(panel->Find("Title")->GetComponent<platform::ui::Text>()->text(), "Level up!");
    EXPECT_GT(s.Count(Screen::BoundsOf(*panel->Find("Title")), 0x5B3F2A), 300) << "the title is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*panel->Find("SourceIcon")), 0xF5B82E, 40), 400) << "the level-up star heads the list";
    EXPECT_GT(s.Count(Screen::BoundsOf(*panel->Find("Skip/Label")), 0xFFFFFF), 100) << "the skip label is drawn";
    // Samples a point 8 from the left edge at half height, where a dim that stopped short of the
    // edge would show a different colour.
    EXPECT_TRUE(testsupport::NearColor(s.At(8, s.height / 2.0f), 0x324B2B, 12)) << "the dim covers the screen edge to edge";

    const auto& cells = s.window->summaryView()->rewardViews();
    // Stops the test on a wrong count, because the loop below uses the cell index to read an array
    // of four.
    ASSERT_EQ(cells.size(), 4u);
    struct Expect {
        const char* amount;
        uint32_t colour;
    };
    // One entry per reward, in the order they were given. The tower room has no amount, since its
    // presenter sets no text for that kind.
    const Expect expects[] = {{"250", 0xF5B82E}, {"15", 0x3FB5E8}, {"2", 0xE0A458}, {"", 0xA8432F}};
    for (size_t i = 0; i < cells.size(); ++i) {
        Rewards::RewardView* view = cells[i]->defaultRewardView();
        SCOPED_TRACE(i);
        EXPECT_TRUE(view->node().activeSelf()) << "revealed";
        EXPECT_FLOAT_EQ(view->node().localScale().x, 1.f) << "its pop is over";
        EXPECT_EQ(view->amountText()->text(), expects[i].amount);
        // Looks at the first character, so the pixel count is skipped where no amount is expected;
        // the text itself was already compared above.
        if (*expects[i].amount) {
            EXPECT_GT(s.Count(Screen::BoundsOf(view->amountText()->node()), 0x5B3F2A), 60) << "the amount is drawn";
        }
        EXPECT_GT(s.Count(Screen::BoundsOf(view->rewardSprite()->node()), expects[i].colour, 50), 150) << "the icon is drawn";
    }
    const auto first = Screen::BoundsOf(cells.front()->node());
    const auto last = Screen::BoundsOf(cells.back()->node());
    // Compares the outer two cells: if the fourth wrapped to a second row, its bottom would differ
    // from the first one's by far more than 1.
    EXPECT_NEAR(first.bottom, last.bottom, 1.f) << "four cells sit in one line";
    const auto box = Screen::BoundsOf(*panel);
    EXPECT_GT(first.left, box.left);
    EXPECT_LT(last.right, box.right) << "the line fits inside the panel";
    // Y grows upwards in these bounds, so an icon above the line has a bottom greater than the
    // cells' top.
    EXPECT_GT(Screen::BoundsOf(*panel->Find("SourceIcon")).bottom, first.top) << "the icon stays above the line";
}

// Both sizes have the same 9:16 shape, so they check one layout at two scales.
INSTANTIATE_TEST_SUITE_P(Phones, GrantRewardWindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Names each run by its size, such as 1080x1920, so a failure shows
                             // which screen it came from.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
