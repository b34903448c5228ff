#pragma once
#include "platform/math/Rect.h"

#include <cstdint>

namespace platform::scene {
class Node;
}

namespace platform::ui {

class Canvas;
class Graphic;

// What holds for a graphic at its place in a canvas tree.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    // Intersection of the masks above, in the canvas's draw space.
    Rect clip;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    // Position in draw order across every canvas walked with one counter.
    int32_t depth = 0;
};

// Visits the graphics under a root canvas in draw order (a node before its
// children, siblings in order), applying groups, masks and nested canvases
// the way drawing and hit testing both need them.
class CanvasWalker {
public:
    virtual ~CanvasWalker() = default;

    // `depth` carries the draw position from one canvas to the next.
    void Walk(Canvas& root, int32_t& depth);

protected:
    virtual void VisitGraphic(Graphic& graphic, const WalkState& state) = 0;
    virtual void EnterMask(const Rect& /*clip*/) {}
    virtual void ExitMask() {}

private:
    void WalkNode(scene::Node& node, WalkState state, bool isRoot, int32_t& depth);
};

} // namespace platform::ui
