#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The traveler offers' views, by the names their templates use.
bool RegisterMiniMergeOfferComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
