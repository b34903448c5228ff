/*
 * Pairs an in-memory surface with an SDL software renderer that draws straight into it, so pixel
 * reads and PNG saves take their data from the surface itself. Construction stops at the first
 * failure and logs it; callers learn of it through IsValid, which tests the renderer, the last
 * thing created.
 */
#include "platform/render/SoftwareDevice.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace platform::render {

SoftwareDevice::SoftwareDevice(int width, int height) : width_(width), height_(height) {
    // Initialises nothing but SDL's bookkeeping: no video driver is required.
    SDL_Init(0);
    if (width <= 0 || height <= 0) {
        Log::Error("[Render] Software device needs a positive size, got {}x{}", width, height);
        return;
    }
    // RGBA32 names a byte order, not a packed integer, so bytes 0 to 3 are r, g, b, a on any
    // endianness; ReadPixel relies on this.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error("[Render] Cannot create {}x{} surface: {}", width, height, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error("[Render] Cannot create software renderer: {}", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SoftwareDevice::~SoftwareDevice() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Rgba8 SoftwareDevice::ReadPixel(int x, int row) const {
    if (!surface_ || x < 0 || row < 0 || x >= width_ || row >= height_) return {};
    // Rows are stepped by pitch, which may exceed width * 4 through padding.
    const auto* bytes = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool SoftwareDevice::SavePng(const std::filesystem::path& path) const {
    if (!surface_) {
        Log::Error("[Render] No surface to save to {}", path.string());
        return false;
    }
    if (IMG_SavePNG(surface_, path.string().c_str()) != 0) {
        Log::Error("[Render] Cannot save {}: {}", path.string(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace platform::render
