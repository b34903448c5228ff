/*
 * Builds the names of clips that come in numbered variants, chosen by merge level or by a random
 * draw between two.
 */
#include "core/audio/AudioPaths.h"

#include "platform/core/Random.h"

#include <algorithm>

namespace Orchardy::Scripts::Core::Audio {

std::string AudioPaths::MergeGroup::GetMergeClipPath(int level) {
    // Level 3 gives MergeClip_3, while level 11 gives MergeClip_8.
    return MergeClipBase + std::to_string(std::min(level, 8));
}

std::string AudioPaths::MergeGroup::GetRemoveLeavesClip(platform::Random& random) {
    return RemoveLeavesClipBase + std::string(random.NextDouble() > 0.5 ? "1" : "2");
}

std::string AudioPaths::TowerGroup::GetRoomUpdateClip(platform::Random& random) {
    return random.NextDouble() > 0.5 ? RoomUpdateClip_1 : RoomUpdateClip_2;
}

} // namespace Orchardy::Scripts::Core::Audio
