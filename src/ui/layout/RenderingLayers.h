#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

// The game's sorting layers by name, and the render (node) layer that goes
// with the highlight one. The sorting values are the ones templates and the
// merge screen's rendering config already use by number; the tutorial's
// highlight layer comes after all of them, so whatever is raised onto it
// draws over the interface and the field, and the camera that shows it adds
// the node layer of the same name to its culling mask.
struct RenderingLayers {
    static constexpr std::string_view kTutorialHighlight = "TutorialHighlight";
    // The node layer of the same name (after the merge screen's 8..11 and the tower's 12).
    static constexpr int kTutorialHighlightLayer = 13;

    // Safe to call more than once.
    static void Define();
};

} // namespace Orchardy::Scripts::Core
