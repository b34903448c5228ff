#include "platform/render/WindowDevice.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstring>
#include <string_view>

namespace platform::render {

namespace {

// The GL implementation's own name, read through the renderer's current context.
std::string_view GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view{};
}

} // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"};
    for (std::string_view name : kSoftware)
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

WindowDevice::WindowDevice(SDL_Window* window, bool vsync) : window_(window) {
    if (!window) {
        Log::Error("[Render] Window device needs a window");
        return;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!renderer_) {
        Log::Warning("[Render] No accelerated renderer ({}), using the software one", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
        // A GL drawn by the processor redraws and presents whole frames on the
        // processor; SDL's software renderer keeps its pixels, so only what
        // changed is drawn. A renderer asked for by name is left as it is.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
            const std::string_view gl = GlRendererName();
            if (IsSoftwareGl(gl)) {
                Log::Info("[Render] {} draws GL on the processor; using the software renderer", gl);
                SDL_DestroyRenderer(renderer_);
                // SDL would show the software renderer's surface through a GL texture
                // again; the window system's own framebuffer copies only pixels.
                if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr)
                    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (!renderer_) {
        Log::Error("[Render] Cannot create a renderer for the window: {}", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

WindowDevice::~WindowDevice() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

int WindowDevice::Width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowDevice::Height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Surface* WindowDevice::DrawnSurface() const {
    // The software renderer draws into the window's surface itself; asked
    // each frame, as a resize makes the window a new one.
    return software_ && window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void WindowDevice::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

} // namespace platform::render
