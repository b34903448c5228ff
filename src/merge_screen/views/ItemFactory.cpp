/*
 * Chooses a view type and template for a field item and takes the view from a pool or instantiates
 * it. Produce decides by the category's type and hands boosters on to ProduceBooster, which
 * decides by the item's class; both end in Make. Make records which template each new view came
 * from, and Release uses that record to put the view back into the right pool. Views come back
 * without item data, so the caller still has to initialise them.
 */
#include "merge_screen/views/ItemFactory.h"

#include "merge_screen/views/BrewSkipperBoosterView.h"
#include "merge_screen/views/ClonerBoosterView.h"
#include "merge_screen/views/ItemGeneratorView.h"
#include "merge_screen/views/SplitterBoosterView.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

using MergeField::EItemType;

ItemFactory::ItemFactory(const Data::IStaticDataService& staticDataService, const MergeField::MergeFieldConfig& config,
                         const platform::scene::TemplateRegistry& templates, platform::scene::Node& parent)
    : _staticDataService(staticDataService), _config(config), _templates(templates), _parent(parent) {}

template <class TView>
TView* ItemFactory::Make(const std::string& templateKey) {
    // The first request for a template creates its empty pool here.
    auto& pooled = _pool[templateKey];
    while (!pooled.empty()) {
        platform::scene::Node* node = pooled.back().get();
        // Popped before it is checked, so the loop shortens the list on each pass and must end,
        // even when every pooled node is dead.
        pooled.pop_back();
        if (!node) continue;  // went with its scene
        node->SetActive(true);
        if (auto* view = node->GetComponent<TView>()) return view;
    }
    platform::scene::Node* node = _templates.Instantiate(templateKey, _parent);
    if (!node) {
        platform::Log::Error("[ItemFactory] the view template \"{}\" is not loaded", templateKey);
        return nullptr;
    }
    auto* view = node->GetComponent<TView>();
    if (!view) {
        platform::Log::Error("[ItemFactory] the template \"{}\" holds no view of the expected kind", templateKey);
        platform::scene::Object::Destroy(node);
        return nullptr;
    }
    // Counts new instances only: making a view, releasing it and making another from the same
    // template leaves the count at 1.
    ++_made;
    // Release depends on this entry; a view without one is destroyed instead of pooled.
    _templateOf[view] = templateKey;
    return view;
}

ItemView* ItemFactory::Produce(const std::shared_ptr<MergeField::FieldItem>& item) {
    // A null item raises std::invalid_argument, before any config lookup.
    if (!item) throw std::invalid_argument("item");
    const auto& category = _config.GetItemCategoryConfig(item->descriptor().categoryId);
    switch (category.type) {
    case EItemType::Item:
    case EItemType::Currency:
        return Make<ItemView>(_config.itemView);
    case EItemType::Generator: {
        const auto& generators = _staticDataService.generatorConfigs().generatorConfigs();
        // A chain of generators may hold pieces that do not produce; they draw as items.
        if (generators.count(item->descriptor().id) == 0) return Make<ItemView>(_config.itemView);
        return Make<ItemGeneratorView>(_config.itemGeneratorView);
    }
    case EItemType::Booster:
        return ProduceBooster(item);
    case EItemType::None:
        break;
    }
    // Reached by None and also by a value outside the enumeration, since the switch has no
    // default; that is why the type is printed as a number.
    throw std::out_of_range("item type " + std::to_string(static_cast<int>(category.type)) + " of category \"" +
                            category.id + "\" has no view");
}

ItemBoosterView* ItemFactory::ProduceBooster(const std::shared_ptr<MergeField::FieldItem>& item) {
    // The category only says that this is a booster, so the item's runtime class picks the view. A
    // null item fails every cast and ends in the same exception as an unsupported one.
    const MergeField::FieldItem* raw = item.get();
    if (dynamic_cast<const MergeField::SplitterBoosterFieldItem*>(raw))
        return Make<SplitterBoosterView>(_config.splitterBoosterView);
    if (dynamic_cast<const MergeField::ClonerBoosterFieldItem*>(raw))
        return Make<ClonerBoosterView>(_config.clonerBoosterView);
    if (dynamic_cast<const MergeField::BrewSkipperBoosterFieldItem*>(raw))
        return Make<BrewSkipperBoosterView>(_config.brewSkipperBoosterView);
    throw std::invalid_argument("Unsupported booster type (Parameter 'item')");
}

// Bubbles bypass the pool: each call instantiates a new one, and neither madeCount nor pooledCount
// includes it.
platform::scene::Node* ItemFactory::SpawnBubble() {
    platform::scene::Node* bubble = _templates.Instantiate(_config.hexBubbleObject, _parent);
    if (!bubble) platform::Log::Error("[ItemFactory] the bubble template \"{}\" is not loaded", _config.hexBubbleObject);
    return bubble;
}

void ItemFactory::Release(ItemView* view) {
    if (!view) return;
    auto found = _templateOf.find(view);
    if (found == _templateOf.end()) {
        // Not one of this factory's views: nothing to return it to.
        platform::scene::Object::Destroy(&view->node());
        return;
    }
    // The reset runs first, so the view has let go of its item's state before it is hidden and
    // offered for reuse.
    view->ResetForPool();
    // Brings the view back under the factory's parent, because Make only reactivates a pooled node
    // and does not parent it again.
    view->node().SetParent(&_parent, false);
    view->node().SetActive(false);
    _pool[found->second].push_back(&view->node());
}

size_t ItemFactory::pooledCount() const {
    size_t count = 0;
    // Nodes destroyed while pooled stay in the lists as null references until Make pops them, so
    // they are left out of the count.
    for (const auto& [key, nodes] : _pool)
        for (const auto& node : nodes) count += node ? 1 : 0;
    return count;
}

} // namespace Orchardy::Scripts::MergeScreen
