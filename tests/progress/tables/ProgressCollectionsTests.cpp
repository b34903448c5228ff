/*
 * Checks the table that sorts categories into the tabs of a book. Its first row gives the tab
 * names and the later rows add one category per filled column, which the inline tests pin down
 * together with the duplicate error. The last test loads two shipped tables and compares them, so
 * a change to either the book or the item descriptors can break it.
 */
#include "ShippedFiles.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "progress/tables/ProgressCollectionsRepository.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orchardy::Scripts::Progress;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(ProgressCollectionsRepositoryTest, FirstRowNamesThreeTabsAndLaterRowsFillThemInOrder) {
    auto repository = testsupport::LoadTable<ProgressCollectionsRepository>(R"([
        {"tab1":"Bakery","tab2":"Garden","tab3":"Tools"},
        {"tab1":"bread","tab3":"oven"},
        {"tab1":"cake","tab2":null,"tab3":"","note":"ignored"}
    ])");
    // Absent, null and empty cells add nothing, so Garden stays as a tab with an empty list, and
    // Tools gets only the oven.
    EXPECT_THAT(repository->configs(), ElementsAre(TabConfigData{"Bakery", {"bread", "cake"}}, TabConfigData{"Garden", {}},
                                                   TabConfigData{"Tools", {"oven"}}));
}

TEST(ProgressCollectionsRepositoryTest, AnEmptyTableHasNoTabs) {
    EXPECT_TRUE(testsupport::LoadTable<ProgressCollectionsRepository>("[]")->configs().empty());
}

TEST(ProgressCollectionsRepositoryTest, ACategoryListedTwiceAnywhereFailsNamingRowColumnAndId) {
    const std::string error = testsupport::TableLoadError<ProgressCollectionsRepository>(R"([
        {"tab1":"A","tab2":"B","tab3":"C"},
        {"tab1":"bread"},
        {"tab2":"flower"},
        {"tab3":"bread"}
    ])");
    // Rows count from 1 and include the row of names, so the fourth object is row 4. The first
    // bread stood in tab1: ids must be unique across tabs, not just within one.
    EXPECT_THAT(error, HasSubstr("row 4: column 'tab3': Duplicate category found: bread"));
}

// Every id the book lists must be an item category of the shipped merge field,
// or its tab would show a section with nothing behind it.
TEST(ProgressCollectionsRepositoryTest, ShippedTableListsOnlyItemCategoriesOfTheShippedField) {
    auto repository = LoadShippedTable<ProgressCollectionsRepository>("progressCollectionsConfig");
    auto descriptors = LoadShippedTable<Orchardy::Scripts::MergeField::ItemDescriptorsRepository>("itemDescriptors");
    std::set<std::string> itemCategories;
    for (const auto& [id, descriptor] : descriptors->descriptors())
        if (descriptor.type == Orchardy::Scripts::MergeField::EItemType::Item) itemCategories.insert(descriptor.categoryId);
    // Stops here with one clear failure, where an empty set would otherwise report every category
    // as unknown.
    ASSERT_FALSE(itemCategories.empty());

    ASSERT_EQ(repository->configs().size(), 3u);
    for (const TabConfigData& tab : repository->configs()) {
        EXPECT_FALSE(tab.tabName.empty());
        EXPECT_FALSE(tab.categories.empty()) << tab.tabName;
        for (const std::string& category : tab.categories) EXPECT_TRUE(itemCategories.count(category)) << tab.tabName << ": " << category;
    }
}

} // namespace
