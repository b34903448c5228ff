#pragma once

namespace Orchardy::Scripts::Data::Sprites {

enum class ECurrencyIconType { Money = 0, Prem = 1, HP = 2 };

// The atlases the sprite service knows.
enum class AtlasType { CurrencyIcon = 0 };

const char* ToString(AtlasType type);

} // namespace Orchardy::Scripts::Data::Sprites
