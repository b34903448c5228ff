#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/InterfaceChanges.h"

#include <cstdint>
#include <string_view>

namespace platform::render {
class OrthographicCamera;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

enum class RenderMode : uint8_t {
    // Drawn over everything in screen pixels.
    ScreenSpaceOverlay,
    // Placed in front of `worldCamera`, filling its view, drawn in its pass.
    ScreenSpaceCamera,
    // Placed in the world like a sprite: the node's transform and the rect's
    // size are the game's (one canvas unit = one world unit before the
    // node's scale). Drawn in `worldCamera`'s pass, sorted with the world's
    // items by its sorting keys, and hit through that camera. Without a
    // camera it is neither drawn nor hit.
    WorldSpace,
};

// The root of a drawn interface tree. A root canvas sizes its rect to the
// screen (divided by the scale factor) and scales its node by the factor,
// so its children lay out in canvas units. A nested canvas draws as part of
// its root; with overrideSorting it sorts on its own order instead.
// Disabling a canvas hides everything below it.
class Canvas : public scene::Component {
public:
    Canvas() = default;
    // Template settings: "renderMode" ("Overlay" / "Camera" / "World"), "sortingOrder",
    // "sortingLayer" (a value or a layer's name), "overrideSorting".
    explicit Canvas(scene::ComponentSettings& settings);

    RenderMode renderMode() const { return renderMode_; }
    // Mode, camera and scale changes re-place a root canvas at once.
    void setRenderMode(RenderMode mode);
    // The camera for ScreenSpaceCamera and WorldSpace; a camera canvas
    // without one acts as an overlay.
    const render::OrthographicCamera* worldCamera() const { return worldCamera_; }
    void setWorldCamera(const render::OrthographicCamera* camera);
    // The camera pointer positions are converted through: null for overlays.
    const render::OrthographicCamera* eventCamera() const;
    // A root camera canvas that still sits where its camera shows it but is
    // drawn after every camera and hit with the overlays, sorted among them
    // by its sorting keys: how a control in the world is shown and tapped
    // above an overlay's full-screen blocker. Off by default; no effect on
    // an overlay or a canvas without its camera.
    bool overlayPass() const { return overlayPass_; }
    void setOverlayPass(bool value) { Change(overlayPass_, value); }

    int32_t sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int32_t order) { Change(sortingOrder_, order); }
    int32_t sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int32_t layer) { Change(sortingLayer_, layer); }
    // By name (render::SortingLayers); an unknown name is logged and leaves the layer as it is.
    bool setSortingLayerName(std::string_view name);
    std::string_view sortingLayerName() const;
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value) { Change(overrideSorting_, value); }

    // The order things under this canvas draw with: its own for a root or an
    // overriding canvas, otherwise its parent canvas's.
    int32_t effectiveSortingOrder() const;
    int32_t effectiveSortingLayer() const;

    // Canvas units per screen pixel inverse: set by a CanvasScaler, 1 without.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);

    // Whether the graphics that belong to this canvas take pointer hits:
    // with an enabled PointerHitReceiver on its node, or without one for a
    // root canvas and a canvas made from a template.
    bool receivesPointerHits() const;
    // The same for a canvas the caller already knows to be a root or nested.
    bool receivesPointerHits(bool isRoot) const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Nearest enabled canvas above this one, or null.
    Canvas* parentCanvas() const;

    // Sizes a root canvas to the screen now; a world-space canvas keeps the
    // size and place the game gave it. UiSystem calls it every frame; it does
    // the work only when the screen, the scale or the camera changed.
    void UpdateRoot();

protected:
    void OnEnable() override;
    void OnDisable() override;

    void OnTransformParentChanged() override;

private:
    // Hits are ordered by these: a write that changes one changes the interface.
    template <typename T>
    static void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        NoteInterfaceChange();
    }
    // What a root canvas's placement was computed from.
    struct RootInputs {
        Vector2 screen;
        float scaleFactor = 1;
        const render::OrthographicCamera* camera = nullptr;
        Vector2 viewMin, viewSize, cameraPosition;
        float cameraSize = 0;
        void SetCamera(Rect view, Vector2 position, float size) {
            viewMin = view.min();
            viewSize = view.size();
            cameraPosition = position;
            cameraSize = size;
        }
        bool operator==(const RootInputs&) const = default;
    };

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    const render::OrthographicCamera* worldCamera_ = nullptr;
    int32_t sortingOrder_ = 0;
    int32_t sortingLayer_ = 0;
    bool overrideSorting_ = false;
    bool overlayPass_ = false;
    float scaleFactor_ = 1;
    bool placed_ = false;
    // Authored trees took hits on every canvas before receivers existed.
    bool fromTemplate_ = false;
    RootInputs placedFor_;
};

} // namespace platform::ui
