#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RaycastResult.h"

#include <vector>

namespace platform::ui {

// The state of one pointer as handlers see it. Nodes are held as Refs, so a
// press on a node destroyed meanwhile reads as no press.
class PointerEventData {
public:
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers of InitializePotentialDrag may turn it off to drag at once (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Nodes the pointer is inside of, innermost first as entered.
    std::vector<scene::Ref<scene::Node>> hovered;

    scene::Node* pointerEnter() const { return pointerEnter_.get(); }
    void setPointerEnter(scene::Node* node) { pointerEnter_ = node; }
    // The node that took the press (its down or click handler).
    scene::Node* pointerPress() const { return pointerPress_.get(); }
    void setPointerPress(scene::Node* node);
    // The node first under the pointer at the press, handler or not.
    scene::Node* rawPointerPress() const { return rawPointerPress_.get(); }
    void setRawPointerPress(scene::Node* node) { rawPointerPress_ = node; }
    // The node that gets the drag events of this press.
    scene::Node* pointerDrag() const { return pointerDrag_.get(); }
    void setPointerDrag(scene::Node* node) { pointerDrag_ = node; }
    // The previous press target, for counting double clicks.
    scene::Node* lastPress() const { return lastPress_.get(); }

    const render::OrthographicCamera* pressEventCamera() const { return pointerPressRaycast.camera; }
    const render::OrthographicCamera* enterEventCamera() const { return pointerCurrentRaycast.camera; }

    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
    bool IsScrolling() const { return scrollDelta.SqrLength() > 0; }

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    scene::Ref<scene::Node> pointerEnter_;
    scene::Ref<scene::Node> pointerPress_;
    scene::Ref<scene::Node> rawPointerPress_;
    scene::Ref<scene::Node> pointerDrag_;
    scene::Ref<scene::Node> lastPress_;
    bool used_ = false;
};

} // namespace platform::ui
