#pragma once
#include "merge_screen/tools/highlight/ILayerChangeable.h"

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"

#include <initializer_list>
#include <span>

namespace platform::view {
class Drawable;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The pieces-by-piece work behind the tools' ILayerChangeable and
// IHasBounds, so the pot, the flask and the mortar lift and restore alike.
// Putting back walks the tool's own pieces and looks each up in the saved
// map, so a saved key is never followed.
class ToolLayering {
public:
    ToolLayering() = delete;

    // A renderer or a canvas onto the layer at the order; other components
    // and null are skipped. The earlier place goes into `saved`.
    static void Lift(ILayerChangeable::SortingData& saved, platform::scene::Component* piece, const std::string& layer,
                     int order);
    static void PutBack(const ILayerChangeable::SortingData& saved, platform::scene::Component* piece);

    // The piece's scene object onto the render layer; null is skipped.
    static void Lift(ILayerChangeable::LayerData& saved, platform::scene::Component* piece, int layer);
    static void PutBack(const ILayerChangeable::LayerData& saved, platform::scene::Component* piece);

    // The same for each of a tool's pieces, all onto one place.
    static ILayerChangeable::SortingData LiftAll(std::span<platform::scene::Component* const> pieces, const std::string& layer,
                                                 int order);
    static void PutBackAll(const ILayerChangeable::SortingData& saved, std::span<platform::scene::Component* const> pieces);
    static ILayerChangeable::LayerData LiftAll(std::span<platform::scene::Component* const> pieces, int layer);
    static void PutBackAll(const ILayerChangeable::LayerData& saved, std::span<platform::scene::Component* const> pieces);

    // The box around what `renderers` draw now; an empty box at `fallback`
    // when none shows. z is the fallback's.
    static platform::Bounds BoundsOf(std::initializer_list<const platform::view::Drawable*> renderers,
                                     platform::Vector3 fallback);
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
