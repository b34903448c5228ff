#pragma once
#include "platform/math/Vector.h"

namespace platform { class Random; }

namespace Orchardy::Scripts::UI {

// The numbers of a currency flight, apart from the icons themselves.
class CollectCurrencyMath {
public:
    static constexpr int _MAX_CURRENCY_SPRITES = 10;
    static constexpr int _MIN_CURRENCY_SPRITES = 3;
    // sqrt(3) / 8: the scatter radius for a spread of 1.
    static constexpr float ScatterRadius = 0.21650635f;

    // 1 when collapsed, none for nothing to credit, else the amount within 3..10.
    static int IconCount(int amount, bool collapseToSingleIcon);
    // What each icon credits; the remainder arrives when the flight ends.
    static int Portion(int amount, int iconCount);
    // A uniform point in the disc of radius spread x ScatterRadius, z 0.
    static platform::Vector3 GetRandomOffset(platform::Random& random, float spreadFactor);
    static bool IsApproximatelyOne(float scale);
};

} // namespace Orchardy::Scripts::UI
