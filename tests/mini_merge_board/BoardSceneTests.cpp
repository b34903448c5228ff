/*
 * Plays the board as a user would and compares three layers: the model's cells, the views in the
 * field and grid, and the effects that run for a short time. Actions arrive as taps and drags
 * through the input system, and model results are checked right after them, while views are often
 * checked again once their animation has had time to end. Several tests repeat on two screen sizes
 * and save pictures on the way. Frame time has to be stepped for animations and server time passed
 * for cooldowns, since neither moves the other.
 */
#include "BoardScene.h"

#include "mini_merge/views/MiniMergeCellBlocker.h"
#include "mini_merge/views/MiniMergeCellView.h"
#include "mini_merge/views/MiniMergeFieldItemSelection.h"
#include "mini_merge/views/MiniMergeGeneratorView.h"
#include "mini_merge/views/MiniMergeMergeCandidateIndicator.h"

#include "mini_merge/animation/IMiniMergeCollectAnchor.h"
#include "mini_merge/animation/MiniMergeFieldAnimator.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/views/RadialFillRenderer.h"
#include "platform/input/Key.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/view/SpriteRenderer.h"
#include "rewards/currency/EnergyStorage.h"

namespace {

using namespace boardscene;
using MergeField::ECellState;

TEST(MiniMergeTestScene, TheBoardAtRestShowsEveryCellAndItem) {
    BoardScene s;
    MiniMergeFieldState& state = s.state();
    int cells = 0, items = 0;
    // The list has a slot for the hole as well, and that slot is null.
    for (const auto& cell : state.cells()) {
        if (!cell) {
            continue;
        }
        ++cells;
        ASSERT_NE(s.grid().Item(cell->index()), nullptr);
        // Works both ways: an item without a view fails, and so does a view left on an empty cell.
        EXPECT_EQ((s.field()[cell->index()] != nullptr), cell->hasItem()) << cell->index();
        items += cell->hasItem();
    }
    EXPECT_EQ(cells, 62) << "7 x 9 less the hole";
    EXPECT_GT(items, 3);
    EXPECT_EQ(s.grid().Item(0, 8), nullptr) << "the hole has no cell view";
    // The cast gives null for an ordinary item view, so it also checks which template the view was
    // made from.
    auto* crate = dynamic_cast<MiniMergeGeneratorView*>(s.ViewAt(3, 0));
    ASSERT_NE(crate, nullptr) << "a generator gets the generator template";
    EXPECT_TRUE(crate->readyVfx()->activeSelf());
    EXPECT_TRUE(crate->energyIcon()->activeSelf()) << "the crate's charges cost energy";
    EXPECT_FALSE(crate->cooldownObject()->activeSelf());
    EXPECT_TRUE(crate->isEnergyIconAnimating());
    auto* basket = dynamic_cast<MiniMergeGeneratorView*>(s.ViewAt(1, 1));
    ASSERT_NE(basket, nullptr);
    EXPECT_FALSE(basket->energyIcon()->activeSelf()) << "the basket's charges are free";
    EXPECT_EQ(s.camera().camera().orthographicSize, s.built.camera->node().GetComponent<platform::view::Camera>()->camera().orthographicSize);
    // The camera fitted itself to the board once during start-up and not again in the frames after
    // it.
    EXPECT_EQ(s.built.camera->fitCount(), 1);

    s.Shoot("mini_merge_board_rest_1080x1920.png");
}

TEST(MiniMergeTestScene, TheBoardAtRestOnASmallerPhone) {
    BoardScene s(720, 1280);
    EXPECT_EQ(s.built.camera->fitCount(), 1);
    s.Shoot("mini_merge_board_rest_720x1280.png");
}

} // namespace

namespace {

using namespace boardscene;
using MergeField::ECellState;

constexpr std::pair<int, int> kPhones[] = {{1080, 1920}, {720, 1280}};

int CopiesOnScreen(BoardScene& s) {
    int n = 0;
    // Destroyed nodes can still be listed among the roots for a while, so those on their way out
    // are not counted.
    for (platform::scene::Node* root : s.scene.GetRootNodes())
        if (root->name() == "mini_merge_collect_copy" && !root->destroyPending() && !root->destroyed()) ++n;
    return n;
}

int EnergyOf(BoardScene& s) { return s.Get<Rewards::EnergyStorage>()->amount(); }

// The first tap selects the crate, the second produces: the new item leaves
// the crate invisible, is full size after 0.05 s, and its landing effect
// starts 0.2 s before it arrives (the flight takes 0.3 s).
TEST(MiniMergeTestScene, ASecondTapOnTheCrateProducesAnItemThatFliesOutAndLands) {
    for (const auto& [w, h] : kPhones) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        BoardScene s(w, h);
        const auto* landings = s.Get<MiniMergeFieldAnimator>()->generatedItemPsPool();
        ASSERT_EQ(landings->idleCount(), 5u) << "five landing effects are ready before play";
        s.Tap(3, 0);
        EXPECT_EQ(s.state().selectedItemRx().Value(), s.Cell(3, 0).itemReactive());
        EXPECT_TRUE(s.field().selection()->node().GetComponentInChildren<platform::view::SpriteRenderer>()->enabled()) << "the frame shows";

        // 63 slots are 7 x 9 including the hole, because cell indices count it. Remembering the
        // views lets the test find the produced item by its new view, wherever it lands.
        MiniMergeItemView* before[63] = {};
        for (int i = 0; i < 63; ++i) before[i] = s.field()[i];
        float startScale = -1;
        // Declared after the scene and `startScale`, so the subscription ends before the things
        // its handler refers to are gone.
        rx::CompositeDisposable watch;
        s.service().itemsProducedCommandRx()
            .Subscribe([&](const std::pair<HexCoordinates, MiniMergeCell*>& produced) {
                // Read inside the command itself, before a frame can advance the tween; a frame
                // later the scale might already be above 0.
                startScale = s.field()[produced.second->index()]->node().localScale().x;
            })
            .AddTo(watch);
        const Vector2 at = s.Screen(3, 0);
        // Scripted by hand rather than with Tap, which would run two more frames. The item grows
        // to full size in 0.05 s, about three frames, and must still be caught smaller than that.
        s.backend.MoveTo(at).NextFrame().PressAt(at).NextFrame().Release().NextFrame();
        while (!s.backend.empty()) s.Step(1);
        // The selecting tap was free; only the producing one cost a unit.
        EXPECT_EQ(EnergyOf(s), 99);
        MiniMergeItemView* produced = nullptr;
        for (int i = 0; i < 63; ++i)
            if (s.field()[i] && !before[i]) produced = s.field()[i];
        ASSERT_NE(produced, nullptr) << "the produced item has a view";
        EXPECT_EQ(startScale, 0) << "it starts invisible";
        EXPECT_LT(produced->node().localScale().x, 1);
        EXPECT_EQ(s.field().producedItemCount(), 1);
        s.StepSeconds(0.06f);
        EXPECT_GT(produced->node().localScale().x, 0.8f);
        // Together with the step before, this is 8 frames or about 0.13 s. The landing effect is
        // due at 0.3 - 0.2 = 0.1 s, so it has started while the item is still in the air.
        s.StepSeconds(0.06f);
        EXPECT_EQ(landings->idleCount(), 4u) << "the landing effect plays before the item arrives";
        s.Shoot("mini_merge_board_produce_landing_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        // Well past the rest of the 0.3 s flight, so the view must now be at its cell's centre.
        s.StepSeconds(0.5f);
        const Vector3 cell = HexCoordinates::ToPosition(produced->data()->coordinates);
        EXPECT_NEAR(produced->node().position().x, cell.x, 1e-3f);
        EXPECT_NEAR(produced->node().position().y, cell.y, 1e-3f);
        s.StepSeconds(1);
        EXPECT_EQ(landings->idleCount(), 5u) << "and goes back to its pool";
    }
}

TEST(MiniMergeTestScene, ACrateThatSpentItsLoadCoolsDownAndItsDialFills) {
    for (const auto& [w, h] : kPhones) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        BoardScene s(w, h);
        // Selects the crate only. The ten taps after it each spend one charge and one energy,
        // which takes 100 down to 90.
        s.Tap(3, 0);
        for (int i = 0; i < 10; ++i) s.Tap(3, 0);
        EXPECT_EQ(EnergyOf(s), 90);
        auto* crate = dynamic_cast<MiniMergeGeneratorView*>(s.ViewAt(3, 0));
        ASSERT_NE(crate, nullptr);
        EXPECT_TRUE(crate->cooldownObject()->activeSelf());
        EXPECT_FALSE(crate->readyVfx()->activeSelf());
        EXPECT_FALSE(crate->energyIcon()->activeSelf()) << "no energy icon while cooling down";
        EXPECT_FALSE(crate->isEnergyIconAnimating());
        // 15 of 60 seconds is a quarter of the dial. Only the server clock decides this, so the
        // stepped frames below do not move the dial on.
        s.Pass(std::chrono::seconds(15));
        EXPECT_NEAR(crate->cooldownImage()->fillAmount(), 0.25f, 0.04f);
        s.StepSeconds(0.6f);
        s.Shoot("mini_merge_board_generator_cooldown_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        // 15 + 50 = 65 seconds in all, past the cooldown of 60.
        s.Pass(std::chrono::seconds(50));
        EXPECT_FALSE(crate->cooldownObject()->activeSelf()) << "refilled: ready again";
        EXPECT_TRUE(crate->energyIcon()->activeSelf());
    }
}

TEST(MiniMergeTestScene, DraggingOntoAnEqualItemShowsThePairGlowAndTheDropMerges) {
    for (const auto& [w, h] : kPhones) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        BoardScene s(w, h);
        MiniMergeMergeCandidateIndicator* glow = s.field().candidateIndicator();
        ASSERT_NE(glow, nullptr);
        EXPECT_FALSE(glow->node().activeSelf());
        // Short of the shell's centre, still over its hex.
        s.DragTo(s.Screen(2, 2), s.Screen(4, 2, {-0.3f, 0}), /*release*/ false);
        // Carrying and pairing are states of the model; the glow merely follows them, and is given
        // 0.35 s to fade in.
        EXPECT_EQ(s.state().capturedItemRx().Value(), s.Cell(2, 2).itemReactive());
        EXPECT_EQ(s.state().mergedItemCandidateRx().Value(), s.Cell(4, 2).itemReactive());
        s.StepSeconds(0.35f);
        EXPECT_TRUE(glow->node().activeSelf());
        EXPECT_NEAR(glow->alpha(), 1, 1e-3f);
        const Vector3 candidate = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(4, 2));
        EXPECT_NEAR(glow->node().position().x, candidate.x, 1e-3f);
        EXPECT_LT(glow->mergePairVector().x, -0.2f) << "the glow leans toward the carried item on its left";
        s.Shoot("mini_merge_board_drag_pair_glow_" + std::to_string(w) + "x" + std::to_string(h) + ".png");

        // Lets go where the drag stopped, which turns the candidate into a merge.
        s.backend.Release().NextFrame();
        s.Run();
        EXPECT_EQ(s.IdAt(4, 2), "shell_2");
        EXPECT_EQ(s.IdAt(2, 2), "");
        EXPECT_EQ(s.ViewAt(2, 2), nullptr);
        ASSERT_NE(s.ViewAt(4, 2), nullptr);
        EXPECT_EQ(s.ViewAt(4, 2)->data()->descriptor().id, "shell_2");
        // The model already holds the result while its view is still growing, so the full scale is
        // only checked after 0.4 s.
        EXPECT_LT(s.ViewAt(4, 2)->node().localScale().x, 1) << "the result pops in";
        s.StepSeconds(0.4f);
        EXPECT_FALSE(glow->node().activeSelf()) << "the capture ended, the glow faded out";
        EXPECT_NEAR(s.ViewAt(4, 2)->node().localScale().x, 1, 1e-3f);
    }
}

// Merging onto a half-open cell opens it with a burst of leaves; the blocked
// cell above becomes half open.
TEST(MiniMergeTestScene, AMergeOnAHalfOpenCellOpensItsCover) {
    for (const auto& [w, h] : kPhones) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        BoardScene s(w, h);
        // Puts an equal partner next to the half-open cell at (4, 7), whose own berry_1 cannot be
        // carried but can be merged onto.
        ASSERT_TRUE(s.service().TrySpawnItem("berry_1", std::nullopt, HexCoordinates::FromOffsetCoordinates(4, 6)));
        ASSERT_EQ(s.IdAt(4, 6), "berry_1");
        ASSERT_NE(s.ViewAt(4, 6), nullptr) << "a spawned item gets its view";
        auto* cover = s.grid().Item(4, 7);
        ASSERT_NE(cover->blocker(), nullptr);
        s.Drag(4, 6, 4, 7);
        EXPECT_EQ(s.IdAt(4, 7), "berry_2");
        EXPECT_EQ(s.Cell(4, 7).stateReactive(), ECellState::Open);
        EXPECT_EQ(s.Cell(4, 8).stateReactive(), ECellState::Open) << "the empty closed cell above opens too";
        EXPECT_FALSE(s.grid().Item(4, 8)->blocker()->rnd()->enabled());
        s.StepSeconds(0.15f);
        s.Shoot("mini_merge_board_merge_opens_cover_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        ASSERT_NE(cover->blocker(), nullptr);
        // The picture of the cover is switched off at once, but its node stays active for the
        // falling leaves. Switching the node off as early would cut the effect short.
        EXPECT_FALSE(cover->blocker()->rnd()->enabled()) << "the leaves are gone at once";
        s.StepSeconds(1);
        EXPECT_FALSE(cover->blocker()->node().activeSelf()) << "and the cover goes once the leaves have fallen";
    }
}

TEST(MiniMergeTestScene, ADropOutsideTheBoardFliesTheItemBackAndSelectsIt) {
    BoardScene s;
    const auto shell = s.Cell(2, 2).itemReactive();
    // A point near the screen's corner, away from all cells, so the drop has no target.
    s.DragTo(s.Screen(2, 2), {20, 20});
    // The model never moved the item; only the view has to travel back, which the position check
    // confirms after 0.4 s.
    EXPECT_EQ(s.IdAt(2, 2), "shell_1");
    s.StepSeconds(0.4f);
    const Vector3 home = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(2, 2));
    EXPECT_NEAR(s.ViewAt(2, 2)->node().position().x, home.x, 1e-3f);
    EXPECT_EQ(s.state().selectedItemRx().Value(), shell) << "selected without a ping since nothing was";
}

TEST(MiniMergeTestScene, ADropOnAnotherItemSwapsTheViews) {
    BoardScene s;
    // The views are remembered as objects, so the test can tell that the same two changed places
    // and that none was made anew.
    MiniMergeItemView* shell = s.ViewAt(2, 2);
    MiniMergeItemView* berry = s.ViewAt(1, 4);
    // Shell and berry belong to different chains and cannot merge, which leaves the swap.
    s.Drag(2, 2, 1, 4);
    EXPECT_EQ(s.IdAt(1, 4), "shell_1");
    EXPECT_EQ(s.ViewAt(1, 4), shell);
    EXPECT_EQ(s.ViewAt(2, 2), berry);
    s.StepSeconds(0.4f);
    const Vector3 there = HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(2, 2));
    EXPECT_NEAR(berry->node().position().y, there.y, 1e-3f);
}

#ifdef FENNWICK_DEV_TOOLS
// The development history also holds the selections around the merge:
// the undo key steps back until the merge itself is undone.
TEST(MiniMergeTestScene, TheUndoKeyPutsBothMergedItemsBackAndRedoMergesAgain) {
    BoardScene s;
    s.Drag(2, 2, 4, 2);
    ASSERT_EQ(s.IdAt(4, 2), "shell_2");
    const auto press = [&s](platform::input::Key key) {
        s.backend.KeyDown(key).NextFrame().KeyUp(key).NextFrame();
        s.Run();
    };
    int undos = 0;
    // The number of steps depends on the selections recorded around the merge, so it is counted.
    // The limit of 6 ends the loop if the merge never comes back, and the checks below then fail.
    while (s.IdAt(2, 2).empty() && undos < 6) {
        press(platform::input::Key::LeftArrow);
        ++undos;
    }
    EXPECT_EQ(s.IdAt(2, 2), "shell_1");
    EXPECT_EQ(s.IdAt(4, 2), "shell_1");
    ASSERT_NE(s.ViewAt(2, 2), nullptr) << "the source cell gets a new view";
    ASSERT_NE(s.ViewAt(4, 2), nullptr);
    EXPECT_EQ(s.ViewAt(4, 2)->data()->descriptor().id, "shell_1") << "the target's view is replaced";
    // Exactly as many steps forward as were taken back, which ends at the merge and whatever
    // followed it.
    for (int i = 0; i < undos; ++i) press(platform::input::Key::RightArrow);
    EXPECT_EQ(s.IdAt(4, 2), "shell_2");
    EXPECT_EQ(s.ViewAt(2, 2), nullptr);
}
#endif

struct Anchor final : IMiniMergeCollectAnchor {
    bool hasAnchor() const override { return true; }
    // A fixed world position, so the copies have a target without any other interface in the
    // scene.
    Vector3 GetWorldPosition() const override { return {2, 9, 0}; }
};

// A shell of the chain's last level pays points when tapped: its copies
// spread and fade without an anchor, or leave one after another for it.
TEST(MiniMergeTestScene, ACollectedItemSendsItsCopiesToTheAnchorOrFadesThemOut) {
    for (const bool withAnchor : {false, true}) {
        SCOPED_TRACE(withAnchor ? "with an anchor" : "without one");
        // The hook runs while the scene is built, so the binding is in the container when the
        // board's services ask for it. Without it the copies take the path with no anchor.
        BoardScene s(1080, 1920, [withAnchor](di::Container& c, MiniMergeInstaller&) {
            if (withAnchor)
                c.Bind<IMiniMergeCollectAnchor>().FromMethod(
                    [](di::Resolver&) -> std::shared_ptr<IMiniMergeCollectAnchor> { return std::make_shared<Anchor>(); });
        });
        ASSERT_TRUE(s.service().TrySpawnItem("shell_7", std::nullopt, HexCoordinates::FromOffsetCoordinates(5, 5)));
        ASSERT_EQ(s.IdAt(5, 5), "shell_7");
        // The first tap selects the shell and the second collects it.
        s.Tap(5, 5);
        s.Tap(5, 5);
        EXPECT_EQ(s.IdAt(5, 5), "");
        EXPECT_EQ(s.ViewAt(5, 5), nullptr);
        // The cell and its view are empty at once; what remains visible are three separate copies
        // at the root of the scene.
        EXPECT_EQ(CopiesOnScreen(s), 3);
        s.StepSeconds(0.5f);
        if (withAnchor) {
            EXPECT_GE(CopiesOnScreen(s), 1) << "still flying to the anchor";
        }
        // Two seconds in all since the tap, enough for both paths, so a copy still present would
        // have been left behind.
        s.StepSeconds(1.5f);
        EXPECT_EQ(CopiesOnScreen(s), 0);
    }
}

TEST(MiniMergeTestScene, ClosingTheBoardMidFlightLeavesNoCopiesOrEffectsBehind) {
    BoardScene s;
    ASSERT_TRUE(s.service().TrySpawnItem("shell_7", std::nullopt, HexCoordinates::FromOffsetCoordinates(5, 5)));
    s.Tap(5, 5);
    s.Tap(5, 5);
    // Starts a produced item's flight too, so the animator is closed with both kinds of animation
    // under way.
    s.Tap(3, 0);
    s.Tap(3, 0);
    ASSERT_EQ(CopiesOnScreen(s), 3);
    // Ends the animations from the animator's side while the scene lives on; nothing else would
    // then remove the copies.
    s.Get<MiniMergeFieldAnimator>()->Dispose();
    s.Step(2);
    EXPECT_EQ(CopiesOnScreen(s), 0);
    // Checked once more after the time the flights would have taken, in case a delayed step brings
    // a copy back.
    s.StepSeconds(1.5f);
    EXPECT_EQ(CopiesOnScreen(s), 0);
}

TEST(MiniMergeCellView, NeighboursNeverShareABackplateShade) {
    BoardScene s;
    struct Case {
        int x, z;
        const char* key;
    };
    // The keys follow (2x + z) mod 3 with a remainder that is never negative: (1, 0) gives 2, and
    // (-1, 0) gives -2, which counts as 1. A step to a neighbour changes the sum by 1 or 2 in
    // either direction, never by a multiple of 3, so two neighbours cannot get the same key.
    for (const Case& c : {Case{0, 0, "d0"}, Case{1, 0, "d2"}, Case{0, 1, "d1"}, Case{-1, 0, "d1"}, Case{3, 3, "d0"}})
        EXPECT_EQ(MergeScreen::HexCellView::DefaultColorKey(c.x, c.z), c.key) << c.x << "," << c.z;
    for (const auto& cell : s.state().cells()) {
        if (!cell) continue;
        MiniMergeCellView* view = s.grid().Item(cell->index());
        // Six sides for a hex; at the rim and beside the hole some have no neighbour and are
        // skipped.
        for (int slot = 0; slot < 6; ++slot)
            if (MiniMergeCell* n = (*cell)[static_cast<MergeField::HexDirection>(slot)]) {
                EXPECT_NE(view->PositionalColorKey(), s.grid().Item(n->index())->PositionalColorKey());
            }
    }
}

TEST(MiniMergeCellView, ClosedCellsShowTheCoverOfTheirBlockerIdAndOpenCellsNone) {
    BoardScene s;
    // The blocker id picks the closed cover, 1 at (2, 8) and 2 at (5, 8), while a half-open cell
    // shows its own kind of cover.
    EXPECT_EQ(s.grid().Item(2, 8)->blocker()->rnd()->sprite().name, "cover_closed_1");
    EXPECT_EQ(s.grid().Item(5, 8)->blocker()->rnd()->sprite().name, "cover_closed_2");
    EXPECT_EQ(s.grid().Item(3, 7)->blocker()->rnd()->sprite().name, "cover_semi");
    EXPECT_EQ(s.grid().Item(3, 3)->blocker(), nullptr) << "an open cell has no cover at start";
    EXPECT_EQ(s.grid().Item(3, 3)->colorKey(), s.grid().Item(3, 3)->PositionalColorKey());

    // Closing is never animated and keeps the shade; ids past the covers show the last.
    MiniMergeCellView* open = s.grid().Item(3, 3);
    const std::string shade = open->colorKey();
    // Set on the model directly and checked without stepping a frame: the view must react to the
    // change itself and create the cover it did not have.
    s.Cell(3, 3).stateReactive(ECellState::Blocked);
    ASSERT_NE(open->blocker(), nullptr);
    EXPECT_EQ(open->blocker()->rnd()->sprite().name, "cover_closed_1") << "blocker id 0 shows the first cover";
    EXPECT_EQ(open->colorKey(), shade);
}

} // namespace

#ifdef FENNWICK_DEV_TOOLS
#include "mini_merge/install/MiniMergeDebugOverlay.h"
#include "platform/ui/Text.h"

namespace {

using namespace boardscene;
constexpr std::pair<int, int> kPanelPhones[] = {{1080, 1920}, {720, 1280}};

// The panel's buttons are pressed with the pointer, as a developer would.
TEST(MiniMergeDebugOverlay, ThePanelAddsTokensSpawnsUnlocksAndResetsTheBoard) {
    for (const auto& [w, h] : kPanelPhones) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        BoardScene s(w, h);
        MiniMergeDebugOverlay* panel = s.built.debugOverlay;
        ASSERT_NE(panel, nullptr);
        // Text and buttons are found by node name, so renaming a node of the panel breaks this
        // test.
        auto* tokens = panel->node().Find("Tokens")->GetComponent<platform::ui::Text>();
        EXPECT_EQ(tokens->text(), "Tokens: 100");
        const auto press = [&s, panel](const char* button) {
            // The centre of the button's box on screen, so the press also shows that the button is
            // reachable at this screen size.
            const auto box = testsupport::ScreenshotWorld::BoundsOf(*panel->node().Find(button));
            s.Tap(Vector2{(box.left + box.right) / 2, (box.bottom + box.top) / 2});
        };
        press("AddTokens");
        // One press adds 10 to the 100 a new board starts with.
        EXPECT_EQ(tokens->text(), "Tokens: 110");
        s.Shoot("mini_merge_board_debug_panel_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        press("Spawn");
        int shells = 0;
        for (const auto& cell : s.state().cells()) shells += cell && cell->hasItem() && cell->itemReactive()->descriptor().id == "leaf_1";
        EXPECT_EQ(shells, 0) << "the test skin has no leaf_1: nothing spawns";
        press("UnlockAll");
        // This cell was closed at the start, so it shows that unlocking reaches the covered cells.
        EXPECT_EQ(s.Cell(5, 8).stateReactive(), MergeField::ECellState::Open);
        // Resetting empties the board instead of putting the layout's items back, and each removed
        // item must take its view with it.
        press("ResetField");
        for (const auto& cell : s.state().cells()) {
            if (!cell) continue;
            EXPECT_FALSE(cell->hasItem());
            EXPECT_EQ(s.field()[cell->index()], nullptr);
        }
    }
}

} // namespace
#endif
