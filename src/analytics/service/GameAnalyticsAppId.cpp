/*
 * Extracts the game-analytics app id from the settings text and accepts it only in GUID form. Read
 * checks from the outside in, from document to section to member to format, and stops at the first
 * failure with a reason. On success the error text is left untouched.
 */
#include "analytics/service/GameAnalyticsAppId.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace Orchardy::Scripts::Analytics {

namespace {
void SetError(std::string* error, std::string text) {
    // Callers may pass null when they don't need the reason.
    if (error) *error = std::move(text);
}
} // namespace

bool GameAnalyticsAppId::IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes belong at these four indexes, giving groups of 8, 4, 4, 4 and 12; every other
        // character must be a hex digit of either case. Version and variant bits are not checked.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit has undefined behaviour for negative char values,
        // which non-ASCII bytes can be.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::optional<std::string> GameAnalyticsAppId::Read(std::string_view settingsText, std::string* error) {
    nlohmann::json settings = platform::json::ParseJsonOrDiscarded(settingsText);
    if (settings.is_discarded() || !settings.is_object()) {
        SetError(error, "the settings are not a JSON object");
        return std::nullopt;
    }
    auto section = settings.find("gameAnalytics");
    if (section == settings.end() || !section->is_object()) {
        SetError(error, "no \"gameAnalytics\" object");
        return std::nullopt;
    }
    auto id = section->find("appId");
    if (id == section->end() || !id->is_string()) {
        SetError(error, "no \"gameAnalytics.appId\" text");
        return std::nullopt;
    }
    std::string text = id->get<std::string>();
    if (!IsGuid(text)) {
        SetError(error, "\"gameAnalytics.appId\" is not a 36-character GUID");
        return std::nullopt;
    }
    return text;
}

} // namespace Orchardy::Scripts::Analytics
