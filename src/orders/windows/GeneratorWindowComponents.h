#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Orders {

// "GeneratorUpgradeWindow", "GeneratorItemView", "ChooseYourRewardWindow", "ChooseYourRewardCardView".
void RegisterGeneratorWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Orders
