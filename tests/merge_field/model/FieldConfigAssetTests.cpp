/*
 * Covers the path from config JSON to the objects that use it. The first fixture parses the asset
 * in the source tree and compares it with the balance tables, so that the two cannot drift apart.
 * The reader tests then parse a small inline asset, whole or spoiled in one place, and look at the
 * returned config or at the problem list filled beside it. The last tests build their input by
 * hand and check the content scales of ItemConfig and the product draws of GeneratorFieldItem, the
 * latter with a fixture that installs a frame loop and clocks first.
 */
#include "FieldFixture.h"
#include "core/time/ServerTime.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace fieldtest;

namespace {

// A file that cannot be opened gives an empty string, so a wrong path shows up only when the text
// is parsed.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every problem ends with a newline. The result serves both as a failure message and as the text
// in which the bad-input tests search for their expected message.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

class ShippedFieldConfigTest : public ::testing::Test {
protected:
    static std::filesystem::path Root() { return testsupport::SourceDir(); }
    static std::string Table(const char* name) { return ReadText(Root() / "Orchardy/Resources/Data" / name); }

    // A fatal failure here keeps the test body from running, so the tests below may use config
    // without checking it for null.
    void SetUp() override {
        config = MergeFieldConfigReader::Parse(ReadText(Root() / "assets/config/MergeFieldConfig.json"), &problems);
        ASSERT_NE(config, nullptr) << Joined(problems);
    }

    std::shared_ptr<MergeFieldConfig> config;
    std::vector<std::string> problems;
};

TEST_F(ShippedFieldConfigTest, HoldsEveryItemOfTheBalanceWithItsDescriptorAndIcon) {
    const auto descriptors = testsupport::LoadTable<ItemDescriptorsRepository>(Table("itemDescriptors.json"));
    // Equal sizes together with the lookup of every id below mean that the asset has neither a
    // missing item nor an extra one.
    ASSERT_EQ(config->itemConfigs().size(), descriptors->descriptors().size());
    for (const auto& [id, descriptor] : descriptors->descriptors()) {
        const ItemConfig* item = config->TryGetItemConfig(id);
        // Has to be an ASSERT, because the lines after it dereference the item.
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->descriptor, descriptor) << id;
        // Sprites are named without folder root or extension: items/Leaf2 stands for
        // assets/items/Leaf2.svg.
        EXPECT_TRUE(std::filesystem::exists(Root() / "assets" / (item->sprite + ".svg"))) << item->sprite;
        EXPECT_GT(item->contentSize.x, 0) << id;
        EXPECT_LE(item->contentSize.y, 128) << id;
    }
    EXPECT_NE(config->TryGetItemConfig(config->expiredBubbleReward), nullptr);
}

TEST_F(ShippedFieldConfigTest, CoversTheLayoutTableAndBindsEveryChainOfTheBalance) {
    const auto layout = testsupport::LoadTable<MergeFieldConfigRepository>(Table("mergeFieldConfig.json"));
    // The table states no size, so it is derived from the zero-based offsets: a highest column of
    // 6 means 7 columns. An empty table would give 0 by 0.
    int32_t columns = 0, rows = 0;
    for (const auto& [offset, cell] : layout->cells()) {
        columns = std::max(columns, offset.first + 1);
        rows = std::max(rows, offset.second + 1);
    }
    EXPECT_EQ(config->gridWidth, columns);
    EXPECT_EQ(config->gridHeight, rows);

    const auto categories = testsupport::LoadTable<Data::CategoryConfigsDataRepository>(Table("categoryConfigs.json"));
    // Without this check an empty table would let the loop below pass without testing anything.
    ASSERT_FALSE(categories->configs().empty());
    for (const auto& [id, row] : categories->configs()) EXPECT_NO_THROW(config->GetItemCategoryConfig(id)) << id;
    // The loop finds chains that the asset lacks; the equal sizes rule out chains that the table
    // does not know.
    EXPECT_EQ(config->categoryConfigs.size(), categories->configs().size());
}

// A small asset every bad case below breaks in one place.
nlohmann::json ValidAsset() {
    // Leaf lists level 2 before level 1, so a reader that took the last entry for the top would be
    // caught. Coin sets allowToSellFromTier to 0, which must not be mistaken for a value left out.
    // Many other keys are absent on purpose to show the defaults.
    return nlohmann::json::parse(R"({
      "gridWidth": 3, "gridHeight": 2,
      "categoryConfigs": [
        {"id": "Leaf", "type": "Item", "itemConfigs": [
          {"descriptor": {"id": "Leaf2", "lvl": 2, "localizationKey": "item.Leaf2"}, "sprite": "items/Leaf2", "contentSize": [40, 30]},
          {"descriptor": {"id": "Leaf1", "lvl": 1, "localizationKey": "item.Leaf1"}}]},
        {"id": "Coin", "type": "Currency", "allowToSellFromTier": 0, "itemConfigs": [
          {"descriptor": {"id": "Coin1", "lvl": 1, "localizationKey": "item.Coin1"}}]}],
      "expiredBubbleReward": "Coin1",
      "itemFlyingToCell": {"duration": 0.5, "easeType": "Linear"},
      "collectablesFly": {"direction": [0, 2]},
      "mergeItemsVfx": "effects/Merge"
    })");
}

TEST(FieldConfigReaderTest, FillsTheDescriptorsFromTheirChainAndKeepsDefaultsForWhatIsLeftOut) {
    std::vector<std::string> problems;
    const auto config = MergeFieldConfigReader::Parse(ValidAsset().dump(), &problems);
    ASSERT_NE(config, nullptr) << Joined(problems);

    // The item entry gives neither category nor type; both must come from the chain around it.
    const ItemDescriptor& leaf1 = config->GetItemConfig("Leaf1").descriptor;
    EXPECT_EQ(leaf1.categoryId, "Leaf");
    EXPECT_EQ(leaf1.type, EItemType::Item);
    // The top is the highest level, wherever the asset lists it.
    EXPECT_FALSE(leaf1.isLvlMax);
    EXPECT_TRUE(config->GetItemConfig("Leaf2").descriptor.isLvlMax);
    // In a chain of one item, that item is its own top.
    EXPECT_TRUE(config->GetItemConfig("Coin1").descriptor.isLvlMax);
    EXPECT_EQ(config->GetItemConfig("Coin1").descriptor.type, EItemType::Currency);
    EXPECT_EQ(config->GetItemConfig("Leaf2").contentSize, (platform::Vector2{40, 30}));
    // Leaf leaves the tier out and gets the default 3, while the explicit 0 of Coin is kept.
    EXPECT_EQ(config->GetItemCategoryConfig("Leaf").allowToSellFromTier, 3);
    EXPECT_EQ(config->GetItemCategoryConfig("Coin").allowToSellFromTier, 0);

    EXPECT_FLOAT_EQ(config->itemFlyingToCell().duration, 0.5f);
    EXPECT_EQ(config->itemFlyingToCell().easeType, platform::tween::Ease::Linear);
    // The asset gives two numbers, and the third component is filled with 0.
    EXPECT_EQ(config->collectablesFly().direction, (platform::Vector3{0, 2, 0}));
    // The whole pingItem block is absent, so the settings object must still exist with its default
    // duration.
    EXPECT_FLOAT_EQ(config->pingItem().duration, Core::AnimationSettings::DEFAULT_DURATION);
    EXPECT_EQ(config->mergeItemsVfx(), "effects/Merge");
    // This and the values below are defaults, as the asset has none of these keys. Changing a
    // default in MergeFieldConfig means changing it here too.
    EXPECT_EQ(config->splitterSlashPs(), "");
    EXPECT_EQ(config->bubbleExpireTimeSec, 5);
    EXPECT_FLOAT_EQ(config->gridMargin, 0.2f);
    EXPECT_EQ(config->gridLayout(), (Core::Vector2Int{1, 12}));
}

// One way to spoil the asset and the complaint it must cause.
struct BadAsset {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    const char* patch; // a JSON merge patch on ValidAsset(), or raw text when it is not an object
    // Only a part of the expected text, so a case may leave out the start of a long path.
    const char* message;
};

class FieldConfigReaderBadInputTest : public ::testing::TestWithParam<BadAsset> {};

TEST_P(FieldConfigReaderBadInputTest, RefusesTheAssetNamingTheFault) {
    const BadAsset& bad = GetParam();
    std::string text = bad.patch;
    // Text that starts with a brace is laid over the valid asset; anything else, such as an array
    // or broken JSON, goes to the reader as it stands. The patch must not be empty, because
    // front() needs a first character.
    if (text.front() == '{') {
        nlohmann::json asset = ValidAsset();
        // A merge patch joins objects key by key, replaces arrays as a whole and removes a key
        // whose value is null. That is how the NoChains case gets an asset without
        // categoryConfigs.
        asset.merge_patch(nlohmann::json::parse(text));
        text = asset.dump();
    }
    std::vector<std::string> problems;
    EXPECT_EQ(MergeFieldConfigReader::Parse(text, &problems), nullptr);
    // A search and not a comparison, since one patch can cause more than one problem: replacing
    // the chain list may leave expiredBubbleReward naming a Coin1 that is gone.
    EXPECT_NE(Joined(problems).find(bad.message), std::string::npos) << Joined(problems);
}

constexpr const char* kLeafOnly =
    R"("categoryConfigs": [{"id": "Leaf", "type": "Item", "itemConfigs": [)"
    R"({"descriptor": {"id": "Leaf1", "lvl": 1, "localizationKey": "k"}})";

// Paths in the messages count from 0, and a duplicate is reported at its second place: X1 in both
// chains names categoryConfigs[1]. In SpanOutsideTheGrid the span starts at column 1 and takes 2,
// so it ends at 3 in a layout only 2 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldConfigReaderBadInputTest,
    ::testing::Values(
        BadAsset{"NotJson", "gridWidth: 3", "MergeFieldConfig: parse error"},
        BadAsset{"NotAnObject", "[1, 2]", "MergeFieldConfig: expected object"},
        BadAsset{"EmptyGrid", R"({"gridWidth": 0})", "gridWidth: must be at least 1"},
        BadAsset{"NoChains", R"({"categoryConfigs": null})", "categoryConfigs: missing"},
        BadAsset{"EmptyChainList", R"({"categoryConfigs": []})", "categoryConfigs: the field needs at least one chain"},
        BadAsset{"UnknownType", R"({"categoryConfigs": [{"id": "Leaf", "type": "Gizmo", "itemConfigs": [
                   {"descriptor": {"id": "Leaf1", "lvl": 1, "localizationKey": "k"}}]}]})",
                 "categoryConfigs[0].type: unknown item type \"Gizmo\""},
        BadAsset{"ChainWithoutItems", R"({"categoryConfigs": [{"id": "Leaf", "type": "Item", "itemConfigs": []}]})",
                 "categoryConfigs[0].itemConfigs: a chain needs items"},
        BadAsset{"LevelZero", R"({"categoryConfigs": [{"id": "Leaf", "type": "Item", "itemConfigs": [
                   {"descriptor": {"id": "Leaf1", "lvl": 0, "localizationKey": "k"}}]}]})",
                 "categoryConfigs[0].itemConfigs[0].descriptor.lvl: must be at least 1"},
        BadAsset{"LevelTwiceInAChain", R"({"categoryConfigs": [{"id": "Leaf", "type": "Item", "itemConfigs": [
                   {"descriptor": {"id": "Leaf1", "lvl": 1, "localizationKey": "k"}},
                   {"descriptor": {"id": "LeafB", "lvl": 1, "localizationKey": "k"}}]}]})",
                 "itemConfigs[1].descriptor.lvl: level 1 appears twice in the chain"},
        BadAsset{"ItemInTwoChains", R"({"categoryConfigs": [
                   {"id": "Leaf", "type": "Item", "itemConfigs": [{"descriptor": {"id": "X1", "lvl": 1, "localizationKey": "k"}}]},
                   {"id": "Coin", "type": "Item", "itemConfigs": [{"descriptor": {"id": "X1", "lvl": 1, "localizationKey": "k"}}]}]})",
                 "categoryConfigs[1].itemConfigs: item \"X1\" appears twice in the asset"},
        BadAsset{"ChainTwice", R"({"categoryConfigs": [
                   {"id": "Leaf", "type": "Item", "itemConfigs": [{"descriptor": {"id": "A1", "lvl": 1, "localizationKey": "k"}}]},
                   {"id": "Leaf", "type": "Item", "itemConfigs": [{"descriptor": {"id": "B1", "lvl": 1, "localizationKey": "k"}}]}]})",
                 "categoryConfigs[1].id: category \"Leaf\" appears twice"},
        BadAsset{"MissingDescriptorId", R"({"categoryConfigs": [{"id": "Leaf", "type": "Item", "itemConfigs": [
                   {"descriptor": {"lvl": 1, "localizationKey": "k"}}]}]})",
                 "categoryConfigs[0].itemConfigs[0].descriptor.id: missing"},
        BadAsset{"NegativeContentSize", R"({"categoryConfigs": [{"id": "Leaf", "type": "Item", "itemConfigs": [
                   {"descriptor": {"id": "Leaf1", "lvl": 1, "localizationKey": "k"}, "contentSize": [-1, 4]}]}]})",
                 "itemConfigs[0].contentSize: expected [width, height], not negative"},
        BadAsset{"UnknownBubbleReward", R"({"expiredBubbleReward": "Gem9"})",
                 "expiredBubbleReward: \"Gem9\" is no item of the asset"},
        BadAsset{"InstantBubble", R"({"bubbleExpireTimeSec": 0})", "bubbleExpireTimeSec: must be at least 1"},
        BadAsset{"FlatDistribution", R"({"indexStdDev": 0})", "indexStdDev: must be above 0"},
        BadAsset{"SpanOutsideTheGrid", R"({"gridLayout": [2, 2], "start": [1, 0], "takes": [2, 1]})",
                 "takes: reaches outside gridLayout"},
        BadAsset{"PlacementNotAPair", R"({"start": [1]})", "start: expected [x, y] of integers"},
        BadAsset{"UnknownEase", R"({"pingItem": {"easeType": "Wobbly"}})", "pingItem.easeType: unknown ease \"Wobbly\""},
        BadAsset{"TemplateNotText", R"({"itemView": 3})", "itemView: expected string"}),
    [](const auto& info) { return std::string(info.param.name); });

// The interface scale is the smaller of the two frame-to-content ratios, so nothing sticks out.
// The world scale brings the longer side of the content to one unit.
TEST(ItemConfigScaleTest, ContentFillsTheIconFrameOrOneWorldUnit) {
    platform::render::Sprite sprite;
    sprite.rect = {0, 0, 128, 64};
    sprite.pixelsPerUnit = 100;
    struct Case {
        platform::Vector2 content;
        float ui;     // uniform x/y scale for the interface
        float world;  // uniform scale for a world sprite
    };
    // For content 64x16 in the 128x64 frame the ratios are 2 and 4, so the interface scale is 2;
    // the world scale is 100 / 64. For 32x32 they are 4 and 2, so the height decides. Empty
    // content has no ratio and keeps scale 1.
    for (const Case& c : {Case{{64, 16}, 2.0f, 100.0f / 64}, Case{{32, 32}, 2.0f, 100.0f / 32},
                          Case{{128, 64}, 1.0f, 100.0f / 128}, Case{{0, 0}, 1.0f, 1.0f}}) {
        ItemConfig item;
        item.contentSize = c.content;
        const platform::Vector3 ui = item.EvaluateContentDerivedScaleForUi(&sprite);
        const platform::Vector3 world = item.EvaluateContentDerivedScaleForSprite(&sprite);
        EXPECT_FLOAT_EQ(ui.x, c.ui) << c.content.x << "x" << c.content.y;
        EXPECT_FLOAT_EQ(ui.y, c.ui);
        // Depth is left alone for the interface, whereas the world scale applies to all three
        // axes.
        EXPECT_FLOAT_EQ(ui.z, 1.0f);
        EXPECT_FLOAT_EQ(world.x, c.world) << c.content.x << "x" << c.content.y;
        EXPECT_FLOAT_EQ(world.z, c.world);
    }
}

TEST(ItemConfigScaleTest, APictureDrawnAtTheScreensScaleFitsAsItsDesign) {
    // The same 128x64 design drawn for a 720-wide screen: two thirds of its pixels.
    platform::render::Sprite design;
    design.rect = {0, 0, 128, 64};
    platform::render::Sprite small = design;
    // Size, pixelsPerUnit and pixelScale must shrink together. The content size stays in design
    // pixels, so without pixelScale the width ratio would be about 85.3 / 64 = 1.33 and not the 2
    // of the design.
    small.rect = {0, 0, 128 * 2.0f / 3, 64 * 2.0f / 3};
    small.pixelsPerUnit = 100 * 2.0f / 3;
    small.pixelScale = 2.0f / 3;
    ItemConfig item;
    item.contentSize = {64, 16};
    const platform::Vector3 ui = item.EvaluateContentDerivedScaleForUi(&small);
    const platform::Vector3 world = item.EvaluateContentDerivedScaleForSprite(&small);
    EXPECT_FLOAT_EQ(ui.x, item.EvaluateContentDerivedScaleForUi(&design).x);
    EXPECT_FLOAT_EQ(world.x, item.EvaluateContentDerivedScaleForSprite(&design).x);
}

TEST(ItemConfigScaleTest, WithoutAUsablePictureTheScaleStaysOne) {
    ItemConfig item;
    item.contentSize = {50, 50};
    platform::render::Sprite flat;
    // A picture without height would give a ratio of 0 and shrink the item to nothing. Zero pixels
    // per unit would do the same in the world, so both calls must fall back to 1.
    flat.rect = {0, 0, 128, 0};
    flat.pixelsPerUnit = 0;
    const platform::Vector3 one{1, 1, 1};
    EXPECT_EQ(item.EvaluateContentDerivedScaleForUi(nullptr), one);
    EXPECT_EQ(item.EvaluateContentDerivedScaleForUi(&flat), one);
    EXPECT_EQ(item.EvaluateContentDerivedScaleForSprite(nullptr), one);
    EXPECT_EQ(item.EvaluateContentDerivedScaleForSprite(&flat), one);
}

// The frame loop and the clocks are global, so each test installs its own before it builds a
// generator.
class NextProductTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    // The globals point into this fixture and have to be cleared before its members are destroyed.
    void TearDown() override {
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }
    // The chances add up to 100, and the last variant, Gem, is the rarest. A run of gems therefore
    // cannot be mistaken for ordinary draws.
    static GeneratorConfig Chest(bool firstChargeHighestQuality) {
        GeneratorConfig c;
        c.id = "Chest";
        c.charges = 5;
        c.isFirstChargeHighestQuality = firstChargeHighestQuality;
        c.productVariants[0] = {"Coin", 60};
        c.productVariants[1] = {"Energy", 30};
        c.productVariants[2] = {"Gem", 10};
        return c;
    }
    std::unique_ptr<GeneratorFieldItem> Generator(GeneratorConfig config) {
        ItemDescriptor descriptor{"Chest1", "Chest", 1, EItemType::Generator, "k", false};
        return std::make_unique<GeneratorFieldItem>(nullptr, descriptor, HexCoordinates{}, config);
    }
    // Asking for the next product spends no charge, so n may be far above the 5 charges of the
    // chest. An id that was never drawn has no entry in the result.
    static std::map<std::string, int> Draws(const GeneratorFieldItem& generator, platform::Random& random, int n) {
        std::map<std::string, int> counts;
        for (int i = 0; i < n; ++i) ++counts[generator.NextProductId(random)];
        return counts;
    }

    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
};

TEST_F(NextProductTest, AFreshHighestQualityGeneratorGivesItsLastVariantThenDrawsByChance) {
    auto chest = Generator(Chest(true));
    platform::Random random(7);
    // All 50 draws give Gem because the generator stays fresh until a charge is spent, however
    // often it is asked.
    EXPECT_EQ(Draws(*chest, random, 50), (std::map<std::string, int>{{"Gem", 50}}));

    ASSERT_TRUE(chest->TrySpendCharge(1));
    const auto counts = Draws(*chest, random, 4000);
    // 4000 draws at 60, 30 and 10 percent give 2400, 1200 and 400 on average. The margins are
    // about four standard deviations or more, and the fixed seed makes the run repeatable.
    EXPECT_NEAR(counts.at("Coin"), 2400, 150);
    EXPECT_NEAR(counts.at("Energy"), 1200, 120);
    EXPECT_NEAR(counts.at("Gem"), 400, 80);
}

TEST_F(NextProductTest, WithoutTheFlagEvenTheFirstChargeIsDrawn) {
    auto chest = Generator(Chest(false));
    platform::Random random(11);
    // The generator is still fresh, so with the flag wrongly applied there would be a single entry
    // and not three.
    const auto counts = Draws(*chest, random, 400);
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_GT(counts.at("Coin"), counts.at("Gem"));
}

TEST_F(NextProductTest, AGeneratorWithoutVariantsIsAContentFault) {
    GeneratorConfig empty = Chest(true);
    // The flag stays on, so this also covers the case where the last variant is asked for and
    // there is none. The answer must be an exception, not an empty id.
    empty.productVariants = {};
    auto generator = Generator(empty);
    platform::Random random(3);
    EXPECT_THROW(generator->NextProductId(random), std::runtime_error);
}

} // namespace
