#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

// Something on the same node that wants to know when the rect's size changed:
// layout groups, fitters, labels.
class IRectDimensionsListener {
public:
    virtual ~IRectDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

// A node's rectangle inside its parent's rectangle. The rect follows from the
// anchors (fractions of the parent rect), the size delta (size beyond the
// anchored span) and the pivot; the node's local position is the anchor
// reference point plus the anchored position. The node's local position stays
// the truth, so tweens and templates that move the node keep working: the
// anchored position is read back from it.
//
// Changes are applied at once and handed down to the child rects whose parent
// rect actually changed; layout groups are told through the dimension hook
// and rebuild lazily (see LayoutRebuilder).
class RectTransform : public scene::Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    // Template settings: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta".
    explicit RectTransform(scene::ComponentSettings& settings);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // In the node's local space: the pivot is the origin.
    Rect rect() const { return rect_; }
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rect `inset` in from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors (0,0)-(1,1), no size delta, no offsets.
    void StretchToFillParent();

    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Null when the parent node has no rect transform.
    RectTransform* parentRect() const;
    // Recomputes the rect from the parent; called when the parent changes.
    void Recompute();

    void OnTransformParentChanged() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAll(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);
    Rect ParentRectValue() const;
    void NotifyDimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // Anchored position from the template, applied once the node is there.
    Vector2 initialPosition_{};
    bool hasInitialPosition_ = false;
    // Where the anchored position is measured from, in the parent's space:
    // the node's local position minus this is the anchored position.
    Vector2 anchorReference_{};
    Rect rect_{-50, -50, 100, 100};
    bool attached_ = false;
};

} // namespace platform::ui
