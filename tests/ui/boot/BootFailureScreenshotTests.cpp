/*
 * Draws the boot failure popup with a software device at two phone sizes and judges it by its
 * pixels. Each shot sets the popup up with new data, steps the world, captures a frame and then
 * compares the colours inside the rectangles of its nodes. Capture has to come before the pixel
 * checks, since they read what it left in the device. One popup serves all three shots in turn, so
 * anything left over from the shot before would show up as well.
 */
#include "BootWorld.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace boottest;
using Orchardy::Scripts::Core::BootFailureData;
using Orchardy::Scripts::Core::BootFailureView;
using Orchardy::Scripts::Core::EBootFailureReason;
using platform::render::Rgba8;

// Compares each channel with a 0xRRGGBB colour and ignores alpha. With 0xF6E7B8 and a tolerance of
// 6, red may lie between 240 and 252.
bool Near(Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// Screenshots are kept in the system's temporary folder, to be looked at.
std::filesystem::path ShotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Edges in screen pixels with y pointing up. Count treats left and bottom as inside, right and top
// as outside.
struct PixelRect {
    int left, bottom, right, top;
};

// Corners 0 and 2 are bottom left and top right, which is enough for a rectangle that is not
// rotated. Fractions are cut off. The node must have a RectTransform.
PixelRect BoundsOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), static_cast<int>(corners[2].x),
            static_cast<int>(corners[2].y)};
}

struct Screen {
    int width, height;
};

class BootFailureScreenshotTest : public ::testing::TestWithParam<Screen> {
protected:
    BootFailureScreenshotTest()
        : device(GetParam().width, GetParam().height), presenter(world.loop, sceneRenderer, device) {
        // The UI gets the same size as the device, so that node corners can be used directly as
        // pixel positions.
        world.ui.SetScreenSize({static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
        sceneRenderer.SetUi(&world.ui);
    }
    // Node coordinates count up from the bottom and device rows down from the top. At a height of
    // 1920, y = 0 reads row 1919.
    Rgba8 At(int x, int y) const { return device.ReadPixel(x, GetParam().height - 1 - y); }
    int Count(const PixelRect& r, uint32_t rgb, int tolerance) const {
        int n = 0;
        // Clamped to the screen, because a rectangle may reach past its edge and ReadPixel should
        // only be asked for real pixels.
        for (int y = std::max(r.bottom, 0); y < std::min(r.top, GetParam().height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, GetParam().width); ++x)
                if (Near(At(x, y), rgb, tolerance)) ++n;
        return n;
    }

    // The order counts: the renderer is built from the world's scenes, and the presenter from the
    // world's loop, the renderer and the device, so it comes last.
    BootWorld world;
    platform::view::SceneRenderer sceneRenderer{world.scenes};
    platform::render::SoftwareDevice device;
    platform::view::FramePresenter presenter;
};

TEST_P(BootFailureScreenshotTest, PopupIsCentredAndItsTextsAndButtonsAreDrawn) {
    auto* root = world.SpawnPopup();
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponent<BootFailureView>();
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);

    struct Shot {
        const char* name;
        bool canRetry;
        EBootFailureReason reason;
    };
    for (const Shot& shot : {Shot{"offline", true, EBootFailureReason::Offline},
                             Shot{"stalled_no_retry", false, EBootFailureReason::Stalled},
                             Shot{"content", true, EBootFailureReason::Content}}) {
        SCOPED_TRACE(shot.name);
        view->Setup(BootFailureData(shot.canRetry, shot.reason, [] {}));
        // Frames run between Setup and the capture, so the rectangles read afterwards belong to
        // the new texts and buttons.
        world.Step(2);
        // Shot name and screen size are both in the file name, as in
        // boot_failure_offline_1080x1920.png, so the pictures do not overwrite each other.
        ASSERT_TRUE(presenter.Capture(ShotPath("boot_failure_" + std::string(shot.name) + "_" + size + ".png")));

        const PixelRect panel = BoundsOf(*root->Find("Panel"));
        const int centreX = (panel.left + panel.right) / 2, centreY = (panel.bottom + panel.top) / 2;
        EXPECT_NEAR(centreX, GetParam().width / 2, 2) << "centred across";
        EXPECT_NEAR(centreY, GetParam().height / 2, 2) << "centred up and down";
        EXPECT_TRUE(Near(At(panel.left + 4, panel.bottom + 4), 0xF6E7B8, 6)) << "the panel is drawn";
        // Ten pixels left of the panel. The wide tolerance makes this negative check stricter:
        // even a colour roughly like the panel's would fail it.
        EXPECT_FALSE(Near(At(panel.left - 10, centreY), 0xF6E7B8, 30)) << "the dim covers the loading screen around it";

        // Pixel counts are lower bounds that tell drawn text from missing text without fixing its
        // exact shape. The wide tolerance also takes in softened glyph edges.
        EXPECT_GT(Count(BoundsOf(*root->Find("Panel/Header")), 0xFFFFFF, 40), 100) << "the header is drawn on its band";
        EXPECT_GT(Count(BoundsOf(*root->Find("Panel/Description")), 0x4A3424, 50), 200) << "the description is drawn";

        const PixelRect exit = BoundsOf(*root->Find("Panel/Buttons/Exit"));
        EXPECT_GT(Count(exit, 0xA8432F, 10), 1000) << "the exit button is drawn";
        EXPECT_GT(Count(exit, 0xFFFFFF, 40), 30) << "with its label";
        if (shot.canRetry) {
            const PixelRect retry = BoundsOf(*root->Find("Panel/Buttons/Retry"));
            EXPECT_GT(Count(retry, 0x3F7D4E, 10), 1000) << "the retry button is drawn";
            EXPECT_GT(Count(retry, 0xFFFFFF, 40), 30) << "with its label";
            EXPECT_LT(retry.right, exit.left) << "retry first, side by side";
        } else {
            // The exit button has no fixed place: it stands to the right of retry when there are
            // two and moves to the middle when alone.
            EXPECT_NEAR((exit.left + exit.right) / 2, centreX, 2) << "a lone exit button sits in the middle";
            // The whole panel is searched, because the offline shot just before showed a retry
            // button on this same popup and it has to be gone.
            EXPECT_EQ(Count(panel, 0x3F7D4E, 10), 0) << "no retry button";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, BootFailureScreenshotTest, ::testing::Values(Screen{1080, 1920}, Screen{720, 1280}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the size is
                             // joined by an x, giving names such as 1080x1920.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
