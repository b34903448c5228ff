#pragma once
#include "data/localization/LocalizationUtils.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace Orchardy::Scripts::Events::SeasonPass {

// The pass's texts come from the localization table, with the English text as
// the fallback while the table lacks the key. A translated pattern that does
// not format (a stray brace) shows the English one rather than breaking the view.
struct SeasonPassTexts {
    static std::string Get(const std::string& key, const std::string& english) {
        return Core::LocalizationUtils::GetLocalizedStringOr(key, english);
    }

    template <class... Args>
    static std::string Format(const std::string& key, const std::string& english, Args&&... args) {
        const std::string pattern = Get(key, english);
        try {
            return fmt::format(fmt::runtime(pattern), args...);
        } catch (const fmt::format_error&) {
            return fmt::format(fmt::runtime(english), std::forward<Args>(args)...);
        }
    }
};

} // namespace Orchardy::Scripts::Events::SeasonPass
