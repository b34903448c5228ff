#pragma once
#include "platform/scene/Component.h"

#include <cstdint>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// Makes every drawable at and below its node sort as one unit at the group's
// sorting layer and order: nothing from outside can fall between the group's
// pieces, which keep their own orders among themselves. The nearest group
// above a drawable is the one that counts.
class SortingGroup final : public scene::Component {
public:
    SortingGroup();
    // Template settings: "sortingLayer" (name or value), "sortingOrder".
    explicit SortingGroup(scene::ComponentSettings& settings);

    int32_t sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int32_t layer) { sortingLayer_ = layer; }
    int32_t sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int32_t order) { sortingOrder_ = order; }
    // Distinguishes groups with equal keys in the draw list; never 0.
    uint32_t id() const { return id_; }

    // Whether any group is enabled at all, so renderers skip the lookup in scenes without one.
    static bool AnyEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t sortingLayer_ = 0;
    int32_t sortingOrder_ = 0;
    uint32_t id_;
};

} // namespace platform::view
