/*
 * Assembles a working merge screen for tests: frame loop, atlases, component and template
 * registries, the shipped configuration and an animator. The members build on one another in
 * declaration order, and the constructor body then loads the assets into them. Tests make item
 * views with View, start animations on the animator and move time forward with Step or Seconds, so
 * nothing depends on real time. The current frame loop and the server clocks are global state,
 * which the world sets up and, when it owns its loop, clears again.
 */
#pragma once
#include "merge_field/model/FieldFixture.h"
#include "merge_screen/animation/MergeFieldAnimator.h"
#include "merge_screen/effects/EffectComponents.h"
#include "merge_screen/views/ItemFactory.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/ItemViewComponents.h"

#include "core/time/ServerTime.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/ViewComponents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace animtest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MergeField;
using namespace Orchardy::Scripts::MergeScreen;
using platform::Vector3;

// Fixed frame length, so a duration maps to a known number of steps: 0.25 s is 15 frames.
constexpr float kFrame = 1.0f / 60.0f;

// Leaf has levels 1 to 4 and 6, which covers both sides of the change of landing label between 3
// and 4. There is no Leaf5 entry.
inline const char* kDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"leaf1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"leaf2"},
  {"id":"Leaf3","category":"Leaf","type":"Item","lvl":"3","localizationKey":"leaf3"},
  {"id":"Leaf4","category":"Leaf","type":"Item","lvl":"4","localizationKey":"leaf4"},
  {"id":"Leaf6","category":"Leaf","type":"Item","lvl":"6","localizationKey":"leaf6"},
  {"id":"Basket","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"basket"}
])";

// Every label the field asked the hint panel for.
class RecordingHints final : public Orders::IHintMessageService {
public:
    // Keeps messages in the order they were asked for. Nothing here empties the list, so a test
    // with several cases clears it between them.
    void ShowMessage(const Orders::HintMessageData& data) override { shown.push_back(data); }
    std::vector<Orders::HintMessageData> shown;
};

// Sprites from the field views' atlas and the effects' atlas, as the screen has both.
class BothAtlases final : public platform::render::ISpriteSource {
public:
    // Keeps references, so both atlases must outlive this object.
    BothAtlases(const platform::render::ISpriteSource& a, const platform::render::ISpriteSource& b) : _a(a), _b(b) {}
    // The first atlas wins when both have the name, and the result is null when neither does.
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const auto* found = _a.FindSprite(name);
        return found ? found : _b.FindSprite(name);
    }

private:
    const platform::render::ISpriteSource& _a;
    const platform::render::ISpriteSource& _b;
};

// A file that cannot be opened gives an empty string, with no error raised here.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The merge screen's animation layer over the shipped item views, effect
// templates and field configuration: a frame loop the test steps, and the
// animator bound to a recording hint panel.
struct AnimationWorld {
    // Its own loop, or that of a field world the test already runs.
    std::unique_ptr<platform::FrameLoop> ownLoop;
    // Bound to the external loop or to ownLoop, so ownLoop has to be declared first: the
    // initializer dereferences it.
    platform::FrameLoop& loop;
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas fieldSprites;
    platform::render::SpriteAtlas effectSprites;
    // Declared after the two atlases it refers to, so it is also destroyed before them.
    BothAtlases sprites{fieldSprites, effectSprites};
    platform::skeleton::SkeletonLibrary skeletons;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    platform::scene::Node* root = scene.CreateNode("MergeScreenRoot");
    platform::scene::Node* field = root->CreateChild("MergeFieldView");
    // Starts at a fixed moment and is not advanced by Step, which moves the frame loop alone.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
    fieldtest::FakeStaticData staticData{"[]", kDescriptors, "[]"};
    std::shared_ptr<MergeFieldConfig> config;
    RecordingHints hints;
    // Stays null until Animator() is first called, so a test that needs other dependencies can
    // build its own animator over the same world.
    std::unique_ptr<MergeFieldAnimator> animator;

    explicit AnimationWorld(float spriteScale = 1.0f, platform::FrameLoop* external = nullptr)
        : ownLoop(external ? nullptr : std::make_unique<platform::FrameLoop>()), loop(external ? *external : *ownLoop) {
        platform::FrameLoop::SetCurrent(&loop);
        // With an external loop the clocks belong to whoever made that loop, so they are left as
        // they are.
        if (ownLoop) Core::ServerTime::SetClocks(&clock, &clock);
        platform::view::SortingLayers::Define({"Default", "Items", "Bubbles", "ActiveItems", "Debug"});
        EXPECT_TRUE(fieldSprites.Load(ViewsDir() / "FieldViewSpriteAtlas.json", textures, spriteScale));
        EXPECT_TRUE(effectSprites.Load(EffectsDir() / "FieldEffectsSpriteAtlas.json", textures, spriteScale));
        // The skeleton is given the effect atlas, which has to be loaded by this point.
        EXPECT_TRUE(skeletons.LoadFile("merge_screen/effects/new_generator_box", EffectsDir() / "new_generator_box.json",
                                       &effectSprites)
                        .data);
        // Components are registered before the template files are loaded below, since the
        // templates go through this same registry.
        platform::view::RegisterViewComponents(components, &sprites);
        platform::particles::RegisterParticleComponents(components, &sprites);
        platform::skeleton::RegisterSkeletonComponents(components, skeletons);
        RegisterItemViewComponents(components, &sprites);
        EXPECT_TRUE(RegisterEffectComponents(components));

        std::vector<std::string> problems;
        config = MergeFieldConfigReader::Parse(ReadText(testsupport::SourceDir() / "assets" / "config" / "MergeFieldConfig.json"),
                                               &problems);
        EXPECT_TRUE(config) << (problems.empty() ? "" : problems.front());
        // The configuration holds template keys, not nodes. Load returns the key, here
        // merge_screen/views/ItemView.
        config->itemView = Load("views", "ItemView");
        config->itemGeneratorView = Load("views", "ItemGeneratorView");
        config->splitterBoosterView = Load("views", "SplitterBoosterView");
        config->clonerBoosterView = Load("views", "ClonerBoosterView");
        config->brewSkipperBoosterView = Load("views", "BrewSkipperBoosterView");
        config->hexBubbleObject = Load("views", "HexBubble");
        // These keys are not kept in the configuration; the templates are reached by their full
        // key, such as merge_screen/effects/MergeItemsVfx.
        for (const char* effect : {"GeneratedItemPs", "MergeItemsVfx", "NewGeneratorVfx", "SplitterSlashPs",
                                   "SplitterSlashImpactPs", "ClonerBeamPs", "ClonerRingPs", "BrewSkipperBoosterAnimator",
                                   "LuckyGiftTrailPs", "LuckyUnpackBurstPs", "LuckyGiftPiecesPs"})
            Load("effects", effect);
        // View gives its items the category Leaf, so the configuration gets a matching entry.
        auto leaf = std::make_shared<ItemCategoryConfig>();
        leaf->id = "Leaf";
        leaf->type = EItemType::Item;
        config->categoryConfigs.push_back(leaf);
    }
    ~AnimationWorld() {
        // Goes first, while the nodes, the templates and the global clock and loop it may still
        // use are in place.
        animator.reset();
        if (!ownLoop) return;
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    static std::filesystem::path ViewsDir() { return testsupport::SourceDir() / "assets" / "merge_screen" / "views"; }
    static std::filesystem::path EffectsDir() { return testsupport::SourceDir() / "assets" / "merge_screen" / "effects"; }

    // Returns the key even when loading failed; the failure is recorded as a test error together
    // with the loader's description.
    std::string Load(const std::string& folder, const std::string& name) {
        const std::string key = "merge_screen/" + folder + "/" + name;
        const auto loaded = templates.LoadFile(key, testsupport::SourceDir() / "assets" / "merge_screen" / folder / (name + ".json"));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return key;
    }

    // Builds and initializes the animator once, then returns the same one. It gets raw pointers
    // into this world, so it must not outlive it. The fixed random seed keeps runs alike, and
    // collectablesConfig is left unset, so currency flights need an animator made by the test.
    MergeFieldAnimator& Animator() {
        if (!animator) {
            MergeFieldAnimator::Dependencies d;
            d.config = config.get();
            d.hintMessageService = &hints;
            d.templates = &templates;
            d.effectsParent = root;
            d.random = std::make_shared<platform::Random>(3);
            animator = std::make_unique<MergeFieldAnimator>(std::move(d));
            animator->Initialize();
        }
        return *animator;
    }

    ItemFactory Factory() { return ItemFactory(staticData, *config, templates, *field); }

    // Makes the item by hand and produces its view through a factory working on the field node.
    // Category and type are Leaf and Item whatever the id, so a view for Basket is an ordinary
    // item view too. The position is set last, after Init.
    ItemView* View(const std::string& id, int lvl, Vector3 at = {}) {
        ItemDescriptor d;
        d.id = id;
        d.categoryId = "Leaf";
        d.lvl = lvl;
        d.type = EItemType::Item;
        auto item = std::make_shared<FieldItem>(d, HexCoordinates{});
        ItemFactory factory = Factory();
        ItemView* view = factory.Produce(item);
        EXPECT_NE(view, nullptr);
        view->Init(item, nullptr);
        view->node().setPosition(at);
        return view;
    }

    void Step(int frames = 1) { loop.Step(frames, kFrame); }
    // Rounds to the nearest whole frame. Without the added half, a quotient of 14.999 for 0.25 s
    // would be cut to 14 frames instead of 15. A time of 0.58 s becomes 35 frames.
    void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
};

// A cell of a test field at hex coordinates, standing where the hex stands.
inline std::unique_ptr<HexCell> Cell(int index, int x, int z) {
    return std::make_unique<HexCell>(index, HexCoordinates(x, z), 0, 0, false);
}

// Drops the depth, so two positions can be compared in the plane of the screen.
inline Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }

} // namespace animtest
