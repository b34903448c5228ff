/*
 * Collects the table's nicknames into a list, in the order the rows are visited.
 */
#include "data/static_data/FakeNicknamesRepository.h"

#include "data/static_data/TableRow.h"

namespace Orchardy::Scripts::Data {

void FakeNicknamesRepository::OnLoaded(const std::string& fileData) {
    std::vector<std::string> nicknames;
    TableRow::ForEachRow(fileData, [&nicknames](const nlohmann::json& row) {
        std::string nickname = TableRow::Text(row, "nickname");
        if (!TableRow::IsBlank(nickname)) nicknames.push_back(std::move(nickname));
    });
    // Replaced only after the whole table is read, so a failed reload keeps the old names.
    _nicknames = std::move(nicknames);
}

} // namespace Orchardy::Scripts::Data
