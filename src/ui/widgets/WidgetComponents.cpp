/*
 * Registers the widget component types under their template names, then runs the registration
 * functions of the other component groups on the same registry, folding all results into one flag.
 */
#include "ui/widgets/WidgetComponents.h"

#include "data/sprites/SpriteComponents.h"
#include "ui/animations/AnimationComponents.h"
#include "ui/boot/BootComponents.h"
#include "ui/layout/LayoutComponents.h"
#include "ui/widgets/HeightShareLayoutElement.h"
#include "ui/widgets/HoleCover.h"
#include "ui/widgets/RectProgressBar.h"
#include "ui/widgets/SkipButton.h"
#include "ui/widgets/SliderProgressBar.h"
#include "ui/widgets/TimerView.h"
#include "ui/widgets/TransitionScreen.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterWidgetComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<TimerView>("TimerView");
    // The call stands left of && on purpose: with ok first, one failure would short-circuit and
    // skip everything after it. If "TimerView" is taken, for example, the rest is still registered
    // and the result is false.
    ok = registry.Register<RectProgressBar>("RectProgressBar") && ok;
    ok = registry.Register<SliderProgressBar>("SliderProgressBar") && ok;
    ok = registry.Register<TransitionScreen>("TransitionScreen") && ok;
    ok = registry.Register<HoleCover>("HoleCover") && ok;
    ok = registry.Register<SkipButton>("SkipButton") && ok;
    ok = registry.Register<HeightShareLayoutElement>("HeightShareLayoutElement") && ok;
    ok = RegisterAnimationComponents(registry) && ok;
    ok = RegisterBootComponents(registry) && ok;
    ok = RegisterLayoutComponents(registry) && ok;
    ok = Data::Sprites::RegisterSpriteComponents(registry) && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
