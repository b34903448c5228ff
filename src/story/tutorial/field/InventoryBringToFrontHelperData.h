#pragma once
#include "merge_screen/tools/highlight/ILayerChangeable.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <optional>

namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IHasBounds;
}

namespace Orchardy::Scripts::Story {

class TutorialPristineStore;

// The raising of one merge-screen tool by a tutorial step, and what puts it
// back. What to restore comes from the pristine store's entry, so a tool
// raised by several steps returns to how it was before the first.
struct InventoryBringToFrontHelperData {
    // Interface mode: dims with the UI blocker, moves the tool's render
    // layers too, and lets the tool's own canvas draw with the window's camera.
    bool isUi = false;
    bool isUseBlockers = true;
    MergeScreen::Tools::ILayerChangeable* layerChangeable = nullptr;
    MergeScreen::Tools::IHasBounds* targetBoundsProvider = nullptr;
    platform::Vector3 originalPos{};
    MergeScreen::Tools::ILayerChangeable::SortingData originalSortingData;
    // None when raising left the render layers alone.
    std::optional<MergeScreen::Tools::ILayerChangeable::LayerData> originalLayerData;
    platform::scene::Ref<platform::scene::Node> targetGo;

    // Sorting, position and layers back as recorded, then the store forgets
    // the tool so a later raising records afresh. Nothing for a tool never
    // raised or already gone.
    void Reset(TutorialPristineStore& store);
};

} // namespace Orchardy::Scripts::Story
