#pragma once
#include "core/time/DateTime.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Quests {

// Broadcast by the familiar quest when its generator's cooldown starts or
// ends; the local notices remember when the generator is ready again.
// A plain record: copied by value, split with a structured binding.
struct FamiliarQuestGeneratorCooldownMessage {
    bool isStarted = false;
    // UTC, on the server-anchored clock.
    Core::DateTime cooldownEnd{};
    int32_t stageIndex = 0;

    bool operator==(const FamiliarQuestGeneratorCooldownMessage&) const = default;

    std::string ToString() const {
        return "FamiliarQuestGeneratorCooldownMessage { isStarted = " + std::string(isStarted ? "True" : "False") +
               ", cooldownEnd = " + cooldownEnd.ToIso8601() + ", stageIndex = " + std::to_string(stageIndex) + " }";
    }
};

} // namespace Orchardy::Scripts::Quests
