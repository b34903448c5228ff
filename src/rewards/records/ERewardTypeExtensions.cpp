/*
 * Answers questions about a single reward kind without keeping any state, leaving the list of
 * valid kinds to IsKnownRewardType.
 */
#include "rewards/records/ERewardTypeExtensions.h"

namespace Orchardy::Scripts::Rewards {

// An enum variable can hold an unlisted number, so the value itself is tested.
bool ERewardTypeExtensions::IsGranted(ERewardType type) { return IsKnownRewardType(static_cast<int32_t>(type)); }

bool ERewardTypeExtensions::IsVisibleOnChoreView(ERewardType type) { return type != ERewardType::StoryMessenger; }

ERewardType ERewardTypeExtensions::ReuseAnchor(ERewardType type) {
    if (type == ERewardType::Pot || type == ERewardType::StickerPack) return ERewardType::General;
    return type;
}

} // namespace Orchardy::Scripts::Rewards
