/*
 * Picks one of three text columns for a language and reads a row's cells from JSON.
 */
#include "data/localization/LocalizationStringData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

const std::string& LocalizationStringData::GetString(SystemLanguage language) const {
    switch (language) {
    case SystemLanguage::Russian: return ru;
    case SystemLanguage::Ukrainian: return ua;
    default: return en;
    }
}

namespace {
// Must split languages just as GetString does: one with its own column there but still 0 here
// would equal English in SameColumn, and the repository would keep the old texts.
int ColumnOf(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Russian: return 1;
    case SystemLanguage::Ukrainian: return 2;
    default: return 0;
    }
}
} // namespace

bool LocalizationStringData::SameColumn(SystemLanguage a, SystemLanguage b) { return ColumnOf(a) == ColumnOf(b); }

void from_json(const nlohmann::json& json, LocalizationStringData& row) {
    row.id = json.value("id", std::string());
    row.en = json.value("en", std::string());
    row.ua = json.value("ua", std::string());
    row.ru = json.value("ru", std::string());
}

} // namespace Orchardy::Scripts::Core
