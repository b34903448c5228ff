/*
 * Defines the sorting layer names and names the highlight node layer.
 */
#include "ui/layout/RenderingLayers.h"

#include "platform/input/LayerMask.h"
#include "platform/view/SortingLayers.h"

#include <string>

namespace Orchardy::Scripts::Core {

void RenderingLayers::Define() {
    // Order matters: templates refer to these layers by number, so inserting a name would shift
    // them.
    platform::view::SortingLayers::Define(
        {"Default", "Items", "Bubbles", "ActiveItems", "Debug", std::string(kTutorialHighlight)});
    platform::input::LayerMask::SetLayerName(kTutorialHighlightLayer, std::string(kTutorialHighlight));
}

} // namespace Orchardy::Scripts::Core
