/*
 * Tests the stage label's text and the root view that ties the traveler HUD together. BuildRoot
 * assembles a HUD by hand: it builds the pieces, hangs them under the root by name, and then lets
 * the root set them up with the event. One test does this with and without the pending stack and
 * reads the log for missing pieces. The other leaves the stack's services to a container, to check
 * that the root injects them and keeps them on a second set-up.
 */
#include "HudRun.h"

#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStageLabel.h"

#include "platform/di/Container.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace hudtest;
using MM::MiniMergeTravelerHudView;
using MM::MiniMergeTravelerStageLabel;

TEST(MiniMergeTravelerStageLabel, TheLabelShowsTheStageOfTheLargerCount) {
    struct Case {
        int stage, count;
        const char* text;
    };
    // The total is the larger of the two numbers, so the stage never exceeds it: 7 of 5 reads 7/7,
    // and a count of 0 at stage 3 reads 3/3.
    for (const Case c : {Case{2, 5, "STAGE: 2/5"}, Case{1, 1, "STAGE: 1/1"}, Case{7, 5, "STAGE: 7/7"}, Case{3, 0, "STAGE: 3/3"}}) {
        EXPECT_EQ(MiniMergeTravelerStageLabel::FormatLabel(c.stage, c.count), c.text);
    }
}

// The HUD root of the board: its pieces under the names it lists, each set up
// with the run; a missing piece is named in the log and the others go on.
struct HudRootRun : HudRun {
    // Pieces must be in place and named before Construct runs, since the root looks for them then.
    // Passing a container also makes BuildStack leave the stack without its services, so that the
    // root has to supply them.
    MiniMergeTravelerHudView& BuildRoot(bool withStack, di::Resolver* container = nullptr) {
        platform::scene::Node* root = stage->templates.Instantiate(MM::MiniMergeTravelerStageContent::kHud, *hudRoot);
        BuildBar();
        // False keeps the piece's local placement instead of preserving its world position.
        bar->node().SetParent(root, false);
        bar->node().setName("ItemsBar");
        if (withStack) {
            BuildStack(nullptr, true, container == nullptr).node().SetParent(root, false);
            stack->node().setName("PendingStack");
        }
        BuildHowTo().node().SetParent(root, false);
        howTo->node().setName("HowTo");
        hud = root->GetComponent<MiniMergeTravelerHudView>();
        hud->Construct(event, container);
        board->Step(2);
        return *hud;
    }
    // Null until BuildRoot has run; the node belongs to the stage.
    MiniMergeTravelerHudView* hud = nullptr;
};

TEST(MiniMergeTravelerHudView, TheRootSetsUpItsPiecesAndNamesAMissingOne) {
    for (const bool withStack : {true, false}) {
        SCOPED_TRACE(withStack ? "whole HUD" : "no pending stack");
        HudRootRun run;
        run.event->queue().Enqueue("shell_1", 2);
        // Earlier passes and tests may have logged the same lines, so the counts are taken first
        // and the checks below look at the increase.
        const int stackMissing = testsupport::LogLinesWith("[MiniMergeTravelerHudView] _pendingStack is not assigned on the traveler HUD root.");
        const int bookMissing = testsupport::LogLinesWith("[MiniMergeTravelerHudView] _collectionsButton is not assigned");
        MiniMergeTravelerHudView& hud = run.BuildRoot(withStack);
        EXPECT_EQ(testsupport::LogLinesWith("_pendingStack is not assigned on the traveler HUD root."), stackMissing + (withStack ? 0 : 1));
        EXPECT_EQ(testsupport::LogLinesWith("_collectionsButton is not assigned"), bookMissing + 1) << "this HUD has no book button";
        ASSERT_NE(hud.stageLabel(), nullptr);
        EXPECT_EQ(hud.stageLabel()->label()->text(), "STAGE: 1/" + std::to_string(run.event->stageCount()));
        EXPECT_EQ(hud.itemsBar(), run.bar);
        EXPECT_EQ(hud.howTo(), run.howTo);
        // Shows the panel by hand first. It is hidden again only if the root passes Setup on to
        // the how-to piece.
        run.howTo->root()->node().SetActive(true);
        hud.Setup(run.event);
        EXPECT_FALSE(run.howTo->root()->node().activeSelf()) << "the how-to was set up again by the root";
        if (withStack) {
            EXPECT_EQ(hud.pendingStack(), run.stack);
            // The two shells queued before the build make the prop ready and bring up the count
            // badge.
            EXPECT_TRUE(run.prop->readyRoot()->activeSelf());
            EXPECT_TRUE(run.stack->countNotifier()->node().activeSelf());
        }
        if (withStack) run.board->Shoot("traveler_hud_stage1_1080x1920.png");
    }
}

// The board scene's container hands the stack its board, pictures and item
// creator; a second set-up does not inject again.
TEST(MiniMergeTravelerHudView, PiecesNotYetInjectedComeFromTheBoardContainer) {
    HudRootRun run;
    run.event->queue().Enqueue("berry_1", 2);
    std::unique_ptr<di::Container> scene = run.board->built.container->CreateChild();
    // Bound under the interface, because a container finds a service by the type it was registered
    // with.
    scene->BindInstance(std::static_pointer_cast<Orchardy::Scripts::Orders::IHintMessageService>(run.hints));
    scene->BindInstance(std::const_pointer_cast<platform::scene::TemplateRegistry>(run.templates()));
    // The game's scene containers see the project's broker; the how-to overlay reports through it.
    scene->BindInstance(std::shared_ptr<rx::MessageBroker>(&run.world.broker, [](rx::MessageBroker*) {}));
    scene->Start(run.board->loop);
    // All bindings are made and the container is started before the root asks it for anything.
    MiniMergeTravelerHudView& hud = run.BuildRoot(true, scene.get());
    ASSERT_NE(run.stack->countNotifier(), nullptr) << "the badge template came from the container";
    EXPECT_TRUE(run.prop->readyRoot()->activeSelf());
    // The board may already hold berries, so the test compares with this count instead of a fixed
    // number.
    const int berries = run.CountOnBoard("berry_1");
    run.TapProp();
    run.board->StepSeconds(1);
    EXPECT_EQ(run.CountOnBoard("berry_1"), berries + 1) << "the injected board took the item";

    // One of the two berries is still queued. With the key granted, tapping the prop brings a hint
    // instead of an item, which shows that the stack still has its hint service after the second
    // Setup.
    run.event->GrantKey();
    hud.Setup(run.event);
    run.TapProp();
    run.board->StepSeconds(1);
    ASSERT_EQ(run.shown.size(), 1u) << "the hints of the first injection still answer";
    EXPECT_EQ(run.shown[0].message, "Travel through the door first!");
}

} // namespace
