#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "collections/how_to/ScrollableHowToPages.h"
#include "collections/how_to/StickerHowToWindows.h"
#include "collections/model/StickerCollectionSaveData.h"
#include "collections/service/IStickerCollectionService.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "ui/reward_views/RewardView.h"
#include "ui/windows/IWindowService.h"

#include "platform/prefs/IPreferences.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Collections = Orchardy::Scripts::Collections;

using appscreens::CentreOf;

struct Size {
    int width, height;
};

// A player whose album opened earlier: the record says so, whatever the level.
struct AlbumRun : appscreens::InProcessApp {
    explicit AlbumRun(Size size) : InProcessApp({static_cast<float>(size.width), static_cast<float>(size.height)}), size(size) {}
    Size size;

    bool Boot(const Collections::StickerCollectionSaveData& record) {
        app::LocalPlatform& platform = StartPlatform();
        platform.preferences().SetString("StickerCollectionService", nlohmann::json(record).dump());
        platform.preferences().Commit();
        StartBoot();
        for (int frame = 0; frame < 60 * 60 && !InGameplay(); ++frame) StepFrames(1);
        StepFrames(60);
        WaitForPromisedChapters();
        return InGameplay();
    }
    Core::IWindowService& windows() { return *boot->container().Resolve<Core::IWindowService>(); }
    Collections::IStickerCollectionService& stickers() { return *boot->container().Resolve<Collections::IStickerCollectionService>(); }
    template <class T>
    T* Window(const char* name) { return appscreens::OpenWindow<T>(windows(), name); }
    void Shot(const std::string& name) {
        platform::render::SoftwareDevice device{size.width, size.height};
        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name + "_" + std::to_string(size.width) + "x" +
                                                                  std::to_string(size.height) + ".png")));
    }
    // A finger pressed on `from` that moves `dx` pixels sideways in steps, then lifts.
    void Swipe(platform::Vector2 from, float dx) {
        backend.PressAt(from).NextFrame();
        for (int i = 1; i <= 8; ++i) backend.MoveTo({from.x + dx * static_cast<float>(i) / 8, from.y}).NextFrame();
        backend.Release().NextFrame();
        StepFrames(10);
    }
};

Collections::StickerCollectionSaveData ActivatedRecord() {
    Collections::StickerCollectionSaveData record;
    record.isActivated = true;
    return record;
}

class StickerWindowsInTheApp : public ::testing::TestWithParam<Size> {};

// The how-to pages turn on a real swipe of 50 pixels, not on 49, and the close
// button waits for the first page's steps.
TEST_P(StickerWindowsInTheApp, TheHowToPagesTurnOnASwipeOfFiftyPixels) {
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(ActivatedRecord()));
    auto open = run.windows().OpenFor(Collections::StickersHowToWindowData{}, "button_click");
    run.StepFrames(6);
    auto* window = run.Window<Collections::StickerHowToWindow>("StickerHowToWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->closeButtonView(), nullptr);
    EXPECT_FALSE(window->closeButtonView()->interactable()) << "not while the content fades and the steps grow";
    run.StepFrames(90);
    EXPECT_TRUE(window->closeButtonView()->interactable());
    run.Shot("sticker_how_to_page_1");

    Collections::ScrollableHowToPages* pages = window->pages();
    ASSERT_NE(pages, nullptr);
    std::vector<std::pair<char, platform::Vector2>> slides;
    auto a = pages->onSlideStart().Subscribe([&](const platform::Vector2& d) { slides.push_back({'s', d}); });
    auto b = pages->onSlideComplete().Subscribe([&](const platform::Vector2& d) { slides.push_back({'c', d}); });
    const platform::Vector2 centre = CentreOf(pages->node());
    run.Swipe(centre, -49);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 0) << "49 pixels snap back";
    EXPECT_TRUE(slides.empty());
    run.Swipe(centre, 49);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 0) << "the first page has nothing before it";
    EXPECT_TRUE(slides.empty());

    run.Swipe(centre, -50);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 1);
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_EQ(slides[0].first, 's');
    EXPECT_EQ(slides[1].first, 'c');
    EXPECT_EQ(slides[0].second, (platform::Vector2{-1, 0}));
    EXPECT_EQ(slides[1].second, (platform::Vector2{-1, 0}));
    ASSERT_EQ(pages->pageDots().size(), 3u);
    EXPECT_TRUE(pages->pageDots()[1]->isOn());
    EXPECT_FALSE(pages->pageDots()[0]->isOn());
    run.Shot("sticker_how_to_page_2");

    run.Swipe(centre, -120);
    run.StepFrames(30);
    run.Swipe(centre, -120);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 2) << "the last page has nothing after it";
    run.Swipe(centre, 80);
    run.StepFrames(30);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(slides.back().second, (platform::Vector2{1, 0}));

    run.Tap(CentreOf(window->closeButtonView()->node()));
    run.StepFrames(30);
    EXPECT_EQ(run.Window<Collections::StickerHowToWindow>("StickerHowToWindow"), nullptr);
    run.EndRun();
}

// A completed set: the picture spins in, then title, rewards and the claim
// button; two taps on the claim close the window once.
TEST_P(StickerWindowsInTheApp, TheSetCompleteWindowShowsItsSetAndItsClaimClosesItOnce) {
    AlbumRun run(GetParam());
    ASSERT_TRUE(run.Boot(ActivatedRecord()));
    ASSERT_TRUE(run.stickers().isStickerCollectionActive().Value());
    Collections::StickerSetCompleteWindowData data;
    data.setState = run.stickers().GetSet("set_2");
    ASSERT_NE(data.setState, nullptr);
    ASSERT_EQ(data.setState->config.rewards.size(), 1u) << "the bakery set pays one reward";
    std::vector<std::string> closes;
    auto watch = run.windows().onWindowCloseRx().Subscribe([&](const std::type_index& key) {
        if (key == Core::WindowKey<Collections::StickerSetCompleteWindowData>()) closes.push_back("closed");
    });
    auto open = run.windows().OpenFor(data, "auto");
    run.StepFrames(50);
    run.Shot("sticker_set_complete_opening");
    run.StepFrames(130);
    auto* window = run.Window<Collections::StickerSetCompleteWindow>("StickerSetCompleteWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->rewardViews().size(), 2u);
    EXPECT_TRUE(window->rewardViews()[0]->node().activeSelf());
    EXPECT_FALSE(window->rewardViews()[1]->node().activeSelf()) << "a second view without a second reward hides";
    run.Shot("sticker_set_complete");

    const platform::Vector2 claim = CentreOf(window->claimButton()->node());
    run.backend.PressAt(claim).NextFrame().Release().NextFrame().PressAt(claim).NextFrame().Release().NextFrame();
    run.StepFrames(40);
    EXPECT_EQ(run.Window<Collections::StickerSetCompleteWindow>("StickerSetCompleteWindow"), nullptr);
    EXPECT_EQ(closes.size(), 1u) << "closed once";
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, StickerWindowsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
