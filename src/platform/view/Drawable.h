#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace platform {
class WorldContext;
}
namespace platform::render {
class DrawList;
class MaterialInstance;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// Base of every component that puts something into the world draw list: a
// sprite, a particle system, a skeleton. Carries the sorting keys the game
// raises and restores as a whole ("move every renderer under this view to
// the active layer"), and keeps itself in a list of enabled drawables so the
// scene renderer never walks the tree.
class Drawable : public scene::Component {
public:
    ~Drawable() override;

    // Sorting layer value (see SortingLayers): higher draws later.
    int32_t sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(int32_t layer) { sortingLayer_ = layer; }
    // Changes the layer by name; an unknown name is logged and leaves it as it is.
    bool setSortingLayerName(std::string_view name);
    std::string_view sortingLayerName() const;
    int32_t sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int32_t order) { sortingOrder_ = order; }
    // Template settings "sortingLayer" (a name or a value) and "sortingOrder";
    // an unknown name or a wrong kind is a template problem.
    void ReadSorting(scene::ComponentSettings& settings);
    // Template setting "material": an inline material asset (docs/rendering.md),
    // or null without one (a wrong kind is a template problem).
    static std::shared_ptr<render::MaterialInstance> ReadMaterial(scene::ComponentSettings& settings);

    // Adds this frame's draw items in world units. Called only while the
    // component is active and enabled.
    virtual void Submit(render::DrawList& list) = 0;

    // Every enabled drawable on an active node of `world`'s game, in the
    // order they were enabled.
    static std::span<Drawable* const> Enabled(WorldContext& world);

protected:
    Drawable() = default;
    // The axis-aligned box around `local` taken through `m`.
    static Rect BoundsThrough(const Affine2D& m, const Rect& local);

    // Final so a subclass cannot forget to keep the enabled list right.
    void OnEnable() final;
    void OnDisable() final;

private:
    void Unlist();

    struct EnabledSet;

    int32_t sortingLayer_ = 0;
    int32_t sortingOrder_ = 0;
    // The world's list this drawable is in while enabled, and its place there.
    EnabledSet* set_ = nullptr;
    size_t listIndex_ = 0;
};

} // namespace platform::view
