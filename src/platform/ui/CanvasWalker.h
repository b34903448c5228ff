#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Rect.h"

#include <cstdint>

namespace platform::scene {
class Node;
}

namespace platform::ui {

class Canvas;
class Graphic;
struct CanvasNode;

// What holds for a graphic at its place in a canvas tree.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    // The nearest canvas above takes hits (see PointerHitReceiver).
    bool receivesHits = true;
    bool clipped = false;
    // Intersection of the masks above, in the canvas's draw space.
    Rect clip;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    // Position in draw order across every canvas walked with one counter.
    int32_t depth = 0;
    // The content of the nearest scroll view above, until the walk reaches it.
    const scene::Node* scrollContent = nullptr;
};

// Visits the graphics under a root canvas in draw order (a node before its
// children, siblings in order), applying groups, masks and nested canvases
// the way drawing and hit testing both need them.
//
// Each node keeps the interface components the walk needs (see CanvasNode),
// refreshed when its components change, so the walk asks no node for a
// component by type. Below a mask, a node whose rect (of some area) lies
// wholly outside the clip is skipped with everything below it: children of a
// masked node are expected inside its rect, as the cells of a list are.
class CanvasWalker {
public:
    virtual ~CanvasWalker() = default;

    // `depth` carries the draw position from one canvas to the next.
    void Walk(Canvas& root, int32_t& depth);

protected:
    virtual void VisitGraphic(Graphic& graphic, const WalkState& state) = 0;
    // Each active node the walk reaches, before its groups, mask and graphics apply.
    virtual void VisitNode(const CanvasNode& /*cached*/) {}
    // Whether the walk goes below a mask whose clip (already cut by the
    // masks above) is `clip`; when it does, EnterMask and ExitMask bracket it.
    virtual bool WantsMask(const Rect& clip) { return clip.width > 0 && clip.height > 0; }
    virtual void EnterMask(const Rect& /*clip*/) {}
    virtual void ExitMask() {}
    // Bracket a scroll view's content node and everything below it (its own
    // graphics included), entered outside the content's own mask if it has one.
    virtual void EnterScroll(scene::Node& /*content*/) {}
    virtual void ExitScroll() {}
    // Bounds of `rect` taken through `m`: its centre moved, its half extents spread over both axes.
    static Rect TransformedBounds(const Affine2D& m, const Rect& rect);

private:
    void WalkNode(scene::Node& node, const CanvasNode& cached, WalkState state, bool isRoot, int32_t& depth);
};

} // namespace platform::ui
