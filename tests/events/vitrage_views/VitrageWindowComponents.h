#pragma once
// What the vitrage's main window and its pictures are built from, for worlds
// that make them from their shipped templates (the view tests, the bench).
#include "events/starlight_cup/views/StarlightCupViewComponents.h"
#include "events/vitrage/views/VitrageViewComponents.h"

#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/particles/ParticleComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/view/ViewComponents.h"

namespace vitragetest {

inline void RegisterVitrageWindowComponents(platform::scene::ComponentRegistry& components, const platform::render::ISpriteSource* sprites) {
    Orchardy::Scripts::Core::RegisterWidgetComponents(components);
    Orchardy::Scripts::UI::RegisterRewardWidgetComponents(components);
    Orchardy::Scripts::Events::Vitrage::RegisterVitrageViewComponents(components);
    platform::view::RegisterViewComponents(components, sprites);
    platform::particles::RegisterParticleComponents(components, sprites);
    Orchardy::Scripts::Events::StarlightCup::RegisterStarlightCupViewComponents(components);
    Orchardy::Scripts::Core::RegisterCommonRewardViewComponents(components);
}

} // namespace vitragetest
