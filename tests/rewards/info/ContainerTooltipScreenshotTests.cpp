/*
 * Draws a reward window holding a bundle and a gem reward, opens the container tooltip over the
 * bundle's cell and checks the outcome both by geometry and by counting coloured pixels. Screen
 * adds pictures, the window templates and an injector for the window to InfoWorld. The test fills
 * the fakes first, then sets up and shows the window, lets its reveals finish, asks the factory
 * for a controller and steps past the pop-in. The screenshot is captured before the pixel counts,
 * so the frame has to be settled by then.
 */
#include "InfoWorld.h"

#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/SummaryView.h"
#include "rewards/presentation/info/IRewardInfoController.h"
#include "rewards/service/RewardPromise.h"
#include "support/RewardWindowFakes.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace infotest;

namespace {

using testsupport::ChestRewardService;
using testsupport::IdlePresentation;

// The reward window of the shipped templates showing a chest, with its pictures.
struct Screen : InfoWorld {
    // Both fakes are built before the constructor body runs, because the injector set there hands
    // them to the window while its template is instantiated.
    std::shared_ptr<ChestRewardService> rewards = std::make_shared<ChestRewardService>();
    std::shared_ptr<IdlePresentation> presentation = std::make_shared<IdlePresentation>();
    DefaultRewardWindow* window = nullptr;

    // GoogleTest's ASSERT macros cannot be used in a constructor, so load failures are recorded
    // with EXPECT and a missing window is left null for the test to assert on.
    Screen() {
        EXPECT_TRUE(sprites.extra.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale() * 3.f));
        // A currency the atlas lacks is passed over without a failure here, unlike the items
        // below, which are expected to load.
        for (const char* currency : {"icon_gold_currency", "icon_prem_currency"})
            if (const auto* sprite = sprites.extra.FindSprite(currency))
                resolver->pictures[currency] = std::make_shared<platform::render::Sprite>(*sprite);
        for (const char* item : {"BreadItem3", "TreasureChest1", "CoinCurrency2"}) {
            // The SVG is rasterised at the size the screen scale asks for: a scale of 0.5 gives a
            // 120 by 120 texture.
            const int side = static_cast<int>(240 * scale());
            auto texture =
                textures.LoadSvg(testsupport::SourceDir() / "assets" / "items" / (std::string(item) + ".svg"), side, side);
            EXPECT_NE(texture, nullptr) << item;
            resolver->pictures[item] =
                std::make_shared<platform::render::Sprite>(platform::render::Sprite::FromTexture(texture, side));
        }
        // Takes over from the injector InfoWorld installed, so it repeats that one's branch for
        // ordinary views. The window needs two calls, the base Construct with the container and
        // its own with the two fakes. The early return keeps the base Construct from running on it
        // a second time, since the window is a ViewBehaviour too.
        templates.SetInjector([this](platform::scene::Component& c) {
            if (auto* w = dynamic_cast<DefaultRewardWindow*>(&c)) {
                w->Core::ViewBehaviour::Construct(container);
                w->Construct(rewards, presentation);
                return;
            }
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&c)) view->Construct(container);
        });
        const auto dir = testsupport::SourceDir() / "assets" / "rewards";
        for (const char* name : {"RewardRow", "RewardCell", "DefaultRewardWindow"})
            EXPECT_TRUE(templates.LoadFile(std::string("rewards/") + name, dir / (std::string(name) + ".json")).ok())
                << name;
        // The injector and the templates have to be in place by now, since instantiating the
        // window is what uses them.
        auto* root = templates.Instantiate("rewards/DefaultRewardWindow", *canvas);
        window = root ? root->GetComponent<DefaultRewardWindow>() : nullptr;
    }
    // The window's show sequence runs to its end first: left waiting on its
    // skip bar, it would resume when the tweens go, after its scene is gone.
    ~Screen() { loop.Step(30, 0.25f); }
};

} // namespace

TEST(ContainerTooltipScreen, ABundlesContentsOverTheRewardWindowAreLegibleAndPointAtItsCell) {
    Screen s;
    ASSERT_NE(s.window, nullptr);
    const RewardData bundle("CoinCurrency2", 1, "Container");
    // Only the bread gets an entry. The two currencies resolve to an empty Entry and so to no info
    // type.
    s.resolver->entries["BreadItem3"] = {"default_tooltip", ""};
    s.containers->contents[bundle.id()] = {RewardData("icon_gold_currency", 500, "Coins"),
                                           RewardData("icon_prem_currency", 25, "Gems"),
                                           RewardData("BreadItem3", 3, "MergeItem")};
    // The order of the children fixes the order of the cells: the bundle comes first, which is why
    // its cell is read from index 0 below.
    s.rewards->children = {RewardPromise::Create(bundle), RewardPromise::Create(RewardData("icon_prem_currency", 15, "Gems"))};
    s.window->Setup(DefaultRewardWindowData(s.rewards->chest, std::make_shared<InfoPresenter>(Entry{}, s.resolver->pictures)));
    s.window->OnShowed();
    s.loop.Step(25, 0.04f);  // every reveal is over

    const auto& cells = s.window->summaryView()->rewardViews();
    ASSERT_EQ(cells.size(), 2u);
    RewardViewHolder* bundleCell = cells[0].second;
    // The controller is made and called directly instead of through a tap on the cell. The canvas
    // is passed as the parent, and Tooltips looks only at the canvas's direct children, so the
    // tooltip has to end up there to be found.
    auto controller = s.factory->Create("container_tooltip");
    ASSERT_NE(controller, nullptr);
    controller->PresentRewardInfo(bundle, nullptr, s.canvas->GetComponent<platform::ui::RectTransform>(),
                                  bundleCell->node().GetComponent<platform::ui::RectTransform>(), nullptr);
    // Six steps of 0.04 s make 0.24 s, longer than the 0.15 s pop-in, so the bubble is measured
    // and captured at full size.
    s.loop.Step(6, 0.04f);  // the frame's end, then the pop-in
    const auto tooltips = s.Tooltips<ContainerTooltipView>();
    ASSERT_EQ(tooltips.size(), 1u);
    ContainerTooltipView* tooltip = tooltips[0];
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("container_tooltip_1080x1920.png")));

    const auto bubble = Screen::BoundsOf(tooltip->content()->node());
    const auto target = Screen::BoundsOf(bundleCell->node());
    // Bounds grow upwards, so a target whose middle is at or above half height gets its bubble
    // underneath. On a 1920 high screen the limit is 960: a cell from 1000 to 1200 has its middle
    // at 1100 and the bubble goes below.
    EXPECT_EQ(tooltip->isBelowTarget(), (target.bottom + target.top) / 2 >= s.height / 2.0f);
    // The bubble keeps a gap of 8 from the cell on either side. With a cell bottom at 1000 the
    // bubble's top is expected at 992, within 1.
    if (tooltip->isBelowTarget())
        EXPECT_NEAR(bubble.top, target.bottom - 8, 1.f);
    else
        EXPECT_NEAR(bubble.bottom, target.top + 8, 1.f);
    // The bubble stays 12 away from both sides, with half a unit of slack for rounding: on a 1080
    // wide screen its right edge may reach 1068.5.
    EXPECT_GE(bubble.left, 12 - 0.5f);
    EXPECT_LE(bubble.right, s.width - 12 + 0.5f) << "inside the screen";
    // The bubble's colour has to fill over a fifth of its area, as rows and text cover part of it.
    // A bubble of 600 by 300 needs more than 36000 matching pixels.
    EXPECT_GT(s.Count(bubble, 0x2E4A36, 20), (bubble.right - bubble.left) * (bubble.top - bubble.bottom) * 0.2f)
        << "the night-green bubble is drawn";

    const auto& rows = tooltip->rewardHolders();
    ASSERT_EQ(rows.size(), 3u);
    // Both arrays follow the order in which the bundle's contents were listed: coins, gems, bread.
    // Reordering the contents means reordering these too.
    const char* amounts[] = {"500", "25", "3"};
    const uint32_t colours[] = {0xF5B82E, 0x3FB5E8, 0xE0A458};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(amounts[i]);
        RewardView* view = rows[i]->defaultRewardView();
        const auto cell = Screen::BoundsOf(rows[i]->node());
        EXPECT_GE(cell.left, bubble.left);
        EXPECT_LE(cell.right, bubble.right) << "inside the bubble";
        EXPECT_EQ(view->amountText()->text(), amounts[i]);
        EXPECT_GT(s.Count(Screen::BoundsOf(view->amountText()->node()), 0x5B3F2A), 40) << "the amount is drawn";
        EXPECT_GT(s.Count(Screen::BoundsOf(view->rewardSprite()->node()), colours[i], 70), 200) << "the icon is drawn";
    }
    // activeInHierarchy also requires every ancestor to be active, so this fails if the button is
    // on but sits inside a hidden row.
    EXPECT_TRUE(rows[2]->infoViewHolder()->node().activeInHierarchy()) << "the item has its own info button";
    EXPECT_GT(s.Count(Screen::BoundsOf(rows[2]->infoViewHolder()->node()), 0xFFFFFF, 30), 20) << "its 'i' is drawn";
}
