#include "platform/render/WindowDevice.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

namespace platform::render {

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
    }
    if (!renderer_) {
        Log::Error("[Render] Cannot create a renderer for the window: {}", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

void WindowDevice::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

} // namespace platform::render
