/*
 * Supplies the hash and the text form of a message that carries no fields.
 */
#include "analytics/messages/HardResetRewardsGrantedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t HardResetRewardsGrantedAnalyticMessage::Hash() const {
    size_t seed = 0;
    // Nothing is combined into the seed, so the hash is 0 for each instance.
    return seed;
}

std::string HardResetRewardsGrantedAnalyticMessage::ToString() const {
    return RecordText("HardResetRewardsGrantedAnalyticMessage")
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
