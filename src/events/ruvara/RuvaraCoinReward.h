#pragma once
#include <memory>

namespace Orchardy::Scripts::Orders {
class OrderData;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::Events::Ruvara {

// Ruvara's orders pay 0.7 of their price in coins. Order rewards are not
// saved, so every visit attaches it again; an order that has one keeps it.
struct RuvaraCoinReward {
    static constexpr float FACTOR = 0.7f;
    static void AttachTo(Orders::OrderData& order, const std::shared_ptr<Rewards::ICurrencyService>& currency);
};

} // namespace Orchardy::Scripts::Events::Ruvara
