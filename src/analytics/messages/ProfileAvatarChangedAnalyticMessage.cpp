/*
 * Mixes the avatar id into a hash and writes it out through RecordText; an id of "a1" gives
 * "ProfileAvatarChangedAnalyticMessage { avatarId = a1 }".
 */
#include "analytics/messages/ProfileAvatarChangedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t ProfileAvatarChangedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(avatarId_));
    return seed;
}

std::string ProfileAvatarChangedAnalyticMessage::ToString() const {
    return RecordText("ProfileAvatarChangedAnalyticMessage")
        .Field("avatarId", avatarId_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
