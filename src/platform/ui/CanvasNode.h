#pragma once
#include "platform/scene/Node.h"

#include <cstdint>
#include <vector>

namespace platform::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class RectTransform;

// The interface components of one node, as the canvas walk reads them every
// frame: kept in the node's extension slot and looked up again only when the
// node's components change.
struct CanvasNode final : scene::Node::Extension {
    uint32_t version = 0;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;

    // The node's entry, made on first use and refreshed first if its
    // components changed.
    static const CanvasNode& Of(scene::Node& node);

private:
    void Refresh(const scene::Node& node);
};

} // namespace platform::ui
