/*
 * Applies a list of sorting places or node layers and returns the former ones in the same form, so
 * passing the result back undoes the change. Each entry is read before it is written, in list
 * order, and entries whose target is gone are left out of the result.
 */
#include "ui/layout/RenderingUtils.h"

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Drawable.h"
#include "platform/view/SortingLayers.h"

namespace Orchardy::Scripts::Core {

namespace {

// An unknown layer name is logged by the drawable and keeps its layer; a canvas does the same.
void SetCanvasLayer(platform::ui::Canvas& canvas, const std::string& name) {
    if (const auto value = platform::view::SortingLayers::ValueOf(name)) canvas.setSortingLayer(*value);
}

} // namespace

RenderingUtils::SortingMap RenderingUtils::SetSortingLayer(const SortingMap& sortingLayer, bool isAdditive) {
    SortingMap previous;
    for (const auto& [target, place] : sortingLayer) {
        platform::scene::Component* component = target.get();
        if (!component) continue;
        if (auto* drawable = dynamic_cast<platform::view::Drawable*>(component)) {
            previous.emplace_back(target, SortingPlace{std::string(drawable->sortingLayerName()), drawable->sortingOrder()});
            drawable->setSortingLayerName(place.layerName);
            // An order of 5 added to 10 gives 15. The saved value is the absolute 10, so restore
            // without isAdditive, or 10 would be added to 15.
            drawable->setSortingOrder(isAdditive ? place.order + drawable->sortingOrder() : place.order);
        } else if (auto* canvas = dynamic_cast<platform::ui::Canvas*>(component)) {
            previous.emplace_back(target, SortingPlace{std::string(platform::view::SortingLayers::NameOf(canvas->sortingLayer())),
                                                       canvas->sortingOrder()});
            SetCanvasLayer(*canvas, place.layerName);
            canvas->setSortingOrder(isAdditive ? place.order + canvas->sortingOrder() : place.order);
        }
    }
    // A target listed twice also appears twice here, the second time with its place after the
    // first change, so replaying the list would leave it there.
    return previous;
}

RenderingUtils::LayerMap RenderingUtils::SetLayer(const LayerMap& layers) {
    LayerMap previous;
    for (const auto& [target, layer] : layers) {
        platform::scene::Node* node = target.get();
        if (!node) continue;
        previous.emplace_back(target, node->layer());
        node->setLayer(layer);
    }
    return previous;
}

} // namespace Orchardy::Scripts::Core
