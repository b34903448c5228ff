/*
 * Defines the life of a reward promise as consecutive numbers, so that legality can be checked by
 * arithmetic; a new state must keep that numbering.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace Orchardy::Scripts::Rewards {

// Registered -> Granting -> Granted -> Completed; no other step is legal.
enum class EPromiseState : int32_t { Registered = 0, Granting = 1, Granted = 2, Completed = 3 };

inline std::string_view PromiseStateName(EPromiseState state) {
    switch (state) {
    case EPromiseState::Registered: return "Registered";
    case EPromiseState::Granting: return "Granting";
    case EPromiseState::Granted: return "Granted";
    case EPromiseState::Completed: return "Completed";
    }
    return "Unknown";
}

inline bool IsLegalPromiseTransition(EPromiseState from, EPromiseState to) {
    // Granting (1) to Granted (2) passes; Registered (0) to Granted (2), a repeat of the same
    // state and any step back are refused.
    return static_cast<int32_t>(to) == static_cast<int32_t>(from) + 1 && to <= EPromiseState::Completed;
}

} // namespace Orchardy::Scripts::Rewards
