#pragma once
#include "merge_screen/tools/highlight/ILayerChangeable.h"
#include "platform/task/Task.h"

#include <map>
#include <string>
#include <utility>

namespace platform::scene {
class Node;
}
namespace platform::view {
class Drawable;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The fire and splash effects of one pot.
class IPotAnimationController {
public:
    virtual ~IPotAnimationController() = default;
    // Unless the fire already burns: plays it for its configured time, then
    // stops and hides the splash and the fire while the pot still exists.
    virtual task::Task<void> PlayFireVfx() = 0;
    // Plays the splash for its configured time, then stops and hides it.
    virtual task::Task<void> PlaySplashVfx() = 0;
    // Stop with children, clear and hide; nothing for a pot without that effect.
    virtual void StopSplashVfx() = 0;
    virtual void StopFireVfx() = 0;
};

// One pot on the pot table, as the field's animations use it.
class IPotView {
public:
    virtual ~IPotView() = default;
    virtual platform::scene::Node& transform() = 0;
    // Where dropped ingredients fall.
    virtual platform::scene::Node* ingredientsAnchor() = 0;
    // False keeps the pot's action buttons hidden.
    virtual bool isAllowedToShowActions() const = 0;
    virtual void isAllowedToShowActions(bool value) = 0;
    virtual IPotAnimationController* potAnimationController() = 0;
};

// The pot table's drawing: its pots by position and its sorting.
class IPotTableRenderer {
public:
    // Renderer or canvas → its previous (sorting layer name, order).
    using SortingData = ILayerChangeable::SortingData;

    virtual ~IPotTableRenderer() = default;
    // Null for a position without a pot.
    virtual IPotView* Item(int posIndex) = 0;
    // Every pot view and the table's sprites onto `layerName`, orders offset by `order`.
    virtual SortingData SetSortingLayer(const std::string& layerName, int order) = 0;
    virtual void SetSortingLayer(const SortingData& originalSortingData) = 0;
    virtual platform::scene::Node& transform() = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
