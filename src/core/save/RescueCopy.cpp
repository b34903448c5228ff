/*
 * Loads a set of records on first request and hands out a record's text only when it passes
 * SavePort::CheckRecord.
 */
#include "core/save/RescueCopy.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::Core {

const SavePort::SaveMap* RescueCopy::Records() const {
    if (!loaded_) {
        // The flag is set before the read, so a load that throws is neither tried again nor logged
        // again by later calls.
        loaded_ = true;
        try {
            if (load_) records_ = load_();
        } catch (const std::exception& e) {
            platform::Log::Warning("SaveService: {} cannot be read: {}", origin_, e.what());
        }
    }
    return records_ ? &*records_ : nullptr;
}

std::optional<std::string> RescueCopy::ReadableText(const std::string& key, const PersistentRegistry& registry) const {
    const SavePort::SaveMap* records = Records();
    if (!records) return std::nullopt;
    const auto found = records->find(key);
    if (found == records->end()) return std::nullopt;
    std::string error;
    if (!SavePort::CheckRecord(key, found->second, registry, &error)) return std::nullopt;
    return found->second;
}

} // namespace Orchardy::Scripts::Core
