/*
 * Runs the real grid views over small fields and checks that they follow the model: shades,
 * leaves, level badges, sector outlines, pot plates and the unlock of sectors. Most tests build a
 * GridWorld from a layout string, change a cell, an item or a service value, and read the views
 * back. The unlock tests also publish the scene state that makes the grid queue its unlock, run
 * the queued activator by hand and step time through it. Several of them break that sequence on
 * purpose to see that input comes back on.
 */
#include "GridWorld.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/EIngredientMatchState.h"
#include "platform/render/MaterialProperty.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/grid/CellBlocker.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/grid/SpecialCellView.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "platform/view/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace gridtest;
using fieldtest::LayoutRow;
using Field::ECellState;
using Scenes = Core::Scenes::SceneName;

// Column 0 open ground, columns 1 and 2 a sector of level 2, column 3 a sector of level 5.
std::string SectorLayout() {
    // Cells are written row by row. With two rows, the level-2 sector has four cells and the
    // level-5 sector two, the counts the unlock's timing relies on.
    std::string text = "[";
    for (int r = 0; r < 2; ++r) {
        text += LayoutRow(0, r, "Open") + ",";
        text += LayoutRow(1, r, "Blocked_1", "", 2) + ",";
        text += LayoutRow(2, r, "Blocked_1", "", 2) + ",";
        text += LayoutRow(3, r, "Blocked_2", "", 5) + ",";
    }
    // Each row adds a trailing comma, and the last one is overwritten to close the array.
    text.back() = ']';
    return text;
}

// Dereferences the lookup, so column and row must lie inside the field.
Field::HexCell& Cell(GridWorld& world, int column, int row) { return *world.field.state->At(column, row); }

// Publishes the scene state the grid waits for. A built grid answers by queueing one unlock if the
// player has reached a locked sector's level, and otherwise queues nothing.
void ContainerReady(GridWorld& world) {
    world.sceneService->scene.SetValue({Scenes::MergeScreenScene, Core::Scenes::ESceneState::ContainerInitialized});
}

TEST(HexCellView, NeighbouringCellsNeverShareARestingShade) {
    // The range runs through negative coordinates because a remainder in C++ takes the sign of its
    // dividend; a shade worked out with a plain % 3 could come out as "d-1", which the check of
    // the three keys would catch.
    for (int x = -6; x <= 6; ++x)
        for (int z = -6; z <= 6; ++z) {
            const Field::HexCoordinates c(x, z);
            const std::string key = Screen::HexCellView::DefaultColorKey(x, z);
            ASSERT_TRUE(key == "d0" || key == "d1" || key == "d2") << key;
            // The shade is a function of the coordinates alone, so the neighbours need not exist
            // in any grid, and no world is built.
            for (int d = 0; d < 6; ++d) {
                const Field::HexCoordinates n = Field::HexCoordinates::Neighbor(c, static_cast<Field::HexDirection>(d));
                EXPECT_NE(Screen::HexCellView::DefaultColorKey(n.x(), n.z()), key) << c.ToString() << " beside " << n.ToString();
            }
        }
}

TEST(HexGridView, BuildsACellViewPerCellInFrontOfTheLowerIndicesAndFindsThemBackByEveryLookup) {
    GridWorld world(3, 4, fieldtest::OpenLayout(3, 4));
    Screen::HexGridView& grid = world.Build();
    for (const auto& cell : world.field.state->cells()) {
        Screen::HexCellView* view = grid.CellAt(cell->index());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->data(), cell.get());
        // Each cell stands 0.001 nearer than the one before it, so cell 5 is at z -0.005 and the
        // order of overlap is fixed by index.
        EXPECT_FLOAT_EQ(view->node().position().z, -0.001f * cell->index());
        EXPECT_EQ(grid.CellAt(cell->coordinates()), view);
        // Goes from coordinates to a world position and back, so this lookup has to invert
        // ToPosition for each cell centre.
        EXPECT_EQ(grid.CellAtWorldPosition(Field::HexCoordinates::ToPosition(cell->coordinates())), view);
        EXPECT_EQ(view->colorKey(), Screen::HexCellView::DefaultColorKey(cell->coordinates().x(), cell->coordinates().z()));
        EXPECT_EQ(view->blocker(), nullptr) << "open cells have no leaves";
    }
    // Column and row have to be checked separately: were the index just column + row * width,
    // column 3 of row 0 would give 3, which is a real cell of the next row.
    EXPECT_EQ(grid.CellAt(Field::HexCoordinates::FromOffsetCoordinates(3, 0)), nullptr) << "column outside the grid";
    EXPECT_EQ(grid.CellAt(Field::HexCoordinates::FromOffsetCoordinates(0, 4)), nullptr) << "row outside the grid";
    EXPECT_TRUE(grid.sectors().empty());
    ContainerReady(world);
    EXPECT_TRUE(world.orchestrator->queued.empty()) << "no sector, no unlock";
}

TEST(HexGridView, ACellShadeFollowsItsItemsMatchStateOnlyWhileOpen) {
    GridWorld world(2, 1, "[" + LayoutRow(0, 0, "Open") + "," + LayoutRow(1, 0, "SemiBlocked", "Leaf1") + "]");
    Screen::HexGridView& grid = world.Build();
    auto item = std::make_shared<Field::FieldItem>(world.field.data->itemDescriptors()["Leaf1"], Cell(world, 0, 0).coordinates());
    Cell(world, 0, 0).itemReactive(item);
    // The item is already on the cell when its state changes, so the view has to follow the item's
    // own state and not just the arrival of an item.
    item->stateRx().SetValue(Orders::EIngredientMatchState::Matched);
    EXPECT_EQ(grid.CellAt(0)->colorKey(), "Matched");
    item->stateRx().SetValue(Orders::EIngredientMatchState::CraftReady);
    EXPECT_EQ(grid.CellAt(0)->colorKey(), "CraftReady");
    // With the item gone, its last state must not linger: the shade falls back to the resting one.
    Cell(world, 0, 0).itemReactive(nullptr);
    EXPECT_EQ(grid.CellAt(0)->colorKey(), Screen::HexCellView::DefaultColorKey(0, 0));

    Screen::HexCellView* semi = grid.CellAt(1);
    EXPECT_EQ(semi->colorKey(), "SemiBlocked");
    auto covered = std::make_shared<Field::FieldItem>(world.field.data->itemDescriptors()["Leaf2"], Cell(world, 1, 0).coordinates());
    Cell(world, 1, 0).itemReactive(covered);
    // The same kind of change that recoloured the open cell is made on a closed one, where the
    // cell's own state takes precedence.
    covered->stateRx().SetValue(Orders::EIngredientMatchState::Completed);
    EXPECT_EQ(semi->colorKey(), "SemiBlocked") << "a closed cell keeps its shade";
    ASSERT_NE(semi->blocker(), nullptr);
    EXPECT_TRUE(semi->blocker()->rnd()->enabled());
    EXPECT_EQ(semi->backplate()->color(), world.palette->colors.at("SemiBlocked"));
}

TEST(HexGridView, BadgesStandOnSectorsNotYetOpenAndOutlinesFaceOutOfTheSector) {
    // Level 1 is below both sectors, so neither is due to open and both badges remain.
    GridWorld world(4, 2, SectorLayout(), /*playerLevel*/ 1);
    Screen::HexGridView& grid = world.Build();
    ASSERT_EQ(grid.sectors().size(), 2u);
    EXPECT_EQ(grid.sectors().at(2)->text()->text(), "LV.2");
    EXPECT_EQ(grid.sectors().at(5)->text()->text(), "LV.5");
    ContainerReady(world);
    EXPECT_TRUE(world.orchestrator->queued.empty()) << "the player is below both levels";

    // Slots N, Nw, Sw, S, Se, Ne: a side is drawn where the neighbour is missing or of another sector.
    struct Case {
        int column, row;
        std::array<int, 6> sides;
    };
    for (const Case& c : {Case{1, 0, {0, 1, 1, 1, 0, 0}}, Case{2, 1, {1, 0, 0, 0, 1, 1}}}) {
        Field::HexCell& cell = Cell(world, c.column, c.row);
        std::array<int, 6> expected{};
        for (int slot = 0; slot < 6; ++slot) {
            const Field::HexCell* n = cell[static_cast<Field::HexDirection>(slot)];
            // The expected outline is worked out from the model: a side counts when there is no
            // neighbour or its level differs. Column 1, at level 2, therefore gets a line towards
            // open column 0 and none towards column 2.
            expected[slot] = !n || n->lvlBlock() != cell.lvlBlock() ? 1 : 0;
        }
        Screen::CellBlocker* blocker = grid.CellAt(cell.index())->blocker();
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->sectorSides(), expected) << c.column << "," << c.row;
        EXPECT_TRUE(blocker->lvlBlockRnd()->node().activeSelf()) << "the lock overlay shows";
        platform::scene::Node* edges = blocker->lvlBlockRnd()->node().Find("Edges");
        ASSERT_NE(edges, nullptr);
        // The children of Edges must keep the order of HexDirection, since the slot number serves
        // as both the direction and the child index.
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(edges->GetChild(slot)->GetComponent<platform::view::SpriteRenderer>()->enabled(), expected[slot] == 1)
                << "side " << slot << " of " << c.column << "," << c.row;
        EXPECT_LT(std::count(expected.begin(), expected.end(), 1), 6) << "a cell inside its sector shares a side";
    }
}

TEST(HexGridView, TheUnlockOpensReachedSectorsCellByCellWithInputOffAndLeavesTheOthers) {
    // Level 2 reaches the first sector but not the one of level 5, so one unlock has both
    // something to open and something to leave alone.
    GridWorld world(4, 2, SectorLayout(), /*playerLevel*/ 2);
    Screen::HexGridView& grid = world.Build();
    EXPECT_TRUE(world.orchestrator->queued.empty()) << "queued only once the scene's container stands";
    ContainerReady(world);
    ASSERT_EQ(world.orchestrator->queued.size(), 1u);
    EXPECT_EQ(world.orchestrator->types[0], Flow::Events::EGameEventType::FieldUnlock);

    // The activator runs up to its first wait before it returns, so input is already off although
    // no frame has been stepped.
    task::Task<void> run = world.orchestrator->queued[0]();
    EXPECT_FALSE(world.blocker->AllEnabled()) << "input is off while the sectors open";
    EXPECT_EQ(world.blocker->calls.front(), "PLayLvlBlockersRemoval:Ui=off");
    // 50 ms, then the level-2 sector: 400 ms and 70 ms for each of its four cells.
    world.StepSeconds(0.05f + 0.4f + 0.07f * 4 + 0.1f);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(world.blocker->AllEnabled());
    // The NonUi group is switched back last, so this call marks the end of the whole sequence.
    EXPECT_EQ(world.blocker->calls.back(), "PLayLvlBlockersRemoval:NonUi=on");
    // One clip for the sector, not one for each of its four cells.
    EXPECT_EQ(world.sound->played, std::vector<std::string>{"MergeSectorUnlockClip"});
    EXPECT_FALSE(grid.sectors().at(2)->node().activeSelf()) << "the opened sector's badge goes";
    EXPECT_TRUE(grid.sectors().at(5)->node().activeSelf());
    for (int r = 0; r < 2; ++r) {
        EXPECT_FALSE(Cell(world, 1, r).isLvlBlockedReactive());
        // Opening lifts the level lock but does not clear the leaves. Column 1 touches the open
        // column 0 and becomes SemiBlocked; column 2 touches column 1, which is not Open, and
        // stays Blocked.
        EXPECT_EQ(Cell(world, 1, r).stateReactive(), ECellState::SemiBlocked) << "beside open ground";
        EXPECT_FALSE(Cell(world, 2, r).isLvlBlockedReactive());
        EXPECT_EQ(Cell(world, 2, r).stateReactive(), ECellState::Blocked) << "no open neighbour";
        EXPECT_TRUE(Cell(world, 3, r).isLvlBlockedReactive()) << "the level-5 sector stays locked";
        EXPECT_EQ(grid.CellAt(Cell(world, 1, r).index())->colorKey(), "SemiBlocked");
    }
}

TEST(HexGridView, TheUnlockCutShortByTheSceneGoingLeavesInputOnAndTheRestLocked) {
    GridWorld world(4, 2, SectorLayout(), /*playerLevel*/ 2);
    world.Build();
    ContainerReady(world);
    task::Task<void> run = world.orchestrator->queued[0]();
    world.StepSeconds(0.05f + 0.4f + 0.07f);  // the first cell has opened
    EXPECT_FALSE(Cell(world, 1, 0).isLvlBlockedReactive());
    // Destroys the grid in the middle of its own unlock. The cells belong to the field, not to the
    // views, so they can still be read afterwards.
    platform::scene::Object::DestroyImmediate(&world.grid->node());
    world.StepSeconds(1);
    // Asks just that the task has ended, in whatever way, since the destruction may cut it short;
    // the other unlock tests require success.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(world.blocker->AllEnabled()) << "input comes back with the grid gone";
    EXPECT_TRUE(Cell(world, 2, 1).isLvlBlockedReactive()) << "cells not reached open at the next start";
}

TEST(HexGridView, TheUnlockStopsAtTheFirstWaitWhenTheSceneIsNoLongerTheMergeScreen) {
    // Two ways of no longer being on the merge screen: the right scene in the wrong state, and
    // another scene in a state that would otherwise do. Checking the name or the state alone would
    // miss one of them.
    for (auto state : {Core::Scenes::ESceneState::Unloading, Core::Scenes::ESceneState::Loaded}) {
        GridWorld world(4, 2, SectorLayout(), /*playerLevel*/ 2);
        world.Build();
        ContainerReady(world);
        task::Task<void> run = world.orchestrator->queued[0]();
        const Scenes scene = state == Core::Scenes::ESceneState::Loaded ? Scenes::TowerScene : Scenes::MergeScreenScene;
        // No frame has been stepped since the activator started, so the change falls within the
        // first wait of 50 ms, before any cell opens.
        world.sceneService->scene.SetValue({scene, state});
        world.StepSeconds(1);
        EXPECT_TRUE(run.IsCompletedSuccessfully());
        EXPECT_TRUE(world.blocker->AllEnabled());
        EXPECT_TRUE(Cell(world, 1, 0).isLvlBlockedReactive()) << "nothing opened";
        EXPECT_TRUE(world.sound->played.empty());
    }
}

TEST(HexGridView, AnUnlockQueuedBeforeTheGridWentDoesNothingWhenItsTurnComes) {
    GridWorld world(4, 2, SectorLayout(), /*playerLevel*/ 2);
    world.Build();
    ContainerReady(world);
    // The queue keeps the activator after the grid is gone, so the activator has to notice this
    // before it touches the grid.
    platform::scene::Object::DestroyImmediate(&world.grid->node());
    task::Task<void> run = world.orchestrator->queued[0]();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    // Input is not even switched off, so there is nothing to restore.
    EXPECT_TRUE(world.blocker->calls.empty());
}

TEST(HexGridView, PotPlatesLightUpWhileTheItemsOnThePotCellsMakeAnOrder) {
    GridWorld world(3, 1, "[" + LayoutRow(0, 0, "Special") + "," + LayoutRow(1, 0, "Special") + "," + LayoutRow(2, 0, "Open") + "]");
    Screen::HexGridView& grid = world.Build();
    Screen::SpecialCellView* plate = grid.CellAt(0)->specialCellRnd();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(grid.CellAt(2)->specialCellRnd(), nullptr);
    EXPECT_FALSE(plate->isActive());
    // Order 0 is a valid one, so a plate that tested for a value above zero would stay dark here.
    world.orders->prepared.SetValue(0);
    EXPECT_TRUE(plate->isActive());
    EXPECT_TRUE(plate->activationRxRnd()->node().activeSelf()) << "the ring plays";
    EXPECT_FLOAT_EQ(plate->rnd()->GetMaterialParam(platform::render::MaterialProperty::Id("_Speed.x"), 0), 0.25f);
    // The ring takes about a second and then hides, while the plate stays active until the
    // prepared order goes back to -1.
    world.StepSeconds(1.1f);
    EXPECT_FALSE(plate->activationRxRnd()->node().activeSelf()) << "and hides when done";
    world.orders->prepared.SetValue(-1);
    EXPECT_FALSE(grid.CellAt(1)->specialCellRnd()->isActive());
    // The plate's material runs at 0.25 while active and returns to 0.05 at rest, so switching off
    // has to write the parameter again.
    EXPECT_FLOAT_EQ(plate->rnd()->GetMaterialParam(platform::render::MaterialProperty::Id("_Speed.x"), 0), 0.05f);
}

TEST(CellBlocker, AnIdOfOneShowsTheFirstBlockedSpriteAndAnimatedOpeningBurstsLeaves) {
    GridWorld world(2, 1, "[" + LayoutRow(0, 0, "Open") + "," + LayoutRow(1, 0, "Blocked_1", "Leaf1") + "]");
    Screen::HexGridView& grid = world.Build();
    Screen::CellBlocker* blocker = grid.CellAt(1)->blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->rnd()->sprite().name, "leaves_block_1");
    // The cell is taken through its states one at a time, and no frame is stepped in between, so
    // the blocker has to change its sprite as soon as the state changes.
    Cell(world, 1, 0).stateReactive(ECellState::SemiBlocked);
    EXPECT_EQ(blocker->rnd()->sprite().name, "leaves_semi");
    Cell(world, 1, 0).stateReactive(ECellState::Open);
    // Opening hides the sprite at once, but the node must stay active for the leaves to be seen;
    // it is switched off after their lifetime, with 0.1 s allowed here as margin.
    EXPECT_FALSE(blocker->rnd()->enabled());
    EXPECT_TRUE(blocker->node().activeSelf()) << "the leaves fly off first";
    world.StepSeconds(blocker->leafLifetime() + 0.1f);
    EXPECT_FALSE(blocker->node().activeSelf());
}

} // namespace
