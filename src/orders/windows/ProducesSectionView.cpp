/*
 * Fills a section with a title and one item slot per product, then resizes it to fit. Awake finds
 * the title label, Construct supplies the templates, and Setup clears the old slots, sets the
 * count and passes the data to the base class. SlotSpawner turns one index into one slot, reading
 * the product from the data held in _data.
 */
#include "orders/windows/ProducesSectionView.h"

#include "orders/windows/DetailsSectionLayout.h"

#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Orders {

ProducesSectionView::ProducesSectionView(platform::scene::ComponentSettings& settings)
    : SlotsSectionView(settings),
      _titlePath(settings.GetString("title", "")),
      _slotTemplateKey(settings.GetString("slotTemplate", "")),
      _bottomPadding(settings.GetFloat("bottomPadding", 0)) {}

void ProducesSectionView::Construct(di::Resolver& resolver) {
    SlotsSectionView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void ProducesSectionView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void ProducesSectionView::Awake() {
    SlotsSectionView::Awake();
    _title = platform::scene::FindComponentAt<platform::ui::Text>(node(), _titlePath);
}

void ProducesSectionView::Setup(const ProducesSectionViewData& data) {
    // Slots left from an earlier Setup go first, or the new ones would be added beside them.
    if (platform::ui::RectTransform* container = slotContainer()) DetailsSectionLayout::DestroyChildren(container->node());
    // Set before the base Setup, so the base class already has the count for this data.
    _itemsCount = static_cast<int>(data.productItems.size());
    SlotsSectionView::Setup(data);
    if (auto* title = _title.get()) title->setText(data.title);
    DetailsSectionLayout::FitToSlots(node(), slotContainer(), _bottomPadding);
}

platform::ui::RectTransform* ProducesSectionView::SlotSpawner(int index) {
    // The templates come from TryResolve and can be null; then no slot is made.
    if (!_data || !_templates || !slotContainer()) return nullptr;
    const ProducesSectionViewData& data = *_data;
    // index must lie below productItems.size(); with three products the valid values are 0 to 2.
    const std::string& id = data.productItems[static_cast<size_t>(index)].id;
    const Progress::ItemSlotViewData slotData = DetailsSectionLayout::CountedSlotData(
        id, data.itemProgressService, data.mergeFieldConfig, data.grantRewardService, node().parent(), data.onCounterClicked);
    Progress::ItemSlotView* slot =
        DetailsSectionLayout::MakeItemSlot(*_templates, _slotTemplateKey, slotContainer()->node(), "ItemSlot_" + id, slotData);
    return slot ? slot->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

} // namespace Orchardy::Scripts::Orders
