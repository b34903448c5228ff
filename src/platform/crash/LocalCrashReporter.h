#pragma once
#include "platform/crash/CrashReport.h"
#include "platform/crash/ICrashReporter.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <vector>

namespace platform {
class IUtcClock;
}

namespace platform::crash {

struct CrashSettings {
    size_t maxLogLines = 64;
    size_t maxCustomKeys = 64;
    size_t maxTextLength = 16384;

    static CrashSettings FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
};

// Keeps reports as JSON lines in "<dataDir>/crash_reports.jsonl", where a
// real SDK would keep them until upload (past kFileLimitBytes the file
// becomes "<name>.1" and a new one starts). Also holds the newest reports of
// this run in memory (at most kKeptReports, each with its stack and
// breadcrumbs) for tests and the support diagnostics.
class LocalCrashReporter final : public ICrashReporter {
public:
    static constexpr const char* kFileName = "crash_reports.jsonl";
    static constexpr size_t kKeptReports = 64;
    static constexpr uintmax_t kFileLimitBytes = 1024 * 1024;

    LocalCrashReporter(const IUtcClock& clock, std::filesystem::path dataDir, CrashSettings settings = {});

    void SetUserId(std::string_view userId) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;
    void Log(std::string_view message) override;
    void RecordException(std::string_view type, std::string_view message, std::string_view stack) override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { uncaughtAsFatal_ = fatal; }
    void RecordUncaughtException(std::string_view type, std::string_view message, std::string_view stack) override;
    FaultSwitch& faults() override { return faults_; }

    // Writes reports that a failed write left waiting. False while writes fail.
    bool Flush();
    const std::vector<CrashReport>& reports() const { return reports_; }
    size_t unwrittenCount() const { return unwritten_.size(); }
    std::filesystem::path filePath() const { return dataDir_ / kFileName; }

    // Reads a report file; lines that are not reports are skipped.
    static std::vector<CrashReport> ReadFile(const std::filesystem::path& path);

private:
    void Record(bool fatal, std::string_view type, std::string_view message, std::string_view stack);
    std::string Clean(std::string_view text) const;

    const IUtcClock& clock_;
    std::filesystem::path dataDir_;
    CrashSettings settings_;
    FaultSwitch faults_;
    std::string userId_;
    std::map<std::string, std::string> keys_;
    std::deque<std::string> logs_;
    bool uncaughtAsFatal_ = false;
    uint64_t sequence_ = 0;
    std::vector<CrashReport> reports_;
    std::vector<std::string> unwritten_;
};

} // namespace platform::crash
