/*
 * Keeps an image as RGBA pixels in memory plus at most one upload to a renderer, both made when
 * needed. A deferred texture starts with a drawing function and no surface: Bind asks Pixels when
 * the upload is stale, Pixels calls Draw, and ReleasePixels goes back to the undrawn state. A part
 * measures as its sheet but stores one rectangle, drawn through the sheet's CopyPart. Pixel and
 * upload state changes inside const methods without a lock, so threads sharing a texture must take
 * turns.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/Device.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>

namespace platform::render {
namespace {
// Atomic, so textures constructed on different threads get different ids. Counting starts at 1,
// above the field's default of 0.
std::atomic<uint64_t> g_nextId{1};
} // namespace

namespace {
// Takes ownership of `surface`; null when it cannot be had as RGBA.
SDL_Surface* AsRgba(SDL_Surface* surface, const std::string& name) {
    // Null passes straight through, so callers can hand over a loader's result unchecked. Once a
    // conversion is tried the original is freed, even if it failed, and must not be touched again.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) Log::Error("[Render] Cannot convert {} to RGBA: {}", name, SDL_GetError());
    return converted;
}
} // namespace

std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface, std::string name) {
    surface = AsRgba(surface, name);
    if (!surface) return nullptr;
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::string name, std::function<SDL_Surface*()> draw,
                                           std::function<SDL_Surface*(int, int, int, int)> drawPart) {
    if (width <= 0 || height <= 0 || !draw) return nullptr;
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(name), std::move(draw), std::move(drawPart)));
}

Texture::Texture(int width, int height, std::string name, std::function<SDL_Surface*()> draw,
                 std::function<SDL_Surface*(int, int, int, int)> drawPart)
    : draw_(std::move(draw)), drawPart_(std::move(drawPart)), name_(std::move(name)), width_(width), height_(height),
      pixelsWidth_(width), pixelsHeight_(height), id_(g_nextId++) {}

std::shared_ptr<Texture> Texture::PartOf(std::shared_ptr<const Texture> sheet, int x, int y, int w, int h, std::string name) {
    // Written as x > Width() - w because x + w could overflow for large arguments; the earlier
    // tests make w positive, so the subtraction cannot.
    if (!sheet || x < 0 || y < 0 || w <= 0 || h <= 0 || x > sheet->Width() - w || y > sheet->Height() - h) return nullptr;
    // The drawing function keeps this plain pointer, which stays valid because the part also owns
    // the sheet through sheet_. No drawPart is given: CopyPart on a part uses its own pixels or
    // asks the sheet.
    const Texture* from = sheet.get();
    auto part = std::shared_ptr<Texture>(new Texture(sheet->Width(), sheet->Height(), std::move(name),
                                                     [from, x, y, w, h] { return from->CopyPart(x, y, w, h); }, {}));
    part->pixelsX_ = x;
    part->pixelsY_ = y;
    part->pixelsWidth_ = w;
    part->pixelsHeight_ = h;
    part->sheet_ = std::move(sheet);
    return part;
}

SDL_Surface* Texture::CopyPart(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > width_ - w || y > height_ - h) return nullptr;
    // A part kept alone copies what it holds; the rest is the sheet's.
    if (sheet_ && !HoldsTexels(x, y, x + w, y + h)) return sheet_->CopyPart(x, y, w, h);
    // Tried only while the whole is undrawn, since existing pixels may have been written to and
    // the copy must show that. A missing or wrongly sized result falls through to drawing the
    // whole.
    if (!surface_ && drawPart_) {
        SDL_Surface* part = AsRgba(drawPart_(x, y, w, h), name_);
        if (part && part->w == w && part->h == h) return part;
        if (part) SDL_FreeSurface(part);
    }
    // Noted before Pixels(), which may draw. Only pixels made for this very copy are let go of at
    // the end; those that were there before stay.
    const bool drawnBefore = surface_ != nullptr;
    SDL_Surface* whole = Pixels();
    if (!whole) return nullptr;
    // Coordinates are the texture's, but the surface starts at pixelsX_, pixelsY_: in a part
    // starting at x = 8, texel 10 is column 2, byte 8 of its row. Rows are copied singly because
    // either pitch may exceed the row's pixels.
    SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (piece)
        for (int row = 0; row < h; ++row)
            std::memcpy(static_cast<uint8_t*>(piece->pixels) + row * piece->pitch,
                        static_cast<const uint8_t*>(whole->pixels) + (y - pixelsY_ + row) * whole->pitch + (x - pixelsX_) * 4,
                        static_cast<size_t>(w) * 4);
    if (!drawnBefore) ReleasePixels();
    return piece;
}

void Texture::Draw() const {
    // The drawing_ flag stops recursion: a drawing function that reads this same texture gets null
    // from Pixels() instead of starting another drawing.
    if (surface_ || !draw_ || drawing_) return;
    drawing_ = true;
    SDL_Surface* made = AsRgba(draw_(), name_);
    drawing_ = false;
    if (!made) Log::Error("[Render] {} cannot be drawn; it shows nothing", name_);
    // Whoever holds the texture measured it at its size: a failed drawing is transparent, and
    // one a pixel off that size (a rasteriser keeps a drawing's aspect ratio) keeps its
    // top-left pixels on a transparent page of the size.
    if (!made || made->w != pixelsWidth_ || made->h != pixelsHeight_) {
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pixelsWidth_, pixelsHeight_, 32, SDL_PIXELFORMAT_RGBA32);
        if (page) {
            SDL_FillRect(page, nullptr, 0);
            if (made) {
                // A plain copy is needed here. Blending onto the transparent page would multiply
                // colour by alpha, turning half-transparent white into half-transparent grey.
                SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(made, nullptr, page, nullptr);
            }
        }
        if (made) SDL_FreeSurface(made);
        made = page;
        // Without even a page surface_ stays null, so the next read tries to draw again.
        if (!made) return;
    }
    surface_ = made;
    dirty_ = true;
}

bool Texture::ReleasePixels() const {
    // A version other than 0 means MarkDirty was called, and drawing again would lose what was
    // written. Such a texture keeps its pixels until it is destroyed.
    if (!draw_ || !surface_ || contentVersion_ != 0) return false;
    ReleaseUpload();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    dirty_ = true;
    return true;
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
    : surface_(surface), name_(std::move(name)), width_(surface->w), height_(surface->h), pixelsWidth_(surface->w),
      pixelsHeight_(surface->h), id_(g_nextId++) {}

Texture::~Texture() {
    ReleaseUpload();
    // A deferred texture that was not drawn has a null surface here, which SDL accepts.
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
    // There is one upload at a time, so a texture used by two devices in turn is uploaded anew at
    // every switch.
    if (gpu_ && gpuOwner_ != device.Serial()) ReleaseUpload();
    if (!gpu_) {
        // A part kept alone is uploaded alone; the renderer maps its texture coordinates onto it.
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixelsWidth_, pixelsHeight_);
        if (!gpu_) {
            Log::Error("[Render] Cannot upload texture {}: {}", name_, SDL_GetError());
            return nullptr;
        }
        gpuOwner_ = device.Serial();
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
        // A new SDL texture has no defined contents, so it must be filled even if the pixels have
        // not changed since the last upload.
        dirty_ = true;
    }
    if (dirty_) {
        // This is where a deferred texture gets drawn for the screen. On null, dirty_ stays set
        // and the next Bind tries again.
        SDL_Surface* pixels = Pixels();
        if (!pixels) return nullptr;
        SDL_UpdateTexture(gpu_, nullptr, pixels->pixels, pixels->pitch);
        dirty_ = false;
    }
    return gpu_;
}

} // namespace platform::render
