#pragma once
#include "data/localization/LocalizationStringData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

// The rows of a localization table's text, all columns, in file order; throws
// when the text is not a JSON array of rows. A start reads the same table
// twice: the boot's built-in texts (the loading screen's steps, the failure
// popup), then the game's own table. The parse of one reader is handed to the
// next reader of the same text, once, so the table is parsed once.
std::shared_ptr<const std::vector<LocalizationStringData>> ParseLocalizationRows(const std::string& text);

} // namespace Orchardy::Scripts::Core
