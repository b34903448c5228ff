#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

// The platform's system-language numbering, saved as its integer. Only these
// have columns of their own; every other value (0 on a fresh install
// included) reads the English column.
enum class SystemLanguage : int { Unknown = 0, English = 10, Russian = 30, Ukrainian = 38 };

// The language of a device's language tag ("ru-RU", "uk"): its primary subtag
// picks Russian or Ukrainian; every other tag reads English.
constexpr SystemLanguage SystemLanguageFromTag(std::string_view tag) {
    const std::string_view primary = tag.substr(0, tag.find_first_of("-_"));
    if (primary == "ru") return SystemLanguage::Russian;
    if (primary == "uk") return SystemLanguage::Ukrainian;
    return SystemLanguage::English;
}

} // namespace Orchardy::Scripts::Core
