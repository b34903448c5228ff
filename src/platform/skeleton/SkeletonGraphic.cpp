/*
 * Lets a canvas draw a skeleton player. The player is woken and stepped by the component's own
 * Awake and Update, while Populate passes on the transform, sorting and layer that the canvas
 * supplies.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace platform::skeleton {

SkeletonGraphic::SkeletonGraphic() { raycastTarget = false; }

SkeletonGraphic::SkeletonGraphic(SkeletonLibrary& library, scene::ComponentSettings& settings) : ui::Graphic(settings) {
    // Graphic read "raycastTarget" with its own default; ours is off.
    if (!settings.Has("raycastTarget")) raycastTarget = false;
    // The player reads from the same settings object as the Graphic base, which was constructed
    // first.
    player_.ReadSettings(library, settings);
}

void SkeletonGraphic::Awake() { player_.Wake(node().path()); }

void SkeletonGraphic::Update() { player_.StepFrame(node().scene()->manager().frameLoop()); }

void SkeletonGraphic::Populate(ui::GraphicDrawContext& context) {
    // DrawColor supplies the tint, which the player receives as part of its draw options.
    player_.Submit(context.transform, context.list,
                   {context.sortingLayer, context.sortingOrder, context.layer, DrawColor(context)});
}

} // namespace platform::skeleton
