#pragma once
#include "merge_field/production/IQuestProductionContextService.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::Quests {
class IQuestProductionContributor;
}

namespace Orchardy::Scripts::MergeField {

// Every quest that can steer production, in the order the container lists them.
class QuestProductionContextService final : public IQuestProductionContextService {
public:
    explicit QuestProductionContextService(
        std::vector<std::shared_ptr<const Quests::IQuestProductionContributor>> contributors)
        : _contributors(std::move(contributors)) {}

    std::optional<Quests::QuestProductionHint> CurrentHint() const override;

private:
    std::vector<std::shared_ptr<const Quests::IQuestProductionContributor>> _contributors;
};

} // namespace Orchardy::Scripts::MergeField
