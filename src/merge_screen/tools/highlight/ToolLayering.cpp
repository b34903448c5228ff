/*
 * Moves a tool's pieces to another sorting place or render layer and back again, and measures what
 * its renderers draw. Nothing is kept here: lifting returns a map of earlier places, and the
 * caller holds it until it puts the pieces back. The group calls run the single-piece Lift and
 * PutBack over a span, so both follow the same rules for null and unsupported pieces.
 */
#include "merge_screen/tools/highlight/ToolLayering.h"

#include "platform/render/DrawItem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Drawable.h"
#include "platform/view/SortingLayers.h"

#include <algorithm>
#include <optional>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// None marks a component without a sorting place; Lift relies on that to leave it out of the map.
// The layer name is copied into a string of its own, so the saved place does not depend on the
// piece's later name.
std::optional<std::pair<std::string, int>> PlaceOf(platform::scene::Component* piece) {
    if (auto* drawable = dynamic_cast<platform::view::Drawable*>(piece))
        return std::make_pair(std::string(drawable->sortingLayerName()), static_cast<int>(drawable->sortingOrder()));
    if (auto* canvas = dynamic_cast<platform::ui::Canvas*>(piece))
        return std::make_pair(std::string(platform::view::SortingLayers::NameOf(canvas->sortingLayer())),
                              static_cast<int>(canvas->sortingOrder()));
    return std::nullopt;
}

void Place(platform::scene::Component* piece, const std::string& layer, int order) {
    if (auto* drawable = dynamic_cast<platform::view::Drawable*>(piece)) {
        drawable->setSortingLayerName(layer);
        drawable->setSortingOrder(order);
    } else if (auto* canvas = dynamic_cast<platform::ui::Canvas*>(piece)) {
        // An unknown name keeps the canvas's layer, as a drawable does.
        if (const auto value = platform::view::SortingLayers::ValueOf(layer)) canvas->setSortingLayer(*value);
        // Set even when the layer name was unknown, so the canvas then takes the new order within
        // its old layer.
        canvas->setSortingOrder(order);
    }
}

} // namespace

void ToolLayering::Lift(ILayerChangeable::SortingData& saved, platform::scene::Component* piece, const std::string& layer,
                        int order) {
    // The place has to be read before Place() overwrites it.
    const auto place = piece ? PlaceOf(piece) : std::nullopt;
    if (!place) return;
    // emplace keeps an existing entry. If a piece at order 3 is listed twice and lifted to 100,
    // the second pass reads 100 but the map still says 3, so putting back restores the true place.
    saved.emplace(piece, *place);
    Place(piece, layer, order);
}

void ToolLayering::PutBack(const ILayerChangeable::SortingData& saved, platform::scene::Component* piece) {
    if (!piece) return;
    const auto found = saved.find(piece);
    if (found == saved.end()) return;
    Place(piece, found->second.first, found->second.second);
}

// A skeleton culls by a layer of its own; while lifted it follows its node's,
// so the camera that shows the lifted node shows the skeleton too.
void ToolLayering::Lift(ILayerChangeable::LayerData& saved, platform::scene::Component* piece, int layer) {
    if (!piece) return;
    platform::scene::Node& node = piece->node();
    // Keyed by the scene object, which several pieces may share. The first piece saves the
    // original layer; for the next one the node already has the lifted layer, and emplace drops
    // that value.
    saved.emplace(&node, node.layer());
    node.setLayer(layer);
    // The skeleton's layer is a small integer kept within 0 to 31, while the node gets the number
    // unchanged: 40 stays 40 on the node and becomes 31 on the skeleton.
    if (auto* skeleton = dynamic_cast<platform::skeleton::SkeletonAnimation*>(piece))
        skeleton->layer = static_cast<uint8_t>(std::clamp(layer, 0, 31));
}

void ToolLayering::PutBack(const ILayerChangeable::LayerData& saved, platform::scene::Component* piece) {
    if (!piece) return;
    const auto found = saved.find(&piece->node());
    if (found == saved.end()) return;
    // Pieces sharing a node set the same value again, which changes nothing, but each needs its
    // own pass so that its skeleton is reached. Only the node's layer was saved, so the skeleton
    // takes that one.
    piece->node().setLayer(found->second);
    if (auto* skeleton = dynamic_cast<platform::skeleton::SkeletonAnimation*>(piece))
        skeleton->layer = static_cast<uint8_t>(std::clamp(found->second, 0, 31));
}

// The returned map is the only record of the earlier places. Lifting again before putting back
// yields a map of lifted places, so the first map is the one to keep.
ILayerChangeable::SortingData ToolLayering::LiftAll(std::span<platform::scene::Component* const> pieces,
                                                   const std::string& layer, int order) {
    ILayerChangeable::SortingData saved;
    for (platform::scene::Component* piece : pieces) Lift(saved, piece, layer, order);
    return saved;
}

void ToolLayering::PutBackAll(const ILayerChangeable::SortingData& saved, std::span<platform::scene::Component* const> pieces) {
    for (platform::scene::Component* piece : pieces) PutBack(saved, piece);
}

ILayerChangeable::LayerData ToolLayering::LiftAll(std::span<platform::scene::Component* const> pieces, int layer) {
    ILayerChangeable::LayerData saved;
    for (platform::scene::Component* piece : pieces) Lift(saved, piece, layer);
    return saved;
}

void ToolLayering::PutBackAll(const ILayerChangeable::LayerData& saved, std::span<platform::scene::Component* const> pieces) {
    for (platform::scene::Component* piece : pieces) PutBack(saved, piece);
}

platform::Bounds ToolLayering::BoundsOf(std::initializer_list<const platform::view::Drawable*> renderers,
                                        platform::Vector3 fallback) {
    // What each renderer would draw now, so sprites, skeletons and particles
    // all count by the same measure and hidden ones count not at all.
    platform::render::DrawList drawn;
    for (const platform::view::Drawable* drawable : renderers)
        if (drawable && drawable->enabled() && drawable->node().activeInHierarchy())
            const_cast<platform::view::Drawable*>(drawable)->Submit(drawn);
    std::optional<platform::Bounds> joint;
    for (const platform::render::DrawItem& item : drawn.Items())
        for (const platform::Vector2& corner : item.corners) {
            // The box starts at the first corner, not at the fallback, so the fallback's x and y
            // never stretch it. Corners (1, 2) and (3, 5) with a fallback z of 7 give a flat box
            // from (1, 2, 7) to (3, 5, 7).
            const platform::Vector3 p{corner.x, corner.y, fallback.z};
            if (joint) joint->Encapsulate(p);
            else joint = platform::Bounds(p, {});
        }
    return joint.value_or(platform::Bounds(fallback, {}));
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
