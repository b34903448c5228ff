#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/WindowDevice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// A window on SDL's dummy video driver: real window and renderer code paths, no display.
class DummyWindow {
public:
    DummyWindow(int w, int h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    }
    ~DummyWindow() {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* get() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

void FillScene(DrawList& list, const Sprite& sprite) {
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 48, 32}, Color(0.1f, 0.2f, 0.3f));
    list.AddSprite(sprite, Affine2D::TRS({24, 16}, 30, {1, 1}), Rect{-10, -10, 20, 20}, Color(1, 1, 1, 0.75f));
    list.PushClip(Rect{0, 0, 20, 32});
    list.AddFilled(sprite, Affine2D::Identity(), Rect{2, 2, 30, 12}, {FillMethod::Horizontal, FillOrigin::Left, true, 0.6f});
    list.PopClip();
}

TEST(WindowDevice, DrawsTheSamePixelsAsTheSoftwareDevice) {
    DummyWindow window(48, 32);
    if (!window.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    WindowDevice windowDevice(window.get(), false);
    ASSERT_TRUE(windowDevice.IsValid());
    ASSERT_EQ(windowDevice.Width(), 48);
    SoftwareDevice softwareDevice(48, 32);

    const Sprite sprite = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    DrawList list;
    FillScene(list, sprite);
    Renderer onWindow(windowDevice);
    Renderer offScreen(softwareDevice);
    onWindow.Clear(Color::Black());
    onWindow.Draw(list);
    offScreen.Clear(Color::Black());
    offScreen.Draw(list);

    std::vector<uint8_t> pixels(48 * 32 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(windowDevice.Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 48 * 4), 0);
    int different = 0;
    for (int row = 0; row < 32; ++row) {
        for (int x = 0; x < 48; ++x) {
            const uint8_t* p = &pixels[(row * 48 + x) * 4];
            const Rgba8 fromWindow{p[0], p[1], p[2], 255};
            Rgba8 fromSurface = softwareDevice.ReadPixel(x, row);
            fromSurface.a = 255;
            different += Near(fromWindow, fromSurface, 2) ? 0 : 1;
        }
    }
    EXPECT_EQ(different, 0);
    windowDevice.Present();
}

TEST(WindowDevice, WithoutAWindowIsInvalidAndDrawsNothing) {
    WindowDevice device(nullptr);
    EXPECT_FALSE(device.IsValid());
    Renderer renderer(device);
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 4, 4}, Color::White());
    renderer.Clear(Color::Black());
    renderer.Draw(list);
    EXPECT_EQ(renderer.LastStats().items, 0);
}

} // namespace
