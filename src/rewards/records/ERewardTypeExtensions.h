#pragma once
#include "rewards/records/ERewardType.h"

namespace Orchardy::Scripts::Rewards {

struct ERewardTypeExtensions {
    // Kinds that a grant pays; the retired value 1 and unknown values do not.
    static bool IsGranted(ERewardType type);
    static bool IsVisibleOnChoreView(ERewardType type);
    // The kind whose collector anchor a flight of this kind lands on: pots and
    // sticker packs land where field items do.
    static ERewardType ReuseAnchor(ERewardType type);
};

} // namespace Orchardy::Scripts::Rewards
