#pragma once
#include <memory>
#include <string>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeEventConfig;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Board skins by content address, loaded within the calling frame.
class IMiniMergeSkinSource {
public:
    virtual ~IMiniMergeSkinSource() = default;
    // Null when nothing is found at the address; a load that fails otherwise throws.
    virtual std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> LoadSkin(const std::string& address) = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
