#pragma once
#include "data/sprites/ECurrencyIconType.h"
#include "data/sprites/SpriteFromAtlas.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Data::Sprites {

// A currency icon in a view: each time it is enabled it asks the sprite
// service for the icon of `IconType`, so a pooled view shows the right one.
// Template setting: "IconType" ("Money", "Prem" or "HP"; default "Money").
class CurrencyIconsFromAtlas : public SpriteFromAtlas {
public:
    CurrencyIconsFromAtlas() = default;
    explicit CurrencyIconsFromAtlas(platform::scene::ComponentSettings& settings);

    ECurrencyIconType IconType = ECurrencyIconType::Money;

protected:
    void OnEnable() override;
};

} // namespace Orchardy::Scripts::Data::Sprites
