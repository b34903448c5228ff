/*
 * Reads the icon type from the template settings and, on each enable, passes the node's image and
 * that type to the sprite service. Without an image or a service it logs an error and changes
 * nothing.
 */
#include "data/sprites/CurrencyIconsFromAtlas.h"

#include "data/sprites/ISpriteService.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/EnumSetting.h"

namespace Orchardy::Scripts::Data::Sprites {

namespace {

// In the order of ECurrencyIconType's values, with "HP" at index 2; keep both in step.
constexpr const char* kIconTypeNames[] = {"Money", "Prem", "HP"};

} // namespace

CurrencyIconsFromAtlas::CurrencyIconsFromAtlas(platform::scene::ComponentSettings& settings)
    : IconType(platform::ui::ReadEnumSetting(settings, "IconType", kIconTypeNames, ECurrencyIconType::Money)) {}

void CurrencyIconsFromAtlas::OnEnable() {
    if (!Image()) {
        platform::Log::Error("[CurrencyIconsFromAtlas] {}: no image on the node", node().path());
        return;
    }
    if (!SpriteService()) {
        platform::Log::Error("[CurrencyIconsFromAtlas] {}: no sprite service; the icon stays as it is", node().path());
        return;
    }
    SpriteService()->SetSprite(*Image(), IconType);
}

} // namespace Orchardy::Scripts::Data::Sprites
