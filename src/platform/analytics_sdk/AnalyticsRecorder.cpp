#include "platform/analytics_sdk/AnalyticsRecorder.h"

#include "platform/core/Log.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform::analytics_sdk {

const char* TypeName(const ParamValue& value) {
    static const char* names[] = {"string", "long", "double", "bool"};
    return names[value.index()];
}

const char* ToString(RecordKind kind) {
    switch (kind) {
        case RecordKind::Start: return "start";
        case RecordKind::Event: return "event";
        case RecordKind::LevelUp: return "level_up";
        case RecordKind::UserProperty: return "user_property";
        case RecordKind::UserId: return "user_id";
        case RecordKind::Purchase: return "purchase";
    }
    return "event";
}

std::string AnalyticsRecorder::ToJsonLine(const AnalyticsRecord& r) {
    nlohmann::json params = nlohmann::json::array();
    for (const auto& p : r.params) {
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, p.value);
        params.push_back({{"key", p.key}, {"type", TypeName(p.value)}, {"value", value}});
    }
    nlohmann::json j{{"sdk", r.sdk},
                     {"kind", ToString(r.kind)},
                     {"name", r.name},
                     {"timeMs", std::chrono::duration_cast<std::chrono::milliseconds>(r.time.time_since_epoch()).count()},
                     {"params", params}};
    return json::DumpJson(j);
}

void AnalyticsRecorder::Deliver(const AnalyticsRecord& record) {
    records_.push_back(record);
    if (!file_) return;
    std::error_code ec;
    std::filesystem::create_directories(file_->parent_path(), ec);
    std::ofstream out(*file_, std::ios::app | std::ios::binary);
    out << ToJsonLine(record) << '\n';
    out.flush();
    if (!out) {
        Log::Warning("[Analytics] could not append to {}", file_->string());
        return;
    }
    // Only an unbroken run of written records from the front may go.
    if (written_ + 1 == records_.size()) ++written_;
    if (written_ >= 2 * kKeptAfterWriting) {
        const size_t drop = written_ - kKeptAfterWriting;
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(drop));
        written_ -= drop;
    }
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Of(std::string_view sdk, RecordKind kind) const {
    std::vector<AnalyticsRecord> out;
    for (const auto& r : records_)
        if (r.sdk == sdk && r.kind == kind) out.push_back(r);
    return out;
}

} // namespace platform::analytics_sdk
