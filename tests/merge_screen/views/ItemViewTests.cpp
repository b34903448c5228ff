/*
 * Checks that item views made by the factory follow the model items they were initialised with:
 * pictures, level marks, bubbles, sorting layers, generator states and booster effects. The tests
 * change the model or move the world's clock and frame loop, then look at which nodes are shown
 * and what their renderers hold. Some changes reach the view at once and others are checked after
 * a frame has run, so the places where a test calls Step or Pass matter. GeneratorViewTest builds
 * on ItemViewTest and keeps the current generator in a member that its helpers share.
 */
#include "ViewsWorld.h"

#include "merge_field/model/BubbleState.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_screen/views/ItemBoosterView.h"
#include "merge_screen/views/ItemGeneratorView.h"
#include "merge_screen/views/RadialFillRenderer.h"

#include "core/time/TimerV2.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Ref.h"
#include "platform/view/SpriteRenderer.h"
#include "support/LogLines.h"

#include <nlohmann/json.hpp>

namespace {

using namespace viewstest;
using namespace std::chrono_literals;

// A null node counts as not shown, so an EXPECT_FALSE also passes for a part the view does not
// have, while an EXPECT_TRUE needs the part to exist.
bool Shown(const platform::scene::Node* node) { return node && node->activeInHierarchy(); }
bool Shown(const platform::scene::Component* c) { return c && c->node().activeInHierarchy(); }

class ItemViewTest : public ::testing::Test {
protected:
    // The view gets the "hex_bubble" sprite as its picture whatever the descriptor says, so tests
    // can compare against that one sprite.
    ItemView* Plain(const ItemDescriptor& d) {
        auto item = std::make_shared<FieldItem>(d, HexCoordinates{});
        ItemView* view = factory.Produce(item);
        view->Init(item, world.sprites.FindSprite("hex_bubble"));
        return view;
    }

    ViewsWorld world;
    ItemFactory factory = world.Factory();
};

// The same descriptor is used twice and differs only in isLvlMax, so the mark cannot come from the
// level number, which is 1 both times.
TEST_F(ItemViewTest, ShowsThePictureAndMarksOnlyAChainsLastLevel) {
    for (bool isLvlMax : {false, true}) {
        ItemView* view = Plain(Desc("Leaf1", "Leaf", 1, EItemType::Item, isLvlMax));
        ASSERT_NE(view->currentSprite(), nullptr);
        EXPECT_EQ(view->currentSprite()->rect.width, world.sprites.FindSprite("hex_bubble")->rect.width);
        EXPECT_EQ(Shown(view->maxTierRnd()), isLvlMax);
    }
}

// The view and the bubble start at different places, (2, 3) and (-5, -5), so the position checks
// prove that binding moved the bubble onto the item.
TEST_F(ItemViewTest, ABoundBubbleFollowsTheItemAndGoesWhenItPops) {
    auto item = std::make_shared<FieldItem>(Desc("Leaf1", "Leaf"), HexCoordinates{});
    item->CreateBubble(30);
    ItemView* view = factory.Produce(item);
    view->Init(item, nullptr);
    view->node().setPosition({2, 3, 0});
    auto* bubbleNode = factory.SpawnBubble();
    bubbleNode->setPosition({-5, -5, 0});
    view->BindBubble(bubbleNode);
    // A Ref turns false once its node is destroyed, so it can still be asked after the pop, when
    // the raw bubbleNode pointer must not be used.
    platform::scene::Ref<platform::scene::Node> bubble = bubbleNode;

    EXPECT_EQ(bubbleNode->parent(), &view->node());
    EXPECT_FLOAT_EQ(bubbleNode->position().x, 2);
    EXPECT_FLOAT_EQ(bubbleNode->position().y, 3);
    // A frame with the bubble still on the item shows that the view does not drop it early.
    world.Step();
    EXPECT_TRUE(bubble);

    item->bubbleState()->RemoveBubble();
    // The bubble's removal is checked after a frame, not straight after RemoveBubble.
    world.Step();
    EXPECT_FALSE(bubble);
}

// The item never had CreateBubble called, so the view has no bubble state to follow and the node
// handed to it must be gone after one frame.
TEST_F(ItemViewTest, BindingABubbleToAnItemThatIsNotBubbledRemovesIt) {
    ItemView* view = Plain(Desc("Leaf1", "Leaf"));
    platform::scene::Ref<platform::scene::Node> bubble = factory.SpawnBubble();
    view->BindBubble(bubble.get());
    world.Step();
    EXPECT_FALSE(bubble);
}

// Raising moves the item and its bubble from layers 1 and 2 to layer 3 together. Lowering to layer
// 1 must send the bubble back to 2, not to 1, or it would no longer sort above resting items.
TEST_F(ItemViewTest, RaisingAndLoweringABubbledItemKeepsTheBubbleOnItsOwnLayer) {
    constexpr int kItems = 1, kBubbles = 2, kActive = 3;
    auto item = std::make_shared<FieldItem>(Desc("Leaf1", "Leaf"), HexCoordinates{});
    item->CreateBubble(30);
    ItemView* view = factory.Produce(item);
    view->Init(item, nullptr);
    auto* bubble = factory.SpawnBubble();
    view->BindBubble(bubble);
    auto* bubbleRenderer = bubble->GetComponent<platform::view::SpriteRenderer>();
    // The bubble's own layer comes from its template; the view has to remember it, since raising
    // overwrites it on the renderer.
    ASSERT_EQ(bubbleRenderer->sortingLayer(), kBubbles);
    EXPECT_EQ(view->bubbleSortingLayerId(), kBubbles);

    view->SetSortingLayer(kActive);
    EXPECT_EQ(view->rnd()->sortingLayer(), kActive);
    EXPECT_EQ(view->maxTierRnd()->sortingLayer(), kActive); // inactive renderers move too
    EXPECT_EQ(bubbleRenderer->sortingLayer(), kActive);

    view->SetSortingLayer(kItems);
    EXPECT_EQ(view->rnd()->sortingLayer(), kItems);
    EXPECT_EQ(bubbleRenderer->sortingLayer(), kBubbles);
}

class GeneratorViewTest : public ItemViewTest {
protected:
    // Replaces the generator member, so EmptyIt and later checks work on the generator of the
    // latest view. The cast fails if the factory chose another kind of view for a generator.
    ItemGeneratorView* Make(GeneratorConfig config) {
        generator = std::make_shared<GeneratorFieldItem>(&fieldMode, Desc("Basket", "Baskets", 1, EItemType::Generator),
                                                         HexCoordinates{}, config);
        auto* view = dynamic_cast<ItemGeneratorView*>(factory.Produce(generator));
        EXPECT_NE(view, nullptr);
        if (view) view->Init(generator, nullptr);
        return view;
    }
    // Spends one charge at a time until a spend is refused: with two charges, the third call
    // returns false and ends the loop.
    void EmptyIt() {
        while (generator->TrySpendCharge(1)) {
        }
    }

    // Generators from Make get this property's address, so setting it during a test changes the
    // spend mode they see.
    rx::ReactiveProperty<EEnergySpendMode> fieldMode{EEnergySpendMode::Default};
    std::shared_ptr<GeneratorFieldItem> generator;
};

TEST_F(GeneratorViewTest, AReadyGeneratorGlowsAndShowsItsPulsingEnergyIconOnlyWhenATapCostsEnergy) {
    // The two runs differ only in energy cost: the glow is expected in both, the icon just when a
    // charge costs 1.
    for (int energyCost : {1, 0}) {
        auto* view = Make(GeneratorWith(2, 60, energyCost));
        EXPECT_TRUE(Shown(view->readyVfx()));
        EXPECT_FALSE(Shown(view->cooldownObject()));
        EXPECT_EQ(Shown(view->energyIcon()), energyCost > 0) << energyCost;
    }
}

TEST_F(GeneratorViewTest, TheCooldownDialFillsFromZeroTowardsOneAndTheGeneratorIsReadyAfter) {
    auto* view = Make(GeneratorWith(2, 60, 1));
    EmptyIt();
    world.Step(); // the timer announces its start on the next frame
    ASSERT_TRUE(generator->cooldown().isRunningRx().Value());
    EXPECT_TRUE(Shown(view->cooldownObject()));
    EXPECT_FALSE(Shown(view->readyVfx()));
    EXPECT_FALSE(Shown(view->energyIcon()));
    EXPECT_FALSE(view->isEnergyIconAnimating());
    // Step runs the loop but leaves the game clock alone, so no cooldown time has passed and the
    // fill is exactly zero.
    EXPECT_FLOAT_EQ(view->cooldownImage()->fillAmount(), 0.0f);

    // 30 of 60 seconds gives 0.5. After 28 more it is 58 / 60, about 0.97, and the final 5 carry
    // the clock past the end to 63.
    world.Pass(30s);
    EXPECT_NEAR(view->cooldownImage()->fillAmount(), 0.5f, 0.03f);
    world.Pass(28s);
    EXPECT_GT(view->cooldownImage()->fillAmount(), 0.94f);

    world.Pass(5s);
    EXPECT_FALSE(generator->cooldown().isRunningRx().Value());
    EXPECT_FALSE(Shown(view->cooldownObject()));
    EXPECT_TRUE(Shown(view->readyVfx()));
    EXPECT_TRUE(Shown(view->energyIcon()));
    EXPECT_TRUE(view->isEnergyIconAnimating());
}

// The cooldown is started and 40 of its 100 seconds pass before the view is produced, so Init has
// to pick up the current progress of 0.4 instead of waiting for a start event.
TEST_F(GeneratorViewTest, AViewMadeDuringACooldownShowsItsProgress) {
    generator = std::make_shared<GeneratorFieldItem>(nullptr, Desc("Basket", "Baskets", 1, EItemType::Generator),
                                                     HexCoordinates{}, GeneratorWith(1, 100, 1));
    EmptyIt();
    world.Pass(40s);
    auto* view = dynamic_cast<ItemGeneratorView*>(factory.Produce(generator));
    view->Init(generator, nullptr);
    EXPECT_TRUE(Shown(view->cooldownObject()));
    EXPECT_NEAR(view->cooldownImage()->fillAmount(), 0.4f, 0.03f);
}

// Covers sleep from the ready state and after the charges are spent. No frame runs between Sleep
// and the checks, so the view has to hide its parts at once.
TEST_F(GeneratorViewTest, ASleepingGeneratorShowsNoneOfItsStates) {
    for (bool coolingDown : {false, true}) {
        auto* view = Make(GeneratorWith(1, 60, 1));
        if (coolingDown) EmptyIt();
        generator->Sleep();
        EXPECT_FALSE(Shown(view->readyVfx())) << coolingDown;
        EXPECT_FALSE(Shown(view->cooldownObject())) << coolingDown;
        EXPECT_FALSE(Shown(view->energyIcon())) << coolingDown;
    }
}

TEST_F(GeneratorViewTest, TheEnergyIconFollowsTheSpendModeAndKeepsItsSpriteForAModeWithoutOne) {
    auto* view = Make(GeneratorWith(2, 60, 1, /*followsMode*/ true));
    // A sprite is recognised by its x position in the atlas, which tells the energy icons apart
    // without comparing images.
    const auto atlasXOf = [&](const char* name) { return world.sprites.FindSprite(name)->rect.x; };
    EXPECT_EQ(view->energyIcon()->sprite().rect.x, atlasXOf("energy_default"));
    fieldMode.SetValue(EEnergySpendMode::X4);
    EXPECT_EQ(view->energyIcon()->sprite().rect.x, atlasXOf("energy_x4"));

    // A template that draws only the default mode.
    world.templates.Load("OneModeGenerator", nlohmann::json::parse(R"({
      "name": "OneModeGenerator",
      "components": [{"type": "ItemGeneratorView", "energyIcon": "Energy", "energyModeSprites": {"Default": "energy_default"}}],
      "children": [{"name": "Energy", "components": [{"type": "SpriteRenderer"}]}]
    })"));
    // The config field holds the key the template was loaded under. A new factory is then made
    // from the changed config, while the first view stays as it was.
    world.config.itemGeneratorView = "OneModeGenerator";
    auto oneMode = world.Factory();
    auto* plain = dynamic_cast<ItemGeneratorView*>(oneMode.Produce(generator));
    ASSERT_NE(plain, nullptr);
    plain->Init(generator, nullptr);
    // The field mode is still X4 when this view is initialised, and its template has no sprite for
    // that, so it logs one line and the icon keeps the empty sprite it began with.
    EXPECT_EQ(testsupport::LogLinesWith("There is no an energy sprite for the mode X4"), 1);
    EXPECT_FALSE(plain->energyIcon()->sprite().IsValid());
    fieldMode.SetValue(EEnergySpendMode::Default);
    EXPECT_EQ(plain->energyIcon()->sprite().rect.x, atlasXOf("energy_default"));
}

TEST_F(ItemViewTest, ABoosterShowsItsWorkingEffectAndFlareOnlyWhenItWorks) {
    BoosterConfig worksOnItems;
    worksOnItems.worksOnItemTypes = {EItemType::Item};
    const std::shared_ptr<FieldItem> boosters[] = {
        std::make_shared<SplitterBoosterFieldItem>(Desc("Axe", "SplitterBooster"), HexCoordinates{}, worksOnItems),
        std::make_shared<ClonerBoosterFieldItem>(Desc("Twin", "ClonerBooster"), HexCoordinates{}, BoosterConfig{}),
    };
    // The expectation comes from isWorking on the booster itself, so the effect and the flare
    // strength, 0.25 or 0.15, must both agree with the model.
    for (const auto& item : boosters) {
        auto* booster = dynamic_cast<BoosterFieldItem*>(item.get());
        auto* view = dynamic_cast<ItemBoosterView*>(factory.Produce(item));
        ASSERT_NE(view, nullptr);
        view->Init(item, nullptr);
        EXPECT_EQ(Shown(view->realBoosterVfx()), booster->isWorking()) << item->descriptor().id;
        EXPECT_FLOAT_EQ(view->rnd()->GetMaterialParam(ItemBoosterView::AlphaProperty(), -1),
                        booster->isWorking() ? 0.25f : 0.15f);
    }
}

} // namespace
