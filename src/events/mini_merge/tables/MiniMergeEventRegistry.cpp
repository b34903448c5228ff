/*
 * Parses the registry text into a shared block and a list of event rows, in two passes. The first
 * reads the JSON strictly, and one wrongly typed field refuses the whole document; the second
 * judges rows one by one, so a dropped row leaves the others in place. The helpers report trouble
 * by throwing, and the single catch in ParseDocument turns that into a log line and no result.
 * Parse takes the same route and leaves out the shared block.
 */
#include "events/mini_merge/tables/MiniMergeEventRegistry.h"

#include "data/static_data/TableRow.h"
#include "platform/core/Log.h"
#include "platform/json/LimitedParse.h"

#include <set>
#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

using Log = platform::Log;

std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    // Numbers are refused too, so an id written as 7 instead of "7" makes the whole registry fail.
    if (!found->is_string()) throw std::runtime_error(std::string("'") + key + "' is not a string");
    return found->get<std::string>();
}

std::map<std::string, std::string> TabsOf(const nlohmann::json& object) {
    const auto found = object.find("tabs");
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_object()) throw std::runtime_error("'tabs' is not an object");
    std::map<std::string, std::string> tabs;
    // Values that are not strings are kept as their JSON text: 12 becomes "12" and null becomes
    // "null".
    for (const auto& [key, value] : found->items()) tabs.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    return tabs;
}

} // namespace

std::vector<MiniMergeEventRegistry::Row> MiniMergeEventRegistry::Parse(const std::string& json) {
    auto document = ParseDocument(json);
    return document ? std::move(document->events) : std::vector<Row>{};
}

std::optional<MiniMergeEventRegistry::Document> MiniMergeEventRegistry::ParseDocument(const std::string& json) {
    Document document;
    std::vector<Row> rows;
    try {
        const nlohmann::json root = platform::json::ParseJsonOrThrow(json);
        // A JSON null counts as no document and is not logged.
        if (root.is_null()) return std::nullopt;
        if (!root.is_object()) throw std::runtime_error("the registry is not a JSON object");
        if (const auto shared = root.find("shared"); shared != root.end() && !shared->is_null()) {
            if (!shared->is_object()) throw std::runtime_error("'shared' is not an object");
            document.shared.spreadsheetId = TextOf(*shared, "spreadsheetId");
            document.shared.tabs = TabsOf(*shared);
        }
        if (const auto events = root.find("events"); events != root.end() && !events->is_null()) {
            if (!events->is_array()) throw std::runtime_error("'events' is not an array");
            for (const nlohmann::json& event : *events) {
                Row row;
                if (event.is_object()) {
                    row.id = TextOf(event, "id");
                    row.eventType = TextOf(event, "eventType");
                    row.spreadsheetId = TextOf(event, "spreadsheetId");
                    row.tabs = TabsOf(event);
                } else if (!event.is_null()) {
                    throw std::runtime_error("an event row is not an object");
                }
                // A null entry in the array arrives here as an empty row and falls out in the
                // second pass with the rows that have no id.
                rows.push_back(std::move(row));
            }
        }
    } catch (const std::exception& e) {
        Log::Error("[MiniMergeEventRegistry] malformed registry json — {}", e.what());
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (Row& row : rows) {
        if (row.id.empty()) {
            Log::Warning("[MiniMergeEventRegistry] registry row without an id — skipped");
            continue;
        }
        // Ids are compared as written, without trimming: "a" and "a " are two events.
        if (!seen.insert(row.id).second) {
            Log::Error("[MiniMergeEventRegistry] duplicate registry id '{}' — row skipped (copy-pasted row with an unedited id?). "
                       "Fix miniMergeEvent.json.",
                       row.id);
            continue;
        }
        if (Data::TableRow::IsBlank(row.eventType)) row.eventType = TOKENS_EVENT_TYPE;
        // This is only logged: the row stays in the result, and its id stays taken.
        if (row.tabs.empty())
            Log::Error("[MiniMergeEventRegistry] row '{}' has no 'tabs' map — it fetches nothing and the event cannot load. "
                       "Fix miniMergeEvent.json.",
                       row.id);
        // The move comes last, since the checks and messages above still read the row.
        document.events.push_back(std::move(row));
    }
    return document;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
