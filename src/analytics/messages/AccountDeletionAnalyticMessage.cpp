/*
 * Computes the hash and the text form of an account deletion step from its two fields.
 */
#include "analytics/messages/AccountDeletionAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t AccountDeletionAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(step_));
    RecordText::Combine(seed, std::hash<std::optional<std::string>>{}(source_));
    return seed;
}

// A missing source becomes empty text, so the text cannot tell it from an empty string, while
// equality does.
std::string AccountDeletionAnalyticMessage::ToString() const {
    return RecordText("AccountDeletionAnalyticMessage")
        .Field("step", step_)
        .Field("source", source_ ? std::string_view(*source_) : std::string_view())
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
