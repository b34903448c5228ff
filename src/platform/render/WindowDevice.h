#pragma once
#include "platform/render/Device.h"

#include <string_view>

struct SDL_Window;

namespace platform::render {

// Whether a GL_RENDERER string names an implementation that draws on the processor.
bool IsSoftwareGl(std::string_view glRenderer);

// SDL_Renderer on a window the app created. Uses the accelerated renderer
// when there is one and falls back to the software one, so the same draw
// calls run on every machine; a GL drawn on the processor counts as none.
class WindowDevice final : public Device {
public:
    explicit WindowDevice(SDL_Window* window, bool vsync = true);
    ~WindowDevice() override;
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    bool IsValid() const { return renderer_ != nullptr; }
    SDL_Renderer* Sdl() const override { return renderer_; }
    // Output size of the renderer (differs from the window size on high-DPI screens).
    int Width() const override;
    int Height() const override;
    void Present() override;
    // The window's surface while SDL's software renderer draws into it.
    SDL_Surface* DrawnSurface() const override;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
};

} // namespace platform::render
