/*
 * Declares the picker that turns a generator's variants into one product id. Candidates, needs and
 * supply are local values handed from one private helper to the next, while the fields hold just
 * the collaborators, so nothing found in one pick is remembered for the next.
 */
#pragma once
#include "merge_field/production/IOrdersHelperFilterService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Random;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Orders {
class IItemStorageService;
class IOrdersService;
}
namespace Orchardy::Scripts::Rewards {
class IPendingRewardService;
}

namespace Orchardy::Scripts::MergeField {

class IItemProgressServiceFacade;
class MergeFieldConfig;
class MergeFieldState;
struct ItemDescriptor;

// Weighs a generator's products toward the chains whose open orders are still
// short of supply on the field, in the storage and in pending rewards. The
// orders, storage and pending rewards are optional: absent, they add no need
// or supply. Changes no state.
class OrdersHelperFilterService final : public IOrdersHelperFilterService {
public:
    // Throws std::invalid_argument when the field state, static data, field config, item progress
    // or random source is null.
    OrdersHelperFilterService(std::shared_ptr<const Orders::IOrdersService> ordersService,
                              std::shared_ptr<const Orders::IItemStorageService> itemStorageService,
                              std::shared_ptr<const MergeFieldState> fieldState,
                              std::shared_ptr<const Rewards::IPendingRewardService> pendingRewardService,
                              std::shared_ptr<const Data::IStaticDataService> staticDataService,
                              std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                              std::shared_ptr<const IItemProgressServiceFacade> itemProgress,
                              std::shared_ptr<platform::Random> random);
    ~OrdersHelperFilterService() override;

    std::optional<std::string> PickVariantId(const GeneratorConfig& config) override;

private:
    // One variant in the draw: a borrowed, non-null descriptor and its relative weight.
    struct Candidate {
        const ItemDescriptor* descriptor;
        float chance;
    };
    // Demand of one category summed over the open orders. The value is in valuability, not in a
    // number of items; highestLvl limits both the variants and the supply that are considered.
    struct Need {
        int32_t value = 0;
        int32_t highestLvl = 0;
    };

    std::vector<Candidate> CollectCandidates(const GeneratorConfig& config) const;
    std::map<std::string, Need> CollectNeeds() const;
    // Holds only categories found in needs; one with no entry counts as a supply of 0.
    std::map<std::string, int32_t> CollectSupply(const std::map<std::string, Need>& needs) const;
    void AddSupply(const ItemDescriptor& descriptor, const std::map<std::string, Need>& needs,
                   std::map<std::string, int32_t>& supply) const;
    std::optional<std::string> ChooseWeighted(const std::vector<Candidate>& variants) const;

    std::shared_ptr<const Orders::IOrdersService> _orders;
    std::shared_ptr<const Orders::IItemStorageService> _storage;
    std::shared_ptr<const MergeFieldState> _fieldState;
    std::shared_ptr<const Rewards::IPendingRewardService> _pending;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    std::shared_ptr<const MergeFieldConfig> _config;
    std::shared_ptr<const IItemProgressServiceFacade> _itemProgress;
    // Not const, unlike the other collaborators, because ChooseWeighted draws from it.
    std::shared_ptr<platform::Random> _random;
};

} // namespace Orchardy::Scripts::MergeField
