/*
 * Parses generator tables into configs by id and answers which generators yield a given item or
 * category. Loading reads each row through small helpers that handle blank cells, then replaces
 * the whole map at once. The queries scan that map and return pointers into it, so their results
 * must not be kept across another load.
 */
#include "merge_field/GeneratorConfigsRepository.h"

#include "data/static_data/TableRow.h"
#include "merge_field/EnumNames.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {
namespace {

using namespace Data;

// Column numbers and slots advance separately, so gaps close up: with itemId1 and itemId3 filled
// and itemId2 blank, the variants land in slots 0 and 1. GeneratorConfig relies on this when it
// takes an empty first slot to mean no variants.
void ReadVariants(const nlohmann::json& row, GeneratorConfig& config) {
    size_t slot = 0;
    for (int n = 1; n <= GeneratorConfig::MAX_PRODUCT_VARIANTS; ++n) {
        const std::string idColumn = "itemId" + std::to_string(n);
        const std::string chanceColumn = "itemChance" + std::to_string(n);
        const std::string id = TableRow::Text(row, idColumn.c_str());
        if (TableRow::IsBlank(id)) continue;
        const std::string chance = TableRow::Text(row, chanceColumn.c_str());
        // Variant chances are parsed as whole numbers, unlike the lucky chances, which may have
        // decimals. A blank chance keeps the variant in the list with 0.
        const float value = TableRow::IsBlank(chance) ? 0.f : static_cast<float>(TableRow::ParseInt(chance, chanceColumn));
        config.productVariants[slot++] = ItemVariant{id, value};
    }
}

std::optional<std::set<std::string>> ReadPermanentSources(const nlohmann::json& row) {
    const std::string first = TableRow::Text(row, "permanentSourceOf1");
    if (TableRow::IsBlank(first)) return std::nullopt;
    std::set<std::string> categories{first};
    const std::string second = TableRow::Text(row, "permanentSourceOf2");
    // The set absorbs a second cell that repeats the first.
    if (!TableRow::IsBlank(second)) categories.insert(second);
    return categories;
}

// Percent cells: "2.5%" and "2.5" both read 2.5, with the invariant rules.
float ReadPercent(const nlohmann::json& row, const char* column) {
    // The view must not outlive the cell's text, so the text is kept here.
    const std::string cell = TableRow::Text(row, column);
    // Trimming comes first so that the percent sign is the last character when the loop looks for
    // it, as in "2.5% " with a trailing space.
    std::string_view text = TableRow::Trim(cell);
    while (!text.empty() && text.back() == '%') text.remove_suffix(1);
    // The blank test runs after the sign is removed, so a cell holding just "%" reads as 0 instead
    // of reaching the parser.
    return TableRow::IsBlank(text) ? 0.f : TableRow::ParseDecimal(text, column);
}

// Blank and unknown names both give Random, but only the unknown one is logged. A misspelt mode
// therefore does not stop the table from loading, whereas a bad number in a required column does.
ESelectionMode ReadSelectionMode(const nlohmann::json& row) {
    const std::string text = TableRow::Text(row, "selectionMode");
    if (TableRow::IsBlank(text)) return ESelectionMode::Random;
    if (const auto mode = EnumNames::SelectionMode(TableRow::Trim(text))) return *mode;
    platform::Log::Warning("Unknown selection mode '{}' in GeneratorConfigsRepository. Defaulting to Random.", text);
    return ESelectionMode::Random;
}

// Follows the same rule as the selection mode: blank gives Generator silently, an unknown name
// gives it with a warning.
EGeneratorKind ReadKind(const nlohmann::json& row) {
    const std::string text = TableRow::Text(row, "kind");
    if (TableRow::IsBlank(text)) return EGeneratorKind::Generator;
    if (const auto kind = EnumNames::GeneratorKind(TableRow::Trim(text))) return *kind;
    platform::Log::Warning("Unknown generator kind '{}' in GeneratorConfigsRepository. Defaulting to Generator.", text);
    return EGeneratorKind::Generator;
}

} // namespace

// Returns null for an unknown id, so callers must check before use.
const GeneratorConfig* GeneratorConfigsRepository::Find(const std::string& id) const {
    const auto found = _configs.find(id);
    return found == _configs.end() ? nullptr : &found->second;
}

std::vector<const GeneratorConfig*> GeneratorConfigsRepository::GetPermanentSourcesOfCategory(
    const std::string& categoryId) const {
    std::vector<const GeneratorConfig*> sources;
    for (const auto& [id, config] : _configs) {
        // The optional is tested before it is read, because a generator without permanent sources
        // holds no set at all.
        if (config.permanentSourceOfCategories && config.permanentSourceOfCategories->count(categoryId) != 0) {
            sources.push_back(&config);
        }
    }
    return sources;
}

std::vector<const GeneratorConfig*> GeneratorConfigsRepository::GetSourcesOfItem(const std::string& itemId,
                                                                                bool onlyDisplayable) const {
    std::vector<const GeneratorConfig*> sources;
    // Unused variant slots have an empty id, so without this check an empty itemId would match
    // nearly every generator.
    if (TableRow::IsBlank(itemId)) return sources;
    for (const auto& [id, config] : _configs) {
        if (onlyDisplayable && !config.isAllowToShowAsProducedBySource) continue;
        const bool makesIt = std::any_of(config.productVariants.begin(), config.productVariants.end(),
                                         [&itemId](const ItemVariant& variant) { return variant.id == itemId; });
        if (makesIt) sources.push_back(&config);
    }
    return sources;
}

// Collects in two passes, permanent sources first and then makers of an item in the category.
// Keying by generator id lets a generator found in both passes appear once, since emplace leaves
// an existing entry alone.
std::map<std::string, const GeneratorConfig*> GeneratorConfigsRepository::GetSourcesOfCategory(
    const std::string& categoryId, const std::map<std::string, ItemDescriptor>* itemDescriptors) const {
    std::map<std::string, const GeneratorConfig*> sources;
    if (TableRow::IsBlank(categoryId) || !itemDescriptors) return sources;
    for (const GeneratorConfig* config : GetPermanentSourcesOfCategory(categoryId)) sources.emplace(config->id, config);
    for (const auto& [id, config] : _configs) {
        for (const ItemVariant& variant : config.productVariants) {
            if (variant.id.empty()) continue;
            const auto descriptor = itemDescriptors->find(variant.id);
            // A variant whose id has no descriptor has no known category and is passed over,
            // without an error.
            if (descriptor == itemDescriptors->end() || descriptor->second.categoryId != categoryId) continue;
            sources.emplace(id, &config);
            // One matching variant is enough to make the generator a source.
            break;
        }
    }
    return sources;
}

void GeneratorConfigsRepository::OnLoaded(const std::string& fileData) {
    std::map<std::string, GeneratorConfig> configs;
    TableRow::ForEachRow(fileData, [&configs](const nlohmann::json& row) {
        GeneratorConfig config;
        config.id = TableRow::Text(row, "generatorId");
        // Rows with a blank id are dropped before the required columns are read, so spacer rows
        // may leave those empty.
        if (TableRow::IsBlank(config.id)) return;
        config.cooldownSec = TableRow::RequiredInt(row, "cooldownSec");
        config.charges = TableRow::RequiredInt(row, "charges");
        config.energyCostPerCharge = TableRow::RequiredInt(row, "energyCostPerCharge");
        config.skipCost = TableRow::RequiredInt(row, "skipCost");
        config.permanentSourceOfCategories = ReadPermanentSources(row);
        config.isAllowToShowAsProducedBySource = TableRow::BoolOr(row, "isShowAsSource", false);
        config.isFirstChargeHighestQuality = TableRow::BoolOr(row, "isFirstChargeHighestQuality", false);
        config.isAllowEnergyCostModifier = TableRow::BoolOr(row, "isAllowEnergyCostModifier", false);
        config.selectionMode = ReadSelectionMode(row);
        config.kind = ReadKind(row);
        config.luckyChance1 = ReadPercent(row, "luckyChance1");
        config.luckyChance2 = ReadPercent(row, "luckyChance2");
        ReadVariants(row, config);
        // The key is copied out because config is moved into the map in the same call, and the
        // error text needs it afterwards.
        const std::string id = config.id;
        if (!configs.emplace(id, std::move(config)).second) throw TableError("generator id '" + id + "' is repeated");
    });
    // Reached only when no exception left the parse, so a faulty table does not replace a good
    // one.
    _configs = std::move(configs);
}

} // namespace Orchardy::Scripts::MergeField
