#pragma once
#include "platform/scene/Component.h"

#include <string_view>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The board over another screen is drawn by its own camera on a layer of its
// own, so that camera shows nothing of the screen underneath and the
// screen's cameras show nothing of the board. The board's views come from
// templates authored for the board's own scene, on their own layers, and are
// made all the time (items, cells' covers, effects): whatever stands under
// this node is kept on the overlay's layer, before each frame is drawn.
class MiniMergeOverlayLayer final : public platform::scene::Component {
public:
    static constexpr std::string_view kLayerName = "MiniMerge";
    // 8 to 13 are the merge field, pot table, flask, mortar, tower decor and tutorial highlight.
    static constexpr int kLayer = 14;

    // Names the layer (safe to call more than once).
    static void Register();
    static uint32_t Mask() { return 1u << kLayer; }

    // Stamps the layer on the tree now.
    void Apply();

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
