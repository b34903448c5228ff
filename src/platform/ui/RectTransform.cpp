/*
 * Computes a node's rect from its parent's rect and moves the node to match. The setters,
 * Recompute and the reparenting hook funnel into SetAll, which stores the inputs, derives rect and
 * anchor reference, positions the node and then recurses into child rects. The anchored position
 * is not stored: it is the node's local position minus anchorReference_, so it must be read before
 * SetAll replaces that reference.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/ui/InterfaceChanges.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

RectTransform::RectTransform(scene::ComponentSettings& settings)
    : anchorMin_(settings.GetVector2("anchorMin", {0.5f, 0.5f})),
      anchorMax_(settings.GetVector2("anchorMax", {0.5f, 0.5f})),
      pivot_(settings.GetVector2("pivot", {0.5f, 0.5f})),
      sizeDelta_(settings.GetVector2("sizeDelta", {100, 100})),
      hasInitialPosition_(settings.Has("anchoredPosition")) {
    initialPosition_ = settings.GetVector2("anchoredPosition", {});
}

Vector2 RectTransform::anchoredPosition() const { return node().localPosition().xy() - anchorReference_; }

// The setters pass the current anchored position back in, so changing anchors or pivot keeps that
// offset and moves the node instead.
void RectTransform::setAnchorMin(Vector2 v) { SetAll(v, anchorMax_, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::setAnchorMax(Vector2 v) { SetAll(anchorMin_, v, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::setPivot(Vector2 v) { SetAll(anchorMin_, anchorMax_, v, sizeDelta_, anchoredPosition()); }
void RectTransform::setSizeDelta(Vector2 v) { SetAll(anchorMin_, anchorMax_, pivot_, v, anchoredPosition()); }
void RectTransform::setAnchoredPosition(Vector2 v) { SetAll(anchorMin_, anchorMax_, pivot_, sizeDelta_, v); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::setOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and position 0, going from -50 to -30 gives size 80 and position 10, so the far edge
    // stays at 50.
    const Vector2 offset = v - offsetMin();
    SetAll(anchorMin_, anchorMax_, pivot_, sizeDelta_ - offset,
           anchoredPosition() + Vector2::Scale(offset, Vector2::One() - pivot_));
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    // Mirror case: the size grows by the offset and the pivot point shifts by its share, which
    // keeps the lower-left corner fixed.
    SetAll(anchorMin_, anchorMax_, pivot_, sizeDelta_ + offset, anchoredPosition() + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Vector2 parentSize = ParentRectValue().size();
    Vector2 delta = sizeDelta_;
    // Inverts the size formula in SetAll: in a parent 400 wide with anchors 0 and 1, a size of 300
    // needs a delta of -100.
    At(delta, a) = size - At(parentSize, a) * (At(anchorMax_, a) - At(anchorMin_, a));
    SetAll(anchorMin_, anchorMax_, pivot_, delta, anchoredPosition());
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition();
    At(min, a) = anchor;
    At(max, a) = anchor;
    At(delta, a) = size;
    // Places the pivot, not the edge. From the right with inset 10, size 100 and pivot 0.5 the
    // position is -60, which puts the right edge at -10.
    At(position, a) = fromEnd ? -inset - size * (1 - At(pivot_, a)) : inset + size * At(pivot_, a);
    SetAll(min, max, pivot_, delta, position);
}

void RectTransform::StretchToFillParent() {
    SetAll(Vector2::Zero(), Vector2::One(), pivot_, Vector2::Zero(), Vector2::Zero());
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect_;
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    // The matrix is two-dimensional, so the corners share the node's world z.
    const float z = node().position().z;
    for (Vector3& c : corners) {
        const Vector2 p = node().TransformPoint(c.xy());
        c = {p.x, p.y, z};
    }
}

RectTransform* RectTransform::parentRect() const {
    scene::Node* parent = node().parent();
    return parent ? CanvasNode::Of(*parent).rect : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* parent = parentRect();
    // Without a parent rect the anchors span nothing: the size is the size delta and the anchored
    // position equals the local position.
    return parent ? parent->rect() : Rect{};
}

void RectTransform::SetAll(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                           Vector2 anchoredPosition) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    // From here on the node's own position counts, and attached_ tells Awake that the rect has
    // already been computed.
    hasInitialPosition_ = false;
    attached_ = true;
    const Rect parent = ParentRectValue();
    const Vector2 anchorSpanMin = parent.min() + Vector2::Scale(parent.size(), anchorMin_);
    const Vector2 anchorSpan = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_);
    const Vector2 size = anchorSpan + sizeDelta_;
    // Puts the pivot at the local origin: size 100 by 40 with pivot (0.5, 0) gives x -50 and y 0.
    const Rect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    anchorReference_ = anchorSpanMin + Vector2::Scale(anchorSpan, pivot_);

    const Vector3 local = node().localPosition();
    const Vector2 wanted = anchorReference_ + anchoredPosition;
    if (local.x != wanted.x || local.y != wanted.y) node().setLocalPosition({wanted.x, wanted.y, local.z});

    // Child rects depend on this rect and not on where the node sits, so a pure move stops here
    // without recursion or notification.
    if (next == rect_) return;
    // Must be compared before rect_ is overwritten. A pivot change alone alters the rect but not
    // its size, so listeners are not called for it.
    const bool resized = next.size() != rect_.size();
    rect_ = next;
    NoteInterfaceChange();
    if (scene::Node* parent = node().parent())
        if (auto* parentParts = static_cast<CanvasNode*>(parent->extension())) ++parentParts->childRectsVersion;
    // Children hang off this rect, so they move even when only the pivot did.
    for (size_t i = 0; i < node().childCount(); ++i)
        if (auto* child = CanvasNode::Of(*node().GetChild(i)).rect) child->Recompute();
    // Comes last, so listeners find this rect and its children already updated.
    if (resized) NotifyDimensionsChanged();
}

void RectTransform::Recompute() {
    // Read against the old reference, so the offset survives a parent resize: with anchor 1 and a
    // centred parent growing from 200 to 300 wide, the reference goes from 100 to 150 and the node
    // follows by 50.
    const Vector2 position = hasInitialPosition_ ? initialPosition_ : anchoredPosition();
    SetAll(anchorMin_, anchorMax_, pivot_, sizeDelta_, position);
}

void RectTransform::NotifyDimensionsChanged() {
    for (size_t i = 0; i < node().componentCount(); ++i)
        if (auto* listener = scene::CastComponent<IRectDimensionsListener>(*node().GetComponentAt(i)))
            listener->OnRectTransformDimensionsChange();
}

// The node keeps its local position under the new parent (the scene already
// applied worldPositionStays), so the anchored position is read against the
// new parent's anchors.
void RectTransform::OnTransformParentChanged() {
    if (hasInitialPosition_) {
        Recompute();
        return;
    }
    const Rect parent = ParentRectValue();
    const Vector2 anchorSpan = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_);
    // anchorReference_ still belongs to the old parent, so the new reference is worked out here
    // with SetAll's formula. Subtracting it yields the anchored position at which SetAll leaves
    // the node where it is.
    const Vector2 reference = parent.min() + Vector2::Scale(parent.size(), anchorMin_) + Vector2::Scale(anchorSpan, pivot_);
    SetAll(anchorMin_, anchorMax_, pivot_, sizeDelta_, node().localPosition().xy() - reference);
}

void RectTransform::Awake() {
    // A setter or a parent change may have run before Awake; computing again would add nothing.
    if (!attached_) Recompute();
}

void RectTransform::OnEnable() {
    // A child appearing or, in OnDisable, disappearing changes what the parent has to lay out.
    if (RectTransform* parent = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::OnDisable() {
    if (RectTransform* parent = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

} // namespace platform::ui
