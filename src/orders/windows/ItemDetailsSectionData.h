#pragma once
#include "merge_field/ItemDescriptor.h"
#include "merge_field/ItemVariant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class ItemProgressServiceFacade;
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}
namespace Orchardy::Scripts::Shop {
class IShopService;
}

namespace Orchardy::Scripts::Orders {

// A count tapped in a slot: the item to find on the field.
using CounterClicked = std::function<void(const std::string& itemId)>;

// The chain of the shown item, with the flash-sale offers of its levels.
struct ItemProgressSectionViewData {
    MergeField::ItemDescriptor selectedItemDesc;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    // Absent: no level can be bought from its slot.
    std::shared_ptr<Shop::IShopService> shopService;
    CounterClicked onCounterClicked;
};

struct ItemCommentSectionSectionViewData {
    MergeField::ItemDescriptor itemDescriptor;
};

// The generator that makes the shown chain, or the mortar for dust.
struct ProducedBySectionViewData {
    MergeField::ItemDescriptor selectedItemDesc;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    std::shared_ptr<Rewards::IGrantRewardService> grantRewardService;
    std::shared_ptr<const Data::IStaticDataService> staticDataService;
    CounterClicked onCounterClicked;
};

// What a generator makes, now or at its next level.
struct ProducesSectionViewData {
    std::string title;
    std::vector<MergeField::ItemVariant> productItems;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    std::shared_ptr<Rewards::IGrantRewardService> grantRewardService;
    CounterClicked onCounterClicked;
};

// The price on a slot's purchase button; empty for an advert offer.
struct ItemSlotPurchaseButtonViewData {
    std::string price;

    static ItemSlotPurchaseButtonViewData free() { return {}; }
};

} // namespace Orchardy::Scripts::Orders
