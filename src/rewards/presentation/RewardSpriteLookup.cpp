/*
 * Finds a sprite by name and hands out a shared copy. The interface's sprites stand in only for a
 * null source; a name that a given source lacks is not searched for there.
 */
#include "rewards/presentation/RewardSpriteLookup.h"

#include "platform/render/Sprite.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Rewards {

std::shared_ptr<const platform::render::Sprite> LookUpRewardSprite(const platform::render::ISpriteSource* sprites,
                                                                   std::string_view name) {
    if (!sprites)
        if (platform::ui::UiSystem* ui = platform::ui::UiSystem::Current()) sprites = ui->sprites();
    if (!sprites || name.empty()) return nullptr;
    const platform::render::Sprite* found = sprites->FindSprite(name);
    // The copy has its own lifetime, independent of the source's entry.
    return found ? std::make_shared<const platform::render::Sprite>(*found) : nullptr;
}

} // namespace Orchardy::Scripts::Rewards
