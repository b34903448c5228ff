/*
 * Checks how item marks such as {item:PlantItem1} in tutorial texts are turned into localized
 * names, and how the ids in those marks are listed. The fixture supplies a small item table,
 * passed to the calls directly, and a set of texts, installed globally through LocalizationUtils.
 * A name is found in two steps, from id to localization key and from key to text, and the cases
 * break each step in turn.
 */
#include "story/tutorial/window/TutorialTexts.h"

#include "data/localization/LocalizationUtils.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "support/TextsLocalization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Orchardy::Scripts::Story::TutorialTexts;
namespace Field = Orchardy::Scripts::MergeField;

// Two plant levels; the first has a name in the texts, the second's key is missing.
class TutorialTextsTest : public testing::Test {
protected:
    // Builds PlantItem1 and PlantItem2 with keys to match, and gives a text to the first key
    // alone.
    void SetUp() override {
        auto category = std::make_shared<Field::ItemCategoryConfig>();
        category->id = "PlantItem";
        for (int level = 1; level <= 2; ++level) {
            auto item = std::make_shared<Field::ItemConfig>();
            item->descriptor.id = "PlantItem" + std::to_string(level);
            item->descriptor.categoryId = "PlantItem";
            item->descriptor.lvl = level;
            item->descriptor.localizationKey = "item.PlantItem" + std::to_string(level);
            category->itemConfigs.push_back(item);
        }
        items.categoryConfigs.push_back(category);
        // Runs once the category is complete, since the item table is rebuilt from the categories
        // present at that moment.
        items.RebuildItemConfigs();
        localization->texts["item.PlantItem1"] = "Seed";
        Orchardy::Scripts::Core::LocalizationUtils::Init(localization);
    }
    // The localization is shared by the whole process, so it is taken out again to keep these
    // texts from reaching other tests.
    void TearDown() override { Orchardy::Scripts::Core::LocalizationUtils::Init(nullptr); }

    Field::MergeFieldConfig items;
    std::shared_ptr<testsupport::TextsLocalization> localization = std::make_shared<testsupport::TextsLocalization>();
};

TEST_F(TutorialTextsTest, AnItemNamedByIdReadsAsItsLocalizedNameAndAnythingElseStaysAsWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The second row repeats a mark to show that replacement goes on after the first match.
    for (const Case& c : std::vector<Case>{
             {"Drag a {item:PlantItem1} onto its twin.", "Drag a Seed onto its twin."},
             {"{item:PlantItem1} and {item:PlantItem1}", "Seed and Seed"},
             // No name in the texts: the id shows, as an info box would show it.
             {"Put the {item:PlantItem2} down.", "Put the PlantItem2 down."},
             // Not in the item table: the id shows, so the slip is seen.
             {"Tap the {item:Nothing3}.", "Tap the Nothing3."},
             // An opening never closed is plain text.
             {"Half {item:PlantItem1", "Half {item:PlantItem1"},
             {"No items here.", "No items here."},
             {"", ""},
         }) {
        EXPECT_EQ(TutorialTexts::NameItems(c.text, &items), c.shown) << c.text;
    }
    // PlantItem1 does have a text, but its key comes from the table, so without one the id is
    // shown.
    EXPECT_EQ(TutorialTexts::NameItems("A {item:PlantItem1}.", nullptr), "A PlantItem1.") << "no item table";
}

TEST_F(TutorialTextsTest, TheIdsATextNamesComeInTheOrderTheyAppear) {
    // The ids come in text order, not in level order: level 2 is named first here.
    EXPECT_EQ(TutorialTexts::NamedItemIds("Wren needs a {item:PlantItem2} and a {item:PlantItem1}."),
              (std::vector<std::string>{"PlantItem2", "PlantItem1"}));
    // A mark that is never closed names no item, in line with its being plain text for NameItems.
    EXPECT_TRUE(TutorialTexts::NamedItemIds("A sprout, a {item: unclosed").empty());
}

} // namespace
