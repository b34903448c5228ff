/*
 * Places root canvases on the screen or in a camera's view, and answers which canvas, camera and
 * sorting keys apply to an interface tree. Root or nested is not stored but found by walking up
 * the nodes, so it follows changes in the hierarchy. Enabling registers the canvas with the
 * UiSystem and places it. UpdateRoot then compares its inputs with those of the last placement and
 * skips the work when they match, which is why events that may invalidate the placement clear
 * placed_.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Log.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/PointerHitReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace platform::ui {

Canvas::Canvas(scene::ComponentSettings& settings)
    : sortingOrder_(settings.GetInt("sortingOrder", 0)),
      overrideSorting_(settings.GetBool("overrideSorting", false)),
      fromTemplate_(true) {
    // A string is looked up as a layer name, anything else is read as an integer. An unknown name
    // is reported and leaves the layer at 0.
    if (const auto* layer = settings.GetRaw("sortingLayer"); layer && layer->is_string()) {
        const auto value = render::SortingLayers::ValueOf(layer->get<std::string>());
        if (value)
            sortingLayer_ = *value;
        else
            settings.AddProblem("sortingLayer", "no sorting layer named \"" + layer->get<std::string>() + "\"");
    } else {
        sortingLayer_ = settings.GetInt("sortingLayer", 0);
    }
    // A missing mode means Overlay. An unknown one is reported and also stays Overlay, the field's
    // default.
    const std::string mode = settings.GetString("renderMode", "Overlay");
    if (mode == "Camera")
        renderMode_ = RenderMode::ScreenSpaceCamera;
    else if (mode == "World")
        renderMode_ = RenderMode::WorldSpace;
    else if (mode != "Overlay")
        settings.AddProblem("renderMode", "expected \"Overlay\", \"Camera\" or \"World\"");
}

const render::OrthographicCamera* Canvas::eventCamera() const {
    // A nested canvas answers with its root's mode and camera, not its own. The const_cast is
    // needed because rootCanvas is not const; it only walks upwards and changes nothing.
    const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_;
}

// Inactive nodes and disabled canvases are passed over, so a canvas whose canvases above are all
// disabled counts as a root.
Canvas* Canvas::parentCanvas() const {
    for (scene::Node* n = node().parent(); n; n = n->parent()) {
        if (!n->activeInHierarchy()) continue;
        if (Canvas* canvas = CanvasNode::Of(*n).canvas; canvas && canvas->enabled()) return canvas;
    }
    return nullptr;
}

bool Canvas::setSortingLayerName(std::string_view name) {
    const auto value = render::SortingLayers::ValueOf(name);
    if (!value) {
        Log::Error("[Ui] Canvas {}: no sorting layer named \"{}\"", node().path(), name);
        return false;
    }
    if (*value != sortingLayer_) NoteInterfaceChange();
    sortingLayer_ = *value;
    return true;
}

std::string_view Canvas::sortingLayerName() const { return render::SortingLayers::NameOf(sortingLayer_); }

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

bool Canvas::receivesPointerHits() const { return receivesPointerHits(isRootCanvas()); }

// Taking isRoot from the caller avoids another walk up the tree.
bool Canvas::receivesPointerHits(bool isRoot) const {
    if (isRoot || fromTemplate_) return true;
    for (const PointerHitReceiver* receiver : CanvasNode::Of(node()).receivers)
        if (receiver->enabled()) return true;
    return false;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* up = root->parentCanvas()) root = up;
    return root;
}

// The walk stops at the nearest overriding canvas or at the root. A nested canvas with order 5
// under a root with order 2 gives 2, or 5 once it overrides.
int32_t Canvas::effectiveSortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    const Canvas* parent = parentCanvas();
    return parent ? parent->effectiveSortingOrder() : sortingOrder_;
}

int32_t Canvas::effectiveSortingLayer() const {
    if (overrideSorting_) return sortingLayer_;
    const Canvas* parent = parentCanvas();
    return parent ? parent->effectiveSortingLayer() : sortingLayer_;
}

void Canvas::setRenderMode(RenderMode mode) {
    if (mode != renderMode_) NoteInterfaceChange();
    renderMode_ = mode;
    // An inactive canvas only stores the value; OnEnable places it later.
    if (isActiveAndEnabled()) UpdateRoot();
}

void Canvas::setWorldCamera(const render::OrthographicCamera* camera) {
    if (camera != worldCamera_) NoteInterfaceChange();
    worldCamera_ = camera;
    if (isActiveAndEnabled()) UpdateRoot();
}

void Canvas::setScaleFactor(float factor) {
    // UpdateRoot divides by the factor, so zero must not get in.
    if (factor <= 0) {
        Log::Warning("[Ui] Canvas {} ignores scale factor {}: it must be positive", node().path(), factor);
        return;
    }
    if (factor == scaleFactor_) return;
    scaleFactor_ = factor;
    if (isActiveAndEnabled()) UpdateRoot();
}

void Canvas::UpdateRoot() {
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    UiSystem* ui = UiSystem::Of(node());
    const CanvasNode& parts = CanvasNode::Of(node());
    RectTransform* rect = parts.rect;
    if (!ui || !rect) return;
    // A positive result from an enabled scaler replaces any factor set by hand.
    if (CanvasScaler* scaler = parts.scaler; scaler && scaler->enabled()) {
        const float factor = scaler->ComputeScaleFactor(ui->screenSize());
        if (factor > 0) scaleFactor_ = factor;
    }

    // A camera mode without a camera leaves this null and is placed like an overlay.
    const render::OrthographicCamera* camera =
        renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_ : nullptr;
    RootInputs inputs;
    inputs.screen = ui->screenSize();
    inputs.scaleFactor = scaleFactor_;
    inputs.camera = camera;
    // The camera's values are copied because it can move or zoom while its pointer stays the same.
    if (camera) inputs.SetCamera(camera->PixelRect(), camera->position, camera->orthographicSize);
    // Nothing the placement depends on moved: the node still holds it.
    if (placed_ && inputs == placedFor_) return;
    Vector2 pixels = ui->screenSize();
    Vector2 center = pixels * 0.5f;
    float worldPerPixel = 1;
    if (camera) {
        const Rect view = camera->PixelRect();
        pixels = view.size();
        center = camera->position;
        // World units per pixel: orthographicSize is half the view's height, so size 5 over 1000
        // pixels gives 10 / 1000 = 0.01. With scale factor 2 the node's scale is 0.02 and the rect
        // is 500 units high, again 10 world units. An empty view falls back to 1 to avoid dividing
        // by zero.
        worldPerPixel = view.height > 0 ? camera->orthographicSize * 2 / view.height : 1;
    }
    const float scale = scaleFactor_ * worldPerPixel;
    const Vector3 local = node().localScale();
    // Writes only on a difference and keeps the node's own z.
    if (local.x != scale || local.y != scale) node().setLocalScale({scale, scale, local.z});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setSizeDelta(pixels / scaleFactor_);
    const Vector3 position = node().localPosition();
    if (position.x != center.x || position.y != center.y) node().setLocalPosition({center.x, center.y, position.z});
    placed_ = true;
    placedFor_ = inputs;
}

void Canvas::OnEnable() {
    UiSystem* ui = UiSystem::Of(node());
    if (!ui) {
        Log::Error("[Ui] Canvas {} has no UiSystem to draw it", node().path());
        return;
    }
    ui->Register(*this);
    // Forces a full placement even if the inputs match, as the node may have been changed while
    // the canvas was disabled.
    placed_ = false;
    UpdateRoot();
}

void Canvas::OnTransformParentChanged() {
    // A new parent can turn a root into a nested canvas or back, so the old placement no longer
    // counts. The next UpdateRoot redoes it.
    placed_ = false;
    if (UiSystem* ui = UiSystem::Of(node())) ui->NoteCanvasReparented();
}

void Canvas::OnDisable() {
    placed_ = false;
    if (UiSystem* ui = UiSystem::Of(node())) ui->Unregister(*this);
}

} // namespace platform::ui
