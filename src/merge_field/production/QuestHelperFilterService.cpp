/*
 * Resolves the current quest hint to an item id through the field config, and answers none when
 * there is no context, no hint or no matching entry.
 */
#include "merge_field/production/QuestHelperFilterService.h"

#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/production/IQuestProductionContextService.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

std::optional<std::string> QuestHelperFilterService::PickVariantId(const GeneratorConfig& /*config*/) {
    if (!_questContext) return std::nullopt;
    const auto hint = _questContext->CurrentHint();
    if (!hint) return std::nullopt;
    // Category and level are both looked up inside the try, so an out_of_range from either becomes
    // a logged none instead of breaking the production.
    try {
        return _config->GetItemCategoryConfig(hint->itemCategoryId)[hint->lvl].descriptor.id;
    } catch (const std::out_of_range&) {
        platform::Log::Warning(
            "QuestHelperFilterService: cannot resolve quest item for category '{}' lvl {}; falling back to config pool.",
            hint->itemCategoryId, hint->lvl);
        return std::nullopt;
    }
}

} // namespace Orchardy::Scripts::MergeField
