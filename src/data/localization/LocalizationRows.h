#pragma once
#include "data/localization/LocalizationStringData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

// The rows of a localization table's text, all columns, in file order; throws
// when the text is not a JSON array of rows.
//
// A start reads the same table twice: the boot's built-in texts (the loading
// screen's steps, the failure popup), then the game's own table. The built-in
// texts offer their parse and the very next reader takes it when it reads the
// same text, so the table is parsed once. The offer goes with that next read
// either way: nothing else is ever kept, so a table read again later (a
// language change, an overlay) is not held past its reader.
std::shared_ptr<const std::vector<LocalizationStringData>> ParseLocalizationRows(const std::string& text);

// As ParseLocalizationRows, and offers the parse to the next reader.
std::shared_ptr<const std::vector<LocalizationStringData>> ParseAndOfferLocalizationRows(const std::string& text);

} // namespace Orchardy::Scripts::Core
