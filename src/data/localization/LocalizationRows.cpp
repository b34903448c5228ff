/*
 * Turns a table's JSON text into shared, read-only rows, with a single static slot that hands one
 * parse over to the next reader. The slot has no lock, so calls must not overlap across threads.
 */
#include "data/localization/LocalizationRows.h"

#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace Orchardy::Scripts::Core {
namespace {

// The built-in texts' parse, until the next reader takes or drops it.
struct Offer {
    std::string text;
    std::shared_ptr<const std::vector<LocalizationStringData>> rows;
};

Offer& Offered() {
    static Offer* offered = new Offer;
    return *offered;
}

std::shared_ptr<const std::vector<LocalizationStringData>> Parse(const std::string& text) {
    nlohmann::json rows = platform::json::ParseJsonOrThrow(text);
    if (!rows.is_array()) throw std::runtime_error("a localization table must be a JSON array of rows");
    return std::make_shared<const std::vector<LocalizationStringData>>(rows.get<std::vector<LocalizationStringData>>());
}

} // namespace

std::shared_ptr<const std::vector<LocalizationStringData>> ParseLocalizationRows(const std::string& text) {
    // Empties the slot before the texts are compared, so a mismatch drops the old rows too.
    Offer offer = std::exchange(Offered(), Offer{});
    // Without the rows test, an empty text would equal that of a vacant slot and null would be
    // returned.
    if (offer.rows && offer.text == text) return std::move(offer.rows);
    return Parse(text);
}

std::shared_ptr<const std::vector<LocalizationStringData>> ParseAndOfferLocalizationRows(const std::string& text) {
    auto rows = Parse(text);
    Offered() = Offer{text, rows};
    return rows;
}

} // namespace Orchardy::Scripts::Core
