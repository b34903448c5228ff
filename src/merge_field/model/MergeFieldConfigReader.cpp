/*
 * Turns the asset's JSON text into a MergeFieldConfig, or into a list of problems and no config.
 * Parse hands one Reader through the section functions, which fill the config and add a problem
 * for each value they refuse instead of stopping, so one run can report many mistakes. Grid and
 * chains are read first, because the bubble section looks up an item in the index built from the
 * chains. A config that is partly filled or holds refused values never leaves Parse, which is why
 * the helpers may store a value before or after checking it.
 */
#include "merge_field/model/MergeFieldConfigReader.h"

#include "core/extensions/VectorMember.h"
#include "merge_field/EnumNames.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Orchardy::Scripts::MergeField {

namespace {

using platform::json::Reader;

constexpr const char* kContext = "MergeFieldConfig";

// The limit is printed as a JSON double, so a minimum of 1 reads "must be at least 1.0".
void RequireAtLeast(Reader& reader, const char* key, double value, double min) {
    if (value < min) reader.AddProblem(key, "must be at least " + nlohmann::json(min).dump());
}

// Written as a negation so that NaN is refused along with zero and negative values.
void RequirePositive(Reader& reader, const char* key, float value) {
    if (!(value > 0)) reader.AddProblem(key, "must be above 0");
}

// The grid placement of the layout base; out-of-range spans are refused, not clamped,
// so a typo in the asset shows up instead of moving the field somewhere else.
Core::Vector2Int ReadPair(Reader& reader, const char* key, Core::Vector2Int fallback) {
    // Read as a list first so that a wrong count can be reported. An absent or empty list quietly
    // gives the fallback; a list of one or three numbers gives the fallback plus a problem.
    std::vector<int> values;
    if (!reader.Optional<std::vector<int>>(key, values, {}) || values.empty()) return fallback;
    if (values.size() != 2) {
        reader.AddProblem(key, "expected [x, y] of integers");
        return fallback;
    }
    return {values[0], values[1]};
}

// The fallbacks are the layout's current values, so an asset that omits a key keeps what the base
// class set up.
void ReadGridLayout(Reader& reader, MergeFieldConfig& config) {
    const Core::Vector2Int grid = ReadPair(reader, "gridLayout", config.gridLayout());
    const Core::Vector2Int start = ReadPair(reader, "start", config.start());
    const Core::Vector2Int takes = ReadPair(reader, "takes", config.takes());
    if (grid.x < 1 || grid.y < 1) reader.AddProblem("gridLayout", "needs at least one column and one row");
    if (start.x < 0 || start.y < 0) reader.AddProblem("start", "must not be negative");
    if (takes.x < 1 || takes.y < 1) reader.AddProblem("takes", "must span at least one column and one row");
    // Start counts from 0, so the span may end exactly at the edge: with 12 columns, start 4 and
    // takes 8 fit (12), while start 5 and takes 8 are refused (13).
    if (start.x + takes.x > grid.x || start.y + takes.y > grid.y) reader.AddProblem("takes", "reaches outside gridLayout");
    config.setGridLayout(grid);
    config.setStart(start);
    config.setTakes(takes);
}

// Expects the category's id and type to be filled already, since it copies both into the
// descriptor; the asset does not repeat them per item.
void ReadItem(Reader& reader, ItemCategoryConfig& category, ItemConfig& item) {
    reader.Object("descriptor", [&](Reader& descriptor) {
        descriptor.Required("id", item.descriptor.id);
        descriptor.Required("lvl", item.descriptor.lvl);
        descriptor.Required("localizationKey", item.descriptor.localizationKey);
        // The Has checks keep an absent key from being reported as empty or too low.
        if (descriptor.Has("id") && item.descriptor.id.empty()) descriptor.AddProblem("id", "must not be empty");
        if (descriptor.Has("lvl")) RequireAtLeast(descriptor, "lvl", item.descriptor.lvl, 1);
    });
    item.descriptor.categoryId = category.id;
    item.descriptor.type = category.type;
    reader.Optional<std::string>("sprite", item.sprite, "");
    // Read through a three-component vector, then narrowed to two; a non-zero z means a depth was
    // given and is refused. A size of zero is accepted and makes the content scales in ItemConfig
    // fall back to (1, 1, 1).
    platform::Vector3 size{};
    Core::ReadVectorMember(reader, "contentSize", size);
    if (size.x < 0 || size.y < 0 || size.z != 0) reader.AddProblem("contentSize", "expected [width, height], not negative");
    item.contentSize = {size.x, size.y};
}

// The chain's top is its highest level, as in the balance's descriptor table.
void MarkTopLevel(ItemCategoryConfig& category) {
    ItemConfig* top = nullptr;
    // Takes the highest level present, wherever it stands and whatever gaps lie below: levels 5,
    // 1, 2 mark 5. ItemDescriptorExtension::CanMergeWith relies on this mark to stop merging at
    // the top.
    for (const auto& item : category.itemConfigs)
        if (!top || item->descriptor.lvl > top->descriptor.lvl) top = item.get();
    if (top) top->descriptor.isLvlMax = true;
}

// The order matters: id and type come before the items, which copy them, and the top is marked
// after the last item is in.
void ReadCategory(Reader& reader, ItemCategoryConfig& category) {
    reader.Required("id", category.id);
    if (reader.Has("id") && category.id.empty()) reader.AddProblem("id", "must not be empty");
    std::string type;
    if (reader.Required("type", type)) {
        const auto parsed = EnumNames::ItemType(type);
        // None is a valid enumerator but no usable chain type, so it is refused like an unknown
        // name. The chain then keeps its default type and reading goes on.
        if (!parsed || *parsed == EItemType::None) reader.AddProblem("type", "unknown item type \"" + type + "\"");
        else category.type = *parsed;
    }
    reader.Optional("allowToSellFromTier", category.allowToSellFromTier, 3);
    // With the default of 3, EvaluateSellPrice gives 0 for tier 2, 1 for tier 3 and 3 for tier 5.
    // A threshold of 0 is allowed and makes tier 0 sell for 1.
    RequireAtLeast(reader, "allowToSellFromTier", category.allowToSellFromTier, 0);
    // Shared by the items of this one chain; another chain may use the same levels.
    std::set<int32_t> levels;
    reader.Array("itemConfigs", [&](Reader& itemReader) {
        auto item = std::make_shared<ItemConfig>();
        ReadItem(itemReader, category, *item);
        // Levels below 1 stay out of the set, so several bad items are not reported as duplicates
        // of each other as well.
        if (item->descriptor.lvl >= 1 && !levels.insert(item->descriptor.lvl).second)
            itemReader.AddProblem("descriptor.lvl", "level " + std::to_string(item->descriptor.lvl) + " appears twice in the chain");
        // The item is kept even when it has problems, so the empty-chain check below reacts to a
        // truly empty array and not to bad entries.
        category.itemConfigs.push_back(std::move(item));
    });
    if (reader.Has("itemConfigs") && category.itemConfigs.empty()) reader.AddProblem("itemConfigs", "a chain needs items");
    MarkTopLevel(category);
}

void ReadCategories(Reader& reader, MergeFieldConfig& config) {
    // Both sets live outside the callback so that ids are compared across the whole asset. Item
    // ids must be unique even between chains, because RebuildItemConfigs keys one map by them and
    // throws on a repeat.
    std::set<std::string> categoryIds;
    std::set<std::string> itemIds;
    reader.Array("categoryConfigs", [&](Reader& categoryReader) {
        auto category = std::make_shared<ItemCategoryConfig>();
        ReadCategory(categoryReader, *category);
        // Empty ids are left out, so two chains without an id are not called duplicates.
        if (!category->id.empty() && !categoryIds.insert(category->id).second)
            categoryReader.AddProblem("id", "category \"" + category->id + "\" appears twice");
        for (const auto& item : category->itemConfigs)
            if (!item->descriptor.id.empty() && !itemIds.insert(item->descriptor.id).second)
                categoryReader.AddProblem("itemConfigs", "item \"" + item->descriptor.id + "\" appears twice in the asset");
        // Comes last because the move empties the local pointer. The asset's order becomes the
        // order in which GetConfigsFor returns chains.
        config.categoryConfigs.push_back(std::move(category));
    });
    if (reader.Has("categoryConfigs") && config.categoryConfigs.empty())
        reader.AddProblem("categoryConfigs", "the field needs at least one chain");
}

// A missing key yields an empty string, which the configuration treats as "none", so these texts
// are never required.
void ReadText(Reader& reader, const char* key, std::string& out) { reader.Optional<std::string>(key, out, ""); }

// Works for each of the settings types because they share a Read(Reader&) member, which does the
// parsing of its own keys.
template <class Settings>
void ReadSettings(Reader& reader, const char* key, Settings& settings) {
    reader.OptionalObject(key, [&](Reader& member) { settings.Read(member); });
}

void ReadGrid(Reader& reader, MergeFieldConfig& config) {
    ReadGridLayout(reader, config);
    // The defaults here repeat the member initialisers of MergeFieldConfig; change both together,
    // or a config read from an asset will differ from a default-constructed one.
    reader.Optional("gridMargin", config.gridMargin, 0.2f);
    reader.Optional("gridWidth", config.gridWidth, 6);
    reader.Optional("gridHeight", config.gridHeight, 6);
    RequireAtLeast(reader, "gridMargin", config.gridMargin, 0);
    RequireAtLeast(reader, "gridWidth", config.gridWidth, 1);
    RequireAtLeast(reader, "gridHeight", config.gridHeight, 1);
}

void ReadViews(Reader& reader, MergeFieldConfig& config) {
    ReadText(reader, "itemGeneratorView", config.itemGeneratorView);
    ReadText(reader, "splitterBoosterView", config.splitterBoosterView);
    ReadText(reader, "clonerBoosterView", config.clonerBoosterView);
    ReadText(reader, "brewSkipperBoosterView", config.brewSkipperBoosterView);
    ReadText(reader, "itemView", config.itemView);
    ReadText(reader, "hexBubbleObject", config.hexBubbleObject);
}

void ReadBubbles(Reader& reader, MergeFieldConfig& config) {
    reader.Optional("initRandomItemsCount", config.initRandomItemsCount, 10);
    RequireAtLeast(reader, "initRandomItemsCount", config.initRandomItemsCount, 0);
    ReadText(reader, "expiredBubbleReward", config.expiredBubbleReward);
    // Needs the item index, so it has to run after RebuildItemConfigs. TryGetItemConfig is used
    // because GetItemConfig would throw on an unknown id, where a listed problem is wanted. An
    // empty reward is accepted without a lookup.
    if (!config.expiredBubbleReward.empty() && !config.TryGetItemConfig(config.expiredBubbleReward))
        reader.AddProblem("expiredBubbleReward", "\"" + config.expiredBubbleReward + "\" is no item of the asset");
    reader.Optional("bubbleExpireTimeSec", config.bubbleExpireTimeSec, 5);
    RequireAtLeast(reader, "bubbleExpireTimeSec", config.bubbleExpireTimeSec, 1);
}

void ReadRandomOrders(Reader& reader, MergeFieldConfig& config) {
    reader.Optional("complexityMean", config.complexityMean, 0.9f);
    reader.Optional("complexityStdDev", config.complexityStdDev, 0.2f);
    reader.Optional("initialComplexityMean", config.initialComplexityMean, 0.6f);
    reader.Optional("initialComplexityStdDev", config.initialComplexityStdDev, 0.4f);
    reader.Optional("indexMean", config.indexMean, 0.85f);
    reader.Optional("indexStdDev", config.indexStdDev, 0.3f);
    reader.Optional("nextIngredientChancePower", config.nextIngredientChancePower, 1.5f);
    // The spreads and the power have to be above 0, so an explicit 0 is refused; the means are
    // taken as they are, without a range.
    RequirePositive(reader, "complexityStdDev", config.complexityStdDev);
    RequirePositive(reader, "initialComplexityStdDev", config.initialComplexityStdDev);
    RequirePositive(reader, "indexStdDev", config.indexStdDev);
    RequirePositive(reader, "nextIngredientChancePower", config.nextIngredientChancePower);
}

void ReadIcons(Reader& reader, MergeFieldConfig& config) {
    ReadText(reader, "flaskToolIcon", config.flaskToolIcon);
    ReadText(reader, "mortarToolIcon", config.mortarToolIcon);
    ReadText(reader, "potTableRenderingConfig", config.potTableRenderingConfig);
    ReadText(reader, "storyMessengerIcon", config.storyMessengerIcon);
    ReadText(reader, "renovationIcon", config.renovationIcon);
    ReadText(reader, "xpIcon", config.xpIcon);
    ReadText(reader, "roomUnlockIcon", config.roomUnlockIcon);
    ReadText(reader, "coinCrazeSprite", config.coinCrazeSprite);
}

} // namespace

// A member of the class, unlike the other section readers, because the fields it fills are private
// and MergeFieldConfig befriends MergeFieldConfigReader, not the free functions above.
void MergeFieldConfigReader::ReadAnimations(Reader& reader, MergeFieldConfig& config) {
    ReadSettings(reader, "itemFlyingToCell", config._itemFlyingToCell);
    ReadSettings(reader, "generatedItemFlyingToCell", config._generatedItemFlyingToCell);
    ReadSettings(reader, "generatedItemFlyingToCellPunch", config._generatedItemFlyingToCellPunch);
    ReadSettings(reader, "itemFollowingPointer", config._itemFollowingPointer);
    ReadSettings(reader, "mergerResultAppearing", config._mergerResultAppearing);
    ReadSettings(reader, "itemFedToFlask", config._itemFedToFlask);
    ReadSettings(reader, "collectablesAppearing", config._collectablesAppearing);
    ReadSettings(reader, "collectablesFly", config._collectablesFly);
    // The key follows the private field's name, not the getter collectablesTextConfig.
    ReadText(reader, "collectableAmountTextConfig", config._collectableAmountTextConfig);
    ReadSettings(reader, "pingItem", config._pingItem);
    ReadSettings(reader, "pingSelector", config._pingSelector);
    ReadText(reader, "splitterSlashPs", config._splitterSlashPs);
    ReadText(reader, "splitterSlashImpactPs", config._splitterSlashImpactPs);
    ReadText(reader, "clonerBeamPs", config._clonerBeamPs);
    ReadText(reader, "clonerRingPs", config._clonerRingPs);
    ReadText(reader, "generatedItemPs", config._generatedItemPs);
    ReadText(reader, "mergeItemsVfx", config._mergeItemsVfx);
    ReadText(reader, "brewSkipperBoosterAnimator", config._brewSkipperBoosterAnimator);
    ReadText(reader, "newGeneratorVfxPrefab", config._newGeneratorVfxPrefab);
}

// Returns a config only if no problem at all was found. The problems pointer may be null when the
// caller needs no reasons; otherwise messages are appended and earlier entries stay.
std::shared_ptr<MergeFieldConfig> MergeFieldConfigReader::Parse(const std::string& text,
                                                                std::vector<std::string>* problems) {
    std::string parseError;
    const auto json = platform::json::ParseJson(text, &parseError);
    // Text that is not valid JSON leaves nothing to check, so this is the one case that ends
    // early, with a single message.
    if (!json) {
        if (problems) problems->push_back(std::string(kContext) + ": " + parseError);
        return nullptr;
    }
    Reader reader(*json, kContext);
    auto config = std::make_shared<MergeFieldConfig>();
    ReadGrid(reader, *config);
    // Has to precede ReadBubbles, whose reward check depends on these items.
    ReadCategories(reader, *config);
    // Duplicates were refused above, so the registry can be built for the checks that follow.
    if (reader.ok()) config->RebuildItemConfigs();
    ReadViews(reader, *config);
    ReadBubbles(reader, *config);
    ReadAnimations(reader, *config);
    ReadRandomOrders(reader, *config);
    ReadIcons(reader, *config);
    if (reader.ok()) return config;
    if (problems) problems->insert(problems->end(), reader.problems().begin(), reader.problems().end());
    return nullptr;
}

} // namespace Orchardy::Scripts::MergeField
