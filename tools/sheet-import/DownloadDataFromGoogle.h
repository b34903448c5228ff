#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/static_data/GoogleFileDescriptor.h"

namespace Orchardy::Scripts::Editor {

class CsvReader;
class IImportLog;
class ISheetFetcher;

// Where the import reads from and writes to.
struct SheetImportSettings {
    // The project's assets folder; tables go to <assets>/Orchardy/Resources/Data/.
    std::filesystem::path assetsFolder;
    // The published document's base address and publish identifier (default spreadsheet).
    std::string publishedBaseUrl;
    std::string publishId;
    // The base address of spreadsheets fetched by id.
    std::string spreadsheetsBaseUrl;
};

// Fetches balance tabs as CSV, one at a time with retries, and writes each as
// the JSON table the static-data service reads.
class DownloadDataFromGoogle {
public:
    using Descriptor = Data::GoogleFileDescriptor;
    using Sleep = std::function<void(int milliseconds)>;
    using PreloadCallback = std::function<void(const Descriptor&)>;

    static constexpr int MAX_ATTEMPTS = 3;
    static constexpr int RETRY_DELAY_MS = 400;
    static constexpr int INTER_REQUEST_DELAY_MS = 250;
    static constexpr const char* cvsPath = "Raw/";
    static constexpr const char* cvsEnd = ".csv";
    static constexpr const char* jsonEnd = ".json";

    // A missing sleep waits for real.
    DownloadDataFromGoogle(SheetImportSettings settings, ISheetFetcher& fetcher, Sleep sleep = {});

    std::filesystem::path finalPath() const;
    std::filesystem::path folderPath() const;

    // File name to JSON text for every tab that converted; failures are logged and left out.
    std::map<std::string, std::string> DownloadAndParseList(const std::vector<Descriptor>* descriptors,
                                                            const PreloadCallback& iterPreloadCallback = {},
                                                            IImportLog* log = nullptr);
    std::optional<std::string> DownloadAndParse(const Descriptor& descriptor, IImportLog* log = nullptr);
    std::string BuildUrl(const Descriptor& descriptor) const;

    static std::vector<Descriptor> PlanBatch(const std::vector<const Descriptor*>* descriptors, IImportLog& log);
    static bool ShouldRetry(int attemptsMade);
    static int RetryDelayMs(int attemptsMade);
    static std::string DownloadFailureMessage(const std::string& fileName, int attempts, const std::string& reason);
    static void CreateFolder(const std::filesystem::path& path);
    // Cells become JSON strings, escaped; a cell that is a JSON array once trimmed goes in as that array.
    static std::string ToJson(const CsvReader& csv);

private:
    SheetImportSettings settings_;
    ISheetFetcher& fetcher_;
    Sleep sleep_;
};

} // namespace Orchardy::Scripts::Editor
