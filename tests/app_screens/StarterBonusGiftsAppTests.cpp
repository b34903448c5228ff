#include "MergeScreenApp.h"

#include "orders/windows/GeneratorUpgradeWindow.h"
#include "orders/windows/GeneratorUpgradeWindowData.h"

#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Orders = Orchardy::Scripts::Orders;

struct StarterBonusGiftsOnTheField : testing::TestWithParam<platform::Vector2>, appscreens::MergeScreenApp {
    StarterBonusGiftsOnTheField() : MergeScreenApp(GetParam()) { size = GetParam(); }
    void SetUp() override { BootToMergeScreen(); }
    void TearDown() override { EndRun(); }

    // Placed as a mission's reward lands; a generator new to the player is first presented in its window.
    Field::HexCell* Land(const std::string& id) {
        Field::HexCell* cell = Place(id);
        if (StepUntil([this] { return IsOpen<Orders::GeneratorUpgradeWindowData>(); }, 2)) {
            // The player's way out: continue, pressed through its stages until the window goes.
            for (int press = 0; press < 8 && !IsGone<Orders::GeneratorUpgradeWindowData>(); ++press) {
                StepFrames(70);
                if (auto* window = InWindows<Orders::GeneratorUpgradeWindow>("GeneratorUpgradeWindow"))
                    if (window->continueButton()) TapNode(window->continueButton()->node());
            }
            EXPECT_TRUE(StepUntil([this] { return IsGone<Orders::GeneratorUpgradeWindowData>(); })) << id;
            StepFrames(30);
        }
        return cell;
    }
    std::string Produce(Field::HexCell& generator) {
        const std::vector<Field::HexCell*> before = EmptyOpenCells();
        Tap(generator);
        if (state().selectedItemRx().Value() == generator.itemReactive()) Tap(generator);
        StepFrames(30);
        for (Field::HexCell* cell : before)
            if (cell->hasItem()) return cell->itemReactive()->descriptor().id;
        return "";
    }
};

// The starter bonus's gifts work on the field: a gift box pours out items of
// the field's chains, a refilling oven bakes bread, jam or candy, and the
// bigger boosters land as themselves.
TEST_P(StarterBonusGiftsOnTheField, GiftGeneratorsProduceItemsOfTheFieldsChains) {
    struct Case {
        const char* generator;
        std::vector<std::string> chains;
    };
    const Case cases[] = {
        {"GiftBoxGenerator1", {"FlowerItem", "JamItem", "CoinCurrency", "EnergyCurrency", "GemCurrency"}},
        {"PyroCasketGenerator1", {"BreadItem", "JamItem", "CandyItem"}},
        {"CyrGoldenDomeGenerator1", {"CrystalItem", "FlowerItem", "MushroomItem"}},
    };
    ASSERT_GE(EmptyOpenCells().size(), 8u) << "room for the gifts, what they make and the boosters";
    for (const char* booster : {"ClonerBooster4", "SplitterBooster2"}) {
        Field::HexCell* cell = Land(booster);
        ASSERT_NE(cell, nullptr) << booster;
        EXPECT_EQ(cell->itemReactive()->descriptor().id, booster);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generator);
        Field::HexCell* generator = Land(c.generator);
        ASSERT_NE(generator, nullptr);
        ASSERT_TRUE(generator->hasItem());
        EXPECT_EQ(generator->itemReactive()->descriptor().id, c.generator);
        const std::string made = Produce(*generator);
        ASSERT_FALSE(made.empty()) << "a tap makes an item";
        const std::string chain = made.substr(0, made.find_first_of("0123456789"));
        EXPECT_NE(std::find(c.chains.begin(), c.chains.end(), chain), c.chains.end()) << made;
    }
    // Past the last generator's reveal, so the picture shows the gifts themselves.
    StepFrames(240);
    Shot("starter_bonus_gifts_" + SizeName() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Phones, StarterBonusGiftsOnTheField,
                         ::testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
