#pragma once
#include "platform/core/Random.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
class IItemProgressServiceFacade;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Orders {

class OrderData;

// Makes one random order of one to three items from the unlocked chains that
// may appear in random orders, keeping its complexity apart from the open
// orders' mean.
class RandomOrderGenerator {
public:
    RandomOrderGenerator(std::shared_ptr<const MergeField::MergeFieldConfig> config,
                         std::shared_ptr<const Data::IStaticDataService> staticData,
                         std::shared_ptr<const MergeField::IItemProgressServiceFacade> itemProgress,
                         std::shared_ptr<platform::Random> random);

    // Null when no chain qualifies; raises std::runtime_error when chains
    // qualify but none of their items can be an ingredient.
    std::shared_ptr<OrderData> CreateRandomOrderData(int32_t orderId, const std::string& clientId,
                                                     const std::vector<std::shared_ptr<const OrderData>>& openOrders);

    static float ComplexityOf(const OrderData& order);
    static float TargetValueOf(float complexity);

private:
    float DrawComplexity(const std::vector<std::shared_ptr<const OrderData>>& openOrders);

    std::shared_ptr<const MergeField::MergeFieldConfig> _config;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    std::shared_ptr<const MergeField::IItemProgressServiceFacade> _itemProgress;
    std::shared_ptr<platform::Random> _random;
};

} // namespace Orchardy::Scripts::Orders
