/*
 * Raises a pot above a tutorial's blockers and checks that undoing it restores sorting, render
 * layer and position. Raise sends one helper record through HighlightInventory and then
 * MakeInventoryInteractive, and Reset on that record is the undo. The state from before the first
 * raising lives in the store that all records of a RaisingWorld share, so a later step's record
 * can undo what an earlier step began. Most checks compare Look snapshots taken before, during and
 * after.
 */
#include "platform/render/OrthographicCamera.h"
#include "merge_screen/pot_table/PotTableWorld.h"

#include "story/tutorial/TutorialPristineStore.h"
#include "story/tutorial/field/InventoryBringToFrontHelperData.h"
#include "story/tutorial/field/TutorialToolRaising.h"

#include "platform/input/LayerMask.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/view/SortingLayers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pottabletest;
using Orchardy::Scripts::Story::InventoryBringToFrontHelperData;
using Orchardy::Scripts::Story::TutorialPristineStore;
using Orchardy::Scripts::Story::TutorialToolRaising;

namespace {

// A render layer number, tied to the name TutorialHighlight in RaisingWorld's constructor. The
// sorting layer of the same name is a separate thing with its own value.
constexpr int kHighlightRenderLayer = 20;

// How a pot looks to the camera: its picture's and canvas's sorting, the
// picture's render layer, and where it stands.
struct Look {
    int32_t pictureLayer, pictureOrder, canvasLayer, canvasOrder, renderLayer;
    platform::Vector3 position;
    bool operator==(const Look& o) const {
        return pictureLayer == o.pictureLayer && pictureOrder == o.pictureOrder && canvasLayer == o.canvasLayer &&
               canvasOrder == o.canvasOrder && renderLayer == o.renderLayer && Near(position, o.position);
    }
    // Positions may differ by less than 1e-5 on each axis, which absorbs float rounding from
    // moving the pot and back. The 0.01 step in front of the blocker is far larger and still
    // counts as a change.
    static bool Near(platform::Vector3 a, platform::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    }
};

// Lets GoogleTest print both looks when a comparison fails. It has to be in the same namespace as
// Look to be found.
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "{picture " << l.pictureLayer << "/" << l.pictureOrder << ", canvas " << l.canvasLayer << "/" << l.canvasOrder
              << ", render layer " << l.renderLayer << ", at " << l.position.x << "," << l.position.y << "," << l.position.z << "}";
}

// A pot of the shipped template on a table, and the window's blockers and
// its canvas beside it, as a tutorial step finds them.
struct RaisingWorld {
    RaisingWorld() {
        // The order of the names sets the sorting: TutorialHighlight comes last, so it draws above
        // the others.
        platform::view::SortingLayers::Define({"Default", "Items", "Bubbles", "ActiveItems", "TutorialHighlight"});
        platform::input::LayerMask::SetLayerName(kHighlightRenderLayer, "TutorialHighlight");
        table.pots.Unlock({0, 1});
        table.Build();
        uiBlocker = table.scene.CreateNode("UiBlocker");
        nonUiBlocker = table.scene.CreateNode("NonUiBlocker");
        // Raised pots are measured against this depth: -3 here gives the expected -3.01, with
        // smaller z being nearer.
        nonUiBlocker->setPosition({0, 0, -3});
        // Both blockers start switched off, so a test can tell which one the raising turned on.
        uiBlocker->SetActive(false);
        nonUiBlocker->SetActive(false);
        // The window gets plain pointers to the nodes and to the store member, so the world must
        // stay in place and outlive each use of the window.
        window.uiBlocker = uiBlocker;
        window.nonUiBlocker = nonUiBlocker;
        window.highlightLayer = "TutorialHighlight";
        window.interactableSortingOrder = 40;
        window.store = &store;
    }

    Tools::PotView& pot() { return table.View(0); }
    // Relies on the pot's node having a child named Pot that carries a Drawable.
    platform::view::Drawable& picture() { return *pot().node().Find("Pot")->GetComponent<platform::view::Drawable>(); }
    Look Now() {
        platform::ui::Canvas* canvas = pot().canvas();
        return {picture().sortingLayer(), picture().sortingOrder(), canvas->sortingLayer(), canvas->sortingOrder(),
                picture().node().layer(),  pot().node().position()};
    }
    // One step's raising of the pot, brought in front of the world blocker.
    InventoryBringToFrontHelperData Raise(bool isUi, bool isUseBlockers = true) {
        InventoryBringToFrontHelperData ihhd;
        ihhd.isUi = isUi;
        ihhd.isUseBlockers = isUseBlockers;
        // The same record goes through both calls in this order and is then handed back, because
        // the caller needs it for Reset.
        TutorialToolRaising::HighlightInventory<Tools::PotView>(ihhd, &pot().node(), window);
        TutorialToolRaising::MakeInventoryInteractive(ihhd, window, *uiBlocker);
        return ihhd;
    }

    PotTableWorld table;
    TutorialPristineStore store;
    TutorialToolRaising::Window window;
    platform::scene::Node* uiBlocker = nullptr;
    platform::scene::Node* nonUiBlocker = nullptr;
};

TEST(TutorialToolRaising, ARaisedToolLiftsByItsModeAndTheUndoPutsEveryPieceBack) {
    struct Case {
        const char* what;
        bool isUi, isUseBlockers;
        // The interface flag picks which blocker goes on, and the blockers flag decides whether
        // one goes on at all. The render layer moves only when both are set.
        bool uiBlockerOn, nonUiBlockerOn, renderLayerMoved;
    };
    const std::vector<Case> cases = {
        {"in the world with blockers: the world blocker, layers kept", false, true, false, true, false},
        {"interface mode: the interface blocker and the highlight render layer", true, true, true, false, true},
        {"without blockers: only sorting and depth", false, false, false, false, false},
        {"interface mode without blockers: no render layers either", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        RaisingWorld w;
        const Look before = w.Now();
        InventoryBringToFrontHelperData ihhd = w.Raise(c.isUi, c.isUseBlockers);
        const Look raised = w.Now();
        // 4 is the index of TutorialHighlight in the list passed to Define, counted from 0.
        EXPECT_EQ(raised.pictureLayer, 4) << c.what;
        EXPECT_EQ(raised.pictureOrder, 40) << c.what;
        EXPECT_EQ(raised.canvasOrder, 40) << c.what;
        EXPECT_FLOAT_EQ(raised.position.z, -3.01f) << c.what << ": just in front of the world blocker";
        EXPECT_EQ(raised.renderLayer, c.renderLayerMoved ? kHighlightRenderLayer : before.renderLayer) << c.what;
        EXPECT_EQ(w.uiBlocker->activeSelf(), c.uiBlockerOn) << c.what;
        EXPECT_EQ(w.nonUiBlocker->activeSelf(), c.nonUiBlockerOn) << c.what;
        // The record holds an original render layer only if the layer was moved, so its undo has
        // one to put back in just that case.
        EXPECT_EQ(ihhd.originalLayerData.has_value(), c.renderLayerMoved) << c.what;

        ihhd.Reset(w.store);
        EXPECT_EQ(w.Now(), before) << c.what;
        EXPECT_EQ(w.store.entryCount(), 0u) << c.what << ": the undo forgets the tool";
    }
}

// A step may leave a tool raised for the next; the step that finally undoes
// it must bring back how it was before the first, not what it found.
TEST(TutorialToolRaising, AToolRaisedTwiceAndUndoneByAThirdStepReturnsToHowItWasBeforeTheFirst) {
    RaisingWorld w;
    const Look before = w.Now();
    w.Raise(true);
    // A new order and a blocker depth of -6 make the second raising differ from the first. An undo
    // that restored what the second or third step found would then miss the first look.
    w.window.interactableSortingOrder = 55;
    w.nonUiBlocker->setPosition({0, 0, -6});
    w.Raise(false);
    InventoryBringToFrontHelperData third = w.Raise(true);
    // Makes sure the pot really is raised here, so that the final comparison cannot pass on a pot
    // that never changed.
    EXPECT_NE(w.Now(), before);
    third.Reset(w.store);
    EXPECT_EQ(w.Now(), before);
}

TEST(TutorialToolRaising, AfterAnUndoTheNextRaisingRecordsTheToolAfresh) {
    RaisingWorld w;
    w.Raise(false).Reset(w.store);
    // The pot moves while nothing is raised. Had the entry from the first raising survived, the
    // second undo would send the pot back to its old place instead of (2, 1, 0.5).
    w.pot().node().setPosition({2, 1, 0.5f});
    const Look moved = w.Now();
    w.Raise(false).Reset(w.store);
    EXPECT_EQ(w.Now(), moved);
}

TEST(TutorialToolRaising, InInterfaceModeTheToolsCanvasTakesTheWindowsCamera) {
    RaisingWorld w;
    platform::render::OrthographicCamera windowCamera;
    // The window's camera is reachable through the canvas on the interface blocker, the node that
    // Raise passes to MakeInventoryInteractive.
    auto* windowCanvas = w.uiBlocker->AddComponent<platform::ui::Canvas>();
    windowCanvas->setRenderMode(platform::ui::RenderMode::ScreenSpaceCamera);
    windowCanvas->setWorldCamera(&windowCamera);
    const platform::render::OrthographicCamera* own = w.pot().canvas()->worldCamera();

    // The world mode runs first, while the canvas still has its own camera, so the change after
    // the next call can only come from interface mode.
    w.Raise(false);
    EXPECT_EQ(w.pot().canvas()->worldCamera(), own) << "outside interface mode the canvas keeps its camera";
    w.Raise(true);
    EXPECT_EQ(w.pot().canvas()->worldCamera(), &windowCamera);
}

TEST(TutorialToolRaising, NoTargetOrATargetWithoutTheToolsViewFails) {
    RaisingWorld w;
    InventoryBringToFrontHelperData ihhd;
    EXPECT_THROW(TutorialToolRaising::HighlightInventory<Tools::PotView>(ihhd, nullptr, w.window), std::runtime_error);
    // This node exists but carries no PotView, so the lookup of the view fails rather than the
    // null check.
    EXPECT_THROW(TutorialToolRaising::HighlightInventory<Tools::PotView>(ihhd, w.nonUiBlocker, w.window), std::runtime_error);
    EXPECT_EQ(w.store.entryCount(), 0u);
    // Undoing a record whose raising threw must be harmless: nothing was recorded, so there is
    // nothing to restore.
    ihhd.Reset(w.store);
    EXPECT_FALSE(w.nonUiBlocker->activeSelf()) << "a failed raising switched nothing on";
}

} // namespace
