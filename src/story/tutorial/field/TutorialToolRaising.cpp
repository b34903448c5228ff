#include "story/tutorial/field/TutorialToolRaising.h"

#include "story/tutorial/TutorialPristineStore.h"
#include "core/reporting/DebugExtension.h"

#include "platform/input/LayerMask.h"
#include "platform/ui/Canvas.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Story {

void TutorialToolRaising::Raise(InventoryBringToFrontHelperData& ihhd, platform::scene::Node& target,
                                MergeScreen::Tools::ILayerChangeable& layerChangeable, MergeScreen::Tools::IHasBounds& bounds,
                                const Window& window, const std::string& sortingLayer, int order) {
    if (!window.store) throw std::logic_error("TutorialWindow: no pristine store to record the tool in");
    ihhd.targetGo = &target;
    ihhd.layerChangeable = &layerChangeable;
    ihhd.targetBoundsProvider = &bounds;
    MergeScreen::Tools::ILayerChangeable::SortingData sorting = layerChangeable.SetSortingLayer(sortingLayer, order);
    std::optional<MergeScreen::Tools::ILayerChangeable::LayerData> layers;
    if (ihhd.isUseBlockers && ihhd.isUi) {
        if (window.uiBlocker) window.uiBlocker->SetActive(true);
        const int renderLayer = platform::input::LayerMask::NameToLayer(window.highlightLayer);
        if (renderLayer >= 0) layers = layerChangeable.SetLayer(renderLayer);
        else Core::DebugExtension::LogError(fmt::format("TutorialWindow: no render layer named \"{}\"", window.highlightLayer));
    } else if (ihhd.isUseBlockers) {
        if (window.nonUiBlocker) window.nonUiBlocker->SetActive(true);
    }
    // The store keeps what it saw first: a tool still raised by an earlier
    // step keeps its state from before that step.
    const TutorialPristineStore::Entry& entry = window.store->GetOrAdd(target, std::move(sorting), std::move(layers), target.position());
    ihhd.originalSortingData = entry.sorting;
    ihhd.originalLayerData = entry.layers;
    ihhd.originalPos = entry.position;
}

void TutorialToolRaising::MakeInventoryInteractive(const InventoryBringToFrontHelperData& ihhd, const Window& window,
                                                   platform::scene::Node& windowNode) {
    platform::scene::Node* target = ihhd.targetGo.get();
    if (!target) throw std::runtime_error("TutorialWindow: the raised tool is gone");
    if (window.nonUiBlocker) {
        const platform::Vector3 at = target->position();
        target->setPosition({at.x, at.y, window.nonUiBlocker->position().z - kInFrontOfBlocker});
    }
    if (!ihhd.isUi) return;
    auto* toolCanvas = target->GetComponentInChildren<platform::ui::Canvas>(true);
    auto* windowCanvas = windowNode.GetComponentInParent<platform::ui::Canvas>(true);
    if (!toolCanvas || !windowCanvas) return;
    if (windowCanvas->eventCamera()) {
        toolCanvas->setWorldCamera(windowCanvas->eventCamera());
        return;
    }
    // An overlay window has no camera to lend, and overlays take every tap
    // before the world's canvases: the tool's canvas stays where its own
    // camera shows it and joins the overlays' pass, where its highlight
    // sorting puts its controls above the window's blocker.
    toolCanvas->setOverlayPass(true);
}

} // namespace Orchardy::Scripts::Story
