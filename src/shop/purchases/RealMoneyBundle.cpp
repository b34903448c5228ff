/*
 * Turns a sku's reward list into one named container and passes it through the reward service.
 * Each step builds on the one before: defining yields a single reward, registering turns that into
 * a promise, and granting acts on that promise. A failed definition ends the chain before the
 * reward service is called.
 */
#include "shop/purchases/RealMoneyBundle.h"

#include "platform/rx/MessageBroker.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Shop {

std::optional<Rewards::RewardData> RealMoneyBundle::DefineContainer(const std::string& skuBase,
                                                                    const std::vector<Rewards::RewardData>& rewards,
                                                                    rx::MessageBroker* broker) {
    // The name depends on the sku alone, so "gems_1" gives "PurchaseRedelivery_gems_1" on each
    // run, which lets a later delivery refer to the same container. A null broker means the
    // default one.
    return Rewards::PredefinedRewardContainers::DefineRewardContainer(
        CONTAINER_PREFIX + skuBase, "Container", rewards, broker ? *broker : rx::MessageBroker::Default());
}

std::shared_ptr<Rewards::RewardPromise> RealMoneyBundle::Register(Rewards::IRewardService& rewardService,
                                                                  const std::string& skuBase,
                                                                  const std::vector<Rewards::RewardData>& rewards,
                                                                  rx::MessageBroker* broker) {
    const auto container = DefineContainer(skuBase, rewards, broker);
    if (!container) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[Purchases] {}: reward container not defined, nothing granted", skuBase));
        return nullptr;
    }
    return rewardService.Register(*container);
}

bool RealMoneyBundle::Grant(Rewards::IRewardService& rewardService, const std::string& skuBase,
                            const std::vector<Rewards::RewardData>& rewards, bool isEnqueue, rx::MessageBroker* broker) {
    const auto promise = Register(rewardService, skuBase, rewards, broker);
    // Register has already reported the failure, so only false is passed on here.
    if (!promise) return false;
    promise->Grant(isEnqueue);
    return true;
}

} // namespace Orchardy::Scripts::Shop
