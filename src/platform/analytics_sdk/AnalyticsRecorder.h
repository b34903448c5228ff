#pragma once
#include "platform/analytics_sdk/AnalyticsRecord.h"
#include "platform/core/RotatingFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::analytics_sdk {

// The backend end of the local SDKs: what they delivered, in delivery
// order, in memory and, when a file is set, appended to it as JSON lines.
// The file is kept to kFileLimitBytes: past it, it becomes "<name>.1" (the
// older one goes) and a new one starts, so the newest records stay on disk.
class AnalyticsRecorder {
public:
    AnalyticsRecorder() = default;
    explicit AnalyticsRecorder(std::filesystem::path file, uintmax_t fileLimitBytes = kFileLimitBytes)
        : file_(std::move(file)), fileLimit_(fileLimitBytes) {}

    void Deliver(const AnalyticsRecord& record);

    // With a file, records written to it are let go of once more than
    // 2 x kKeptAfterWriting are held: the newest kKeptAfterWriting stay, so a
    // long session's memory does not grow with play. Without a file, or when
    // a write fails, every record stays.
    static constexpr size_t kKeptAfterWriting = 1024;
    static constexpr uintmax_t kFileLimitBytes = 2560 * 1024;
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    // Records of one SDK and kind, in delivery order.
    std::vector<AnalyticsRecord> Of(std::string_view sdk, RecordKind kind) const;
    void Clear() {
        records_.clear();
        written_ = 0;
    }
    const std::optional<std::filesystem::path>& file() const { return file_; }

    // One JSON line per record: {"sdk","kind","name","timeMs","params":[{"key","type","value"}]}.
    static std::string ToJsonLine(const AnalyticsRecord& record);

private:
    std::optional<std::filesystem::path> file_;
    // The file, opened at the first record and again after a failed append.
    uintmax_t fileLimit_ = kFileLimitBytes;
    std::unique_ptr<RotatingFile> out_;
    std::vector<AnalyticsRecord> records_;
    // Records at the front that are safely in the file.
    size_t written_ = 0;
};

} // namespace platform::analytics_sdk
