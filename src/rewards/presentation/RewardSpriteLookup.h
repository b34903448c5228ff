#pragma once
#include <memory>
#include <string_view>

namespace platform::render { struct Sprite; class ISpriteSource; }

namespace Orchardy::Scripts::Rewards {

// The picture a table names, from `sprites` or, when that is null, from the
// current interface's sprites; none when neither knows the name. Presenters
// hand pictures out by shared pointer, so the found sprite is copied (it
// shares its texture).
std::shared_ptr<const platform::render::Sprite> LookUpRewardSprite(const platform::render::ISpriteSource* sprites,
                                                                   std::string_view name);

} // namespace Orchardy::Scripts::Rewards
