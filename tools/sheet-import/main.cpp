// sheet-import: turns the balance sheets into the JSON tables the game reads.
#include "DownloadDataFromGoogle.h"
#include "HttpSheetFetcher.h"
#include "ImportedTables.h"
#include "LocalCsvFetcher.h"

#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

using namespace Orchardy::Scripts::Editor;

// Picks a fetcher from the options, narrows the table list and runs the import. Returns 0 when
// every selected table was written, 1 when some failed and 2 when the download settings are
// unusable; option parsing can also exit early with its own code.
int main(int argc, char** argv) {
    CLI::App app{"Imports balance tables from CSV into <assets>/Orchardy/Resources/Data/"};
    SheetImportSettings settings;
    std::string csvFolder;
    std::vector<std::string> only;
    app.add_option("--assets", settings.assetsFolder, "The project's assets folder")->required();
    auto* local = app.add_option("--from-csv", csvFolder, "Folder of exported <fileName>.csv files (no download)");
    app.add_option("--published-base", settings.publishedBaseUrl, "Base address of the published document");
    app.add_option("--publish-id", settings.publishId, "Publish identifier of the default spreadsheet");
    app.add_option("--spreadsheets-base", settings.spreadsheetsBaseUrl, "Base address of spreadsheets by id");
    app.add_option("--only", only, "Import only these file names");
    CLI11_PARSE(app, argc, argv);

    // Declared before the importer, which keeps only a reference to it, so it is destroyed after
    // the importer.
    std::unique_ptr<ISheetFetcher> fetcher;
    if (local->count() > 0) {
        fetcher = std::make_unique<LocalCsvFetcher>(csvFolder);
    } else {
        // rfind with position 0 can match only at the start, which makes this a prefix test. It
        // runs before any folder is created or request sent.
        if (settings.publishedBaseUrl.rfind("https://", 0) != 0 || settings.publishId.empty()) {
            platform::Log::Error("[SheetImport] downloading needs an https --published-base and a --publish-id; "
                                 "use --from-csv <folder> to import exported files");
            return 2;
        }
        fetcher = std::make_unique<HttpSheetFetcher>();
    }

    std::vector<Orchardy::Scripts::Data::GoogleFileDescriptor> tables = ImportedTables();
    // Without --only the full list stays; with it, tables whose file name was not given are
    // dropped.
    if (!only.empty())
        std::erase_if(tables, [&](const auto& d) { return std::find(only.begin(), only.end(), d.fileName) == only.end(); });

    DownloadDataFromGoogle import(settings, *fetcher);
    const auto written = import.DownloadAndParseList(&tables, [](const auto& d) {
        platform::Log::Info("[SheetImport] {}", d.fileName);
    });
    platform::Log::Info("[SheetImport] {} of {} tables written to {}", written.size(), tables.size(),
                        import.finalPath().string());
    // Failed tabs are missing from the result, so with 23 tables and 22 written the exit code is
    // 1.
    return written.size() == tables.size() ? 0 : 1;
}
