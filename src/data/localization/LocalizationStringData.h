#pragma once
#include "data/localization/SystemLanguage.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Orchardy::Scripts::Core {

// One row of a localization table: JSON keys "id", "en", "ua", "ru".
struct LocalizationStringData {
    std::string id;
    std::string en;
    std::string ua;
    std::string ru;

    const std::string& GetString(SystemLanguage language) const;
    // Whether two languages read the same column (every language without its own column reads English's).
    static bool SameColumn(SystemLanguage a, SystemLanguage b);
};

// Missing cells read as empty text; a cell that is not text raises.
void from_json(const nlohmann::json& json, LocalizationStringData& row);

} // namespace Orchardy::Scripts::Core
