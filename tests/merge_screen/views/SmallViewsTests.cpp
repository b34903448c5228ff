/*
 * Tests two small helpers of the merge screen. The flight presenter registry maps ids to
 * presenters it does not own, and must not return one that is missing, null or destroyed. The
 * rendering config stores sorting layer ids beside layer names, and Validate recomputes the ids
 * from the layer table in force. That table is shared by the whole process, so the tests that
 * define one put back a table holding just "Default" at their end.
 */
#include "merge_screen/views/IItemFlightPresenter.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/input/MergeScreenLayers.h"
#include "merge_screen/views/RenderingConfig.h"
#include "platform/input/LayerMask.h"
#include "ui/layout/RenderingLayers.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/SortingLayers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace Orchardy::Scripts::MergeScreen;

// Arrives at once, inside the PlayFlight call, so no frames are needed.
struct Flight : IItemFlightPresenter {
    void PlayFlight(ItemView&, Orchardy::Scripts::MergeField::HexCell&, platform::Vector3,
                    std::function<void()> onArrived) override {
        onArrived();
    }
};

// Joins a scene component with the presenter interface, so that destroying its node also ends the
// presenter's life.
struct SceneFlight final : platform::scene::Component, Flight {};

TEST(ItemFlightPresenterRegistry, FindsOnlyRegisteredLivePresenters) {
    ItemFlightPresenterRegistry registry;
    Flight lucky1, lucky2, replacement;
    registry.Set("lucky1", &lucky1);
    registry.Set("lucky2", &lucky2);
    registry.Set("empty", nullptr);

    // Starts as a valid pointer on purpose: the failed lookup below has to reset it to null, not
    // just return false.
    IItemFlightPresenter* found = &lucky1;
    EXPECT_FALSE(registry.TryGet(std::nullopt, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(registry.TryGet("ruvara_chest", found));
    EXPECT_FALSE(registry.TryGet("empty", found));
    ASSERT_TRUE(registry.TryGet("lucky1", found));
    EXPECT_EQ(found, &lucky1);

    // Setting an id again replaces the earlier presenter; there is no need to clear it first.
    registry.Set("lucky1", &replacement);
    ASSERT_TRUE(registry.TryGet("lucky1", found));
    EXPECT_EQ(found, &replacement);

    // What the lucky flights do when they are disposed.
    registry.Clear("lucky1");
    registry.Clear("lucky2");
    EXPECT_FALSE(registry.TryGet("lucky1", found));
    EXPECT_FALSE(registry.TryGet("lucky2", found));
}

TEST(ItemFlightPresenterRegistry, ADestroyedScenePresenterIsNotFound) {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    auto& scene = scenes.CreateScene("MergeScreen");
    auto* node = scene.CreateNode("RuvaraChestFlight");
    auto* presenter = node->AddComponent<SceneFlight>();
    ItemFlightPresenterRegistry registry;
    registry.Set("ruvara_chest", presenter);

    IItemFlightPresenter* found = nullptr;
    EXPECT_TRUE(registry.TryGet("ruvara_chest", found));
    // The registry entry is not cleared by the test, so the registry itself has to notice that the
    // object behind its pointer is gone. The node is destroyed immediately, without a frame in
    // between.
    platform::scene::Object::DestroyImmediate(node);
    EXPECT_FALSE(registry.TryGet("ruvara_chest", found));
    EXPECT_EQ(found, nullptr);
}

// Returns an empty string if the file cannot be opened; the callers then find out through their
// check on what Read returns.
std::string ShippedRenderingConfig() {
    std::ifstream file(testsupport::SourceDir() / "assets" / "merge_screen" / "views" / "RenderingConfig.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The game's own table (defined at boot) must give the shipped ids their
// names, and put the tutorial's highlight layer over every other one.
TEST(RenderingConfig, TheGamesLayerTableMatchesTheShippedIdsWithTheHighlightOnTop) {
    auto config = RenderingConfig::Read(ShippedRenderingConfig(), "RenderingConfig.json");
    ASSERT_TRUE(config.has_value());
    // Copied before Validate runs, because Validate rewrites the ids in config and nothing would
    // be left to compare with.
    const RenderingConfig shipped = *config;
    Orchardy::Scripts::Core::RenderingLayers::Define();
    EXPECT_TRUE(config->Validate());
    EXPECT_EQ(config->itemLayerId, shipped.itemLayerId);
    EXPECT_EQ(config->activeItemLayerId, shipped.activeItemLayerId);
    EXPECT_EQ(config->debugLayerId, shipped.debugLayerId);
    const auto highlight = platform::view::SortingLayers::ValueOf("TutorialHighlight");
    ASSERT_TRUE(highlight.has_value());
    // A layer's value is its position in the list, so the topmost of five layers has value 4. One
    // more than the highlight's value must equal the number of names.
    EXPECT_EQ(*highlight + 1, static_cast<int32_t>(platform::view::SortingLayers::Names().size()));
    // Its node layer of the same name shares no number with the merge screen's.
    const int layer = platform::input::LayerMask::NameToLayer("TutorialHighlight");
    // Node layer 0 is the default one, so the highlight needs a number of its own from 1 up.
    EXPECT_GE(layer, 1) << "not the default layer";
    for (const int other : {MergeScreenLayers::kMergeField, MergeScreenLayers::kPotTable, MergeScreenLayers::kFlask,
                            MergeScreenLayers::kMortar})
        EXPECT_NE(other, layer);
    platform::view::SortingLayers::Define({"Default"});
}

TEST(RenderingConfig, StoredIdsAreUsedAndValidationRecomputesThemFromTheNames) {
    auto config = RenderingConfig::Read(ShippedRenderingConfig(), "RenderingConfig.json");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->itemLayer, "Items");
    EXPECT_LT(config->itemLayerId, config->activeItemLayerId); // moving items draw above resting ones

    // The shipped ids match the project's layer order.
    const RenderingConfig shipped = *config;
    // In this order Items is 1, ActiveItems 3 and Debug 4, and validation must leave the shipped
    // ids as they are.
    platform::view::SortingLayers::Define({"Default", "Items", "Bubbles", "ActiveItems", "Debug"});
    EXPECT_TRUE(config->Validate());
    EXPECT_EQ(config->itemLayerId, shipped.itemLayerId);
    EXPECT_EQ(config->activeItemLayerId, shipped.activeItemLayerId);
    EXPECT_EQ(config->debugLayerId, shipped.debugLayerId);

    // Layers reordered: the ids follow; a name the project lacks keeps its id.
    platform::view::SortingLayers::Define({"Default", "ActiveItems", "Items"});
    EXPECT_FALSE(config->Validate());
    EXPECT_EQ(config->itemLayerId, 2);
    EXPECT_EQ(config->activeItemLayerId, 1);
    EXPECT_EQ(config->debugLayerId, shipped.debugLayerId);
    platform::view::SortingLayers::Define({"Default"});

    // Both texts are valid JSON, but the first is not an object and the second has a string where
    // an id number belongs; Read gives no config for either.
    EXPECT_FALSE(RenderingConfig::Read("[1, 2]", "broken").has_value());
    EXPECT_FALSE(RenderingConfig::Read("{\"itemLayerId\": \"three\"}", "wrong kind").has_value());
}

} // namespace
