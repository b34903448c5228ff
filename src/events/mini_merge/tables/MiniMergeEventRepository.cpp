/*
 * Builds the list of event configs from the registry and the data files its rows point to.
 * OnLoaded parses the registry and sends each row to the loader of its kind; a loader reads and
 * checks its files in turn and gives back a finished config or null, so a failed event is logged
 * and left out while the others load. Find then serves the finished configs by id.
 */
#include "events/mini_merge/tables/MiniMergeEventRepository.h"

#include "events/mini_merge/tables/MiniMergeTravelerConfigParser.h"

#include "platform/core/Log.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

using Log = platform::Log;
using Orchardy::Scripts::MiniMerge::MiniMergeFieldData;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

// A cell as the sheet export writes it: text, or a number as its text.
std::optional<std::string> CellOf(const nlohmann::json& row, const char* key) {
    // Missing, null, boolean and nested values all count as no cell. A number becomes its JSON
    // text, 7 as "7" and 5.0 as "5.0", so text and number cells can share the same parsing.
    const auto found = row.find(key);
    if (found == row.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return std::nullopt;
}

// The number parser takes a minus but no plus: one leading plus goes, and a
// second sign after it makes the cell no number.
bool StripPlus(std::string& text) {
    if (!text.empty() && text.front() == '+') {
        text.erase(0, 1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    // An empty cell and a lone plus both end up empty here, and neither is a number.
    return !text.empty();
}

void LogMissingFile(const std::string& file) {
    Log::Error("[MiniMergeEventRepository] file '{}.json' is missing — run Orchardy/Import From Google (Fetch). Event skipped.", file);
}

bool HasPlayableCell(const MiniMergeFieldData& field) {
    return std::any_of(field.cells.begin(), field.cells.end(),
                       [](const auto& cell) { return cell.state != MergeField::ECellState::Removed; });
}

} // namespace

std::optional<int> MiniMergeEventRepository::ParseInt(const std::string& cell) {
    std::string text = Trim(cell);
    if (!StripPlus(text)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, while "12.0" stops at the dot and gives
    // nothing. A number beyond the range of int sets the error instead of wrapping.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> MiniMergeEventRepository::ParseFloat(const std::string& cell) {
    std::string text = Trim(cell);
    // Makes a decimal comma readable: "0,25" gives 0.25. A comma is never a thousands sign, so
    // "1,234" reads as 1.234, and "1,234.5" ends up with two dots and is refused.
    std::replace(text.begin(), text.end(), ',', '.');
    if (!StripPlus(text)) return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as floats, so they need a check of their own.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The caller shares ownership, so its config survives the next OnLoaded, which empties the list.
// Ids do not repeat, because the registry parser drops repeats. Null means an unknown id or an
// event that failed to load.
std::shared_ptr<const MiniMergeSpecialEventConfig> MiniMergeEventRepository::Find(const std::string& configId) const {
    for (const auto& config : _configs)
        if (config->id == configId) return config;
    return nullptr;
}

bool MiniMergeEventRepository::TryRead(const std::string& file, std::string& text) const {
    // Any standard exception from the provider counts as a missing file, whatever its cause. After
    // a false the text must not be used, as it may still hold the file read before.
    try {
        text = provider().GetFile(file);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void MiniMergeEventRepository::OnLoaded(const std::string& fileData) {
    // Cleared before parsing, so a malformed registry leaves no events from an earlier load.
    _configs.clear();
    _registryRows = MiniMergeEventRegistry::Parse(fileData);
    for (const auto& row : _registryRows) {
        // The type is matched exactly, so "Tokens" with a capital is unknown; a blank type has
        // already become "tokens" in the registry parser.
        if (row.eventType == MiniMergeEventRegistry::TOKENS_EVENT_TYPE) {
            if (auto config = LoadTokensEvent(row)) _configs.push_back(std::move(config));
        } else if (row.eventType == TRAVELER_EVENT_TYPE) {
            if (auto config = TryBuildTravelerConfig(row)) _configs.push_back(std::move(config));
        } else {
            Log::Error("[MiniMergeEventRepository] '{}': unknown eventType '{}' — no parser for this kind. Event skipped.", row.id,
                       row.eventType);
        }
    }
}

std::shared_ptr<MiniMergeSpecialEventConfig> MiniMergeEventRepository::LoadTokensEvent(const MiniMergeEventRegistry::Row& row) const {
    const std::string configFile = row.FileName(EVENT_CONFIG_TAB);
    std::string text;
    if (!TryRead(configFile, text)) {
        LogMissingFile(configFile);
        return nullptr;
    }
    auto config = ParseEventConfig(text, row.id, configFile);
    if (!config) return nullptr;
    const std::string fieldFile = row.FileName(FIELD_CONFIG_TAB);
    if (!TryRead(fieldFile, text)) {
        LogMissingFile(fieldFile);
        return nullptr;
    }
    // A bad field row is only logged here, and the event goes on as long as one playable cell is
    // left; the traveler loader refuses the event instead.
    config->fieldData = MiniMergeFieldData::Parse(
        text, [&row](const std::string& problem) { Log::Error("[MiniMergeEventRepository] '{}': {}", row.id, problem); });
    if (!HasPlayableCell(config->fieldData)) {
        Log::Error("[MiniMergeEventRepository] field file '{}.json' has no playable cells — fix the field tab and re-run Fetch. "
                   "Event skipped.",
                   fieldFile);
        return nullptr;
    }
    return config;
}

// Gathers everything in locals and creates the config only after the last check, so a failure at
// any step returns null with nothing half filled.
std::shared_ptr<MiniMergeSpecialEventConfig> MiniMergeEventRepository::TryBuildTravelerConfig(const MiniMergeEventRegistry::Row& row) const {
    const std::string prefix = "[MiniMergeEventRepository] traveler '" + row.id + "': ";
    const auto error = [&prefix](const std::string& problem) { Log::Error("{}{}", prefix, problem); };
    const auto warn = [&prefix](const std::string& problem) { Log::Warning("{}{}", prefix, problem); };
    const auto read = [&](const char* tab, std::string& text) {
        const std::string file = row.FileName(tab);
        if (TryRead(file, text)) return true;
        error("file '" + file + ".json' is missing — add the hand-written mock (or fetch the tab once the sheet has it). Event skipped.");
        return false;
    };
    std::string text;
    if (!read(STAGES_TAB, text)) return nullptr;
    auto stages = MiniMergeTravelerConfigParser::ParseStages(text, error);
    if (!stages) return nullptr;
    if (!read(MERGE_PRODUCTS_TAB, text)) return nullptr;
    auto products = MiniMergeTravelerConfigParser::ParseMergeProducts(text, error, warn);
    if (!products) return nullptr;
    if (!read(PROGRESS_COLLECTIONS_TAB, text)) return nullptr;
    auto collections = MiniMergeTravelerConfigParser::ParseCollections(text, error, warn);
    if (!collections) return nullptr;

    const auto stageFile = [&row](int stage) { return row.FileName(std::string(FIELD_CONFIG_TAB) + "_" + std::to_string(stage)); };
    std::vector<MiniMergeFieldData> fields;
    // Stage files are counted up from 1 until one cannot be read. With files 1, 2 and 4 the loop
    // stops at 3 and loads two boards; 4 is never opened.
    for (int stage = 1;; ++stage) {
        const std::string file = stageFile(stage);
        if (!TryRead(file, text)) {
            if (stage == 1) {
                error("no stage field file found — '" + file + ".json' is mandatory. Event skipped.");
                return nullptr;
            }
            break;
        }
        // Starts false for each stage. The callback sets it instead of stopping, so the problems
        // the parser reports for this file are logged before the event is refused.
        bool rowProblems = false;
        MiniMergeFieldData field = MiniMergeFieldData::Parse(text, [&](const std::string& problem) {
            rowProblems = true;
            error(file + ": " + problem);
        });
        if (rowProblems) {
            error("field file '" + file + ".json' has invalid rows. Event skipped.");
            return nullptr;
        }
        if (!HasPlayableCell(field)) {
            error("field file '" + file + ".json' has no playable cells. Event skipped.");
            return nullptr;
        }
        fields.push_back(std::move(field));
    }
    // At least one board is loaded by now, so an empty stages tab is caught as well. Three stage
    // rows with two boards refuse the event.
    if (stages->size() != fields.size()) {
        error("the stages tab has " + std::to_string(stages->size()) + " row(s) but " + std::to_string(fields.size()) + " '" + stageFile(1) +
              "…' field file(s) loaded — stages and per-stage boards must match one to one. Event skipped.");
        return nullptr;
    }
    auto config = std::make_shared<MiniMergeTravelerEventConfig>();
    config->id = row.id;
    config->eventType = EMiniMergeEventType::Traveler;
    config->stages = std::move(*stages);
    // The first board is copied before the next line moves the list away; in the other order
    // front() would read a moved-from vector.
    config->fieldData = fields.front();
    config->stageFields = std::move(fields);
    config->mergeProducts = std::move(*products);
    config->collections = std::move(*collections);
    return config;
}

std::shared_ptr<MiniMergeTokensEventConfig> MiniMergeEventRepository::ParseEventConfig(const std::string& json,
                                                                                     const std::string& registryId,
                                                                                     const std::string& fileName) {
    nlohmann::json rows;
    try {
        rows = platform::json::ParseJsonOrThrow(json);
    } catch (const std::exception&) {
        // Malformed text takes the same way out as a tab without rows.
        rows = nullptr;
    }
    if (!rows.is_array() || rows.empty() || !rows.front().is_object()) {
        Log::Error("[MiniMergeEventRepository] config file '{}.json' has no rows (header-only tab?) — fill the sheet and re-run "
                   "Fetch. Event skipped.",
                   fileName);
        return nullptr;
    }
    const nlohmann::json& row = rows.front();
    const std::string rowId = CellOf(row, "id").value_or("");
    // Only a warning, since the registry id built the file names and is the one Find compares.
    if (rowId != registryId)
        Log::Warning("[MiniMergeEventRepository] config tab id '{}' differs from registry id '{}' — the registry id wins.", rowId,
                     registryId);
    auto config = std::make_shared<MiniMergeTokensEventConfig>();
    config->id = registryId;
    config->eventType = EMiniMergeEventType::Tokens;
    config->skinConfigAddress = CellOf(row, "skinConfigAddress").value_or("");
    config->sceneName = Trim(CellOf(row, "sceneName").value_or(""));
    // A missing column and text that is no whole number both keep the fallback, which is the
    // default already in the struct: "abc" leaves it unchanged.
    const auto intOr = [&row](const char* column, int fallback) {
        const auto cell = CellOf(row, column);
        return cell ? ParseInt(*cell).value_or(fallback) : fallback;
    };
    MiniMergeOrderTokensConfig& tokens = config->orderTokens;
    tokens.minOrderPrice = intOr("orderTokensMinPrice", tokens.minOrderPrice);
    tokens.tokensPerOrder = intOr("orderTokensCount", tokens.tokensPerOrder);
    if (const auto cell = CellOf(row, "orderTokensChance")) tokens.chance = ParseFloat(*cell).value_or(tokens.chance);
    tokens.maxMarked = intOr("orderTokensMaxMarked", tokens.maxMarked);
    config->tokenInitAmount = intOr("tokenInitAmount", config->tokenInitAmount);
    // ParseInt lets negative numbers through, so a cell with "-3" arrives here as -3, is logged
    // and becomes 0.
    if (config->tokenInitAmount < 0) {
        Log::Error("[MiniMergeEventRepository] '{}': negative tokenInitAmount {} in the config tab — clamped to 0.", registryId,
                   config->tokenInitAmount);
        config->tokenInitAmount = 0;
    }
    return config;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
