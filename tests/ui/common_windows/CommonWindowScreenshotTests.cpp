/*
 * Draws the shipped common windows off-screen at two phone sizes and checks the picture by
 * counting pixels near an expected colour. Screen builds a whole UI world around a software
 * device; SpawnWindow hangs a window under its canvas, the test fills it with Setup, Capture steps
 * the loop and draws, and Count and At then read the device. Capture has to come before the reads,
 * because they look at the drawn picture and not at the scene.
 */
#include "ui/common_windows/CommonWindowComponents.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "ui/common_windows/LoaderCoverWindow.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"
#include "ui/windows/WindowComponents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace Orchardy::Scripts::Core;
namespace fs = std::filesystem;

struct KitSprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, icons;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        // The kit is asked first, so a name found in both atlases gives the kit's sprite.
        const platform::render::Sprite* found = kit.FindSprite(name);
        return found ? found : icons.FindSprite(name);
    }
};

bool Near(platform::render::Rgba8 p, uint32_t rgb, int tolerance) {
    // Each channel must be within the tolerance by itself. For 0x2E4A36 the channels are 46, 74
    // and 54, so with tolerance 8 red may run from 38 to 54. The casts to int keep the differences
    // signed; in uint32_t a darker pixel would wrap to a huge number.
    return std::abs(p.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(p.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(p.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// A phone screen drawn off-screen with the kit, the fonts and the shipped templates.
struct Screen {
    int width, height;
    // The order of the members matters: the loop comes first because the objects below take it,
    // the registry precedes the templates, and the scenes, renderer and device precede the
    // presenter built on them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::render::TextureCache textures;
    KitSprites sprites;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("Screen");
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device;
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    platform::scene::Node* canvas = nullptr;

    Screen(int w, int h) : width(w), height(h), device(w, h) {
        platform::FrameLoop::SetCurrent(&loop);
        ui.MakeCurrent();
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        const fs::path assets = testsupport::SourceDir() / "assets" / "ui";
        // The atlases are loaded to suit the screen's width: at 720 the kit's scale is 720 / 1080
        // = 0.67 and the icons' is 1.0. EXPECT is used because ASSERT cannot be used in a
        // constructor; after a failed load the set-up goes on.
        EXPECT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, w / 1080.0f));
        EXPECT_TRUE(sprites.icons.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, w / 1080.0f * 1.5f));
        ui.SetSprites(&sprites);
        sceneRenderer.SetUi(&ui);
        platform::ui::RegisterUiComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
        RegisterCommonWindowComponents(components);
        canvas = Spawn(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    }

    platform::scene::Node* Spawn(const fs::path& file) {
        // The template is loaded under the file's name without its extension, so ScreenCanvas.json
        // becomes ScreenCanvas. A failed load is reported and gives null, which callers must
        // check.
        const auto loaded = templates.LoadFile(file.stem().string(), file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }
    template <class TWindow>
    TWindow* SpawnWindow(const std::string& name) {
        fs::path file = testsupport::SourceDir() / "assets" / "ui" / "common" / name;
        file += ".json";
        platform::scene::Node* node = Spawn(file);
        if (!node || !canvas) return nullptr;
        // Spawn makes the window at the scene's top level, so it is parented and stretched here to
        // cover the canvas; its root must have a RectTransform.
        node->SetParent(canvas, false);
        node->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
        return node->GetComponent<TWindow>();
    }
    void Capture(const std::string& name) {
        loop.Step(2);
        const auto dir = fs::temp_directory_path() / "fennwick-screens";
        fs::create_directories(dir);
        // The size is part of the file name, as in loader_cover_window_720x1280.png, so the two
        // sizes do not overwrite each other. A failed ASSERT leaves only this method; the calling
        // test goes on.
        ASSERT_TRUE(presenter.Capture(dir / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png")));
    }
    platform::render::Rgba8 At(float x, float y) const {
        // Screen positions count y up from the bottom, while the device's rows count down from the
        // top: at height 1920, y = 10 reads row 1909.
        return device.ReadPixel(static_cast<int>(x), height - 1 - static_cast<int>(y));
    }
    int Count(const platform::scene::Node& node, uint32_t rgb, int tolerance = 30) const {
        platform::Vector3 c[4];
        // Corner 0 is the lower left and corner 2 the upper right, taken as pixels. The upper
        // bounds are excluded, and parts of the rect beyond the screen are skipped before At reads
        // them.
        node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        int n = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && Near(At(x, y), rgb, tolerance)) ++n;
        return n;
    }
};

struct Size {
    int width, height;
};
class CommonWindowScreens : public ::testing::TestWithParam<Size> {};

TEST_P(CommonWindowScreens, ConfirmationWithTwoButtons) {
    Screen s(GetParam().width, GetParam().height);
    auto* window = s.SpawnWindow<ConfirmationWindow>("ConfirmationWindow");
    ASSERT_NE(window, nullptr);
    std::vector<ConfirmationAction> actions;
    actions.emplace_back("Keep", EConfirmationActionStyle::Positive);
    actions.emplace_back("Delete", EConfirmationActionStyle::Destructive);
    window->Setup(ConfirmationWindowData("Delete this farm and start over? Your progress will be lost.",
                                         std::move(actions), std::string("Delete farm")));
    s.Capture("confirmation_window");
    // The thresholds are least pixel counts and are the same for both phone sizes, so the smaller
    // screen must reach them too.
    EXPECT_GT(s.Count(window->header()->node(), 0x5B3F2A), 100) << "the header is drawn";
    EXPECT_GT(s.Count(window->text()->node(), 0x5B3F2A), 100) << "the question is drawn";
    EXPECT_GT(s.Count(window->ButtonOf(EConfirmationActionStyle::Positive)->button->node(), 0x3F7D4E, 40), 500);
    EXPECT_GT(s.Count(window->ButtonOf(EConfirmationActionStyle::Destructive)->button->node(), 0xA8432F, 40), 500);
    EXPECT_GT(s.Count(*window->ButtonOf(EConfirmationActionStyle::Destructive)->label->node().parent(), 0xFFFFFF, 20), 60)
        << "the button label is drawn";
}

TEST_P(CommonWindowScreens, LoaderCover) {
    Screen s(GetParam().width, GetParam().height);
    auto* window = s.SpawnWindow<LoaderCoverWindow>("LoaderCoverWindow");
    ASSERT_NE(window, nullptr);
    window->Setup(LoaderCoverWindowData());
    s.Capture("loader_cover_window");
    EXPECT_TRUE(Near(s.At(10, 10), 0x2E4A36, 8)) << "the cover hides the screen edge to edge";
    EXPECT_GT(s.Count(window->title()->node(), 0xFFF6DC, 40), 100) << "the title is drawn";
}

INSTANTIATE_TEST_SUITE_P(Phones, CommonWindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // The result becomes the end of the test's name, as in
                             // LoaderCover/720x1280; it must be unique and hold only letters,
                             // digits and underscores.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
