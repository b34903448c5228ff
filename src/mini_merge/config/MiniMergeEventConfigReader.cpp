/*
 * Turns a skin's JSON text into a MiniMergeEventConfig. Parse walks the top level and hands nested
 * objects and arrays to small read functions that fill or return one part each. Faults are
 * gathered in the Reader as the walk goes on, so one pass can report several, and a single one
 * makes the result null. Misplaced levels and max flags are left to the skin, which logs them when
 * it builds its caches.
 */
#include "mini_merge/config/MiniMergeEventConfigReader.h"

#include "merge_field/EnumNames.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MiniMerge {

namespace {

using MergeField::EItemType;
using platform::json::Reader;

// Records a problem but keeps the value, since the problem makes Parse drop the whole config at
// its end. The double parameter lets integer and float fields share it.
void AtLeast(Reader& reader, const char* key, double value, int min) {
    if (value < min) reader.AddProblem(key, "must be at least " + std::to_string(min));
}

// Passes the current value as its own fallback, so an absent key leaves the field as it was.
void ReadText(Reader& reader, const char* key, std::string& out) { reader.Optional<std::string>(key, out, out); }

template <class Settings>
void ReadSettings(Reader& reader, const char* key, Settings& settings) {
    reader.OptionalObject(key, [&](Reader& member) { settings.Read(member); });
}

// A chain's top defaults to its last item; an explicit flag stays as written (the skin logs a misplaced one).
void ReadDescriptor(Reader& reader, const MiniMergeItemCategoryConfig& category, MergeField::ItemDescriptor& d, bool& hasMaxFlag) {
    reader.Optional<std::string>("id", d.id, "");
    // Relies on ReadCategory having read the chain's id and type before its items.
    reader.Optional<std::string>("categoryId", d.categoryId, category.id);
    reader.Required("lvl", d.lvl);
    reader.Optional<std::string>("localizationKey", d.localizationKey, "");
    hasMaxFlag = reader.Has("isLvlMax");
    reader.Optional("isLvlMax", d.isLvlMax, false);
    // The range test keeps the cast within 0 to 4: a chain type of 7 gives None here, and
    // ReadCategory has already recorded the problem.
    d.type = category.type >= 0 && category.type <= 4 ? static_cast<EItemType>(category.type) : EItemType::None;
    std::string type;
    // A type name on the item overrides the chain's number; an absent or empty one keeps it.
    if (reader.Optional<std::string>("type", type, "") && !type.empty()) {
        const auto parsed = MergeField::EnumNames::ItemType(type);
        if (!parsed) reader.AddProblem("type", "unknown item type \"" + type + "\"");
        else d.type = *parsed;
    }
}

std::shared_ptr<MiniMergeItemConfig> ReadItem(Reader& reader, const MiniMergeItemCategoryConfig& category, bool& hasMaxFlag) {
    // Starts true so that a null item, or one whose descriptor is never read, counts as flagged
    // and the chain's last-item default leaves it alone.
    hasMaxFlag = true;
    // A null entry is kept as a null pointer instead of being dropped, so later items keep their
    // index; the skin logs and skips it.
    if (reader.value().is_null()) return nullptr;
    auto item = std::make_shared<MiniMergeItemConfig>();
    reader.Object("descriptor", [&](Reader& descriptor) { ReadDescriptor(descriptor, category, item->descriptor, hasMaxFlag); });
    reader.Optional<std::string>("sprite", item->sprite, "");
    std::vector<float> size;
    // An absent or empty array leaves the default size; [2, 1.5] sets it, while [2] or [2, -1]
    // records a problem.
    if (reader.Optional<std::vector<float>>("contentSize", size, {}) && !size.empty()) {
        if (size.size() != 2 || size[0] < 0 || size[1] < 0) reader.AddProblem("contentSize", "expected [width, height], not negative");
        else item->contentSize = {size[0], size[1]};
    }
    return item;
}

std::shared_ptr<MiniMergeItemCategoryConfig> ReadCategory(Reader& reader) {
    if (reader.value().is_null()) return nullptr;
    auto category = std::make_shared<MiniMergeItemCategoryConfig>();
    reader.Required("id", category->id);
    // The Has() test limits this message to an id that is present but empty; an absent one is left
    // to Required.
    if (reader.Has("id") && category->id.empty()) reader.AddProblem("id", "must not be empty");
    reader.Optional("type", category->type, 1);
    if (category->type < 0 || category->type > 4) reader.AddProblem("type", "must be an item type number 0 to 4");
    reader.Optional("collectibleLevel", category->collectibleLevel, 0);
    reader.Optional("pointsPerCollect", category->pointsPerCollect, 5);
    // Each item overwrites this, so after the array it speaks for the last item.
    bool lastHasMaxFlag = true;
    reader.OptionalArray("items", [&](Reader& item) { category->items.push_back(ReadItem(item, *category, lastHasMaxFlag)); });
    // With three items and no isLvlMax, only the third becomes true. An explicit false on it stays
    // false, and with a null at the end no item gets the flag by default.
    if (!category->items.empty() && category->items.back() && !lastHasMaxFlag) category->items.back()->descriptor.isLvlMax = true;
    return category;
}

MiniMergeGeneratorTuning ReadGenerator(Reader& reader) {
    MiniMergeGeneratorTuning tuning;
    reader.Required("id", tuning.id);
    if (reader.Has("id") && tuning.id.empty()) reader.AddProblem("id", "must not be empty");
    // Charges must be at least 1, whereas cooldown and energy cost may be 0.
    reader.Optional("charges", tuning.charges, 10);
    AtLeast(reader, "charges", tuning.charges, 1);
    reader.Optional("cooldownSec", tuning.cooldownSec, 60);
    AtLeast(reader, "cooldownSec", tuning.cooldownSec, 0);
    reader.Optional("energyCostPerCharge", tuning.energyCostPerCharge, 0);
    AtLeast(reader, "energyCostPerCharge", tuning.energyCostPerCharge, 0);
    reader.Optional("highestQualityFirstCharge", tuning.highestQualityFirstCharge, false);
    reader.OptionalArray("variants", [&](Reader& variant) {
        MiniMergeProductVariant v;
        variant.Optional<std::string>("itemId", v.itemId, "");
        variant.Optional("chance", v.chance, 0);
        tuning.variants.push_back(std::move(v));
    });
    return tuning;
}

// An absent target gives 100 points and an absent reward count gives 1; a reward's id is the one
// required key.
MiniMergeLevelConfig ReadLevel(Reader& reader) {
    MiniMergeLevelConfig level;
    reader.Optional("pointsTarget", level.pointsTarget, 100);
    reader.OptionalArray("rewards", [&](Reader& reward) {
        MiniMergeRewardEntry entry;
        reward.Required("id", entry.id);
        reward.Optional("count", entry.count, 1);
        reward.Optional<std::string>("rewardType", entry.rewardType, "General");
        reward.Optional("isEventLocal", entry.isEventLocal, false);
        level.rewards.push_back(std::move(entry));
    });
    return level;
}

void ReadAnimation(Reader& reader, MiniMergeAnimationBlock& a) {
    ReadSettings(reader, "itemFlyingToCell", a.itemFlyingToCell);
    ReadSettings(reader, "generatedItemFlyingToCell", a.generatedItemFlyingToCell);
    ReadSettings(reader, "generatedItemFlyingToCellPunch", a.generatedItemFlyingToCellPunch);
    ReadSettings(reader, "itemFollowingPointer", a.itemFollowingPointer);
    ReadSettings(reader, "mergerResultAppearing", a.mergerResultAppearing);
    ReadSettings(reader, "pingItem", a.pingItem);
    ReadSettings(reader, "pingSelector", a.pingSelector);
    ReadText(reader, "generatedItemPs", a.generatedItemPs);
    ReadText(reader, "mergeItemsVfx", a.mergeItemsVfx);
    ReadSettings(reader, "collectSpread", a.collectSpread);
    ReadSettings(reader, "collectFly", a.collectFly);
    // For copies, stagger and fade duration 0 is accepted, and a value below it is recorded as a
    // problem.
    reader.Optional("collectCopies", a.collectCopies, 3);
    AtLeast(reader, "collectCopies", a.collectCopies, 0);
    reader.Optional("collectCopyScale", a.collectCopyScale, 0.5f);
    reader.Optional("collectSpreadDistance", a.collectSpreadDistance, 0.5f);
    reader.Optional("collectFlyStagger", a.collectFlyStagger, 0.05f);
    AtLeast(reader, "collectFlyStagger", a.collectFlyStagger, 0);
    reader.Optional("collectFadeDuration", a.collectFadeDuration, 0.3f);
    AtLeast(reader, "collectFadeDuration", a.collectFadeDuration, 0);
}

} // namespace

// Returns null on failure, with messages appended to problems if the caller gave a list; entries
// already there stay.
std::shared_ptr<MiniMergeEventConfig> MiniMergeEventConfigReader::Parse(const std::string& text, const std::string& assetName,
                                                                        std::vector<std::string>* problems) {
    std::string parseError;
    const auto json = platform::json::ParseJson(text, &parseError);
    if (!json) {
        if (problems) problems->push_back(assetName + ": " + parseError);
        return nullptr;
    }
    Reader reader(*json, assetName);
    auto config = std::make_shared<MiniMergeEventConfig>(assetName);
    reader.Optional<std::string>("defaultEventId", config->defaultEventId, "mini_merge_test");
    reader.Optional("configVersion", config->configVersion, 1);
    reader.Optional("gridMargin", config->gridMargin, 0.5f);
    AtLeast(reader, "gridMargin", config->gridMargin, 0);
    // Array order is kept and matters: TryGetCollectRule takes the first chain with an id, while
    // the item caches keep the last of duplicate items.
    reader.OptionalArray("categories", [&](Reader& category) { config->categories.push_back(ReadCategory(category)); });
    reader.OptionalObject("tuning", [&](Reader& tuning) {
        tuning.OptionalArray("generators", [&](Reader& g) { config->tuning.generators.push_back(ReadGenerator(g)); });
        tuning.OptionalArray("levels", [&](Reader& l) { config->tuning.levels.push_back(ReadLevel(l)); });
    });
    reader.OptionalObject("animation", [&](Reader& animation) { ReadAnimation(animation, config->animation); });
    ReadText(reader, "cellViewPrefab", config->cellViewPrefab);
    ReadText(reader, "cellLeafVfxPrefab", config->cellLeafVfxPrefab);
    ReadText(reader, "itemViewPrefab", config->itemViewPrefab);
    ReadText(reader, "generatorViewPrefab", config->generatorViewPrefab);
    ReadText(reader, "selectionViewPrefab", config->selectionViewPrefab);
    ReadText(reader, "mergeCandidateVfxPrefab", config->mergeCandidateVfxPrefab);
    // The skin is returned only when no problem was recorded, so a single generator with charges 0
    // rejects the whole text.
    if (reader.ok()) return config;
    if (problems) problems->insert(problems->end(), reader.problems().begin(), reader.problems().end());
    return nullptr;
}

} // namespace Orchardy::Scripts::MiniMerge
