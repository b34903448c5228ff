/*
 * Checks how MergeScreenItemCreator turns an item id into a field item of the right kind and puts
 * it into a cell. The tests start with Make, which builds a Field of the given size and layout,
 * adds a dust category to its config and then builds the creator over the same state, config and
 * data. Items are created through the creator and read back through the cells, so a test compares
 * the returned item with what the cell really holds. The frame loop is made current in SetUp,
 * before the field and its items exist.
 */
#include "FieldFixture.h"

#include "core/time/ServerTime.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

using namespace fieldtest;

namespace {

// "Odd" is also a row of the booster table below, so creating it shows which table is asked first.
const char* kGenerators = R"([
  {"generatorId":"Basket","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5","itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"Odd","cooldownSec":"0","charges":"1","energyCostPerCharge":"0","skipCost":"0"}
])";
const char* kBoosters = R"([
  {"boosterId":"Odd","worksOnType1":"Item"},
  {"boosterId":"Axe","worksOnType1":"Item"},
  {"boosterId":"Twin"},
  {"boosterId":"Clock","timeSkipSec":"30"},
  {"boosterId":"Root4","worksOnType1":"Item"}
])";

class ItemCreatorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::SetCurrent(&loop); }
    void TearDown() override { platform::FrameLoop::SetCurrent(nullptr); }

    // The order matters: the dust category has to be in categoryConfigs before RebuildItemConfigs
    // runs, and the creator is built last, over the finished config. Dust has a single item of
    // level 4, so a lookup of "DustItem" at level 4 succeeds and one at level 7 fails.
    void Make(int width, int height, const std::string& layout) {
        field = std::make_unique<Field>(width, height, layout, 1, kGenerators, kBoosters);
        field->Defaults();
        auto dust = std::make_shared<ItemCategoryConfig>();
        dust->id = "DustItem";
        auto dust4 = std::make_shared<ItemConfig>();
        dust4->descriptor = field->data->itemDescriptors()["Dust4"];
        dust->itemConfigs.push_back(dust4);
        field->config->categoryConfigs.push_back(dust);
        field->config->RebuildItemConfigs();
        creator = std::make_unique<MergeScreenItemCreator>(field->state, field->config, field->data);
    }
    HexCell& Cell(int c, int r) { return *field->state->At(c, r); }

    // Declared before the field and the creator, so it is destroyed after them. TearDown runs
    // earlier still: the items go away when no loop is current any more.
    platform::FrameLoop loop;
    std::unique_ptr<Field> field;
    std::unique_ptr<MergeScreenItemCreator> creator;
};

TEST_F(ItemCreatorTest, KindFollowsTheTablesNotTheDescriptorType) {
    Make(4, 2, OpenLayout(4, 2));
    struct Case { const char* id; bool generator, booster, working; };
    const Case cases[] = {
        {"Odd", true, false, false},   // both tables: a generator
        {"Basket", true, false, false},
        {"Axe", false, true, true},
        {"Twin", false, true, false},  // a cloner that names no item type does not work
        {"Clock", false, true, true},
        {"Root4", false, true, false}, // a booster of another category is a plain booster
        {"Leaf1", false, false, false},
    };
    // Cells are filled down each column in turn. The seven cases take (0,0), (0,1), (1,0), (1,1),
    // (2,0), (2,1) and (3,0), which leaves (3,1) empty for the unknown id at the end.
    int column = 0, row = 0;
    for (const Case& c : cases) {
        auto item = creator->CreateItemAt(Cell(column, row), c.id);
        EXPECT_EQ(Cell(column, row).itemReactive(), item);
        EXPECT_EQ(item->coordinates, Cell(column, row).coordinates());
        EXPECT_EQ(dynamic_cast<GeneratorFieldItem*>(item.get()) != nullptr, c.generator) << c.id;
        auto* booster = dynamic_cast<BoosterFieldItem*>(item.get());
        EXPECT_EQ(booster != nullptr, c.booster) << c.id;
        if (booster) {
            EXPECT_EQ(booster->isWorking(), c.working) << c.id;
        }
        if (++row == 2) {
            row = 0;
            ++column;
        }
    }
    // "Axe" is the third case, so it stands at (1,0).
    EXPECT_NE(dynamic_cast<SplitterBoosterFieldItem*>(Cell(1, 0).itemReactive().get()), nullptr);
    EXPECT_THROW(creator->CreateItemAt(Cell(3, 1), "NoSuchItem"), std::out_of_range);
}

TEST_F(ItemCreatorTest, TryCreateKeepsOccupantsAndOpenCellRuleChecksOnlyTheState) {
    Make(2, 2, OpenLayout(2, 2, {{{1, 1}, LayoutRow(1, 1, "SemiBlocked")}}));
    std::shared_ptr<FieldItem> item;
    ASSERT_TRUE(creator->TryCreateItemAt(Cell(0, 0), "Leaf1", item));
    const auto first = item;
    // Refusing a full cell is a plain false, not an exception. The out parameter still equals the
    // occupant afterwards, and the cell keeps it.
    EXPECT_FALSE(creator->TryCreateItemAt(Cell(0, 0), "Leaf2", item));
    EXPECT_EQ(item, first);
    EXPECT_EQ(Cell(0, 0).itemReactive(), first);
    // This cell is empty but semi-blocked, so the refusal comes from its state alone.
    EXPECT_FALSE(creator->TryCreateItemAtOpenCell(Cell(1, 1), "Leaf1"));
    EXPECT_TRUE(Cell(1, 1).isEmpty());
    // An open cell takes the item even when full: the caller asked for that cell.
    EXPECT_TRUE(creator->TryCreateItemAtOpenCell(Cell(0, 0), "Leaf2"));
    EXPECT_EQ(Cell(0, 0).itemReactive()->descriptor().id, "Leaf2");
    // This overload takes a category and a level instead of an id: "DustItem" at 4 gives "Dust4".
    ASSERT_TRUE(creator->TryCreateItemAt(Cell(0, 1), "DustItem", 4, item));
    EXPECT_EQ(item->descriptor().id, "Dust4");
    // A level the category lacks throws even though the cell is free; false is the answer for an
    // occupied cell.
    EXPECT_THROW(creator->TryCreateItemAt(Cell(1, 0), "DustItem", 7, item), std::out_of_range);
}

TEST_F(ItemCreatorTest, NearestEmptyCellFallsBackToThePotCell) {
    Make(3, 1, OpenLayout(3, 1, {{{2, 0}, LayoutRow(2, 0, "Special")}}));
    const auto& leaf = field->data->itemDescriptors()["Leaf1"];
    HexCell* landed = nullptr;
    ASSERT_TRUE(creator->TryCreateItemInNearestEmptyCell(leaf, Cell(0, 0).coordinates(), landed));
    EXPECT_EQ(landed, &Cell(0, 0));
    // The starting point stays (0,0), so as the strip fills up the landing cell moves outwards:
    // column 0, then 1, then 2.
    ASSERT_TRUE(creator->TryCreateItemInNearestEmptyCell(leaf, Cell(0, 0).coordinates(), landed));
    EXPECT_EQ(landed, &Cell(1, 0));
    ASSERT_TRUE(creator->TryCreateItemInNearestEmptyCell(leaf, Cell(0, 0).coordinates(), landed));
    EXPECT_EQ(landed, &Cell(2, 0)); // the pot cell, once every open cell is full
    // With all three cells full the call fails and also clears the out pointer, so a caller cannot
    // mistake the previous landing cell for a new one.
    EXPECT_FALSE(creator->TryCreateItemInNearestEmptyCell(leaf, Cell(0, 0).coordinates(), landed));
    EXPECT_EQ(landed, nullptr);
    EXPECT_FALSE(creator->TryCreateItemInEmptyCell(leaf, landed));
}

TEST_F(ItemCreatorTest, ProductsLandAroundOrInPlaceOfTheGeneratorAndMillingLeavesDust) {
    Make(3, 1, OpenLayout(3, 1));
    auto basket = std::dynamic_pointer_cast<GeneratorFieldItem>(creator->CreateItemAt(Cell(1, 0), "Basket"));
    ASSERT_TRUE(basket);
    HexCell* landed = nullptr;
    auto product = creator->ProduceItemBy(*basket, "Leaf1", landed);
    // The ring starts one row up (outside this strip) and turns west first.
    EXPECT_EQ(landed, &Cell(0, 0));
    EXPECT_EQ(landed->itemReactive(), product);
    creator->ProduceItemBy(*basket, "Leaf1", landed);
    EXPECT_EQ(landed, &Cell(2, 0));
    // Both neighbours are taken now. Unlike the Try methods, ProduceItemBy throws when it finds no
    // room, so a caller has to check for space first.
    EXPECT_THROW(creator->ProduceItemBy(*basket, "Leaf1", landed), std::runtime_error);
    // The product replaces the generator in its own cell. The local shared pointer keeps the
    // generator object alive after the cell has let go of it.
    creator->ProduceItemAtOwnCell(*basket, "Leaf2", landed);
    EXPECT_EQ(landed, &Cell(1, 0));
    EXPECT_EQ(Cell(1, 0).itemReactive()->descriptor().id, "Leaf2");
    // The cell holds Leaf2 at this point, yet the dust gets level 4: the level follows the id
    // passed in, Root4, not the occupant.
    auto dust = creator->MillItemAt(Cell(1, 0), "Root4");
    EXPECT_EQ(dust->descriptor().id, "Dust4");
    EXPECT_EQ(Cell(1, 0).itemReactive(), dust);
}

TEST_F(ItemCreatorTest, RestoredGeneratorTakesItsSavedState) {
    Make(2, 1, OpenLayout(2, 1));
    // The saved 2 charges differ from the 4 in the generator table, so reading back 2 proves that
    // the save wins over the table's starting value.
    FieldItemState state{"Basket", 2};
    state.totalUsedCharges = 3;
    auto item = creator->CreateItemAt(Cell(0, 0), state);
    auto* generator = dynamic_cast<GeneratorFieldItem*>(item.get());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->charges(), 2);
    EXPECT_EQ(generator->totalUsedCharges(), 3);
}

} // namespace
