#include "merge_screen/tools/PlayerInventoryService.h"
#include "story/tutorial/window/TutorialTexts.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

void CollectNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (auto name = node.find("name"); name != node.end() && name->is_string()) names.insert(name->get<std::string>());
        for (const auto& [key, value] : node.items()) CollectNames(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectNames(value, names);
    }
}

// Every node name of the shipped view templates.
std::set<std::string> TemplateNodeNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(testsupport::SourceDir() / "assets")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json file = Read(entry.path());
        if (!file.is_discarded()) CollectNames(file, names);
    }
    return names;
}

std::set<std::string> ItemIds() {
    std::set<std::string> ids;
    const nlohmann::json config = Read(testsupport::SourceDir() / "assets/config/MergeFieldConfig.json");
    for (const auto& category : config["categoryConfigs"])
        for (const auto& item : category["itemConfigs"]) ids.insert(item["descriptor"]["id"].get<std::string>());
    return ids;
}

// The cells of the shipped field a step may name: all but the removed corners.
std::set<std::pair<int, int>> FieldCells() {
    std::set<std::pair<int, int>> cells;
    for (const auto& cell : Read(testsupport::SourceDir() / "Orchardy/Resources/Data/mergeFieldConfig.json"))
        if (cell["cellState"] != "Removed") cells.insert({std::stoi(cell["column"].get<std::string>()), std::stoi(cell["row"].get<std::string>())});
    return cells;
}

// What the story's chapter file names must exist in the game it ships with:
// a tutorial step aimed at a node that is not there, or at a cell off the
// field, shows the player nothing to do.
TEST(ShippedChapters, NameTargetsCellsItemsAndSkinsTheGameHas) {
    const nlohmann::json story = Read(testsupport::SourceDir() / "assets/config/StoryConfig.json");
    ASSERT_FALSE(story.is_discarded());
    const std::set<std::string> templateNames = TemplateNodeNames();
    const std::set<std::string> items = ItemIds();
    const std::set<std::pair<int, int>> field = FieldCells();
    const nlohmann::json skins = Read(testsupport::SourceDir() / "assets/merge_screen/pots/PotTableRenderingConfig.json")["potSkins"];
    // Names the game gives at run time: each pot, and an order card its order's name.
    std::set<std::string> runtimeNames;
    for (int pot = 0; pot < Orchardy::Scripts::MergeScreen::Tools::PlayerInventoryService::kPotsCount; ++pot)
        runtimeNames.insert("Pot_" + std::to_string(pot));

    int targets = 0;
    int cells = 0;
    for (const auto& chapter : story["storyChaptersJsons"]) {
        const std::string name = chapter["name"];
        std::set<std::string> orders;
        for (size_t index = 0; index < chapter["text"].size(); ++index) {
            const nlohmann::json& step = chapter["text"][index];
            SCOPED_TRACE(name + " step " + std::to_string(index));
            const std::string type = step.value("type", "");
            if (type == "CreateOrderStep") {
                orders.insert(step["orderName"].get<std::string>());
                for (const auto& id : step["ingredients"]) EXPECT_TRUE(items.count(id.get<std::string>())) << "ingredient " << id;
            }
            if (type == "PotUnlockStep" && step.contains("potSkin")) {
                EXPECT_TRUE(skins.contains(step["potSkin"])) << "skin " << step["potSkin"];
            }
            if (type != "TutorialInteractionStep" && type != "TutorialDynamicInteractionStep") continue;
            for (const char* key : {"targetToHighlight", "targetToInteract", "targetToAlign"}) {
                if (!step.contains(key)) continue;
                const std::string target = step[key];
                ++targets;
                EXPECT_TRUE(templateNames.count(target) || runtimeNames.count(target) || orders.count(target))
                    << key << " \"" << target << "\" names no node";
            }
            for (const char* key : {"cellsToInteract", "cellsToHighlight"}) {
                if (!step.contains(key)) continue;
                for (const auto& cell : step[key]) {
                    ++cells;
                    EXPECT_TRUE(field.count({cell["x"].get<int>(), cell["y"].get<int>()})) << key << " (" << cell["x"] << ", " << cell["y"] << ") is off the field";
                }
            }
            if (step.contains("itemsToInteract")) {
                for (const auto& id : step["itemsToInteract"]) {
                    if (!id.is_null()) {
                        EXPECT_TRUE(items.count(id.get<std::string>())) << "item " << id;
                    }
                }
            }
        }
    }
    EXPECT_GT(targets, 0) << "the chapters were read";
    EXPECT_GT(cells, 0);
}

// A tutorial step that keeps its raising (no resetTutorialChanges) leaves
// its target drawn above the blocker and taking taps, for a later step to
// reuse. Nothing may stay raised once the chapter is over: it would be drawn
// over every window opened after it and catch the taps meant for them. So a
// later step of the same chapter puts that target back, or the chapter
// changes scene, whose teardown takes the raising with it.
TEST(ShippedChapters, EveryRaisedTargetIsPutBackOrLeftWithItsSceneBeforeTheChapterEnds) {
    const nlohmann::json story = Read(testsupport::SourceDir() / "assets/config/StoryConfig.json");
    ASSERT_FALSE(story.is_discarded());
    const auto targetOf = [](const nlohmann::json& step) {
        const std::string highlight = step.value("targetToHighlight", "");
        return highlight.empty() ? step.value("targetToInteract", "") : highlight;
    };
    const auto isTutorial = [](const nlohmann::json& step) {
        const std::string type = step.value("type", "");
        return type == "TutorialInteractionStep" || type == "TutorialDynamicInteractionStep";
    };
    int kept = 0;
    for (const auto& chapter : story["storyChaptersJsons"]) {
        const nlohmann::json& steps = chapter["text"];
        for (size_t index = 0; index < steps.size(); ++index) {
            const nlohmann::json& step = steps[index];
            const std::string target = targetOf(step);
            if (!isTutorial(step) || target.empty() || step.value("resetTutorialChanges", false)) continue;
            ++kept;
            bool undone = false;
            for (size_t later = index + 1; later < steps.size() && !undone; ++later) {
                const nlohmann::json& next = steps[later];
                undone = next.value("type", "") == "SceneSwitchStep" ||
                         (isTutorial(next) && targetOf(next) == target && next.value("resetTutorialChanges", false));
            }
            EXPECT_TRUE(undone) << chapter["name"].get<std::string>() << " step " << index << " leaves \"" << target
                                << "\" raised past the chapter's end";
        }
    }
    EXPECT_GT(kept, 0) << "the chapters hold steps that hand their raising on";
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The English rows of the game's localization table by key.
std::map<std::string, std::string> EnglishTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& row : Read(testsupport::SourceDir() / "Orchardy/Resources/Data/localization.json"))
        if (row.contains("en")) texts[row["id"].get<std::string>()] = row["en"].get<std::string>();
    return texts;
}

// A tutorial that calls an item by a word of its own ("the sprout") soon
// calls it by another level's name, as the first brew's texts once did: the
// level-1 item was a "sprout" there and a "Seed" in its info box, and Sprout
// is level 4. The texts name field items by id only, and the ids are real.
TEST(ShippedChapters, TutorialTextsNameTheFieldsItemsByTheirInfoBoxNames) {
    const nlohmann::json story = Read(testsupport::SourceDir() / "assets/config/StoryConfig.json");
    const nlohmann::json config = Read(testsupport::SourceDir() / "assets/config/MergeFieldConfig.json");
    ASSERT_FALSE(story.is_discarded());
    ASSERT_FALSE(config.is_discarded());
    const std::map<std::string, std::string> english = EnglishTexts();
    std::set<std::string> categoryWords; // "stones", "mushrooms": a whole chain, no one level
    for (const auto& [key, text] : english)
        if (key.rfind("category.", 0) == 0) categoryWords.insert(Lower(text));

    // The names a player meets on the field's chains and generators. Coins,
    // gems and energy are the wallet's words too; a "chest" is any of the
    // three a reward may be.
    std::map<std::string, std::string> itemNames; // id -> English name
    for (const auto& category : config["categoryConfigs"]) {
        const std::string type = category["type"];
        if ((type != "Item" && type != "Generator") || category["id"] == "TreasureChest") continue;
        for (const auto& item : category["itemConfigs"]) {
            const auto name = english.find(item["descriptor"]["localizationKey"].get<std::string>());
            if (name != english.end()) itemNames[item["descriptor"]["id"].get<std::string>()] = name->second;
        }
    }
    ASSERT_GT(itemNames.size(), 50u);
    const std::set<std::string> items = ItemIds();

    int named = 0;
    for (const auto& chapter : story["storyChaptersJsons"]) {
        for (size_t index = 0; index < chapter["text"].size(); ++index) {
            const nlohmann::json& step = chapter["text"][index];
            SCOPED_TRACE(chapter["name"].get<std::string>() + " step " + std::to_string(index));
            std::vector<std::string> ids;
            for (const char* key : {"message", "secondaryMessage"}) {
                if (!step.contains(key)) continue;
                const std::string text = step[key];
                for (const std::string& id : Orchardy::Scripts::Story::TutorialTexts::NamedItemIds(text)) {
                    ++named;
                    ids.push_back(id);
                    EXPECT_TRUE(items.count(id)) << "\"" << text << "\" names \"" << id << "\", which the item table lacks";
                }
                const std::string plain = Lower(std::regex_replace(text, std::regex(R"(\{item:[^}]*\})"), ""));
                for (const auto& [id, name] : itemNames) {
                    for (const std::string& form : {Lower(name), Lower(name) + "s", Lower(name) + "es"}) {
                        if (categoryWords.count(form)) continue;
                        EXPECT_FALSE(std::regex_search(plain, std::regex("\\b" + form + "\\b")))
                            << "\"" << text << "\" calls something \"" << form << "\" in its own words, the name of " << id;
                    }
                }
            }
            // A step aimed at items by id names the first of them.
            if (step.contains("itemsToInteract") && step.contains("message") && step["itemsToInteract"][0].is_string()) {
                const std::string first = step["itemsToInteract"][0];
                EXPECT_NE(std::find(ids.begin(), ids.end(), first), ids.end()) << "the text does not name " << first;
            }
        }
    }
    EXPECT_GT(named, 5) << "the first brew's texts name their items";
}

} // namespace
