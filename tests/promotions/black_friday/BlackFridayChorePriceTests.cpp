/*
 * Checks the raised chore price as two separate pure steps, one picking a multiplier from the
 * state of the run and one applying it to a price, each against a table of worked cases.
 */
#include "promotions/black_friday/BlackFridayBalance.h"
#include "promotions/black_friday/BlackFridayChorePrice.h"

#include <gtest/gtest.h>

using Orchardy::Scripts::Promotions::BlackFridayChorePrice;
using Orchardy::Scripts::Promotions::BlackFridayGeneralBalanceData;

TEST(BlackFridayChorePrice, PricesRiseInExactDecimalStepsOfFive) {
    struct Case {
        int price;
        float multiplier;
        int expected;
    };
    // Raised prices go up to the next multiple of five: 103 at 1.1 is 113.3 and becomes 115. The
    // float 1.1f lies slightly above 1.1, so rounding its raw product with 100 upwards would give
    // 115; the expected 110 needs the multiplier taken as a decimal. A multiplier of 0.5 does not
    // lower 100.
    const Case cases[] = {
        {100, 1.1f, 110}, {103, 1.1f, 115}, {7, 1.2f, 10},   {0, 1.4f, 0},      {100, 1.0f, 100}, {100, 0.5f, 100},
        {1, 1.4f, 5},     {250, 1.4f, 350}, {90, 1.3f, 120}, {1000, 1.15f, 1150}, {333, 1.2f, 400}, {5, 1.000001f, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlackFridayChorePrice::Apply(c.price, c.multiplier), c.expected) << c.price << " at " << c.multiplier;
}

TEST(BlackFridayChorePrice, TheMultiplierFollowsPhasePayerAndLevel) {
    const BlackFridayGeneralBalanceData general;
    struct Case {
        const char* name;
        const BlackFridayGeneralBalanceData* general;
        bool run, sale;
        int level, purchases;
        float expected;
    };
    // The balance is default-constructed, so level 8 and these rates are its defaults.
    const Case cases[] = {
        {"no balance", nullptr, true, true, 10, 10, 1.0f},
        {"no run", &general, false, false, 10, 10, 1.0f},
        {"below the balance's level", &general, true, true, 7, 10, 1.0f},
        {"pre-sale, five purchases is no payer", &general, true, false, 8, 5, 1.1f},
        {"pre-sale payer", &general, true, false, 8, 6, 1.2f},
        {"sale, five purchases is no payer", &general, true, true, 8, 5, 1.2f},
        {"sale payer", &general, true, true, 8, 6, 1.4f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BlackFridayChorePrice::Multiplier(c.general, c.run, c.sale, c.level, c.purchases), c.expected) << c.name;
}
