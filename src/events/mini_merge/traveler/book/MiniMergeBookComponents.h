#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The collection book's window, section, slot and button components and its glow.
bool RegisterMiniMergeBookComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
