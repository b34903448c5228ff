/*
 * Checks what the scene renderer puts on the screen and how the frame presenter shows and saves
 * it. Most tests place coloured sprites in a ViewFixture, draw a frame and read a pixel where
 * sprites overlap or should be missing: draw order, culling, cameras, flips and tints are judged
 * this way. The presenter tests swap in small devices of their own, one that hides the stored
 * frame and one that counts presents. Sorting layer names are shared between tests, so the test
 * that defines them clears them again.
 */
#include "ViewFixture.h"

#include "platform/render/MaterialProperty.h"
#include "platform/render/WindowDevice.h"
#include "platform/view/SortingLayers.h"

#include "support/TempDir.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace viewtest {
namespace {

// One pair of overlapping sprites: layer, order and depth for each, and the colour that has to end
// on top.
struct OrderCase {
    const char* name;
    int layerA, orderA;
    float zA;
    int layerB, orderB;
    float zB;
    Rgba8 top; // red is A, blue is B
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of OrderCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class DrawOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Sorting layer beats order, order beats depth, and among equals the
// farther sprite (larger z) is drawn first.
TEST_P(DrawOrderTest, OverlappingSpritesDrawInSortingOrder) {
    const OrderCase& c = GetParam();
    ViewFixture f;
    // A is enabled first, so B would win a tie. Each case that expects red therefore fails if its
    // rule is ignored and the enable order decides instead.
    auto* a = f.AddSprite("A", kRed, {0, 0, c.zA});
    auto* b = f.AddSprite("B", kBlue, {0, 0, c.zB});
    a->setSortingLayer(c.layerA);
    a->setSortingOrder(c.orderA);
    b->setSortingLayer(c.layerB);
    b->setSortingOrder(c.orderB);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), c.top);
}

// The values read layer, order, z for A, then for B. In the first case A has layer 1 with order
// -50 and still covers B with layer 0 and order 50. The names end up in the test names, so they
// have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrderTest,
                         ::testing::Values(OrderCase{"LayerBeatsOrder", 1, -50, 0, 0, 50, 0, kRed},
                                           OrderCase{"OrderWithinLayer", 0, 3, 0, 0, 2, 0, kRed},
                                           OrderCase{"FartherDrawsFirst", 0, 0, 0, 0, 0, 2, kRed},
                                           OrderCase{"NearerOnTop", 0, 0, 1, 0, 0, -1, kBlue},
                                           OrderCase{"DepthLosesToOrder", 0, 1, 5, 0, 0, -5, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both sprites share layer, order and depth, which leaves the moment of enabling as the one thing
// that can decide.
TEST(SceneRenderer, TiesDrawInEnableOrder) {
    ViewFixture f;
    auto* a = f.AddSprite("A", kRed);
    f.AddSprite("B", kBlue);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);

    // Re-enabling A makes it the latest: it now draws over B.
    a->setEnabled(false);
    a->setEnabled(true);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
}

TEST(SceneRenderer, TiesDrawInEnableOrderAmongSpritesSortedByDepth) {
    // Enough sprites on one spot that a sort which does not keep ties in
    // their order would move some of them; one farther off makes the frame sort.
    ViewFixture f;
    f.AddSprite("Far", kBlue, {2, 0, 5});
    // A third of them lie at z 0: i = 0, 3 and so on up to 39, which is odd and so red. The ones
    // just before it, 37 and 38, lie at z 1 and are covered.
    for (int i = 0; i < 40; ++i) f.AddSprite("Near" + std::to_string(i), i % 2 ? kRed : kBlue, {0, 0, i % 3 ? 1.0f : 0.0f});
    // The nearer (z 0) draw over the farther (z 1), and the last enabled of them, the 40th, is red.
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
    EXPECT_COLOUR(f.At(2, 0), kBlue);

    // Ties with the z 0 group and was enabled after all of them, so it goes on top.
    auto* last = f.AddSprite("Nearest", kBlue, {0, 0, 0});
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);
    // With it gone, the order among the rest has to be what it was before.
    last->setEnabled(false);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
}

TEST(SceneRenderer, SpritesWhoseDepthIsNotANumberDrawAsFlatOnes) {
    // Enough of them among sorted depths that a sort given no order for them
    // would read past its range or scatter the ties.
    ViewFixture f;
    f.AddSprite("Far", kBlue, {2, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so it would look equal to both 0 and 1, which are not
    // equal to each other; a sort needs an order without such contradictions. Here i = 39 gets NaN
    // and is red.
    for (int i = 0; i < 40; ++i) f.AddSprite("Spot" + std::to_string(i), i % 2 ? kRed : kBlue, {0, 0, i % 3 ? 1.0f : nan});
    // The last of them, the 39th, is red and not a number: drawn at depth 0, over those at 1.
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
    EXPECT_COLOUR(f.At(2, 0), kBlue);
    // Added last at a true 0, it covers the NaN sprites if they count as depth 0, since the tie
    // falls to the one enabled later.
    f.AddSprite("Flat", kBlue, {0, 0, 0});
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);
}

TEST(SceneRenderer, DrawsOnlyActiveEnabledRenderersOfLoadedScenes) {
    ViewFixture f;
    auto* hidden = f.AddSprite("Hidden", kRed, {-2, 0, 0});
    auto* disabled = f.AddSprite("Disabled", kRed, {2, 0, 0});
    auto* destroyed = f.AddSprite("Destroyed", kRed, {0, 2, 0});
    // The one sprite that should be drawn, which also shows that the grey elsewhere is not just an
    // empty frame.
    f.AddSprite("Shown", kBlue, {0, -2, 0});
    hidden->node().SetActive(false);
    disabled->setEnabled(false);
    // The renderer goes with its node, so the pointer is not used after this.
    platform::scene::Object::Destroy(&destroyed->node());

    // A scene of another manager is not this renderer's to draw.
    platform::scene::SceneManager other(f.loop);
    Node* foreign = other.CreateScene("Other").CreateNode("Foreign");
    foreign->setLocalPosition({-2, -2, 0});
    foreign->AddComponent<platform::view::SpriteRenderer>(SolidSprite(kRed));

    f.Frame();
    EXPECT_COLOUR(f.At(-2, 0), kGrey);
    EXPECT_COLOUR(f.At(2, 0), kGrey);
    EXPECT_COLOUR(f.At(0, 2), kGrey);
    EXPECT_COLOUR(f.At(-2, -2), kGrey);
    EXPECT_COLOUR(f.At(0, -2), kBlue);
    // Counts the items as well as looking at pixels, so a sprite submitted but hidden would be
    // noticed.
    EXPECT_EQ(f.sceneRenderer.LastStats().drawables, 1);
}

TEST(SceneRenderer, UnloadedSceneDisappearsFromTheFrame) {
    ViewFixture f;
    f.scenes.Register("Level", [](platform::scene::Scene& s) {
        s.CreateNode("Item")->AddComponent<platform::view::SpriteRenderer>(SolidSprite(kRed));
    });
    // Loaded additively so that the fixture's own scene, with the camera, stays.
    f.scenes.LoadScene("Level", platform::scene::LoadSceneMode::Additive);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
    f.scenes.UnloadScene("Level");
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kGrey);
}

TEST(SceneRenderer, CamerasCullLayersAndDrawInDepthOrder) {
    ViewFixture f;
    // One bit for each layer: this clears bit 3 and leaves the others set, so the main camera sees
    // all but layer 3.
    f.camera->camera().cullingMask = ~(1u << 3);
    auto* secret = f.AddSprite("OnLayer3", kRed, {-2, 0, 0});
    secret->node().setLayer(3);
    f.AddSprite("OnLayer0", kBlue, {2, 0, 0});
    f.Frame();
    EXPECT_COLOUR(f.At(-2, 0), kGrey);
    EXPECT_COLOUR(f.At(2, 0), kBlue);

    // A second, later camera over the left half sees only layer 3 and clears its viewport green.
    Node* node = f.scene.CreateNode("Overlay camera");
    auto* second = node->AddComponent<platform::view::Camera>();
    second->camera().orthographicSize = 5;
    second->camera().viewport = {0, 0, 0.5f, 1};
    second->camera().cullingMask = 1u << 3;
    // Higher than the main camera's depth, so this one draws after it and its clear replaces the
    // left half.
    second->camera().depth = 1;
    second->camera().clearColor = Color::FromRgba8(0, 255, 0);
    f.Frame();
    // The left camera shows 5 x 10 units on 50 x 100 pixels: x = -2 lands 5 pixels in.
    EXPECT_COLOUR(f.device.ReadPixel(5, 49), kRed);
    // The middle of the left half, where the second camera shows neither sprite and its clear
    // colour remains.
    EXPECT_COLOUR(f.device.ReadPixel(25, 49), kGreen);
    // Lands at column 70, outside the second camera's viewport, so the main camera's picture still
    // stands.
    EXPECT_COLOUR(f.At(2, 0), kBlue);
    EXPECT_EQ(f.sceneRenderer.LastStats().cameras, 2);
}

TEST(SceneRenderer, CameraFollowsItsNode) {
    ViewFixture f;
    f.AddSprite("Item", kRed, {3, 0, 0});
    // Item and camera move by the same 3 units, which leaves the item in the middle of the screen.
    f.camera->node().setLocalPosition({3, 0, 0});
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
}

TEST(SpriteRenderer, FlipMirrorsAboutThePivot) {
    ViewFixture f;
    // Left half red, right half blue; bottom rows green (rows from the top).
    auto texture = Paint(20, 20, [](int x, int row) { return row >= 15 ? kGreen : x < 10 ? kRed : kBlue; });
    Node* node = f.scene.CreateNode("Flag");
    // 20 pixels at 10 to the unit make a square of 2 x 2 units, from -1 to 1 about its centre.
    auto* sprite = node->AddComponent<platform::view::SpriteRenderer>(platform::render::Sprite::FromTexture(texture, 10));
    f.Frame();
    EXPECT_COLOUR(f.At(-0.5f, 0), kRed);
    EXPECT_COLOUR(f.At(0.5f, 0), kBlue);
    EXPECT_COLOUR(f.At(0, -0.8f), kGreen);

    sprite->setFlipX(true);
    sprite->setFlipY(true);
    f.Frame();
    // Flipped both ways, this point shows what was at (0.5, 0.3): column 15, row 7, which is blue.
    // The green band has moved to y above 0.5, clear of the sample.
    EXPECT_COLOUR(f.At(-0.5f, -0.3f), kBlue);
    EXPECT_COLOUR(f.At(0.5f, -0.3f), kRed);
    EXPECT_COLOUR(f.At(0, 0.8f), kGreen);
    const platform::Rect bounds = sprite->WorldBounds();
    // The pivot is the centre, so mirroring leaves the bounds as they were.
    EXPECT_NEAR(bounds.width, 2, 1e-4);
    EXPECT_NEAR(bounds.x, -1, 1e-4);
}

TEST(SpriteRenderer, TintAndMaterialParametersReachThePixels) {
    ViewFixture f;
    // White, so that the tint alone gives the colour that is read back.
    auto* tinted = f.AddSprite("Tinted", {255, 255, 255, 255}, {-2, 0, 0});
    tinted->setColor(Color(1, 0, 0));
    auto* grey = f.AddSprite("Grey", kRed, {2, 0, 0});
    ASSERT_TRUE(grey->SetMaterialParam("_Greyscale", 1));
    f.Frame();
    EXPECT_COLOUR(f.At(-2, 0), kRed);
    const Rgba8 g = f.At(2, 0);
    EXPECT_NEAR(g.r, g.g, 3);
    EXPECT_NEAR(g.g, g.b, 3);
    // Pure red turns into grey by its luma weight: 0.299 * 255 is about 76.
    EXPECT_NEAR(g.r, 0.299 * 255, 4);

    // A fully transparent tint submits nothing.
    tinted->setColor(Color(1, 1, 1, 0));
    f.Frame();
    EXPECT_COLOUR(f.At(-2, 0), kGrey);
}

TEST(SortingLayers, DefaultStaysFirstAndNamesResolve) {
    // Default is listed second and Board twice: Default moves to the front and the repeat is
    // dropped, which leaves Board 1, Items 2 and Popups 3.
    platform::view::SortingLayers::Define({"Board", "Default", "Items", "Board", "Popups"});
    using platform::view::SortingLayers;
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Board", "Items", "Popups"}));
    EXPECT_EQ(SortingLayers::ValueOf("Items"), 2);
    EXPECT_EQ(SortingLayers::ValueOf("Missing"), std::nullopt);
    EXPECT_EQ(SortingLayers::NameOf(3), "Popups");
    EXPECT_EQ(SortingLayers::NameOf(9), "");

    ViewFixture f;
    auto* low = f.AddSprite("Low", kRed);
    auto* high = f.AddSprite("High", kBlue);
    EXPECT_TRUE(low->setSortingLayerName("Popups"));
    // An unknown name is refused and the sprite keeps the layer it had.
    EXPECT_FALSE(high->setSortingLayerName("Nowhere"));
    EXPECT_EQ(high->sortingLayerName(), "Default");
    f.Frame();
    // High was enabled later and would win a tie, so red here comes from the Popups layer.
    EXPECT_COLOUR(f.At(0, 0), kRed);
    // The names are static and outlive the test; without this the tests that follow would see
    // them.
    SortingLayers::Define({});
}

TEST(FramePresenter, CaptureWritesTheFrameAsPng) {
    ViewFixture f;
    f.AddSprite("Item", kRed, {2, 2, 0});
    f.Frame();
    testsupport::TempDir dir;
    ASSERT_TRUE(f.presenter.Capture(dir / "frame.png"));
    SDL_Surface* loaded = IMG_Load((dir / "frame.png").string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded file may have another pixel layout; converting it fixes the bytes as R, G, B, A
    // for the comparison below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the assertion, which may leave the test early.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, f.device.Width());
    EXPECT_EQ(rgba->h, f.device.Height());
    // One pixel on the sprite and one on the background. At 10 pixels to the unit, (2, 2) lies 20
    // right of and 20 above the centre, about column 70 and row 29.
    for (auto [x, row] : {std::pair{70, 29}, std::pair{5, 5}}) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch + x * 4;
        EXPECT_COLOUR((Rgba8{p[0], p[1], p[2], p[3]}), f.device.ReadPixel(x, row));
    }
    EXPECT_COLOUR(f.device.ReadPixel(70, 29), kRed);
    SDL_FreeSurface(rgba);

    // A device that cannot draw has nothing to capture.
    platform::render::SoftwareDevice broken(0, 0);
    platform::view::FramePresenter none(f.loop, f.sceneRenderer, broken);
    EXPECT_FALSE(none.Capture(dir / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

// The same renderer, but a device that keeps no frame of its own in memory, as a window's.
class ReadBackDevice final : public platform::render::Device {
public:
    // Keeps a reference, so the wrapped device has to outlive this one. FramePixels is not
    // forwarded, which is the whole difference between the two.
    explicit ReadBackDevice(const platform::render::SoftwareDevice& inner) : inner_(inner) {}
    SDL_Renderer* Sdl() const override { return inner_.Sdl(); }
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    // Does nothing, so showing through this wrapper leaves the shared surface as it is.
    void Present() override {}

private:
    const platform::render::SoftwareDevice& inner_;
};

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so a
// caller comparing two files should also check that they are not empty.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An off-screen surface is written as it is, without a read-back copy; the
// file is the one a read-back writes, for a first frame and for a frame whose
// changes alone were redrawn.
TEST(FramePresenter, CaptureOfAnOffScreenSurfaceWritesWhatAReadBackWrites) {
    ViewFixture f;
    // The comparison means something only if the fixture's device does offer its pixels.
    ASSERT_NE(f.device.FramePixels(), nullptr);
    f.AddSprite("Item", kRed, {2, 2, 0});
    Node* glass = f.scene.CreateNode("Glass");
    glass->setLocalPosition({-1, -1, 0});
    glass->AddComponent<platform::view::SpriteRenderer>(platform::render::Sprite::FromTexture(
        Paint(20, 20, [](int x, int row) {
            // Each texel differs in colour and alpha, so swapped channels or rows would show in
            // the file. The largest values, 19 * 12 = 228 and 60 + 19 * 9 = 231, still fit a byte.
            return Rgba8{static_cast<uint8_t>(x * 12), static_cast<uint8_t>(row * 12), 90, static_cast<uint8_t>(60 + x * 9)};
        }),
        10));
    ReadBackDevice window(f.device);
    platform::view::FramePresenter readBack(f.loop, f.sceneRenderer, window, false);
    testsupport::TempDir dir;
    for (const char* when : {"first", "moved"}) {
        // A small move changes part of the picture, which makes the second pass a frame that is
        // redrawn in part.
        if (std::string(when) == "moved") glass->setLocalPosition({-0.5f, -1.5f, 0});
        // One frame serves both captures, so any difference comes from the way the pixels were
        // fetched.
        f.Frame();
        const std::filesystem::path own = dir / (std::string(when) + "-own.png"), read = dir / (std::string(when) + "-read.png");
        ASSERT_TRUE(f.presenter.Capture(own)) << when;
        ASSERT_TRUE(readBack.Capture(read)) << when;
        const std::string ownBytes = FileBytes(own);
        // Two missing or empty files would compare equal, so this is checked first.
        EXPECT_FALSE(ownBytes.empty()) << when;
        EXPECT_EQ(ownBytes, FileBytes(read)) << when;
    }
}

// A window device that counts what reaches the screen.
class CountingWindowDevice final : public platform::render::Device {
public:
    // The SDL window is made and destroyed by the caller and has to outlive this device.
    explicit CountingWindowDevice(SDL_Window* window) : inner_(window, false) {}
    SDL_Renderer* Sdl() const override { return inner_.Sdl(); }
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    // Counts before passing the call on, so the number is that of real presents, apart from the
    // presenter's own tally.
    void Present() override {
        ++presents;
        inner_.Present();
    }
    int presents = 0;

private:
    platform::render::WindowDevice inner_;
};

TEST(FramePresenter, AFrameThatChangedNothingIsNeitherDrawnNorShownUntilTheWindowIsExposed) {
    // SDL's dummy driver needs no display. The hint is read when video starts, so it comes before
    // the init.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the device and the presenter before the window is destroyed and
        // video is shut down, as both still use them.
        platform::FrameLoop loop;
        platform::scene::SceneManager scenes{loop};
        platform::scene::Scene& scene = scenes.CreateScene("Main");
        platform::view::SceneRenderer sceneRenderer{scenes};
        CountingWindowDevice device(window);
        ASSERT_NE(device.Sdl(), nullptr);
        platform::view::FramePresenter presenter{loop, sceneRenderer, device};
        scene.CreateNode("Camera")->AddComponent<platform::view::Camera>()->camera().orthographicSize = 5;
        Node* item = scene.CreateNode("Item");
        item->AddComponent<platform::view::SpriteRenderer>(SolidSprite(kRed));

        struct Step {
            const char* what;
            std::function<void()> before;
            bool shown;
        };
        bool overlayDraws = false;
        // The callback's result tells the presenter whether the overlay drew something in this
        // frame.
        presenter.SetOverlay([&overlayDraws] { return overlayDraws; });
        // The steps build on each other and cannot be reordered: each rest step follows a shown
        // one and proves that the reason to draw was used up. The frame after the overlay goes is
        // shown as well, since its picture has to be cleared away.
        const Step steps[] = {
            {"the first frame", [] {}, true},
            {"nothing changed", [] {}, false},
            {"still nothing", [] {}, false},
            {"the item moved", [item] { item->setLocalPosition({1, 0, 0}); }, true},
            {"at rest again", [] {}, false},
            {"the window was exposed",
             [window] {
                 // The event goes through SDL's queue, as one from a real window would, and
                 // carries the window's id so that it can be matched.
                 SDL_Event exposed{};
                 exposed.type = SDL_WINDOWEVENT;
                 exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
                 exposed.window.windowID = SDL_GetWindowID(window);
                 SDL_PushEvent(&exposed);
             },
             true},
            {"at rest after the exposure", [] {}, false},
            {"the overlay drew", [&overlayDraws] { overlayDraws = true; }, true},
            {"the overlay went", [&overlayDraws] { overlayDraws = false; }, true},
            {"at rest after the overlay", [] {}, false},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.before();
            // Taken after the step's change and before the frame, so the difference is what this
            // single frame presented.
            const int before = device.presents;
            loop.Step(1);
            EXPECT_EQ(device.presents - before, step.shown ? 1 : 0);
            EXPECT_EQ(presenter.lastFrameShown(), step.shown);
            if (!step.shown) {
                EXPECT_EQ(presenter.renderer().LastRedraw().rects, 0) << "nothing drawn";
            }
        }
        // Every frame counts as presented, shown or not: 10 steps give 10, of which 5 reach the
        // screen.
        EXPECT_EQ(presenter.framesPresented(), static_cast<int64_t>(std::size(steps)));
        EXPECT_EQ(presenter.framesShown(), device.presents);
        // Clears what is left in SDL's queue, which the whole process shares, so that no later
        // test receives it.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace viewtest
