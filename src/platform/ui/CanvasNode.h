#pragma once
#include "platform/math/Rect.h"
#include "platform/scene/Node.h"

#include <cstdint>
#include <vector>

namespace platform::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutIgnorer;
class PointerHitReceiver;
class RectMask2D;
class RectTransform;
class ScrollRect;

// The interface components of one node, as the canvas walk and the layout
// passes read them every frame: kept in the node's extension slot and looked
// up again only when the node's components change.
struct CanvasNode final : scene::Node::Extension {
    // A layout interface and the component that implements it.
    template <typename I>
    struct Part {
        I* item;
        scene::Component* component;
        bool live() const { return component->isActiveAndEnabled(); }
    };

    uint32_t version = 0;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    ScrollRect* scroll = nullptr;
    // The first scaler, as GetComponent finds it: a root canvas reads it every frame.
    CanvasScaler* scaler = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<PointerHitReceiver*> receivers;
    std::vector<Part<ILayoutElement>> layoutElements;
    // Self controllers first (a rect's own size before its children are
    // placed), each kind in component order.
    std::vector<Part<ILayoutController>> layoutControllers;
    std::vector<Part<ILayoutGroup>> layoutGroups;
    std::vector<Part<ILayoutIgnorer>> layoutIgnorers;

    // Where each child's rect lies in this node's space, for culling a long
    // masked list without touching the children out of view. Kept until the
    // node's children change (Node::childrenVersion) or one of their rects
    // does (childRectsVersion, moved by the children's rect transforms).
    struct ChildSpot {
        Rect bounds;
        bool active = false;
        // Has a rect with area: a child without one may hold anything anywhere.
        bool cullable = false;
    };
    uint32_t childRectsVersion = 0;

    // Moves of this node or of any node below it, counted while this node
    // holds a canvas (so a root canvas's count says whether its tree moved).
    // Kept across refreshes: it only grows.
    uint64_t movesBelow = 0;
    // The owner of the scene's extension moves (scene::SetExtensionMoveOwner):
    // counts the move on every canvas above `node` (itself included). It
    // takes every move: one with no canvas above moves no tree's hits, only
    // where whole roots stand (see UiSystem::RaycastShared).
    static bool NoteMove(const scene::Node& node);
    // The spots of `node`'s children, refreshed first if they moved.
    const std::vector<ChildSpot>& ChildSpots(const scene::Node& node) const;

    // The node's entry, made on first use and refreshed first if its
    // components changed.
    static const CanvasNode& Of(const scene::Node& node);

    template <typename I>
    static bool AnyLive(const std::vector<Part<I>>& parts) {
        for (const Part<I>& part : parts)
            if (part.live()) return true;
        return false;
    }

private:
    void Refresh(const scene::Node& node);

    mutable std::vector<ChildSpot> spots_;
    mutable bool spotsValid_ = false;
    mutable uint32_t spotsChildrenVersion_ = 0;
    mutable uint32_t spotsRectsVersion_ = 0;
};

} // namespace platform::ui
