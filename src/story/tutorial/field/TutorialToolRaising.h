#pragma once
#include "story/tutorial/field/InventoryBringToFrontHelperData.h"

#include "merge_screen/tools/highlight/IHasBounds.h"
#include "merge_screen/tools/highlight/ILayerChangeable.h"

#include "platform/scene/Node.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Story {

class TutorialPristineStore;

// A merge-screen tool lifted above a tutorial's dimming and brought in front
// of its world blocker, with the record that lets a later step put it back.
class TutorialToolRaising {
public:
    // What a raising needs of the window.
    struct Window {
        platform::scene::Node* uiBlocker = nullptr;
        platform::scene::Node* nonUiBlocker = nullptr;
        // The sorting layer, and the render layer of the same name, of raised things.
        std::string highlightLayer;
        int interactableSortingOrder = 0;
        TutorialPristineStore* store = nullptr;
    };

    TutorialToolRaising() = delete;

    // Raises the tool view of type T on `target`; throws std::runtime_error
    // when there is no target or it has no such view.
    template <class T>
    static void HighlightInventory(InventoryBringToFrontHelperData& ihhd, platform::scene::Node* target, const Window& window,
                                   const std::string& overrideLayer = {}, std::optional<int> overrideOrder = std::nullopt) {
        if (!target) throw std::runtime_error("TutorialWindow: the tool to highlight is not found");
        T* view = target->GetComponent<T>();
        if (!view) throw std::runtime_error("TutorialWindow: " + target->name() + " has no view of the tool to highlight");
        Raise(ihhd, *target, *view, *view, window, overrideLayer.empty() ? window.highlightLayer : overrideLayer,
              overrideOrder.value_or(window.interactableSortingOrder));
    }

    // The sorting (and in interface mode the render layers) onto the
    // highlight, the blocker on, and the state from before the first raising
    // into the record.
    static void Raise(InventoryBringToFrontHelperData& ihhd, platform::scene::Node& target,
                      MergeScreen::Tools::ILayerChangeable& layerChangeable, MergeScreen::Tools::IHasBounds& bounds,
                      const Window& window, const std::string& sortingLayer, int order);

    // Just in front of the world blocker; in interface mode the tool's own
    // canvas draws and is hit through the camera of the window's canvas
    // (`windowNode`'s nearest canvas on or above it).
    static void MakeInventoryInteractive(const InventoryBringToFrontHelperData& ihhd, const Window& window,
                                         platform::scene::Node& windowNode);

    // How far in front of the world blocker a raised tool stands.
    static constexpr float kInFrontOfBlocker = 0.01f;
};

} // namespace Orchardy::Scripts::Story
