/*
 * Sets up a small merge screen world in memory for view tests: a frame loop, a scene, the shipped
 * sprites and templates, static data and a game clock that moves when told to. The constructor
 * makes its loop and clock the process-wide current ones, loads the assets and fills the field
 * config; Factory then gives an item factory that works on that config. Time has two sources, the
 * clock and the loop: Pass moves both and Step just the loop. Desc and GeneratorWith build the
 * model data for the items. Since the loop and clock are global, two worlds should not be alive
 * together.
 */
#pragma once
#include "merge_field/model/FieldFixture.h"
#include "merge_screen/views/ItemFactory.h"
#include "merge_screen/views/ItemViewComponents.h"

#include "core/time/ServerTime.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/ViewComponents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace viewstest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;
using namespace Orchardy::Scripts::MergeScreen;

constexpr float kFrame = 1.0f / 60.0f;

// Numbers are written as strings in these rows. "Lid" is a generator here but has no row in
// kViewGenerators.
inline const char* kViewDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
  {"id":"Coin1","category":"Coins","type":"Currency","lvl":"1","localizationKey":"coin1"},
  {"id":"Basket","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"basket"},
  {"id":"Lid","category":"Baskets","type":"Generator","lvl":"2","localizationKey":"lid"}
])";
// The kitchen generators and the chest repeat the charges, cooldowns and costs that the screenshot
// test passes to GeneratorWith, so change both together.
inline const char* kViewGenerators = R"([
  {"generatorId":"Basket","cooldownSec":"60","charges":"2","energyCostPerCharge":"1","skipCost":"5","itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"KitchenGenerator1","cooldownSec":"60","charges":"3","energyCostPerCharge":"1","skipCost":"5"},
  {"generatorId":"KitchenGenerator2","cooldownSec":"100","charges":"1","energyCostPerCharge":"1","skipCost":"5"},
  {"generatorId":"TreasureChest1","cooldownSec":"0","charges":"4","energyCostPerCharge":"0","skipCost":"0"}
])";

// The merge screen's item views as the field view makes them: the shipped
// view templates and field sprites, a field config naming them, a frame
// loop with tweens and a game clock the test moves.
struct ViewsWorld {
    // The loop comes first because the tweens and scenes below are built on it; members are
    // destroyed in reverse order, so it also outlives them.
    platform::FrameLoop loop;
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas sprites;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    // A reference to a scene held by scenes, so it has to be declared after it; field in turn
    // needs the scene.
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    platform::scene::Node* field = scene.CreateNode("MergeFieldView");
    // A fixed start of 55 years of 365 days keeps results independent of the real date.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
    fieldtest::FakeStaticData staticData{"[]", kViewDescriptors, kViewGenerators};
    MergeFieldConfig config;

    explicit ViewsWorld(float spriteScale = 1.0f) {
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
        EXPECT_TRUE(sprites.Load(AssetDir() / "FieldViewSpriteAtlas.json", textures, spriteScale));
        // Component types are registered before the templates are loaded, and both registrations
        // get the atlas's address, so the atlas must stay in place.
        platform::view::RegisterViewComponents(components, &sprites);
        RegisterItemViewComponents(components, &sprites);
        config.itemView = LoadView("ItemView");
        config.itemGeneratorView = LoadView("ItemGeneratorView");
        config.splitterBoosterView = LoadView("SplitterBoosterView");
        config.clonerBoosterView = LoadView("ClonerBoosterView");
        config.brewSkipperBoosterView = LoadView("BrewSkipperBoosterView");
        config.hexBubbleObject = LoadView("HexBubble");
        AddCategory("Leaf", EItemType::Item);
        AddCategory("Coins", EItemType::Currency);
        AddCategory("Baskets", EItemType::Generator);
        AddCategory("SplitterBooster", EItemType::Booster);
        AddCategory("ClonerBooster", EItemType::Booster);
        AddCategory("BrewSkipperBooster", EItemType::Booster);
        AddCategory("Odd", EItemType::None);
    }
    // Runs before the members are destroyed, so the global clock and loop pointers are taken back
    // while their targets still exist.
    ~ViewsWorld() {
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    static std::filesystem::path AssetDir() { return testsupport::SourceDir() / "assets" / "merge_screen" / "views"; }

    // Loads a shipped template under its content address and returns the address.
    std::string LoadView(const std::string& name) {
        const std::string key = "merge_screen/views/" + name;
        const auto loaded = templates.LoadFile(key, AssetDir() / (name + ".json"));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // The key is returned even if loading failed; the EXPECT above has then already marked the
        // test as failed.
        return key;
    }
    // May be called after Factory as well: the screenshot test adds its categories to a world
    // whose factory already exists, before the first Produce.
    void AddCategory(const std::string& id, EItemType type) {
        auto category = std::make_shared<ItemCategoryConfig>();
        category->id = id;
        category->type = type;
        config.categoryConfigs.push_back(category);
    }

    ItemFactory Factory() { return ItemFactory(staticData, config, templates, *field); }

    // Time passes on the game clock and the timers tick.
    void Pass(std::chrono::seconds s) {
        clock.Advance(s);
        loop.Step(61, kFrame);
    }
    // The game clock stands still here, so cooldowns make no progress.
    void Step(int frames = 1) { loop.Step(frames, kFrame); }
};

inline ItemDescriptor Desc(const std::string& id, const std::string& category, int lvl = 1,
                           EItemType type = EItemType::Item, bool isLvlMax = false) {
    ItemDescriptor d;
    d.id = id;
    d.categoryId = category;
    d.lvl = lvl;
    d.type = type;
    d.isLvlMax = isLvlMax;
    return d;
}

// The id is that of the "Basket" row; a caller that needs another generator sets it afterwards.
// followsMode lets the field's spend mode affect the energy cost.
inline GeneratorConfig GeneratorWith(int charges, int cooldownSec, int energyCost, bool followsMode = false) {
    GeneratorConfig c;
    c.id = "Basket";
    c.charges = charges;
    c.cooldownSec = cooldownSec;
    c.energyCostPerCharge = energyCost;
    c.isAllowEnergyCostModifier = followsMode;
    return c;
}

} // namespace viewstest
