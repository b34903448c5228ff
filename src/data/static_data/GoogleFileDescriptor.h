#pragma once
#include <string>
#include <tuple>

namespace Orchardy::Scripts::Data {

// A balance table: its file (and asset) name and the spreadsheet tab it is
// imported from. An empty spreadsheet id means the default published sheet.
struct GoogleFileDescriptor {
    std::string fileName;
    std::string googleId;
    std::string spreadsheetId;

    auto Deconstruct() const { return std::tie(fileName, googleId); }
};

} // namespace Orchardy::Scripts::Data
