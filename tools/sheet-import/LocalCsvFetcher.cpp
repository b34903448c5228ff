/*
 * Stands in for a download by copying a CSV from a local folder to the path where the importer
 * expects it. The address is ignored; the descriptor's file name alone picks the source.
 */
#include "LocalCsvFetcher.h"

#include "data/static_data/GoogleFileDescriptor.h"

#include <system_error>

namespace Orchardy::Scripts::Editor {

LocalCsvFetcher::LocalCsvFetcher(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::string> LocalCsvFetcher::TryDownload(const Data::GoogleFileDescriptor& descriptor,
                                                        const std::string& /*address*/,
                                                        const std::filesystem::path& path) {
    // File names come from the descriptor table, but keep them inside the folder all the same.
    const std::filesystem::path name(descriptor.fileName + ".csv");
    // Rejects names such as "a/b" or "..", which could lead out of the folder.
    if (descriptor.fileName.empty() || name.has_parent_path() || descriptor.fileName.find("..") != std::string::npos)
        return "'" + descriptor.fileName + "' is not a plain table name";
    const std::filesystem::path source = folder_ / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) return source.string() + " does not exist";
    // The export folder may be the raw folder itself, and copying a file onto itself would fail.
    // An error from this comparison is ignored, as copy_file sets the code anew.
    if (std::filesystem::equivalent(source, path, error)) return std::nullopt;
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return source.string() + ": " + error.message();
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Editor
