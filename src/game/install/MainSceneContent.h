#pragma once

namespace Orchardy::Scripts::Core {
class BootstrapInstaller;
}
namespace Orchardy::Scripts::Core::Scenes {
class SceneRegistry;
}
namespace Orchardy::Scripts::UI {
class TopPanelView;
}
namespace platform::scene {
class Node;
}
namespace di {
class Container;
}

namespace Orchardy::Scripts::Core::InstallerSupport {

// Gives "MainScene" its content: a screen canvas with the top panel over the
// live wallet and player progress, whose counters are where granted rewards
// fly. Without view inputs or the built-in assets the scene stays empty.
void InstallMainSceneContent(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer);

// The panel's counters become where granted rewards of their kind land, while
// the panel's scene lives; without the reward presentation they stay plain.
void AddRewardCollectors(UI::TopPanelView& panel, di::Container& scene);

// The node becomes where item rewards (and sticker packs, and pots) land on
// their way to the pending stack: the reward flights and the grant window's
// alike, while the node's scene lives.
void AddPendingRewardLanding(platform::scene::Node& node, di::Container& scene);

} // namespace Orchardy::Scripts::Core::InstallerSupport
