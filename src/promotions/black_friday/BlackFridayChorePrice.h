#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Promotions {

struct BlackFridayGeneralBalanceData;

// The coin price of the story's chores while a sale runs: raised by payer and
// phase, in whole steps of five coins.
struct BlackFridayChorePrice {
    static constexpr int64_t _ROUNDING = 5;

    // 1 without a general section, outside a run and below the balance's level.
    static float Multiplier(const BlackFridayGeneralBalanceData* general, bool isRunActive, bool isSaleActive,
                            int playerLevel, int purchasesCount);
    // The multiplier is taken as the 7-digit decimal a designer wrote, so 100
    // at 1.1 is exactly 110 and not one step above it.
    static int Apply(int price, float multiplier);
};

} // namespace Orchardy::Scripts::Promotions
