#include "platform/particles/ParticleSystemGraphic.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

namespace platform::particles {

ParticleSystemGraphic::ParticleSystemGraphic() { raycastTarget = false; }

ParticleSystemGraphic::ParticleSystemGraphic(scene::ComponentSettings& settings) : ui::Graphic(settings) {
    if (!settings.Has("raycastTarget")) raycastTarget = false;
}

ParticleSystem* ParticleSystemGraphic::system() const { return node().GetComponent<ParticleSystem>(); }

void ParticleSystemGraphic::Populate(ui::GraphicDrawContext& context) {
    const ParticleSystem* ps = system();
    if (!ps) return;
    // The context maps the node into the list; particles are kept in world
    // (canvas) space or node space, so undo the node's own part first.
    const Affine2D worldToList = context.transform * node().worldToLocalMatrix();
    ps->Submit(context.list, worldToList, DrawColor(context), context.sortingLayer, context.sortingOrder, context.layer);
}

} // namespace platform::particles
