/*
 * Loads the shared consumables sheet, logging problems instead of throwing. LoadShared loads the
 * categories file, whose text reaches OnLoaded; that reads the other two files, runs the parsers
 * in dependency order and replaces _data as its last step.
 */
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"

#include "events/mini_merge/tables/MiniMergeSharedConfigParser.h"
#include "platform/core/Log.h"

#include <exception>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

using Log = platform::Log;

// Used only for the two mandatory files; a missing generators file is not logged.
void LogMissing(const char* file) {
    Log::Error("[MiniMergeSharedRepository] file '{}.json' is missing — add the hand-written mock (or fetch the shared sheet once it "
               "exists). Mini-merge consumables disabled.",
               file);
}

void Report(const std::string& problem) { Log::Error("[MiniMergeSharedRepository] {}", problem); }

} // namespace

void MiniMergeSharedRepository::LoadShared() {
    if (isLoaded()) return;
    // OnLoaded reports bad content itself and never throws, so a failure here
    // is the categories file that could not be read.
    try {
        Load(CATEGORIES_FILE);
    } catch (const std::exception&) {
        LogMissing(CATEGORIES_FILE);
    }
}

// Turns a throwing read into false and leaves `text` untouched then, so the caller can decide
// whether the file is mandatory.
bool MiniMergeSharedRepository::TryRead(const char* file, std::string& text) const {
    try {
        text = provider().GetFile(file);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void MiniMergeSharedRepository::OnLoaded(const std::string& categoriesText) {
    // Cleared first, so that an early return below leaves empty data and not the records of an
    // earlier load.
    _data = MiniMergeSharedData();
    const auto categories = MiniMergeSharedConfigParser::ParseCategories(categoriesText, Report);
    if (!categories) return Report("the shared categories tab was rejected — consumables disabled.");
    std::string itemsText;
    if (!TryRead(ITEMS_FILE, itemsText)) return LogMissing(ITEMS_FILE);
    std::set<std::string> categoryIds;
    // An item has no type of its own; its category decides. Generator categories are collected
    // here, and the items belonging to them become generatorItemIds below.
    std::set<std::string> generatorCategoryIds;
    for (const MiniMergeSharedCategory& category : *categories) {
        categoryIds.insert(category.categoryId);
        if (category.type == MergeField::EItemType::Generator) generatorCategoryIds.insert(category.categoryId);
    }
    const auto items = MiniMergeSharedConfigParser::ParseItems(itemsText, categoryIds, Report);
    if (!items) return Report("the shared items tab was rejected — consumables disabled.");
    std::set<std::string> itemIds;
    std::set<std::string> generatorItemIds;
    for (const MiniMergeSharedItem& item : *items) {
        itemIds.insert(item.id);
        if (generatorCategoryIds.count(item.categoryId) > 0) generatorItemIds.insert(item.id);
    }
    std::vector<MiniMergeGeneratorTuning> generators;
    // Generators are optional: without the file the chains behave as plain items.
    if (std::string generatorsText; TryRead(GENERATORS_FILE, generatorsText)) {
        // A refused table leaves `generators` empty, and the categories and items are still kept.
        auto parsed = MiniMergeSharedConfigParser::ParseGenerators(generatorsText, itemIds, generatorItemIds, Report);
        if (parsed) generators = std::move(*parsed);
        else Report("the shared generators tab was rejected — those chains lose their tuning and behave as plain items.");
    }
    // Assigned only after the mandatory tables have passed. Record pointers taken from the earlier
    // data are no longer valid after this.
    _data = MiniMergeSharedData(*categories, *items, std::move(generators));
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
