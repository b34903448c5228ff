#include "story/tutorial/field/InventoryBringToFrontHelperData.h"

#include "story/tutorial/TutorialPristineStore.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace Orchardy::Scripts::Story {

void InventoryBringToFrontHelperData::Reset(TutorialPristineStore& store) {
    platform::scene::Node* target = targetGo.get();
    // The changer is a component of the tool's object: with the object gone
    // there is nothing left to put back, and the store drops the entry itself.
    if (!target || !layerChangeable) return;
    layerChangeable->SetSortingLayer(originalSortingData);
    target->setPosition(originalPos);
    if (originalLayerData) layerChangeable->SetLayer(*originalLayerData);
    // No tool's canvas is drawn with the overlays before a tutorial lifts it there.
    for (platform::ui::Canvas* canvas : target->GetComponentsInChildren<platform::ui::Canvas>(true)) canvas->setOverlayPass(false);
    store.Remove(*target);
}

} // namespace Orchardy::Scripts::Story
