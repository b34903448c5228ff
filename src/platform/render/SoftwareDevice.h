#pragma once
#include "platform/render/Device.h"

#include <cstdint>
#include <filesystem>

struct SDL_Surface;

namespace platform::render {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// Off-screen RGBA surface drawn by SDL's software renderer: needs no display
// and no video driver, so tests and screenshot runs work anywhere.
class SoftwareDevice final : public Device {
public:
    SoftwareDevice(int width, int height);
    ~SoftwareDevice() override;
    SoftwareDevice(const SoftwareDevice&) = delete;
    SoftwareDevice& operator=(const SoftwareDevice&) = delete;

    bool IsValid() const { return renderer_ != nullptr; }
    SDL_Renderer* Sdl() const override { return renderer_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Present() override {}
    SDL_Surface* FramePixels() const override { return surface_; }

    // Pixel of the image as written to PNG: x from the left, row from the top.
    Rgba8 ReadPixel(int x, int row) const;
    bool SavePng(const std::filesystem::path& path) const;
    SDL_Surface* Surface() const { return surface_; }
    SDL_Surface* DrawnSurface() const override { return renderer_ ? surface_ : nullptr; }

private:
    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace platform::render
