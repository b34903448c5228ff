/*
 * Looks up a generator's name, sprite and discovery state from its item id. The three functions
 * start from the item's config and keep nothing between calls; the first two only read, while
 * DiscoverItem changes the progress it is given.
 */
#include "orders/windows/DetailsWindowSupport.h"

#include "data/localization/LocalizationUtils.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Orders {

std::string DetailsWindowSupport::LocalizedName(const MergeField::MergeFieldConfig* config, const std::string& itemId) {
    const MergeField::ItemConfig* item = config ? config->TryGetItemConfig(itemId) : nullptr;
    // The id is the fallback twice: for an item without a config, and for a config whose key has
    // no text.
    return item ? Core::LocalizationUtils::GetLocalizedStringOr(item->descriptor.localizationKey, itemId) : itemId;
}

const platform::render::Sprite* DetailsWindowSupport::SpriteOf(const platform::scene::Node& node, const MergeField::MergeFieldConfig* config,
                                                               const std::string& itemId) {
    const MergeField::ItemConfig* item = config ? config->TryGetItemConfig(itemId) : nullptr;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    // Null if the item, the UI system or its sprites are missing, so callers must expect no
    // picture.
    return item && ui && ui->sprites() ? ui->sprites()->FindSprite(item->sprite) : nullptr;
}

void DetailsWindowSupport::DiscoverItem(MergeField::ItemProgressServiceFacade* progress, const MergeField::MergeFieldConfig* config,
                                             const std::string& itemId) {
    const MergeField::ItemConfig* item = config ? config->TryGetItemConfig(itemId) : nullptr;
    MergeField::CategoryState* state = item && progress ? progress->FindCategoryState(item->descriptor.categoryId) : nullptr;
    const MergeField::IItemState* level = state ? state->Item(item->descriptor.lvl) : nullptr;
    // An item already discovered is left alone, so opening its details again does not repeat the
    // discovery.
    if (level && !level->isDiscovered()) state->DiscoverItem(item->descriptor.lvl);
}

} // namespace Orchardy::Scripts::Orders
