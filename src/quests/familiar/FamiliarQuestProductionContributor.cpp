/*
 * Turns the active quest's current stage into a level 1 hint; activity is checked first because
 * the service reports an error for a missing stage.
 */
#include "quests/familiar/FamiliarQuestProductionContributor.h"

#include "quests/familiar/IFamiliarQuestService.h"

namespace Orchardy::Scripts::Quests {

std::optional<QuestProductionHint> FamiliarQuestProductionContributor::TryGetHint() const {
    if (!_quest || !_quest->isFamiliarQuestsActive().Value()) return std::nullopt;
    const auto* stage = _quest->currentStageData();
    if (!stage) return std::nullopt;
    return QuestProductionHint{stage->itemCategoryId, 1};
}

} // namespace Orchardy::Scripts::Quests
