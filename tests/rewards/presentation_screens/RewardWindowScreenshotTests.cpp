/*
 * Renders the reward window at phone sizes, saves a screenshot and checks that its texts and icons
 * are really drawn, by counting pixels of known colours inside each element's bounds. Screen loads
 * the pictures and the shipped templates, and its injector hands fakes to the cells, the summary
 * and the window as they are instantiated. The test fills in the chest's rewards, calls Open,
 * steps the loop until the reveals are over and captures the frame before it looks at pixels.
 */
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/presentation/SummaryView.h"
#include "rewards/service/RewardPromise.h"
#include "support/RewardWindowFakes.h"
#include "support/ScreenshotWorld.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;

namespace {

using testsupport::ChestRewardService;
using testsupport::IdlePresentation;
using SpriteMap = testsupport::RewardSpriteMap;

// Draws each reward with the picture its id names and its amount as a number.
struct PicturePresenter final : testsupport::PicturePresenterBase {
    using PicturePresenterBase::PicturePresenterBase;
    // An amount of exactly one is left without text unless isShowOneAmount asks for it: 250 gives
    // "250", while 1 gives a bare icon. A count of 0 differs from 1, so it is written out too.
    void SetupView(IRewardView& view, const RewardData& data, bool isShowOneAmount, bool, float) const override {
        RewardViewData d;
        d.sprite = ResolveSprite(data).sprite;
        if (data.count() != 1 || isShowOneAmount) d.text = FormatAmount(data);
        view.Setup(d);
    }
};

// Gives every reward the same kind of presenter, whatever its type or the key passed in, so that
// what is drawn depends on the pictures map alone.
struct PictureResolver final : IRewardPresenterResolver {
    explicit PictureResolver(const SpriteMap& pictures) : pictures(pictures) {}
    std::shared_ptr<IRewardPresenter> Resolve(const RewardData&, const std::optional<std::string>&) override {
        return std::make_shared<PicturePresenter>(pictures);
    }
    // Held by reference: Screen makes the resolver before it fills the map, and pictures added
    // later are still seen. The map must therefore outlive the resolver.
    const SpriteMap& pictures;
};

// A window service that opens nothing. Opening and waiting complete at once and closing reports
// success, so code that awaits them does not hang, and windowCanvas is null because the test
// supplies its own canvas.
struct NoWindows final : Core::IWindowService {
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData>, std::string) override {
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return true; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    // Backs both the open and the close stream; nothing here publishes to it, so subscribers hear
    // of no window.
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
};

// A phone screen with the reward window built from the shipped templates over the game's backdrop.
struct Screen : testsupport::ScreenshotWorld {
    SpriteMap pictures;
    // Aliasing constructor with an empty owner: the pointer refers to the templates member of the
    // base without owning it, so releasing the last copy deletes nothing. It is valid only as long
    // as this Screen lives.
    std::shared_ptr<platform::scene::TemplateRegistry> sharedTemplates{std::shared_ptr<void>{}, &templates};
    std::shared_ptr<PictureResolver> resolver = std::make_shared<PictureResolver>(pictures);
    std::shared_ptr<ChestRewardService> rewards = std::make_shared<ChestRewardService>();
    std::shared_ptr<IdlePresentation> presentation = std::make_shared<IdlePresentation>();
    di::Container container;
    // Both pointers refer to objects held by the scene, and stay null if loading or instantiating
    // fails.
    platform::scene::Node* canvas = nullptr;
    DefaultRewardWindow* window = nullptr;

    Screen(int w, int h) : ScreenshotWorld(w, h) {
        // The keys put into pictures below are the ids that the test's rewards carry; an id
        // without a picture here would have no icon to show.
        EXPECT_TRUE(sprites.extra.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale() * 3.f));
        for (const char* currency : {"icon_gold_currency", "icon_prem_currency"}) {
            const auto* sprite = sprites.extra.FindSprite(currency);
            EXPECT_NE(sprite, nullptr) << currency;
            // The atlas hands out a pointer to its own sprite, so a copy is stored, which the map
            // can own.
            if (sprite) pictures[currency] = std::make_shared<platform::render::Sprite>(*sprite);
        }
        for (const char* item : {"BreadItem3", "TreasureChest1"}) {
            // The SVG is rasterised at a size that follows the screen scale, cut down to whole
            // pixels, so both screen sizes get an icon made for them.
            const int side = static_cast<int>(240 * scale());
            auto texture = textures.LoadSvg(testsupport::SourceDir() / "assets" / "items" / (std::string(item) + ".svg"), side, side);
            EXPECT_NE(texture, nullptr) << item;
            pictures[item] = std::make_shared<platform::render::Sprite>(platform::render::Sprite::FromTexture(texture, side));
        }
        // The service is bound before the container starts, and both happen before Instantiate,
        // because the window receives this container while it is being instantiated.
        container.Bind<Core::IWindowService>().FromInstance(std::make_shared<NoWindows>());
        container.Start(loop);
        RegisterRewardViewComponents(*components);
        // Each cast is tried on every component, and one that matches none of the three is left as
        // it is.
        templates.SetInjector([this](platform::scene::Component& c) {
            if (auto* cell = dynamic_cast<RewardViewHolder*>(&c)) cell->Construct(resolver, nullptr, sharedTemplates);
            if (auto* summary = dynamic_cast<SummaryView*>(&c)) summary->Construct(sharedTemplates);
            if (auto* w = dynamic_cast<DefaultRewardWindow*>(&c)) {
                // The base part gets the container first, then the window its own services. The
                // qualified name is needed because the Construct declared by the window class
                // hides the one in its base.
                w->Core::ViewBehaviour::Construct(container);
                w->Construct(rewards, presentation);
            }
        });
        const auto dir = testsupport::SourceDir() / "assets" / "rewards";
        // All three templates are registered, under the "rewards/" prefix, before the window is
        // instantiated; the name given to Instantiate below has to carry the same prefix.
        for (const char* name : {"RewardRow", "RewardCell", "DefaultRewardWindow"})
            EXPECT_TRUE(templates.LoadFile(std::string("rewards/") + name, dir / (std::string(name) + ".json")).ok()) << name;
        canvas = SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
        // Without a canvas there is nothing to put the window on. Leaving window null lets the
        // test stop at its own assertion instead of crashing here.
        if (!canvas) return;
        auto* root = templates.Instantiate("rewards/DefaultRewardWindow", *canvas);
        window = root ? root->GetComponent<DefaultRewardWindow>() : nullptr;
    }
    // Plays the part of the window service: Setup passes the data in, then OnShowed reports the
    // window as visible. The chest's children must be set before this call.
    void Open() {
        window->Setup(DefaultRewardWindowData(rewards->chest, std::make_shared<PicturePresenter>(pictures)));
        window->OnShowed();
    }
};

struct Size {
    int width, height;
};
// Adds no state of its own; it exists to carry the Size parameter, and each test run builds its
// own Screen.
class RewardWindowScreens : public ::testing::TestWithParam<Size> {};

} // namespace

TEST_P(RewardWindowScreens, AChestOfCoinsGemsAndAnItemIsLegibleOnceRevealed) {
    Screen s(GetParam().width, GetParam().height);
    ASSERT_NE(s.window, nullptr);
    // The order matters: the expected amounts and colours further down are matched to the cells by
    // index.
    s.rewards->children = {RewardPromise::Create(RewardData("icon_gold_currency", 250, "Coins")),
                           RewardPromise::Create(RewardData("icon_prem_currency", 15, "Gems")),
                           RewardPromise::Create(RewardData("BreadItem3", 2, "MergeItem"))};
    s.Open();
    s.loop.Step(25, 0.04f);  // every reveal and its pop are over; the skip bar still runs
    // Gives for example reward_window_1080x1920.png, so the two sizes do not overwrite each
    // other's picture.
    const std::string name = "reward_window_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(name)));

    const auto& cells = s.window->summaryView()->rewardViews();
    // Fatal on purpose, since the loop below indexes three-element arrays by cell and the row
    // check reads cells[2].
    ASSERT_EQ(cells.size(), 3u);
    auto* summary = &s.window->summaryView()->node();
    EXPECT_EQ(summary->Find("Title")->GetComponent<platform::ui::Text>()->text(), "Your rewards");
    // Pixel counts are compared with a floor rather than an exact number, so a small change in
    // glyph shape passes while a missing or wrongly coloured text fails.
    EXPECT_GT(s.Count(Screen::BoundsOf(*summary->Find("Title")), 0x5B3F2A), 300) << "the title is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*summary->Find("Skip/Label")), 0xFFFFFF), 100) << "the skip label is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*summary->Find("Header")), 0xA0522D, 40), 200) << "the chest heads the window";
    // Samples one point 8 pixels from the left edge at half height, where a dim that stops short
    // of the edge would show.
    EXPECT_TRUE(testsupport::NearColor(s.At(8, s.height / 2.0f), 0x324B2B, 12)) << "the dim covers the screen edge to edge";

    // Both arrays follow the order of the chest's children: coins, gems, bread.
    const char* amounts[] = {"250", "15", "2"};
    const uint32_t colours[] = {0xF5B82E, 0x3FB5E8, 0xE0A458};
    for (size_t i = 0; i < cells.size(); ++i) {
        RewardView* view = cells[i].second->defaultRewardView();
        // Adds the amount to every failure message in this pass, which tells the cells apart.
        SCOPED_TRACE(amounts[i]);
        EXPECT_TRUE(view->node().activeSelf()) << "revealed";
        EXPECT_FLOAT_EQ(view->node().localScale().x, 1.f) << "its pop is over";
        EXPECT_EQ(view->amountText()->text(), amounts[i]);
        EXPECT_GT(s.Count(Screen::BoundsOf(view->amountText()->node()), 0x5B3F2A), 60) << "the amount is drawn";
        EXPECT_GT(s.Count(Screen::BoundsOf(view->rewardSprite()->node()), colours[i], 70), 300) << "the icon is drawn";
    }
    const auto first = Screen::BoundsOf(cells[0].second->node());
    const auto last = Screen::BoundsOf(cells[2].second->node());
    // Bottom edges are compared between the first and the last cell; a wrapped third cell would
    // sit a whole row away, far beyond the 1 pixel allowed.
    EXPECT_NEAR(first.bottom, last.bottom, 1.f) << "three cells sit in one row";
    const auto panel = Screen::BoundsOf(*summary->Find("Panel"));
    EXPECT_GT(first.left, panel.left);
    EXPECT_LT(last.right, panel.right) << "the row fits inside the panel";
}

// Both sizes have the same 9:16 shape, so the second run tests the layout at a smaller scale, not
// at another aspect ratio.
INSTANTIATE_TEST_SUITE_P(Phones, RewardWindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Names a run 1080x1920 instead of by index; GoogleTest accepts only
                             // letters, digits and underscores here, which is why the separator is
                             // an x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
