/*
 * Shows what makes the selected item's chain, as a single slot with a label. Setup chooses between
 * the mortar, for dust, and a generator found by FindSource; with neither, the section counts as
 * unused. SlotSpawner then builds the slot from the choice kept in _isMortar and
 * _sourceItemConfig, so both have to be set before the base set-up runs.
 */
#include "orders/windows/ProducedBySectionView.h"

#include "orders/windows/DetailsSectionLayout.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <vector>

namespace Orchardy::Scripts::Orders {

ProducedBySectionView::ProducedBySectionView(platform::scene::ComponentSettings& settings)
    : SlotsSectionView(settings),
      _labelPath(settings.GetString("label", "")),
      _slotTemplateKey(settings.GetString("slotTemplate", "")),
      _simpleItemSlotTemplateKey(settings.GetString("simpleItemSlotTemplate", "")),
      _mortarSprite(settings.GetString("mortarSprite", "")),
      _bottomPadding(settings.GetFloat("bottomPadding", 0)) {}

void ProducedBySectionView::Construct(di::Resolver& resolver) {
    SlotsSectionView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void ProducedBySectionView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void ProducedBySectionView::Awake() {
    SlotsSectionView::Awake();
    _label = platform::scene::FindComponentAt<platform::ui::Text>(node(), _labelPath);
}

void ProducedBySectionView::Setup(const ProducedBySectionViewData& data) {
    // The old slot goes before the early return below, so a section that turns out unused does not
    // keep the previous item's source.
    if (platform::ui::RectTransform* container = slotContainer()) DetailsSectionLayout::DestroyChildren(container->node());
    // The grid holds one slot at most, whatever the number of generators that make the chain.
    _itemsCount = 1;
    _isMortar = data.selectedItemDesc.categoryId == kDustCategory;
    // Dust skips the search, so _sourceItemConfig is null exactly when the mortar is shown or no
    // source was found.
    _sourceItemConfig = _isMortar ? nullptr : FindSource(data);
    _isUsed = _isMortar || _sourceItemConfig;
    if (!_isUsed) return;
    // The section wakes as it is shown; its label is found then.
    SlotsSectionView::Setup(data);
    if (auto* label = _label.get()) label->setText(_isMortar ? kMortarLabel : kProducedByLabel);
    // The height is fitted last, once the slot is in the container.
    DetailsSectionLayout::FitToSlots(node(), slotContainer(), _bottomPadding);
}

// The sources' levels are all read from the lowest source's chain.
const MergeField::ItemConfig* ProducedBySectionView::FindSource(const ProducedBySectionViewData& data) const {
    if (!data.mergeFieldConfig || !data.staticDataService || !data.itemProgressService) return nullptr;
    const MergeField::ItemConfig* first = nullptr;
    try {
        // The generators are looked up for the entry at index 1 of the chain, whichever level is
        // selected. A standard exception from the category lookup or the index means no source, so
        // the section is left out instead of failing the window.
        first = &data.mergeFieldConfig->GetItemCategoryConfig(data.selectedItemDesc.categoryId)[1];
    } catch (const std::exception&) {
        return nullptr;
    }
    std::vector<const MergeField::ItemConfig*> sources;
    for (const MergeField::GeneratorConfig* generator : data.staticDataService->generatorConfigs().GetSourcesOfItem(first->descriptor.id, true))
        if (const MergeField::ItemConfig* item = generator ? data.mergeFieldConfig->TryGetItemConfig(generator->id) : nullptr)
            sources.push_back(item);
    // The ascending order lets the loop below keep the last unlocked source as the highest. The
    // stable sort leaves sources of equal level in the order they came.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const MergeField::ItemConfig* a, const MergeField::ItemConfig* b) { return a->descriptor.lvl < b->descriptor.lvl; });
    if (sources.empty()) return nullptr;
    const MergeField::CategoryState* state = data.itemProgressService->FindCategoryState(sources.front()->descriptor.categoryId);
    if (!state) return nullptr;
    const MergeField::ItemConfig* unlocked = nullptr;
    // With sources at levels 2, 4 and 6, of which 2 and 4 are unlocked, the result is 4. If none
    // is unlocked it stays null, and the section is not used.
    for (const MergeField::ItemConfig* source : sources) {
        const MergeField::IItemState* item = state->Item(source->descriptor.lvl);
        if (item && item->isUnlocked()) unlocked = source;
    }
    return unlocked;
}

// The index is ignored because there is only one slot. The mortar is checked first, since it has
// no source config to build a slot from.
platform::ui::RectTransform* ProducedBySectionView::SlotSpawner(int) {
    if (!_data || !_templates || !slotContainer()) return nullptr;
    if (_isMortar) return SpawnMortarSlot();
    // A booster's section names its source in the label alone.
    if (_data->selectedItemDesc.type == MergeField::EItemType::Booster) return nullptr;
    return SpawnSourceSlot(*_data);
}

// The mortar is drawn from a sprite and has no item id, so it uses the simple slot template,
// without a count or a tap callback.
platform::ui::RectTransform* ProducedBySectionView::SpawnMortarSlot() {
    platform::scene::Node* made = _templates->Instantiate(_simpleItemSlotTemplateKey, slotContainer()->node());
    auto* slot = made ? made->GetComponent<Progress::SimpleItemSlotView>() : nullptr;
    if (!slot) {
        platform::Log::Error("[ProducedBySectionView] the slot template '{}' made no SimpleItemSlotView", _simpleItemSlotTemplateKey);
        return nullptr;
    }
    made->setName("ItemSlot_mortar");
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node());
    // If the UI system, its sprites or the named sprite is missing, the slot is still made, with a
    // null sprite.
    const platform::render::Sprite* sprite = ui && ui->sprites() ? ui->sprites()->FindSprite(_mortarSprite) : nullptr;
    // The mortar has no discovery state to look up, so it is given as unlocked outright.
    slot->Setup({sprite, MergeField::EItemState::Unlocked});
    return made->GetComponent<platform::ui::RectTransform>();
}

platform::ui::RectTransform* ProducedBySectionView::SpawnSourceSlot(const ProducedBySectionViewData& data) {
    // Setup goes on only with a source or the mortar, and the mortar has its own path, so the
    // config is not null here.
    const std::string& id = _sourceItemConfig->descriptor.id;
    // Unlike the chain's level slots, this one is given the grant service.
    const Progress::ItemSlotViewData slotData = DetailsSectionLayout::CountedSlotData(
        id, data.itemProgressService, data.mergeFieldConfig, data.grantRewardService, node().parent(), data.onCounterClicked);
    Progress::ItemSlotView* slot =
        DetailsSectionLayout::MakeItemSlot(*_templates, _slotTemplateKey, slotContainer()->node(), "ItemSlot_" + id, slotData);
    // Null means the template made no slot; the section then keeps its label alone.
    return slot ? slot->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

} // namespace Orchardy::Scripts::Orders
