#pragma once
#include <memory>
#include <string>
#include <vector>

namespace di {
class Container;
}
namespace platform::render {
class ISpriteSource;
}

namespace Orchardy::Scripts::Rewards {
class RewardsPresentationConfig;
}

namespace Orchardy::Scripts::Core {

class BootstrapInstaller;

namespace InstallerSupport {

// The address of the presentation configuration among the built-in assets.
inline constexpr const char* kRewardsPresentationConfigAddress = "rewards/RewardsPresentationConfig";
inline constexpr const char* kPotTableRenderingConfigAddress = "merge_screen/pots/PotTableRenderingConfig";

// Reads the presentation configuration asset (format in docs/composition-root.md).
// Sprite names are looked up in `sprites` (may be null: entries keep no picture).
// Null, with every problem listed, when the document cannot be used.
std::shared_ptr<Rewards::RewardsPresentationConfig> ReadRewardsPresentationConfig(
    const std::string& text, const platform::render::ISpriteSource* sprites, std::vector<std::string>* problems);

// The presentation of granted rewards: its configuration with the default
// reward window as the fallback, the presenter resolver, the flight
// controllers and the presentation service itself.
void BindRewardPresentation(di::Container& c, const BootstrapInstaller& installer);

} // namespace InstallerSupport
} // namespace Orchardy::Scripts::Core
