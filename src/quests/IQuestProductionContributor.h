#pragma once
#include "quests/QuestProductionHint.h"

#include <optional>

namespace Orchardy::Scripts::Quests {

// A quest that can steer quest-helper generators toward what it needs.
class IQuestProductionContributor {
public:
    virtual ~IQuestProductionContributor() = default;
    virtual std::optional<QuestProductionHint> TryGetHint() const = 0;
};

} // namespace Orchardy::Scripts::Quests
