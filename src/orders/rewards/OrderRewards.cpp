#include "orders/rewards/OrderRewards.h"

#include "orders/OrderData.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Orders {

std::string SimpleOrderReward::ToString() const { return "+" + std::to_string(amount()); }

CollectableOrderReward::CollectableOrderReward(int32_t amount, int32_t priority, std::string collectSoundPath,
                                               AmountCallback onCommitted, AmountCallback onAnimationProgress)
    : SimpleOrderReward(amount, priority),
      _collectSoundPath(std::move(collectSoundPath)),
      _onCommitted(std::move(onCommitted)),
      _onAnimationProgress(std::move(onAnimationProgress)) {}

void CollectableOrderReward::Commit() {
    if (_isCommitted) return;
    _isCommitted = true;
    if (_onCommitted) _onCommitted(amount());
}

void CollectableOrderReward::ApplyAnimationProgress(int32_t amount) {
    const int32_t left = std::max(0, this->amount() - _animatedAmount);
    const int32_t portion = std::clamp(amount, 0, left);
    if (portion < 1) return;
    _animatedAmount += portion;
    if (_onAnimationProgress) _onAnimationProgress(portion);
}

CoinsOrderReward::CoinsOrderReward(const OrderData& orderData, AmountCallback onCommitted,
                                   AmountCallback onAnimationProgress, float factor)
    : CollectableOrderReward(EvaluateAmount(orderData.EvaluateOrderPrice(), factor), 1000, "CoinCollectClip",
                             std::move(onCommitted), std::move(onAnimationProgress)) {}

int32_t CoinsOrderReward::EvaluateAmount(int32_t orderPrice, float factor) {
    const float product = static_cast<float>(orderPrice) * factor;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto rounded = static_cast<int32_t>(std::nearbyint(product));
    return std::max(1, rounded);
}

EnergyOrderReward::EnergyOrderReward(int32_t amount, AmountCallback onCommitted, AmountCallback onAnimationProgress)
    : CollectableOrderReward(amount, 900, "EnergyCollectClip", std::move(onCommitted), std::move(onAnimationProgress)) {}

MiniMergeEnergyOrderReward::MiniMergeEnergyOrderReward(int32_t amount, AmountCallback onCommitted)
    : CollectableOrderReward(amount, 900, "", std::move(onCommitted), nullptr) {}

std::string MiniMergeEnergyOrderReward::ToString() const { return "x" + std::to_string(amount()); }

StarlightCupPointsOrderReward::StarlightCupPointsOrderReward(const OrderData& orderData, AmountCallback onCommitted,
                                                             AmountCallback onAnimationProgress)
    : CollectableOrderReward(CoinsOrderReward::EvaluateAmount(orderData.EvaluateOrderPrice(), CURRENCY_FACTOR), 900,
                             "GemCollectClip", std::move(onCommitted), std::move(onAnimationProgress)) {}

std::string StarlightCupPointsOrderReward::ToString() const { return "x" + std::to_string(amount()); }

VitrageCurrencyOrderReward::VitrageCurrencyOrderReward(const OrderData& orderData, float factor, AmountCallback onCommitted,
                                                       AmountCallback onAnimationProgress)
    : CollectableOrderReward(CoinsOrderReward::EvaluateAmount(orderData.EvaluateOrderPrice(), factor), 900, "GemCollectClip",
                             std::move(onCommitted), std::move(onAnimationProgress)) {}

std::string VitrageCurrencyOrderReward::ToString() const { return "x" + std::to_string(amount()); }

CrystalMinePointsOrderReward::CrystalMinePointsOrderReward(const OrderData& orderData, double ordersFactor, AmountCallback onCommitted,
                                                           AmountCallback onAnimationProgress)
    : CollectableOrderReward(EvaluateAmount(static_cast<float>(orderData.EvaluateOrderPrice()), ordersFactor), 900, "GemCollectClip",
                             std::move(onCommitted), std::move(onAnimationProgress)) {}

int32_t CrystalMinePointsOrderReward::EvaluateAmount(float orderPrice, double ordersFactor) {
    // Through single precision before rounding: 90 at 0.35 is 31.5 there and pays 32.
    const float product = static_cast<float>(static_cast<double>(orderPrice) * ordersFactor);
    return std::max(1, static_cast<int32_t>(std::nearbyint(static_cast<double>(product))));
}

std::string CrystalMinePointsOrderReward::ToString() const { return "x" + std::to_string(amount()); }

} // namespace Orchardy::Scripts::Orders
