#pragma once
#include "data/sprites/ECurrencyIconType.h"

#include <string>

namespace Orchardy::Scripts::Data::Sprites {

class AtlasUtils {
public:
    // The icon's sprite name in the currency atlas; std::out_of_range naming
    // "type" for a value outside the enumeration.
    static std::string GetSpriteName(ECurrencyIconType type);
};

} // namespace Orchardy::Scripts::Data::Sprites
