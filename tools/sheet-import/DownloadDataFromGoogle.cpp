/*
 * Turns each requested tab into a JSON table on disk and returns the text of those that succeeded.
 * DownloadAndParseList creates the folders, lets PlanBatch merge repeats, then runs
 * DownloadAndParse tab by tab with a pause in between. A tab goes from the fetcher into a raw CSV
 * file, through CsvReader into rows, and through ToJson into text saved one folder above the raw
 * file. A tab that cannot be fetched or converted is logged and skipped, so the rest still run.
 * The fetcher is held by reference and must outlive this object.
 */
#include "DownloadDataFromGoogle.h"

#include "CsvReader.h"
#include "DebugImportLog.h"
#include "ISheetFetcher.h"

#include "platform/json/AtomicFile.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

namespace Orchardy::Scripts::Editor {

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            else out.push_back(c);
        }
    }
    out.push_back('"');
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    // `last` is inclusive, hence the + 1: for "  [1] " first is 2, last is 4 and the length is 3.
    return text.substr(first, last - first + 1);
}

// Sheets hold lists like "[1, 2]" for list columns; anything else that merely
// contains a bracket ("Gift [big]") stays text.
bool IsJsonArray(const std::string& trimmed) {
    // ToJson copies the text unquoted when this returns true, so the whole cell has to parse; "[1,
    // 2" is discarded and stays a string.
    if (trimmed.empty() || trimmed.front() != '[') return false;
    const auto parsed = platform::json::ParseJsonOrDiscarded(trimmed);
    return !parsed.is_discarded() && parsed.is_array();
}

} // namespace

DownloadDataFromGoogle::DownloadDataFromGoogle(SheetImportSettings settings, ISheetFetcher& fetcher, Sleep sleep)
    : settings_(std::move(settings)), fetcher_(fetcher), sleep_(std::move(sleep)) {
    if (!sleep_) sleep_ = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

std::filesystem::path DownloadDataFromGoogle::finalPath() const {
    return settings_.assetsFolder / "Orchardy" / "Resources" / "Data";
}

std::filesystem::path DownloadDataFromGoogle::folderPath() const { return finalPath() / "Raw"; }

std::map<std::string, std::string> DownloadDataFromGoogle::DownloadAndParseList(
    const std::vector<Descriptor>* descriptors, const PreloadCallback& iterPreloadCallback, IImportLog* log) {
    IImportLog& sink = log ? *log : DebugImportLog::instance();
    // Both folders have to be there before the first fetch writes its CSV. A failure here throws
    // std::filesystem::filesystem_error and ends the batch, unlike a failed tab.
    CreateFolder(folderPath());
    CreateFolder(finalPath());

    std::vector<const Descriptor*> pointers;
    if (descriptors)
        for (const Descriptor& d : *descriptors) pointers.push_back(&d);
    const std::vector<Descriptor> plan = PlanBatch(descriptors ? &pointers : nullptr, sink);

    std::map<std::string, std::string> tables;
    for (size_t i = 0; i < plan.size(); ++i) {
        // Waits only between tabs, so three tabs add two pauses, 500 ms in all, on top of any
        // retry delays.
        if (i > 0) sleep_(INTER_REQUEST_DELAY_MS);
        if (iterPreloadCallback) iterPreloadCallback(plan[i]);
        if (auto json = DownloadAndParse(plan[i], &sink)) tables[plan[i].fileName] = std::move(*json);
    }
    return tables;
}

// Makes up to three attempts, waiting 400 ms after the first failure and 800 ms after the second;
// the third is logged with no further wait. Conversion is not retried: an unreadable CSV or a
// failed write lands in the catch block, is logged, and gives nullopt. Creates no folders itself.
std::optional<std::string> DownloadDataFromGoogle::DownloadAndParse(const Descriptor& descriptor, IImportLog* log) {
    IImportLog& sink = log ? *log : DebugImportLog::instance();
    const std::filesystem::path csvPath = folderPath() / (descriptor.fileName + cvsEnd);
    const std::string address = BuildUrl(descriptor);
    int attempts = 0;
    while (true) {
        const std::optional<std::string> error = fetcher_.TryDownload(descriptor, address, csvPath);
        ++attempts;
        if (!error) break;
        if (!ShouldRetry(attempts)) {
            sink.Error(DownloadFailureMessage(descriptor.fileName, attempts, *error));
            return std::nullopt;
        }
        sleep_(RetryDelayMs(attempts));
    }

    try {
        const CsvReader csv(csvPath, &sink);
        std::string json = ToJson(csv);
        // Written beside and renamed over, so a failed write keeps the previous table.
        std::string writeError;
        if (!platform::json::AtomicFile::Write(finalPath() / (descriptor.fileName + jsonEnd), json, &writeError))
            throw std::runtime_error(writeError);
        return json;
    } catch (const std::exception& e) {
        sink.Error(fmt::format("fetch: tab '{}' downloaded but could not be converted to json — {}",
                               descriptor.fileName, e.what()));
        return std::nullopt;
    }
}

std::string DownloadDataFromGoogle::BuildUrl(const Descriptor& descriptor) const {
    if (descriptor.spreadsheetId.empty())
        return fmt::format("{}/{}/pub?gid={}&single=true&output=csv", settings_.publishedBaseUrl, settings_.publishId,
                           descriptor.googleId);
    return fmt::format("{}/{}/export?format=csv&gid={}", settings_.spreadsheetsBaseUrl, descriptor.spreadsheetId,
                       descriptor.googleId);
}

// Keeps one descriptor per file name, since the name decides both output files and the key in the
// result. A repeat overwrites the earlier entry in place: A, B, A' becomes A', B. Null entries are
// skipped, and a null list gives an empty plan.
std::vector<DownloadDataFromGoogle::Descriptor> DownloadDataFromGoogle::PlanBatch(
    const std::vector<const Descriptor*>* descriptors, IImportLog& log) {
    std::vector<Descriptor> plan;
    if (!descriptors) return plan;
    for (const Descriptor* d : *descriptors) {
        if (!d) continue;
        bool replaced = false;
        for (Descriptor& planned : plan) {
            if (planned.fileName != d->fileName) continue;
            planned = *d;
            replaced = true;
            log.Warn(fmt::format("fetch: tab '{}' appears twice in one batch — the last one wins", d->fileName));
            break;
        }
        if (!replaced) plan.push_back(*d);
    }
    return plan;
}

bool DownloadDataFromGoogle::ShouldRetry(int attemptsMade) { return attemptsMade >= 1 && attemptsMade < MAX_ATTEMPTS; }

// Grows with the attempts made, and counts below 2 are treated as 1 so the delay never drops under
// 400 ms.
int DownloadDataFromGoogle::RetryDelayMs(int attemptsMade) { return RETRY_DELAY_MS * (attemptsMade < 2 ? 1 : attemptsMade); }

std::string DownloadDataFromGoogle::DownloadFailureMessage(const std::string& fileName, int attempts,
                                                           const std::string& reason) {
    return fmt::format("fetch: tab '{}' failed after {} attempt(s) — {}", fileName, attempts, reason);
}

void DownloadDataFromGoogle::CreateFolder(const std::filesystem::path& path) {
    std::filesystem::create_directories(path);
}

// A row with id "7" and tags " [1, 2] " becomes {"id":"7","tags":[1, 2]}: numbers stay quoted, and
// text that is not an array keeps its outer spaces. A sheet without rows gives "[]".
std::string DownloadDataFromGoogle::ToJson(const CsvReader& csv) {
    std::string out = "[";
    bool firstRow = true;
    for (const Row& row : csv) {
        if (!firstRow) out.push_back(',');
        firstRow = false;
        out.push_back('{');
        bool firstCell = true;
        for (const auto& [name, text] : row.data) {
            if (!firstCell) out.push_back(',');
            firstCell = false;
            AppendJsonString(out, name);
            out.push_back(':');
            const std::string trimmed = Trimmed(text);
            if (IsJsonArray(trimmed)) out += trimmed;
            else AppendJsonString(out, text);
        }
        out.push_back('}');
    }
    out.push_back(']');
    return out;
}

} // namespace Orchardy::Scripts::Editor
