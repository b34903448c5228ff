#pragma once
#include "orders/windows/ItemDetailsSectionData.h"

#include <memory>
#include <string>

namespace platform::scene {
class Node;
class TemplateRegistry;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::MergeField {
class IItemState;
class ItemProgressServiceFacade;
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Progress {
class ItemSlotView;
struct ItemSlotViewData;
}

namespace Orchardy::Scripts::Orders {

// The details windows stack their sections from the top of the panel and
// size each one to what it shows; these are the few rect moves they share.
struct DetailsSectionLayout {
    // The section's top edge `top` units below its parent's top.
    static void PlaceAt(platform::scene::Node& section, float top);
    static float HeightOf(const platform::scene::Node& node);
    static void SetHeight(platform::scene::Node& node, float height);
    // Fills the parent's rect.
    static void Stretch(platform::scene::Node& node);
    // The slots of an earlier set-up go before the new ones are made.
    static void DestroyChildren(platform::scene::Node& node);
    // A section sized to its slot container: the container's top offset, its rows and `bottomPadding`.
    static float FitToSlots(platform::scene::Node& section, const platform::ui::RectTransform* container, float bottomPadding);
    // An item's level state in its chain's progress; null for an unknown item or a chain without progress.
    static const MergeField::IItemState* StateOf(const MergeField::ItemProgressServiceFacade* progress,
                                                 const MergeField::MergeFieldConfig* config, const std::string& itemId);
    // A slot's data that shows the item's state and its total count, the count tappable with a callback.
    static Progress::ItemSlotViewData CountedSlotData(const std::string& itemId,
                                                      std::shared_ptr<MergeField::ItemProgressServiceFacade> progress,
                                                      std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                                      std::shared_ptr<Rewards::IGrantRewardService> grantRewardService,
                                                      platform::scene::Node* rewardAnimationParent, CounterClicked onCounterClicked);
    // A slot made from `key` in `container`, named and set up; null (logged) when the template makes none.
    static Progress::ItemSlotView* MakeItemSlot(const platform::scene::TemplateRegistry& templates, const std::string& key,
                                                platform::scene::Node& container, const std::string& name,
                                                const Progress::ItemSlotViewData& data);
};

} // namespace Orchardy::Scripts::Orders
