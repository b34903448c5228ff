/*
 * Registers four window and view components under string names, so that the component registry can
 * tie each name to its C++ type.
 */
#include "orders/windows/GeneratorWindowComponents.h"

#include "orders/windows/ChooseYourRewardCardView.h"
#include "orders/windows/ChooseYourRewardWindow.h"
#include "orders/windows/GeneratorItemView.h"
#include "orders/windows/GeneratorUpgradeWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Orders {

// The registry is borrowed for the call, and no reference to it is kept here.
void RegisterGeneratorWindowComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<GeneratorUpgradeWindow>("GeneratorUpgradeWindow");
    registry.Register<GeneratorItemView>("GeneratorItemView");
    registry.Register<ChooseYourRewardWindow>("ChooseYourRewardWindow");
    registry.Register<ChooseYourRewardCardView>("ChooseYourRewardCardView");
}

} // namespace Orchardy::Scripts::Orders
