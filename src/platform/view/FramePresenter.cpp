#include "platform/view/FramePresenter.h"

#include "platform/core/Log.h"
#include "platform/render/Device.h"
#include "platform/view/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform::view {

FramePresenter::FramePresenter(FrameLoop& loop, SceneRenderer& scene, render::Device& device, bool drawEveryFrame)
    : scene_(scene), device_(device), renderer_(device) {
    if (!drawEveryFrame) return;
    handle_ = loop.Add(FramePhase::EndOfFrame, [this] { PresentFrame(); }, kEndOfFrameOrder);
    SDL_RendererInfo info{};
    if (!device.Sdl() || SDL_GetRendererInfo(device.Sdl(), &info) != 0) return;
    // SDL's software renderer keeps its pixels: only what changed is drawn. A
    // GPU's back buffer does not, so a frame is drawn whole or, when nothing
    // changed, not at all.
    const bool keepsPixels = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    renderer_.SetRedrawChanges(true, !keepsPixels);
    if (SDL_RenderGetWindow(device.Sdl())) {
        SDL_AddEventWatch(&FramePresenter::WatchWindow, this);
        watching_ = true;
    }
}

FramePresenter::~FramePresenter() {
    if (watching_) SDL_DelEventWatch(&FramePresenter::WatchWindow, this);
}

int FramePresenter::WatchWindow(void* self, SDL_Event* event) {
    auto* presenter = static_cast<FramePresenter*>(self);
    if (event->type == SDL_WINDOWEVENT && presenter->device_.Sdl() &&
        SDL_GetWindowFromID(event->window.windowID) == SDL_RenderGetWindow(presenter->device_.Sdl())) {
        switch (event->window.event) {
        // What the window showed may be gone: the next frame is drawn and shown whole.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED: presenter->exposed_ = true; break;
        default: break;
        }
    }
    return 1;
}

void FramePresenter::PresentFrame() {
    if (exposed_.exchange(false)) renderer_.ForgetLastFrame();
    scene_.Render(renderer_, device_);
    renderer_.FinishFrame();
    // A frame that changed nothing leaves the shown one as it is.
    bool show = !renderer_.redrawsChanges() || renderer_.LastRedraw().rects > 0;
    if (overlay_ && overlay_()) {
        renderer_.ForgetLastFrame();
        show = true;
    }
    lastShown_ = show;
    if (show) {
        device_.Present();
        ++shown_;
    }
    renderer_.EndFrame();
    ++presented_;
}

bool FramePresenter::Capture(const std::filesystem::path& png) {
    SDL_Renderer* sdl = device_.Sdl();
    if (!sdl) {
        Log::Error("[View] no renderer to capture {} from", png.string());
        return false;
    }
    scene_.Render(renderer_, device_);
    renderer_.ForgetLastFrame();
    renderer_.FinishFrame();
    // An off-screen surface is written as it is: a read-back copy of a tall
    // phone's frame is 8 MB more at the moment the last frame's art is all held.
    SDL_Surface* own = device_.FramePixels();
    if (own && own->format->format == SDL_PIXELFORMAT_RGBA32 && own->w == device_.Width() && own->h == device_.Height() &&
        !SDL_GetRenderTarget(sdl)) {
        if (SDL_RenderFlush(sdl) != 0) {
            Log::Error("[View] cannot finish the frame for {}: {}", png.string(), SDL_GetError());
            return false;
        }
        if (IMG_SavePNG(own, png.string().c_str()) != 0) {
            Log::Error("[View] cannot write {}: {}", png.string(), IMG_GetError());
            return false;
        }
        Log::Info("[View] frame written to {}", png.string());
        return true;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, device_.Width(), device_.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) {
        Log::Error("[View] cannot make a {}x{} surface for {}: {}", device_.Width(), device_.Height(), png.string(), SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0;
    if (!ok) Log::Error("[View] cannot read the frame back for {}: {}", png.string(), SDL_GetError());
    if (ok && IMG_SavePNG(pixels, png.string().c_str()) != 0) {
        Log::Error("[View] cannot write {}: {}", png.string(), IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(pixels);
    if (ok) Log::Info("[View] frame written to {}", png.string());
    return ok;
}

} // namespace platform::view
