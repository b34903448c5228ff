/*
 * Reads a whole JSON data file from a folder, raising when the name is refused or the file cannot
 * be opened.
 */
#include "data/static_data/FolderFileReader.h"

#include "platform/core/SafePath.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Orchardy::Scripts::Data {

bool FolderFileReader::IsPlainName(const std::string& fileName) { return platform::SafePath::IsFileName(fileName); }

std::string FolderFileReader::Read(const std::filesystem::path& folder, const std::string& fileName) {
    // Checked before the path is built, because the name goes straight into it: "levels" becomes
    // "levels.json" inside the folder.
    if (!IsPlainName(fileName)) throw std::runtime_error("'" + fileName + "' is not a data file name");
    const std::filesystem::path path = folder / (fileName + ".json");
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("data file '" + fileName + ".json' is missing (" + path.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("data file '" + fileName + ".json' could not be read");
    return text.str();
}

} // namespace Orchardy::Scripts::Data
