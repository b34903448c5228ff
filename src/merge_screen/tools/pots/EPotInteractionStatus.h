#pragma once
#include <cstdint>

namespace Orchardy::Scripts::MergeScreen::Tools {

// What a tap on the active pot came to.
enum class EPotInteractionStatus : int32_t {
    None = 0,
    TriggerCraft = 1,
    PotIsBusy = 2,
    NothingToCraft = 3,
    PotIsLocked = 4,
    WrongIngredientsPlacement = 5,
    ClaimOrder = 6,
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
