#pragma once
#include "platform/core/FrameStages.h"
#include "platform/render/Renderer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

union SDL_Event;

namespace platform::render {
class Device;
}

namespace platform::view {

class SceneRenderer;

// Draws the scene renderer's frame on a device at the end of every frame
// (after the deferred destroys, which run at order -100) and shows it. The
// same presenter runs on the window and on the off-screen surface of a
// screenshot, so both show the same pixels. On SDL's software renderer, whose
// pixels stay from one frame to the next, each frame redraws only what
// changed (render::Renderer::SetRedrawChanges); on a GPU a frame with a change
// is drawn whole. A frame that changed nothing is neither drawn nor shown
// (until the window was exposed again); a capture draws everything.
class FramePresenter {
public:
    static constexpr int kEndOfFrameOrder = stage::kRender.order;

    // `drawEveryFrame` false: nothing is drawn until a capture asks for its
    // frame, for an off-screen run that writes only its last one.
    FramePresenter(FrameLoop& loop, SceneRenderer& scene, render::Device& device, bool drawEveryFrame = true);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    render::Renderer& renderer() { return renderer_; }
    render::Device& device() const { return device_; }
    // Frames run through PresentFrame, shown or not.
    int64_t framesPresented() const { return presented_; }
    // Frames that reached the screen: each changed something (or the overlay drew).
    int64_t framesShown() const { return shown_; }
    // Whether the last frame was shown; false while nothing on screen changes.
    bool lastFrameShown() const { return lastShown_; }

    // Draws and shows one frame now (the frame-loop hook calls this).
    void PresentFrame();
    // Draws the current state of the scenes once more, without showing it,
    // and writes the pixels to a PNG of the device's size: a window's read
    // back, an off-screen surface's written as they are (the same pixels).
    // False (logged) on failure.
    bool Capture(const std::filesystem::path& png);

    // Drawn over the scenes right before each present (the debug console);
    // left out of captures, so screenshots show what a player sees. It says
    // whether it drew anything: the next frame then draws everything again.
    void SetOverlay(std::function<bool()> overlay) { overlay_ = std::move(overlay); }

private:
    static int WatchWindow(void* self, SDL_Event* event);

    SceneRenderer& scene_;
    render::Device& device_;
    render::Renderer renderer_;
    int64_t presented_ = 0;
    int64_t shown_ = 0;
    bool lastShown_ = true;
    bool watching_ = false;
    // Set from SDL's event watch, which runs wherever the event is pushed.
    std::atomic<bool> exposed_{false};
    FrameLoop::Handle handle_;
    std::function<bool()> overlay_;
};

} // namespace platform::view
