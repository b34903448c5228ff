#pragma once
#include "data/static_data/StaticOrderV2.h"
#include "events/welcome_back/WelcomeBackBalance.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Random;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}
namespace Orchardy::Scripts::Progress {
class CharactersConfigRepository;
}
namespace Orchardy::Scripts::Data {
class StaticOrdersV2Repository;
}

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

// The cheap orders a returning player finds after the claim: the cheapest
// easy static orders of the levels two below the player's and lower, one per
// distinct set of items.
class WelcomeBackExtraOrders {
public:
    static constexpr const char* ORDER_NAME = "welcome_back";
    static constexpr int SOURCE_LEVEL_OFFSET = 2;

    using OrdersOfLevel = std::function<std::vector<Data::StaticOrderV2>(int level)>;
    using PriceFn = std::function<int(const Data::StaticOrderV2&)>;

    // How many orders to add for the panel's ordinary orders' prices.
    static int CountToAdd(const WelcomeBackExtraOrdersBalanceData* config, const std::vector<int>& panelOrderPrices);
    static std::vector<Data::StaticOrderV2> Pick(int playerLevel, int count, const OrdersOfLevel& ordersOfLevel,
                                                 const PriceFn& priceOf);
    // Item ids sorted and joined with "|".
    static std::string ItemsKey(const Data::StaticOrderV2& order);
    // The sum of its items' order prices; -1 once an item has no configuration.
    static int PriceOf(const MergeField::MergeFieldConfig& config, const Data::StaticOrderV2& order);
    // The order's own client unless a panel order has it (or it has none): then a free regular client.
    static std::string ClientFor(const Orders::IOrdersService& orders, const Data::StaticOrderV2& order,
                                 const Progress::CharactersConfigRepository* characters, platform::Random& random);

    struct Sources {
        const Data::StaticOrdersV2Repository* staticOrders = nullptr;
        const MergeField::MergeFieldConfig* fieldConfig = nullptr;
        const Progress::CharactersConfigRepository* characters = nullptr;
        platform::Random* random = nullptr;
    };
    // Adds the orders to the live orders service; returns how many.
    static int AddExtraOrders(Orders::IOrdersService& orders, const WelcomeBackExtraOrdersBalanceData* config,
                              int playerLevel, const Sources& sources);
};

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
