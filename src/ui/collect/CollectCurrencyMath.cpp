/*
 * Works out how many icons a flight uses, what each one credits and where it scatters, without
 * keeping any state.
 */
#include "ui/collect/CollectCurrencyMath.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orchardy::Scripts::UI {

int CollectCurrencyMath::IconCount(int amount, bool collapseToSingleIcon) {
    if (collapseToSingleIcon) return 1;
    if (amount < 1) return 0;
    // Small amounts still show three icons: 2 gives 3, 7 gives 7, 500 gives 10.
    return std::clamp(amount, _MIN_CURRENCY_SPRITES, _MAX_CURRENCY_SPRITES);
}

int CollectCurrencyMath::Portion(int amount, int iconCount) {
    if (iconCount <= 0) return 0;
    // Rounds down so positive portions never add up to more than the amount: 25 over 10 icons
    // gives 2.
    return static_cast<int>(std::floor(static_cast<double>(amount) / iconCount));
}

platform::Vector3 CollectCurrencyMath::GetRandomOffset(platform::Random& random, float spreadFactor) {
    // Square root of the radius draw keeps the points even over the disc's area.
    const float radius = std::sqrt(random.Range(0.0f, 1.0f));
    const float angle = random.Range(0.0f, 6.2831855f);
    const float scale = spreadFactor * ScatterRadius;
    return {std::cos(angle) * radius * scale, std::sin(angle) * radius * scale, 0.0f};
}

bool CollectCurrencyMath::IsApproximatelyOne(float scale) {
    // Near 1 the tolerance is one millionth, so 1.00001 already counts as different.
    const float tolerance = std::max(0.000001f * std::max(std::abs(scale), 1.0f),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(1.0f - scale) < tolerance;
}

} // namespace Orchardy::Scripts::UI
