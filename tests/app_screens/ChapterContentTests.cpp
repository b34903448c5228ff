#include "merge_screen/tools/PlayerInventoryService.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

} // namespace
