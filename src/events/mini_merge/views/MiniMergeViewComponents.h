#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The overlay window and the entry badges, by the names their templates use.
bool RegisterMiniMergeViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
