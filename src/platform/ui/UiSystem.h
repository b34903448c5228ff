#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform::render {
class DrawList;
class ISpriteSource;
class OrthographicCamera;
} // namespace platform::render

namespace platform::text {
class FontLibrary;
class TextStyleSheet;
} // namespace platform::text

namespace platform::ui {

class Canvas;
class RectTransform;
struct RaycastResult;

// The shared state of the interface: the screen (size and safe area), the
// fonts and sprites labels and images resolve names against, the enabled
// canvases, and the queue of layouts to rebuild. Once per frame, in
// LateUpdate after the components' own LateUpdate, it sizes the root
// canvases and rebuilds the queued layouts; the app then submits the
// canvases to its draw lists before rendering.
//
// The first system constructed becomes current (as the frame loop does);
// components find it through Current().
class UiSystem {
public:
    // After the scene's LateUpdate (order 0), so scroll views have moved.
    static constexpr int kLayoutOrder = 1000;

    explicit UiSystem(FrameLoop& frameLoop);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();
    static void SetCurrent(UiSystem* system);

    FrameLoop& frameLoop() const { return frameLoop_; }

    // Output pixels. Root canvases follow the next layout update.
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 pixels);
    // The part of the screen free of notches and rounded corners, in pixels
    // from the bottom-left; the whole screen until set.
    Rect safeArea() const;
    void SetSafeArea(Rect pixels);
    void ClearSafeArea() { hasSafeArea_ = false; }

    void SetFonts(text::FontLibrary* fonts) { fonts_ = fonts; }
    text::FontLibrary* fonts() const { return fonts_; }
    void SetStyleSheet(const text::TextStyleSheet* styles) { styles_ = styles; }
    const text::TextStyleSheet* styleSheet() const { return styles_; }
    void SetSprites(const render::ISpriteSource* sprites) { sprites_ = sprites; }
    const render::ISpriteSource* sprites() const { return sprites_; }

    // Canvases register themselves while enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Root canvases in submission order (ascending sorting layer and order,
    // then registration order).
    std::vector<Canvas*> RootCanvases() const;

    // Sizes root canvases and rebuilds queued layouts now (LateUpdate does it
    // every frame; tests and tools call it after building a tree).
    void UpdateLayout();
    void QueueLayoutRebuild(RectTransform& layoutRoot);
    bool rebuildingLayout() const { return rebuilding_; }
    // Whether some layout waits for the next UpdateLayout.
    bool layoutPending() const { return !layoutQueue_.empty(); }

    // Screen-space overlay canvases, in screen pixels: Renderer::Draw(list).
    void Submit(render::DrawList& list) const;
    // Canvases rendered by `camera`, in its world space: Renderer::Draw(list, camera).
    void Submit(render::DrawList& list, const render::OrthographicCamera& camera) const;

    // Every raycast target under `screenPoint`, front to back.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

private:
    FrameLoop& frameLoop_;
    FrameLoop::Handle lateHandle_;
    Vector2 screenSize_{1280, 720};
    Rect safeArea_{};
    bool hasSafeArea_ = false;
    text::FontLibrary* fonts_ = nullptr;
    const text::TextStyleSheet* styles_ = nullptr;
    const render::ISpriteSource* sprites_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<scene::Ref<RectTransform>> layoutQueue_;
    bool rebuilding_ = false;
};

} // namespace platform::ui
