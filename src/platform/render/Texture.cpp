#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/Device.h"

#include <SDL2/SDL.h>

#include <atomic>

namespace platform::render {
namespace {
std::atomic<uint64_t> g_nextId{1};
} // namespace

std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error("[Render] Cannot convert {} to RGBA: {}", name, SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height, std::string name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("[Render] Cannot create {}x{} texture {}: {}", width, height, name, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), width_(surface->w), height_(surface->h), id_(g_nextId++) {}

Texture::~Texture() {
    ReleaseUpload();
    SDL_FreeSurface(surface_);
}

void Texture::ReleaseUpload() const {
    // A dead device's renderer already freed the upload.
    if (gpu_ && Device::IsAlive(gpuOwner_)) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = 0;
}

SDL_Texture* Texture::Bind(const Device& device) const {
    SDL_Renderer* renderer = device.Sdl();
    if (!renderer) return nullptr;
    if (gpu_ && gpuOwner_ != device.Serial()) ReleaseUpload();
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) {
            Log::Error("[Render] Cannot upload texture {}: {}", name_, SDL_GetError());
            return nullptr;
        }
        gpuOwner_ = device.Serial();
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
    }
    return gpu_;
}

} // namespace platform::render
