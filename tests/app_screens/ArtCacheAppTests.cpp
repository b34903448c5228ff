#include "InProcessApp.h"
#include "MergeScreenApp.h"
#include "support/ScreenshotPixels.h"

#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "shop/rate/RateUsWindow.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;
namespace Shop = Orchardy::Scripts::Shop;

// How many textures drawn from that file the game's art cache holds.
size_t HeldFrom(const std::string& file) {
    const auto names = platform::render::TextureCache::Process()->LiveNames();
    return static_cast<size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
        return name.find(file) != std::string::npos;
    }));
}

// Draws the scenes as they are once, as a window's next frame would, and keeps the picture.
void DrawFrame(appscreens::InProcessApp& run, int width, int height, const std::string& name) {
    platform::render::SoftwareDevice device(width, height);
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device, false};
    EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath(name)));
}

// The rate prompt shows at level 5 at the earliest, so its sheet has no place
// in the boot: it is drawn when the prompt first needs it.
TEST(ArtInTheApp, ASheetOfAScreenNotShownYetIsDrawnWhenTheScreenFirstShows) {
    appscreens::InProcessApp run({540, 960});
    std::filesystem::create_directories(run.root / "data");
    std::ofstream(run.root / "data" / "remote_config.json")
        << R"({"values": {"rate_us_enabled": true, "starter_bonus_enabled": false}})";
    ASSERT_TRUE(run.BootToGameplay());
    EXPECT_EQ(HeldFrom("shop/rate/rate_sprites.svg"), 0u) << "not drawn at boot";
    const size_t drawnAtBoot = platform::render::TextureCache::Process()->LiveCount();
    DrawFrame(run, 540, 960, "art_cache_first_screen_540x960.png");
    EXPECT_GT(platform::render::TextureCache::Process()->LiveCount(), drawnAtBoot) << "the first screen's art is drawn with it";
    EXPECT_EQ(HeldFrom("shop/rate/rate_sprites.svg"), 0u) << "nor by drawing the first screen";

    auto& container = run.boot->container();
    auto progress = container.Resolve<Progress::IPlayerProgressService>();
    for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 5; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    auto windows = container.Resolve<Core::IWindowService>();
    Shop::RateUsWindow* window = nullptr;
    for (int frame = 0; frame < 60 * 30 && !window; ++frame) {
        run.StepFrames(1);
        windows->CloseFor<Progress::LevelCompleteWindowData>();
        window = appscreens::OpenWindow<Shop::RateUsWindow>(*windows, "RateUsWindow");
    }
    ASSERT_NE(window, nullptr);
    run.StepFrames(30);
    EXPECT_EQ(HeldFrom("shop/rate/rate_sprites.svg"), 0u) << "its pixels wait for the frame that draws it";
    DrawFrame(run, 540, 960, "art_cache_rate_prompt_540x960.png");
    EXPECT_EQ(HeldFrom("shop/rate/rate_sprites.svg"), 1u) << "drawn once, when the prompt showed";
    const auto* image = window->submitButton()->node().GetComponent<platform::ui::Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_TRUE(image->sprite()->texture) << "the prompt's art has its pixels";
    run.EndRun();
}

// The tower's world art and the interface's copy of it are drawn for the
// screen's width, so at every size they are one sheet of that size; the sheet
// is kept in pieces, so the frame holds the sprites it drew, not the page.
TEST(ArtInTheApp, TheTowerArtIsRasterisedOnceAtTheScreensSize) {
    const struct {
        int width, height;
        const char* texture;
    } cases[] = {{1080, 1920, "tower/art/tower.svg@1150x1916"}, {540, 960, "tower/art/tower.svg@575x958"}};
    for (const auto& size : cases) {
        SCOPED_TRACE(size.texture);
        appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
        ASSERT_TRUE(run.BootToGameplay());
        run.StepFrames(60);
        DrawFrame(run, size.width, size.height,
                  "art_cache_tower_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
        const size_t held = HeldFrom("tower/art/tower.svg@");
        EXPECT_GT(held, 1u) << "the sprites the frame drew";
        EXPECT_EQ(HeldFrom(std::string(size.texture) + "#"), held) << "each a piece of the sheet at the screen's size";
        const auto names = platform::render::TextureCache::Process()->LiveNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(size.texture)), 0) << "the whole sheet is not kept";
        run.EndRun();
    }
}

// The merge screen makes a view for every item on its field, and asks for the
// item's picture with it: the picture is drawn when a frame first shows it.
TEST(ArtInTheApp, AnItemsPictureIsDrawnWhenAFrameShowsItNotWhenItsViewIsMade) {
    appscreens::MergeScreenApp run({540, 960});
    run.BootToMergeScreen();
    ASSERT_TRUE(run.OnMergeScreen());
    const auto heldItemPictures = [] {
        const auto names = platform::render::TextureCache::Process()->LiveNames();
        return std::count_if(names.begin(), names.end(), [](const std::string& name) {
            return name.find("/items/") != std::string::npos && name.find(".svg@") != std::string::npos;
        });
    };
    EXPECT_EQ(heldItemPictures(), 0) << "the field's item views are made, but no frame has drawn them";
    DrawFrame(run, 540, 960, "art_cache_merge_screen_items_540x960.png");
    EXPECT_GT(heldItemPictures(), 0) << "the frame that shows the field draws its items' pictures";
    run.EndRun();
}

} // namespace
