#pragma once
#include "quests/IQuestProductionContributor.h"

#include <memory>

namespace Orchardy::Scripts::Quests {

class IFamiliarQuestService;

// Points the quest-helper generators at the first level of the running stage's chain.
class FamiliarQuestProductionContributor final : public IQuestProductionContributor {
public:
    explicit FamiliarQuestProductionContributor(std::shared_ptr<const IFamiliarQuestService> quest) : _quest(std::move(quest)) {}
    std::optional<QuestProductionHint> TryGetHint() const override;

private:
    std::shared_ptr<const IFamiliarQuestService> _quest;
};

} // namespace Orchardy::Scripts::Quests
