#include "promotions/black_friday/BlackFridayChorePrice.h"

#include "promotions/black_friday/BlackFridayBalance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Orchardy::Scripts::Promotions {
namespace {

// The float as a decimal of 7 significant digits: a whole mantissa and a
// power of ten, so the product stays exact in integers.
struct Decimal {
    int64_t mantissa = 0;
    int exponent = 0;
};

Decimal ToDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    // "d.dddddde±x": seven digits and the exponent.
    std::string digits;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    Decimal d{std::stoll(digits), exponent - 6};
    while (d.mantissa != 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    return d;
}

} // namespace

float BlackFridayChorePrice::Multiplier(const BlackFridayGeneralBalanceData* general, bool isRunActive, bool isSaleActive,
                                        int playerLevel, int purchasesCount) {
    if (!general || !isRunActive || playerLevel < general->minPlayerLevel) return 1.0f;
    const bool isPayer = purchasesCount > general->payerMinPurchases;
    if (isSaleActive) return isPayer ? general->chorePriceMultiplierSalePayers : general->chorePriceMultiplierSale;
    return isPayer ? general->chorePriceMultiplierPayers : general->chorePriceMultiplier;
}

int BlackFridayChorePrice::Apply(int price, float multiplier) {
    if (!(multiplier > 1.0f)) return price;
    const Decimal m = ToDecimal(multiplier);
    // price × mantissa × 10^exponent ÷ 5, rounded up; multipliers have at
    // most seven digits, so the scaled product fits in 64 bits.
    int64_t numerator = static_cast<int64_t>(price) * m.mantissa;
    int64_t denominator = _ROUNDING;
    for (int e = m.exponent; e > 0; --e) numerator *= 10;
    for (int e = m.exponent; e < 0; ++e) denominator *= 10;
    int64_t steps = numerator / denominator;
    if (numerator % denominator > 0) ++steps;
    return static_cast<int>(steps * _ROUNDING);
}

} // namespace Orchardy::Scripts::Promotions
