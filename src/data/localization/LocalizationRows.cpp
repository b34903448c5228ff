#include "data/localization/LocalizationRows.h"

#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Core {
namespace {

// The last text parsed, until a reader of the same text takes its rows.
struct HandedOver {
    std::string text;
    std::shared_ptr<const std::vector<LocalizationStringData>> rows;
};

HandedOver& Waiting() {
    static HandedOver* waiting = new HandedOver;
    return *waiting;
}

} // namespace

std::shared_ptr<const std::vector<LocalizationStringData>> ParseLocalizationRows(const std::string& text) {
    HandedOver& waiting = Waiting();
    if (waiting.rows && waiting.text == text) {
        waiting.text.clear();
        waiting.text.shrink_to_fit();
        return std::move(waiting.rows);
    }
    nlohmann::json rows = platform::json::ParseJsonOrThrow(text);
    if (!rows.is_array()) throw std::runtime_error("a localization table must be a JSON array of rows");
    auto parsed = std::make_shared<const std::vector<LocalizationStringData>>(rows.get<std::vector<LocalizationStringData>>());
    waiting.text = text;
    waiting.rows = parsed;
    return parsed;
}

} // namespace Orchardy::Scripts::Core
