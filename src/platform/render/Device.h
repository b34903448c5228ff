#pragma once
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform::render {

// A render target the draw list is replayed on. Both implementations expose
// an SDL_Renderer so the window and the headless screenshots share one code
// path and look the same.
class Device {
public:
    Device();
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual SDL_Renderer* Sdl() const = 0;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Shows the frame (window) or does nothing (off-screen surface).
    virtual void Present() = 0;
    // The pixels in memory that the device's renderer draws into and keeps
    // from frame to frame (SDL's software renderer: the off-screen surface,
    // the window's own surface), so they may be filled directly; null on a GPU.
    virtual SDL_Surface* DrawnSurface() const { return nullptr; }

    // The drawn frame's own pixels (RGBA32, rows from the top) when the device
    // keeps them in memory, so a capture writes them without a copy of the
    // frame; null for a window, whose frame is read back.
    virtual SDL_Surface* FramePixels() const { return nullptr; }

    // Unique per device for the process. Textures remember which device
    // holds their upload: SDL frees a renderer's textures with it, and a new
    // renderer may reuse the old one's address.
    uint64_t Serial() const { return serial_; }
    static bool IsAlive(uint64_t serial);

private:
    uint64_t serial_;
};

} // namespace platform::render
