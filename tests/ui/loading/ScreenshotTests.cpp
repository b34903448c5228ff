/*
 * Draws the loading window, the version line and the timer for real and reads pixels back to see
 * that they appear where they should. Each test spawns its nodes, steps the world, captures a
 * picture and then compares colours inside the bounds of named nodes. Text is judged by how many
 * pixels come near its colour, so the checks do not depend on exact glyph shapes. Some tests
 * change shared settings before drawing and put them back after the capture.
 */
#include "ViewWorld.h"

#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"
#include "ui/loading/LoadingData.h"
#include "ui/loading/LoadingWindowView.h"
#include "ui/widgets/TimerView.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace loadingtest;
using namespace std::chrono_literals;
using platform::render::Rgba8;
using namespace Orchardy::Scripts::Core;

// Compares channel by channel and ignores alpha. The 8-bit values are promoted to int before the
// subtraction, so a negative difference does not wrap round.
bool Near(Rgba8 pixel, Rgba8 expected, int tolerance = 6) {
    return std::abs(pixel.r - expected.r) <= tolerance && std::abs(pixel.g - expected.g) <= tolerance &&
           std::abs(pixel.b - expected.b) <= tolerance;
}

Rgba8 Hex(uint32_t rgb) {
    // Each cast keeps only the low byte after the shift: 0xF2B93B becomes F2, B9 and 3B, with
    // alpha always opaque.
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// Screen-pixel bounds of a rect transform on an overlay canvas.
struct PixelRect {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// Takes corner 0 as the bottom left and corner 2 as the top right, which describes the whole
// rectangle only while the node is not rotated. The node must have a RectTransform.
PixelRect BoundsOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Screenshots are kept in the system's temporary folder, to be looked at.
std::filesystem::path ShotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    // Does nothing when the folder is already there, so every shot can call it.
    std::filesystem::create_directories(dir);
    return dir / name;
}

class ScreenshotTest : public ::testing::Test {
protected:
    // Layout counts y upwards from the bottom while the picture's rows count down from the top, so
    // y = 0 reads row kHeight - 1.
    Rgba8 At(float x, float y) const {
        return world.device.ReadPixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }
    // Pixels inside `r` near `colour`.
    int Count(const PixelRect& r, Rgba8 colour, int tolerance = 40) const {
        // Left and bottom edges are included, right and top are not. The tolerance is per channel,
        // and its wide default also lets in the blended pixels at the edges of glyphs. The
        // rectangle has to lie within the screen.
        int n = 0;
        for (int y = static_cast<int>(r.bottom); y < static_cast<int>(r.top); ++y)
            for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x)
                if (Near(At(x, y), colour, tolerance)) ++n;
        return n;
    }
    platform::scene::Node* Canvas() {
        auto* node = world.scene.CreateNode("Canvas");
        node->AddComponent<platform::ui::RectTransform>();
        node->AddComponent<platform::ui::Canvas>();
        return node;
    }

    DrawnWorld world;
};

TEST_F(ScreenshotTest, LoadingWindowBarIsFilledInProportionAndItsTextIsDrawn) {
    auto* root = world.Spawn("loading/LoadingWindow");
    ASSERT_NE(root, nullptr);
    auto* window = root->GetComponent<LoadingWindowView>();
    for (float progress : {0.3f, 0.65f}) {
        SCOPED_TRACE(progress);
        window->Fill(LoadingData(progress, "Loading the orchard..."), 0.1f);
        // Ten steps outlast the 0.1-second fill, so the picture shows a bar at rest.
        world.Step(10);
        ASSERT_TRUE(world.presenter.Capture(ShotPath("loading_window_" + std::to_string(int(progress * 100)) + ".png")));

        const PixelRect track = BoundsOf(*root->Find("Bar/Track"));
        const float row = track.bottom + track.height() / 2;
        const Rgba8 fill = Hex(0xF2B93B);
        // Walks right along the middle row of the track until the colour is no longer the fill's.
        // On a track 200 pixels wide, progress 0.3 should stop the walk about 60 pixels in, give
        // or take 2.
        int filledTo = static_cast<int>(track.left);
        while (filledTo < track.right && Near(At(filledTo, row), fill)) ++filledTo;
        EXPECT_NEAR(filledTo - track.left, progress * track.width(), 2.0f) << "the fill ends where the progress says";
        // Read 3 pixels in from the end, to keep off the blended edge of the track.
        EXPECT_TRUE(Near(At(track.right - 3, row), Hex(0x1E3B27))) << "the rest of the bar shows its background";

        const PixelRect info = BoundsOf(*root->Find("ProgressInfo"));
        EXPECT_GT(Count(info, Hex(0xFFFFFF)), 50) << "the progress line is drawn";
    }
    const PixelRect title = BoundsOf(*root->Find("Logo/Title"));
    EXPECT_GT(Count(title, Hex(0x7A3E1D)), 200) << "the title is drawn on the logo";
}

TEST_F(ScreenshotTest, VersionDisplayDrawsTheStatusLine) {
    BootDiagnostics::Environment environment;
        environment.appVersion = "0.9.1";
        environment.platformName = "Desktop";
        // The environment has to be in place before AutoStart and the first drawn frame, so that
        // the status line can use it.
        BootDiagnostics::SetEnvironment(environment);
    BootDiagnostics::AutoStart();
    world.Spawn("loading/LoadingWindow");
    auto* root = world.Spawn("loading/VersionDisplay");
    ASSERT_NE(root, nullptr);
    world.Step(2);
    ASSERT_TRUE(world.presenter.Capture(ShotPath("version_display.png")));
    // The shared boot state is put back as soon as the picture is taken; the checks below read
    // pixels already drawn and need no further step.
    BootAnalytics::Reset();
    BootDiagnostics::SetEnvironment({});

    PixelRect label = BoundsOf(*root->Find("Label"));
    EXPECT_GT(Count(label, Hex(0xFFFFFF), 90), 30) << "the status line is drawn";
    // The order of these two lines matters, as the second uses the new bottom. A label top of 100
    // gives a band from 104 to 144, where no near-white pixel may appear, which shows that the
    // count above came from the text and not from the background.
    label.bottom = label.top + 4; // just above the label: only the loading picture
    label.top = label.bottom + 40;
    EXPECT_EQ(Count(label, Hex(0xFFFFFF), 60), 0);
}

// A timer that stands still at 1:02:03 and counts as running, so the view stays visible and the
// picture is the same each time. Its start and end events share one subject that is never fired.
struct ShownTimer : IReadOnlyTimer {
    const rx::IReadOnlyReactiveProperty<TimeSpan>& leftTimeRx() const override { return left; }
    DateTime startTime() const override { return {}; }
    DateTime endTime() const override { return {}; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunningRx() const override { return running; }
    rx::Observable<rx::Unit> onTimerStartRx() const override { return never.AsObservable(); }
    rx::Observable<rx::Unit> onTimerEndRx() const override { return never.AsObservable(); }
    void Dispose() override {}
    bool IsDisposed() const override { return false; }
    rx::ReactiveProperty<TimeSpan> left{1h + 2min + 3s};
    rx::ReactiveProperty<bool> running{true};
    rx::Subject<rx::Unit> never;
};

TEST_F(ScreenshotTest, TimerViewDrawsTheTimeLeft) {
    // Cuts the first six characters off the key, so "timer.h" gives "h" and no language table is
    // needed. A key shorter than six characters would make substr throw.
    TimeConverter::SetLookup([](std::string_view key) { return std::string(key.substr(6)); });
    auto* canvas = Canvas();
    const auto loaded = world.templates.LoadFile("timer", testsupport::SourceDir() / "assets/ui/widgets/TimerView.json");
    ASSERT_TRUE(loaded.ok()) << loaded.Describe();
    auto* root = world.templates.Instantiate(*loaded.value, *canvas);
    ShownTimer timer;
    root->GetComponent<TimerView>()->Setup(timer);
    world.Step(2);
    ASSERT_TRUE(world.presenter.Capture(ShotPath("timer_view.png")));
    // The lookup is shared by all users of TimeConverter, so it is cleared once the text has been
    // drawn.
    TimeConverter::SetLookup({});

    const PixelRect box = BoundsOf(*root);
    EXPECT_GT(Count(box, Hex(0xFFFFFF), 60), 40) << "the time is drawn";
}

} // namespace
