/*
 * Feeds field items to the item factory and checks which view class comes out, where its node is
 * placed, and how released views are reused. The factory is made from a shared test world that
 * holds the field node and the template settings. Failures take two forms: an item of an
 * unsupported kind throws, while a template that is not loaded gives null. The pooling test is one
 * long sequence, and its later counts depend on the earlier calls.
 */
#include "ViewsWorld.h"

#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_screen/views/BrewSkipperBoosterView.h"
#include "merge_screen/views/ClonerBoosterView.h"
#include "merge_screen/views/ItemGeneratorView.h"
#include "merge_screen/views/SplitterBoosterView.h"

#include "platform/scene/Ref.h"

#include <stdexcept>
#include <typeinfo>

namespace {

using namespace viewstest;

// Builds the same class with the same generator settings for whatever id it gets. Basket and Lid
// therefore differ in id and level alone, so their different views cannot come from the item's C++
// class.
std::shared_ptr<FieldItem> Generator(const std::string& id, int lvl) {
    return std::make_shared<GeneratorFieldItem>(nullptr, Desc(id, "Baskets", lvl, EItemType::Generator),
                                                HexCoordinates{}, GeneratorWith(2, 60, 1));
}

TEST(ItemFactory, MakesTheViewOfEachItemTypeUnderTheField) {
    ViewsWorld world;
    auto factory = world.Factory();
    BoosterConfig worksOnItems;
    worksOnItems.worksOnItemTypes = {EItemType::Item};
    struct Case {
        const char* what;
        std::shared_ptr<FieldItem> item;
        // A type_info cannot be copied, so the case holds a reference. The object it refers to
        // lasts as long as the program.
        const std::type_info& view;
    };
    const Case cases[] = {
        {"plain item", std::make_shared<FieldItem>(Desc("Leaf1", "Leaf"), HexCoordinates{}), typeid(ItemView)},
        {"currency", std::make_shared<FieldItem>(Desc("Coin1", "Coins"), HexCoordinates{}), typeid(ItemView)},
        {"generator", Generator("Basket", 1), typeid(ItemGeneratorView)},
        // A generator chain's piece that the generator table does not list is drawn as an item.
        {"generator without config", Generator("Lid", 2), typeid(ItemView)},
        {"splitter",
         std::make_shared<SplitterBoosterFieldItem>(Desc("Axe", "SplitterBooster"), HexCoordinates{}, worksOnItems),
         typeid(SplitterBoosterView)},
        {"cloner", std::make_shared<ClonerBoosterFieldItem>(Desc("Twin", "ClonerBooster"), HexCoordinates{}, BoosterConfig{}),
         typeid(ClonerBoosterView)},
        {"brew skipper",
         std::make_shared<BrewSkipperBoosterFieldItem>(Desc("Clock", "BrewSkipperBooster"), HexCoordinates{},
                                                       BoosterConfig{}),
         typeid(BrewSkipperBoosterView)},
    };
    for (const Case& c : cases) {
        ItemView* view = factory.Produce(c.item);
        ASSERT_NE(view, nullptr) << c.what;
        // Dereferencing gives the type of the actual view, and the match is exact: a specialised
        // view in place of a plain ItemView would fail, although it converts to the same pointer.
        EXPECT_EQ(typeid(*view), c.view) << c.what;
        EXPECT_EQ(view->node().parent(), world.field) << c.what;
    }
}

// Two different refusals. An item of the category "Odd" fails as out_of_range. The plain booster
// has a known category but not one of the three concrete booster classes, so the category alone
// does not earn it a view.
TEST(ItemFactory, RefusesItemsWithoutADrawableKind) {
    ViewsWorld world;
    auto factory = world.Factory();
    auto odd = std::make_shared<FieldItem>(Desc("Odd1", "Odd"), HexCoordinates{});
    EXPECT_THROW(factory.Produce(odd), std::out_of_range);
    // A booster chain's item that is none of the three booster kinds.
    auto plainBooster = std::make_shared<BoosterFieldItem>(Desc("Axe", "SplitterBooster"), HexCoordinates{}, BoosterConfig{});
    try {
        factory.Produce(plainBooster);
        FAIL() << "a plain booster got a view";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Unsupported booster type"), std::string::npos);
    }
    // A refused item must not leave a half-made node under the field.
    EXPECT_EQ(world.field->childCount(), 0);
}

TEST(ItemFactory, AReleasedViewIsResetAndTakenAgainByTheNextItemOfItsTemplateOnly) {
    ViewsWorld world;
    auto factory = world.Factory();
    auto bubbled = std::make_shared<FieldItem>(Desc("Leaf1", "Leaf"), HexCoordinates{});
    // The item gets a bubble so that the release has something more than the view itself to clean
    // up.
    bubbled->CreateBubble(60);
    ItemView* view = factory.Produce(bubbled);
    ASSERT_NE(view, nullptr);
    view->Init(bubbled, nullptr);
    view->BindBubble(factory.SpawnBubble());
    // An unusual scale makes the reset visible: the view must be back at 1 when it is taken again.
    view->node().setLocalScale({1.4f, 1.4f, 1});
    // A Ref turns false once its node is destroyed, which a raw pointer could not show. The step
    // after the release gives a delayed destruction time to happen before the check.
    platform::scene::Ref<platform::scene::Node> node = &view->node();
    factory.Release(view);
    world.Step();
    ASSERT_TRUE(node) << "kept, not destroyed";
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(view->data(), nullptr);
    EXPECT_EQ(view->bubble(), nullptr) << "the bubble went with its item";
    EXPECT_EQ(factory.pooledCount(), 1u);

    // One view is waiting in the pool, but it was made from the plain item template. A generator's
    // item must get a new view and leave the pooled one alone.
    ItemView* generator = factory.Produce(std::make_shared<FieldItem>(Desc("Basket", "Baskets", 1, EItemType::Generator),
                                                                      HexCoordinates{}));
    EXPECT_NE(generator, view) << "another template makes its own view";
    ItemView* again = factory.Produce(std::make_shared<FieldItem>(Desc("Leaf1", "Leaf"), HexCoordinates{}));
    EXPECT_EQ(again, view) << "the pooled view is taken again";
    EXPECT_TRUE(again->node().activeSelf());
    EXPECT_EQ(again->node().localScale(), platform::Vector3(1, 1, 1));
    // Two views were made in three calls to Produce, the leaf's and the generator's. Taking the
    // pooled view again adds nothing to the count, and neither does the bubble.
    EXPECT_EQ(factory.madeCount(), 2u);
    EXPECT_EQ(factory.pooledCount(), 0u);

    // Bubbles requested in a row must be separate nodes, since both may be in use at the same
    // time.
    auto* first = factory.SpawnBubble();
    auto* second = factory.SpawnBubble();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "HexBubble");
}

TEST(ItemFactory, AMissingTemplateGivesNoView) {
    ViewsWorld world;
    // The path is changed before the factory is made, so the factory works with the template that
    // is not loaded.
    world.config.itemView = "merge_screen/views/NotLoaded";
    auto factory = world.Factory();
    EXPECT_EQ(factory.Produce(std::make_shared<FieldItem>(Desc("Leaf1", "Leaf"), HexCoordinates{})), nullptr);
}

} // namespace
