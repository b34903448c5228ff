/*
 * Checks the shipped JSON data against the stages that FamiliarQuestConfig::GetConfig returns. The
 * fixture loads item descriptors, the field config and the known text ids, and each test reads the
 * further files it needs. One test follows the ids of generators, chain items and rewards through
 * those tables; the other follows the closing scenarios and the story chapter that activates the
 * quest. The data comes from the source tree, so an edit to it can fail these tests with no change
 * in code.
 */
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "quests/familiar/FamiliarQuestSaveData.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;
namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string with no error here. Where the text goes
// straight to nlohmann::json::parse, the failure then shows up as a parse exception.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path Data(const char* table) { return testsupport::SourceDir() / "Orchardy/Resources/Data" / table; }

// The quest is only playable when the shipped balance has every stage's box, chain and
// rewards: a stage whose generator or target is missing can never be finished.
class ShippedFamiliarQuestContent : public ::testing::Test {
protected:
    void SetUp() override {
        descriptors = testsupport::LoadTable<ItemDescriptorsRepository>(ReadText(Data("itemDescriptors.json")));
        std::vector<std::string> problems;
        field = MergeFieldConfigReader::Parse(ReadText(testsupport::SourceDir() / "assets/config/MergeFieldConfig.json"), &problems);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use field
        // without checking it.
        ASSERT_NE(field, nullptr);
        for (const auto& row : nlohmann::json::parse(ReadText(Data("localization.json")))) texts.insert(row["id"].get<std::string>());
    }

    // Follows one id through descriptors, field config, picture file and text table. The two
    // assertions guard the lookups below them, and they leave only this function, so the caller
    // carries on with its next item.
    void ExpectShippedItem(const std::string& id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(descriptors->descriptors().count(id));
        const ItemConfig* item = field->TryGetItemConfig(id);
        ASSERT_NE(item, nullptr);
        // The config gives the picture without folder or extension: a sprite "items/X" is looked
        // for at assets/items/X.svg.
        EXPECT_TRUE(fs::exists(testsupport::SourceDir() / "assets" / (item->sprite + ".svg"))) << item->sprite;
        EXPECT_TRUE(texts.count((*descriptors)[id].localizationKey));
    }

    std::unique_ptr<ItemDescriptorsRepository> descriptors;
    std::shared_ptr<MergeFieldConfig> field;
    std::set<std::string> texts;
};

TEST_F(ShippedFamiliarQuestContent, EveryStageHasAQuestBoxAChainEndingInItsTargetAndItsRewards) {
    for (const char* table : {"generatorConfigs.json", "generatorConfigsNoLucky.json"}) {
        const auto generators = testsupport::LoadTable<GeneratorConfigsRepository>(ReadText(Data(table)));
        for (const auto& stage : Quests::FamiliarQuestConfig::GetConfig()) {
            SCOPED_TRACE(std::string(table) + " " + stage.generatorId);
            const GeneratorConfig* box = generators->Find(stage.generatorId);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->selectionMode, ESelectionMode::QuestHelper);
            EXPECT_GT(box->charges, 0);
            // Without a running stage the box still makes its own chain's first level.
            EXPECT_EQ(box->productVariants[0].id, stage.itemCategoryId + "1");
            for (const auto& reward : stage.rewards) {
                if (reward.type != Rewards::ERewardType::General) continue;
                // A generator handed out as a reward needs its own row in the same table as the
                // box, so both tables are checked for it.
                if ((*descriptors)[reward.id].type == EItemType::Generator) {
                    EXPECT_NE(generators->Find(reward.id), nullptr) << reward.id;
                }
            }
        }
    }
    for (const auto& stage : Quests::FamiliarQuestConfig::GetConfig()) {
        ExpectShippedItem(stage.generatorId);
        // Fatal for the whole test, because the descriptor looked up next is used for the rest of
        // the stage.
        ASSERT_TRUE(descriptors->descriptors().count(stage.targetItemId)) << stage.targetItemId;
        const ItemDescriptor& target = (*descriptors)[stage.targetItemId];
        EXPECT_EQ(target.categoryId, stage.itemCategoryId);
        EXPECT_TRUE(target.isLvlMax) << "the target is the chain's top, so it never merges past the goal";
        // Chain ids are the category followed by the level. For the category QuestMapItem and a
        // target of level 8 this checks QuestMapItem1 through QuestMapItem8.
        for (int lvl = 1; lvl <= target.lvl; ++lvl) ExpectShippedItem(stage.itemCategoryId + std::to_string(lvl));
        for (const auto& reward : stage.rewards) {
            if (reward.type == Rewards::ERewardType::General) ExpectShippedItem(reward.id);
        }
    }
}

TEST_F(ShippedFamiliarQuestContent, EveryStageScenarioIsShippedAndAChapterStartsTheQuestBeforeItsCommit) {
    const auto messenger = nlohmann::json::parse(ReadText(testsupport::SourceDir() / "assets/config/StoryMessengerConfig.json"));
    std::set<std::string> scenarios;
    for (const auto& scenario : messenger["storyMessengerScenarios"]) {
        scenarios.insert(scenario["id"].get<std::string>());
        EXPECT_FALSE(scenario["messages"].empty()) << scenario["id"];
    }
    for (const auto& stage : Quests::FamiliarQuestConfig::GetConfig()) EXPECT_TRUE(scenarios.count(stage.stageEndScenarioId)) << stage.stageEndScenarioId;

    // A chapter nobody queues never runs: the quest's chapter is started by a chore of the days.
    const auto progress = nlohmann::json::parse(ReadText(testsupport::SourceDir() / "assets/config/PlayerProgressConfig.json"));
    // Collects the chapter names that chores trigger. A chore without triggerEvents counts as an
    // empty list and adds nothing.
    std::set<std::string> queuedByChores;
    for (const auto& day : progress["dayProgressJsons"])
        for (const auto& chore : day["text"]["chores"])
            for (const auto& chapter : chore.value("triggerEvents", nlohmann::json::array())) queuedByChores.insert(chapter.get<std::string>());

    const auto story = nlohmann::json::parse(ReadText(testsupport::SourceDir() / "assets/config/StoryConfig.json"));
    int activations = 0;
    for (const auto& chapter : story["storyChaptersJsons"]) {
        const auto& steps = chapter["text"];
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].value("customActionId", "") != "FamiliarQuestActivation") continue;
            ++activations;
            EXPECT_EQ(steps[i].value("type", ""), "HardcodedActionStep");
            // At least one step has to follow: at index 2 the activation passes in a chapter of
            // four steps, since 3 < 4, and fails in a chapter of three.
            EXPECT_LT(i + 1, steps.size()) << chapter["name"] << ": the activation must not be the chapter's last step";
            EXPECT_TRUE(steps.back().value("commitChapter", false)) << chapter["name"];
            EXPECT_TRUE(queuedByChores.count(chapter["name"].get<std::string>())) << chapter["name"] << " is queued by no chore";
        }
    }
    // Also guards the checks in the loop, which would pass unnoticed if no chapter held the
    // activation step.
    EXPECT_EQ(activations, 1);
}

} // namespace
