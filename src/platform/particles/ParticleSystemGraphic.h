#pragma once
#include "platform/ui/Graphic.h"

namespace platform::scene {
class ComponentSettings;
}

namespace platform::particles {

class ParticleSystem;

// Draws the ParticleSystem on its node as part of a canvas: with the
// canvas's sorting, tinted by this graphic's colour and its groups' alpha.
// Positions are canvas units; world simulation keeps particles where they
// were born in the canvas. Not a raycast target by default.
//
// Template settings: "color", "raycastTarget".
class ParticleSystemGraphic final : public ui::Graphic {
public:
    ParticleSystemGraphic();
    explicit ParticleSystemGraphic(scene::ComponentSettings& settings);

    // The system on the same node, null when there is none.
    ParticleSystem* system() const;

    void Populate(ui::GraphicDrawContext& context) override;
};

} // namespace platform::particles
