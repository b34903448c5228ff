/*
 * Tests the hint that shows where a misplaced order's items should go. A fake orders service
 * reports a fixed status and a list of cell indices, while a real small field holds the items. The
 * hint reads both in TryShow and then plays its effects over time, so the test has to step the
 * loop before it looks at them. Pot cells that should receive an item pulse, and pot cells with an
 * item that must leave play the liberate effect.
 */
#include "merge_field/service/ServiceFixture.h"

#include "merge_field/model/HexCell.h"
#include "orders/EMostPotentialOrderStatus.h"
#include "orders/IOrdersService.h"
#include "orders/hints/views/ClickHintEffect.h"
#include "orders/hints/views/HintViewComponents.h"
#include "orders/hints/views/PrepareOrderHint.h"
#include "support/TempDir.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

using namespace servicetest;
using namespace Orchardy::Scripts;

namespace {

// The most potential order is misplaced; its items are the cells the test names.
struct MisplacedOrder final : Orders::IOrdersService {
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::IReadOnlyReactiveProperty<int32_t>& mostPotentialOrderRx() const override { return mostPotential; }
    // Hands out the test's cells whatever the status is. They are indices of field cells, not item
    // ids or pot positions.
    Orders::EMostPotentialOrderStatus GetMostPotentialOrderStatus(std::optional<std::vector<int32_t>>& items) const override {
        items = cells;
        return status;
    }
    Orders::OrdersDictionary orders;
    rx::ReactiveProperty<int32_t> mostPotential{1};
    std::vector<int32_t> cells;
    Orders::EMostPotentialOrderStatus status = Orders::EMostPotentialOrderStatus::WrongIngredientsPlacement;
};

// Pot cells A, B, C on the first column and the second's top, the rest open ground.
class PrepareOrderHintTest : public ServiceTest {
protected:
    // Builds the field first, because Construct needs its state, and loads the pulse and liberate
    // templates beside the hint's own, since the hint is given this registry.
    void SetUp() override {
        ServiceTest::SetUp();
        Make(4, 2,
             OpenLayout(4, 2, {{{0, 0}, LayoutRow(0, 0, "Special")}, {{0, 1}, LayoutRow(0, 1, "Special")},
                               {{1, 0}, LayoutRow(1, 0, "Special")}}));
        platform::ui::RegisterUiComponents(components);
        Orders::RegisterHintViewComponents(components);
        for (const char* name : {"PrepareOrderHint", "SpecialCellPulseIndicator", "LiberateSpecialCellVfx"}) {
            const auto loaded = templates.LoadFile(std::string("orders/hints/") + name,
                                                   testsupport::SourceDir() / "assets" / "orders" / "hints" / (std::string(name) + ".json"));
            ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        }
        platform::scene::Node* node = templates.Instantiate("orders/hints/PrepareOrderHint", *root);
        hint = node ? node->GetComponent<Orders::PrepareOrderHint>() : nullptr;
        ASSERT_NE(hint, nullptr);
        hint->Construct(field->state.get(), &orders, nullptr, &templates);
        hint->Setup(nullptr);
    }
    // Here i is a position in specialCells(), with A, B and C at 0, 1 and 2. The pulse and
    // liberate lists below use the same positions, so one index means the same pot cell in all
    // three helpers.
    HexCell& Pot(size_t i) { return *field->state->specialCells()[i]; }
    bool Pulses(size_t i) const { return hint->specialCellPulseIndicators()[i]->isPlaying(); }
    bool Liberates(size_t i) const { return hint->liberateSpecialCellVfx()[i]->isPlaying(); }

    // Declaration order matters from here on: the template registry takes the component registry,
    // and root comes from the scene, which comes from the scene manager. Members are built from
    // top to bottom and destroyed in reverse.
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    platform::scene::Node* root = scene.CreateNode("Canvas");
    MisplacedOrder orders;
    Orders::PrepareOrderHint* hint = nullptr;
};

// The order owns Leaf1 on A and Leaf2 out on the field at (3,1), so Leaf2 needs a pot cell. Berry1
// is foreign because its cell isn't in the order's list.
TEST_F(PrepareOrderHintTest, TheFieldItemAimsAtTheFirstFreePotCellAndAForeignItemMustLeave) {
    struct Case {
        const char* name;
        size_t foreignOn;
        bool liberatesForeign;
    };
    // B is the target both times. With Berry1 on C, B is empty and pulses, and C plays the
    // liberate effect. With Berry1 on B, that cell still counts as free for the order, so it
    // pulses and plays no liberate effect.
    for (const Case& c : std::vector<Case>{{"a foreign item on C", 2, true}, {"a foreign item on B", 1, false}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same field, so the pot cells and (3,1) are emptied before items are
        // placed again.
        for (size_t i = 0; i < 3; ++i)
            if (Pot(i).hasItem()) Pot(i).itemReactive(nullptr);
        if (Cell(3, 1).hasItem()) Cell(3, 1).itemReactive(nullptr);
        creator->CreateItemAt(Pot(0), "Leaf1");
        creator->CreateItemAt(Cell(3, 1), "Leaf2");
        creator->CreateItemAt(Pot(c.foreignOn), "Berry1");
        orders.cells = {Pot(0).index(), Cell(3, 1).index()};
        ASSERT_TRUE(hint->TryShow());
        // Ten steps of 1/60 s make about 0.17 s, well before the half second. The thirty steps
        // further down bring the total to about 0.67 s, just past it.
        loop.Step(10, 1.0 / 60.0);
        EXPECT_FALSE(Pulses(1)) << "the second item's turn comes after half a second";
        loop.Step(30, 1.0 / 60.0);
        EXPECT_TRUE(Pulses(1)) << "B, the first free pot cell, pulses";
        EXPECT_FALSE(Pulses(0));
        EXPECT_FALSE(Pulses(2));
        EXPECT_EQ(Liberates(2), c.liberatesForeign);
        EXPECT_FALSE(Liberates(0)) << "A holds the order's own item";
        EXPECT_FALSE(Liberates(1));
        hint->Hide();
        // Hide has to stop the effects on every pot cell, or the next case would start with some
        // still playing.
        for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Pulses(i) || Liberates(i)) << "hidden " << i;
    }
}

// Replaces the default misplaced status with Ready. A refused TryShow must also leave isShowing
// false.
TEST_F(PrepareOrderHintTest, OnlyAMisplacedOrderShows) {
    orders.status = Orders::EMostPotentialOrderStatus::Ready;
    EXPECT_FALSE(hint->TryShow());
    EXPECT_FALSE(hint->isShowing());
}

} // namespace
