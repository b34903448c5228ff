#pragma once
#include "merge_field/discovery/ItemStateBits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::MergeField {
class IItemState;
class ItemProgressServiceFacade;
class MergeFieldConfig;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}

namespace Orchardy::Scripts::Progress {

enum class EItemSlotCounterMode : int32_t { None = 0, Total = 1 };

// One item level in a slot: the collection book's, or the item details window's.
struct ItemSlotViewData {
    std::string itemId;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    std::shared_ptr<Rewards::IGrantRewardService> grantRewardService;
    const MergeField::IItemState* itemState = nullptr;
    std::function<void()> onRewardCollected;
    // The flights are drawn under it.
    platform::scene::Node* rewardAnimationParent = nullptr;
    bool isSelected = false;
    EItemSlotCounterMode counterMode = EItemSlotCounterMode::None;
    std::function<void(const std::string&)> onCounterClicked;
};

// A picture and how far the player has got with it.
struct SimpleItemSlotViewData {
    const platform::render::Sprite* sprite = nullptr;
    MergeField::EItemState itemState = MergeField::EItemState::None;

    bool operator==(const SimpleItemSlotViewData&) const = default;
};

} // namespace Orchardy::Scripts::Progress
