#pragma once
#include "quests/QuestProductionHint.h"

#include <optional>

namespace Orchardy::Scripts::MergeField {

class IQuestProductionContextService {
public:
    virtual ~IQuestProductionContextService() = default;
    // The first contributor that offers a hint wins.
    virtual std::optional<Quests::QuestProductionHint> CurrentHint() const = 0;
};

} // namespace Orchardy::Scripts::MergeField
