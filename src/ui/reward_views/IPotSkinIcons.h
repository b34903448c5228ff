#pragma once
#include <string>

namespace Orchardy::Scripts::Core {

// The icons of the pot skins, by skin id: what the pot skins' rendering
// configuration answers for the common reward view. The view resolves it
// from its container; a game without pot skins binds none.
class IPotSkinIcons {
public:
    virtual ~IPotSkinIcons() = default;
    // Sprite address of the skin's icon; empty when the skin has none.
    virtual std::string GetIcon(const std::string& skinId) const = 0;
};

} // namespace Orchardy::Scripts::Core
