/*
 * Draws one list through two devices, an SDL window and an off-screen surface, and counts the
 * pixels that disagree. DummyWindow supplies the window without a display; a WindowDevice built on
 * it goes to DifferentPixels, which makes a SoftwareDevice of the same size and compares the two
 * frames.
 */
#pragma once
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/WindowDevice.h"

#include <SDL2/SDL.h>

#include <vector>

namespace rendertest {

using platform::Color;
using platform::render::Renderer;
using platform::render::SoftwareDevice;

// A window on SDL's dummy video driver: real window and renderer code paths, no display.
class DummyWindow {
public:
    DummyWindow(int w, int h) {
        // The hint has to be set before the video subsystem starts, since SDL picks its driver
        // then. If the start or the window creation fails, get() returns null and the caller must
        // check it.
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

// Pixels where the window's frame and the off-screen one differ, after both drew `list`.
inline int DifferentPixels(platform::render::WindowDevice& windowDevice, platform::render::DrawList& list, double shaderTime = 0) {
    SoftwareDevice softwareDevice(windowDevice.Width(), windowDevice.Height());
    Renderer onWindow(windowDevice);
    Renderer offScreen(softwareDevice);
    onWindow.SetShaderTime(shaderTime);
    offScreen.SetShaderTime(shaderTime);
    onWindow.Clear(Color::Black());
    onWindow.Draw(list);
    offScreen.Clear(Color::Black());
    offScreen.Draw(list);

    const int w = windowDevice.Width(), h = windowDevice.Height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
    // Read before Present, because SDL does not keep the back buffer's contents valid after it.
    if (SDL_RenderReadPixels(windowDevice.Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return -1;
    int different = 0;
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &pixels[static_cast<size_t>((row * w + x) * 4)];
            // Both alphas are forced to 255, so the colour channels alone decide.
            const Rgba8 fromWindow{p[0], p[1], p[2], 255};
            Rgba8 fromSurface = softwareDevice.ReadPixel(x, row);
            fromSurface.a = 255;
            different += Near(fromWindow, fromSurface, 2) ? 0 : 1;
        }
    }
    windowDevice.Present();
    return different;
}


} // namespace rendertest
