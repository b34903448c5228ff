/*
 * Keeps event parameters in a plain vector searched from the front, which preserves insertion
 * order.
 */
#include "analytics/service/AnalyticEventParams.h"

namespace Orchardy::Scripts::Analytics {

void AnalyticEventParams::Set(std::string_view key, AnalyticValue value) {
    for (Entry& entry : entries_) {
        if (entry.key != key) continue;
        entry.value = std::move(value);
        return;
    }
    // May reallocate the vector, so a pointer got from Find must not be kept across a Set.
    entries_.push_back({std::string(key), std::move(value)});
}

void AnalyticEventParams::SetNullable(std::string_view key, std::optional<int32_t> value) {
    Set(key, value ? AnalyticValue(*value) : AnalyticValue());
}

// Tells an absent key (null) from a key whose value is empty.
const AnalyticValue* AnalyticEventParams::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

} // namespace Orchardy::Scripts::Analytics
