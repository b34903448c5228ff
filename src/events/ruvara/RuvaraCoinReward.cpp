/*
 * Gives an order a coin reward whose two callbacks write to the currency service's coin storage:
 * one books a promised amount, the other adds a portion to the balance.
 */
#include "events/ruvara/RuvaraCoinReward.h"

#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

namespace Orchardy::Scripts::Events::Ruvara {

void RuvaraCoinReward::AttachTo(Orders::OrderData& order, const std::shared_ptr<Rewards::ICurrencyService>& currency) {
    int32_t held = 0;
    if (order.reward().TryGet<Orders::CoinsOrderReward>(held)) return;
    // The callbacks share ownership of the service, so it lives as long as they do; with a null
    // service they do nothing.
    order.reward().Add<Orders::CoinsOrderReward>(std::make_shared<Orders::CoinsOrderReward>(
        order,
        [currency](int32_t amount) {
            if (currency) currency->coinStorage().AddPromised(amount, "CompleteOrder");
        },
        [currency](int32_t portion) {
            if (currency) currency->coinStorage().AddToBalance(portion);
        },
        FACTOR));
}

} // namespace Orchardy::Scripts::Events::Ruvara
