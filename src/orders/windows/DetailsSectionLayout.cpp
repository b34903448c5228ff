/*
 * Positions and sizes the sections of a details window through their RectTransform, and builds the
 * item slots that go into them. To refill a section, DestroyChildren clears its container,
 * CountedSlotData prepares a slot's data with the progress state found by StateOf, and
 * MakeItemSlot turns that data into a node; FitToSlots then sets the section's height from the
 * container. No state is kept here, so results depend on the nodes and services passed in.
 */
#include "orders/windows/DetailsSectionLayout.h"

#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "progress/collections/ItemSlotView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Orchardy::Scripts::Orders {

using platform::ui::RectTransform;

// Takes a distance downwards and negates it: a top of 120 puts the section at y = -120. The x
// position is kept, and a node without a RectTransform is left alone.
void DetailsSectionLayout::PlaceAt(platform::scene::Node& section, float top) {
    auto* rect = section.GetComponent<RectTransform>();
    if (!rect) return;
    rect->setAnchoredPosition({rect->anchoredPosition().x, -top});
}

// A node without a RectTransform counts as 0 high, so it adds nothing to a sum of heights.
float DetailsSectionLayout::HeightOf(const platform::scene::Node& node) {
    const auto* rect = node.GetComponent<RectTransform>();
    return rect ? rect->rect().height : 0;
}

void DetailsSectionLayout::SetHeight(platform::scene::Node& node, float height) {
    if (auto* rect = node.GetComponent<RectTransform>()) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

// With the anchors on the parent's opposite corners, a zero size delta makes the node exactly as
// large as its parent, also after the parent is resized.
void DetailsSectionLayout::Stretch(platform::scene::Node& node) {
    auto* rect = node.GetComponent<RectTransform>();
    if (!rect) return;
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
}

void DetailsSectionLayout::DestroyChildren(platform::scene::Node& node) {
    std::vector<platform::scene::Node*> children;
    // Gathered first, because destroying a child at once changes the count and the indices this
    // loop walks over.
    for (size_t i = 0; i < node.childCount(); ++i) children.push_back(node.GetChild(i));
    // Out of the container at once, so the new slots are laid out alone.
    for (platform::scene::Node* child : children) platform::scene::Object::DestroyImmediate(child);
}

float DetailsSectionLayout::FitToSlots(platform::scene::Node& section, const RectTransform* container, float bottomPadding) {
    // Anchored y is negative below the top edge, hence the sign change. A container at y = -40
    // with height 200 and a padding of 20 gives 40 + 200 + 20 = 260; without a container only the
    // padding is left.
    const float top = container ? -container->anchoredPosition().y : 0;
    const float height = top + (container ? container->rect().height : 0) + bottomPadding;
    SetHeight(section, height);
    return height;
}

const MergeField::IItemState* DetailsSectionLayout::StateOf(const MergeField::ItemProgressServiceFacade* progress,
                                                          const MergeField::MergeFieldConfig* config, const std::string& itemId) {
    // Each lookup runs only if the one before it succeeded, so a null config or progress also ends
    // in null.
    const MergeField::ItemConfig* item = config ? config->TryGetItemConfig(itemId) : nullptr;
    const MergeField::CategoryState* category = item && progress ? progress->FindCategoryState(item->descriptor.categoryId) : nullptr;
    return category ? category->Item(item->descriptor.lvl) : nullptr;
}

Progress::ItemSlotViewData DetailsSectionLayout::CountedSlotData(const std::string& itemId,
                                                                std::shared_ptr<MergeField::ItemProgressServiceFacade> progress,
                                                                std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                                                std::shared_ptr<Rewards::IGrantRewardService> grantRewardService,
                                                                platform::scene::Node* rewardAnimationParent, CounterClicked onCounterClicked) {
    Progress::ItemSlotViewData data;
    data.itemId = itemId;
    // Must come before the moves below: once progress and config are moved from, get() gives null
    // and the state would be lost.
    data.itemState = StateOf(progress.get(), config.get(), itemId);
    data.itemProgressService = std::move(progress);
    data.mergeFieldConfig = std::move(config);
    data.grantRewardService = std::move(grantRewardService);
    data.rewardAnimationParent = rewardAnimationParent;
    data.counterMode = Progress::EItemSlotCounterMode::Total;
    data.onCounterClicked = std::move(onCounterClicked);
    return data;
}

Progress::ItemSlotView* DetailsSectionLayout::MakeItemSlot(const platform::scene::TemplateRegistry& templates, const std::string& key,
                                                          platform::scene::Node& container, const std::string& name,
                                                          const Progress::ItemSlotViewData& data) {
    platform::scene::Node* made = templates.Instantiate(key, container);
    auto* slot = made ? made->GetComponent<Progress::ItemSlotView>() : nullptr;
    // Covers both a failed Instantiate and a made node that lacks the component.
    if (!slot) {
        platform::Log::Error("[DetailsSectionLayout] the slot template '{}' made no ItemSlotView", key);
        return nullptr;
    }
    made->setName(name);
    slot->Setup(data);
    return slot;
}

} // namespace Orchardy::Scripts::Orders
