#include "platform/analytics_sdk/AnalyticsRecorder.h"

#include "platform/core/Log.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string_view>
#include <type_traits>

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

namespace {

// One value as the JSON library writes it, so a line reads the same whichever way it was put together.
template <class T>
void AppendJson(std::string& line, const T& value) {
    line += json::DumpJson(nlohmann::json(value));
}

// Names and keys are nearly always printable ASCII, which the library writes
// as they are between quotes; anything else goes through the library.
void AppendJson(std::string& line, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (!plain) return AppendJson(line, std::string(text));
    line += '"';
    line += text;
    line += '"';
}

void AppendJson(std::string& line, int64_t value) { line += std::to_string(value); }

void AppendJson(std::string& line, bool value) { line += value ? "true" : "false"; }

} // namespace

// Written out field by field in the order (and the form) a sorted JSON object
// dumps them: a long board delivers hundreds of records a second, and a tree
// of maps built and thrown away for each was most of a frame.
std::string AnalyticsRecorder::ToJsonLine(const AnalyticsRecord& r) {
    std::string line = R"({"kind":)";
    AppendJson(line, std::string_view(ToString(r.kind)));
    line += R"(,"name":)";
    AppendJson(line, std::string_view(r.name));
    line += R"(,"params":[)";
    for (size_t i = 0; i < r.params.size(); ++i) {
        const Param& p = r.params[i];
        line += i == 0 ? R"({"key":)" : R"(,{"key":)";
        AppendJson(line, std::string_view(p.key));
        line += R"(,"type":)";
        AppendJson(line, std::string_view(TypeName(p.value)));
        line += R"(,"value":)";
        std::visit([&line](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) AppendJson(line, std::string_view(v));
            else AppendJson(line, v);
        }, p.value);
        line += '}';
    }
    line += R"(],"sdk":)";
    AppendJson(line, std::string_view(r.sdk));
    line += R"(,"timeMs":)";
    line += std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(r.time.time_since_epoch()).count());
    line += '}';
    return line;
}

void AnalyticsRecorder::Deliver(const AnalyticsRecord& record) {
    records_.push_back(record);
    if (!file_) return;
    // The file stays open while appends to it succeed: opening it (and making
    // its folder) again for every record cost more than the record itself.
    if (!out_) {
        out_ = std::make_unique<RotatingFile>(*file_, fileLimit_);
        out_->Open();
    }
    if (!out_->AppendLine(ToJsonLine(record))) {
        out_.reset();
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
