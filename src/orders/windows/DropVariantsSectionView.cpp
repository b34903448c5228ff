/*
 * Fills a grid with a slot for each possible drop and sizes the section around it. Setup clears
 * the old slots, sets the item count, runs the base set-up and fits the height last; SlotSpawner
 * makes the slot for one index from the template, using the stored data. The template registry has
 * to arrive through Construct before that, or no slot is made.
 */
#include "orders/windows/DropVariantsSectionView.h"

#include "orders/windows/DetailsSectionLayout.h"

#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Orders {

DropVariantsSectionView::DropVariantsSectionView(platform::scene::ComponentSettings& settings)
    : SlotsSectionView(settings), _slotTemplateKey(settings.GetString("slotTemplate", "")), _bottomPadding(settings.GetFloat("bottomPadding", 0)) {}

void DropVariantsSectionView::Construct(di::Resolver& resolver) {
    SlotsSectionView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void DropVariantsSectionView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void DropVariantsSectionView::Setup(const DropVariantsSectionViewData& data) {
    if (platform::ui::RectTransform* container = slotContainer()) DetailsSectionLayout::DestroyChildren(container->node());
    // Set before the base Setup, so the count already matches the new data when the base runs.
    _itemsCount = static_cast<int>(data.productItems.size());
    SlotsSectionView::Setup(data);
    // Comes last so that the height is read from the container as the base set-up left it.
    DetailsSectionLayout::FitToSlots(node(), slotContainer(), _bottomPadding);
}

// The index must lie within productItems, whose size Setup stores as the item count. Null means
// that no slot could be made.
platform::ui::RectTransform* DropVariantsSectionView::SlotSpawner(int index) {
    if (!_data || !_templates || !slotContainer()) return nullptr;
    const DropVariantsSectionViewData& data = *_data;
    const MergeField::ItemVariant& variant = data.productItems[static_cast<size_t>(index)];
    const MergeField::ItemConfig* config = data.mergeFieldConfig ? data.mergeFieldConfig->TryGetItemConfig(variant.id) : nullptr;
    const MergeField::CategoryState* category =
        config && data.itemProgressService ? data.itemProgressService->FindCategoryState(config->descriptor.categoryId) : nullptr;
    platform::scene::Node* made = _templates->Instantiate(_slotTemplateKey, slotContainer()->node());
    auto* slot = made ? made->GetComponent<DropVariantSlotView>() : nullptr;
    if (!slot) {
        platform::Log::Error("[DropVariantsSectionView] the slot template '{}' made no DropVariantSlotView", _slotTemplateKey);
        return nullptr;
    }
    made->setName("ItemSlot_" + variant.id);
    // A category is only looked up through a config, so config is not null where its level is
    // read. Without a category the slot gets no state and shows as unknown.
    slot->Setup({variant, category ? category->Item(config->descriptor.lvl) : nullptr, data.mergeFieldConfig});
    return made->GetComponent<platform::ui::RectTransform>();
}

} // namespace Orchardy::Scripts::Orders
