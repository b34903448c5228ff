#pragma once
#include "events/ruvara/StaticOrder.h"

#include "rewards/records/PendingRewardData.h"
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Random;
}
namespace Orchardy::Scripts::MergeField {
struct GeneratorConfig;
class IOrdersHelperFilterService;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Events::Ruvara {

// What one Ruvara chest holds: `charges` draws from its generator
// configuration, steered by the open orders when the configuration says so.
class RuvaraChestContentGenerator {
public:
    // Either may be absent: steered draws then give nothing, random ones too.
    RuvaraChestContentGenerator(MergeField::IOrdersHelperFilterService* ordersHelperFilter, platform::Random* random);
    // A missing config is an argument error, one without charges a runtime error;
    // draws with no product are left out.
    std::vector<Rewards::PendingRewardData> Generate(const MergeField::GeneratorConfig* config) const;

private:
    MergeField::IOrdersHelperFilterService* _ordersHelperFilter;
    platform::Random* _random;
};

class RuvaraChestPromisePlanner {
public:
    // One field item reward per unit drawn, in order.
    static std::vector<Rewards::RewardData> Plan(const std::vector<Rewards::PendingRewardData>& drawnItems);
};

// Which row of the chain an order of an older save stands for.
class RuvaraLegacyOrderMatcher {
public:
    // The first row with the same items as a multiset; else the row whose total
    // price is nearest (lower row on a tie); -1 only without rows.
    static int32_t MatchRow(const std::vector<SpecialEvents::Ruvara::StaticOrder>& rows,
                            const std::vector<std::string>& orderItems,
                            const std::function<int32_t(const std::string&)>& priceOf);
};

} // namespace Orchardy::Scripts::Events::Ruvara
