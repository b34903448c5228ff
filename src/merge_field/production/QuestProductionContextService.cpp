/*
 * Asks the contributors in list order and returns the first hint offered, so an earlier quest
 * outranks a later one; null contributors are skipped.
 */
#include "merge_field/production/QuestProductionContextService.h"

#include "quests/IQuestProductionContributor.h"

namespace Orchardy::Scripts::MergeField {

std::optional<Quests::QuestProductionHint> QuestProductionContextService::CurrentHint() const {
    for (const auto& contributor : _contributors) {
        if (!contributor) continue;
        if (auto hint = contributor->TryGetHint()) return hint;
    }
    return std::nullopt;
}

} // namespace Orchardy::Scripts::MergeField
