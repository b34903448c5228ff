/*
 * Plays the two overlays that end a stage, the key flying to the door and the travel into the
 * gate, on a built HUD with stepped time. An overlay gets its data through Setup, then PlayAsync
 * returns a task that the tests hold while they step the board and check what has happened by a
 * given second. Both overlays work with the run's door: the key overlay reaches it through the
 * touch callback, which starts the unlock, while the travel overlay scales the door's portal
 * itself. The pieces behind the travel, such as copies, spiral and corner distance, are also
 * tested without a play.
 */
#include "StageRun.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/view/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace stagetest;
using MM::MiniMergeKeyUnlockOverlay;
using MM::MiniMergeKeyUnlockOverlayData;
using MM::MiniMergeTravelOverlay;
using MM::MiniMergeTravelOverlayData;
using platform::view::SpriteRenderer;

// The key overlay's data as the door presenter makes it: the door's locked
// look and a key picture starting at the top of the screen.
MiniMergeKeyUnlockOverlayData KeyData(StageRun& run) {
    MiniMergeKeyUnlockOverlayData data;
    EXPECT_TRUE(run.door->TryGetLockedLook(data.doorSprite, data.doorWorldBounds));
    // A shell stands in for the stage key: the test board's skin has no key item.
    for (const auto& cell : run.board->state().cells()) {
        // Cells may be null or hold no item, and a cell's index also finds its view in the field,
        // which may be missing too. When several shells lie on the board, the last one supplies
        // the picture.
        auto* view = cell && cell->itemReactive() ? run.board->field()[cell->index()] : nullptr;
        const auto* icon = view && view->node().Find("Icon") ? view->node().Find("Icon")->GetComponent<SpriteRenderer>() : nullptr;
        if (icon && icon->sprite().name.starts_with("shell")) data.keySprite = icon->sprite();
    }
    EXPECT_TRUE(data.keySprite.IsValid());
    // Given as fractions of the screen, so the start looks the same at both sizes: 324 by 230.4
    // pixels at 1080x1920.
    const Vector2 top = run.board->camera().camera().ScreenToWorldPoint({run.board->width * 0.3f, run.board->height * 0.12f});
    data.keyFromWorld = {top.x, top.y, 0};
    return data;
}

// The board's item views with an item on an open cell, as the presenter collects them.
std::vector<platform::scene::Ref<platform::scene::Node>> ItemViews(StageRun& run) {
    std::vector<platform::scene::Ref<platform::scene::Node>> items;
    for (const auto& cell : run.board->state().cells())
        if (cell && cell->itemReactive())
            if (auto* view = run.board->field()[cell->index()]) items.push_back(&view->node());
    return items;
}

TEST(MiniMergeKeyUnlockOverlay, SetUpPlacesTheDoorCopyOverTheDoorAndHidesTheKeyAtItsStart) {
    StageRun run;
    run.BuildHud();
    MiniMergeKeyUnlockOverlay& overlay = *run.keyOverlay;
    const MiniMergeKeyUnlockOverlayData data = KeyData(run);
    // Setup alone must leave the overlay invisible: its alpha is 0 and the key's scale is 0, while
    // everything already stands in its starting place.
    overlay.Setup(data);
    const Vector3 door = overlay.door()->node().position();
    EXPECT_NEAR(door.x, data.doorWorldBounds.center.x, 1e-4);
    EXPECT_NEAR(door.y, data.doorWorldBounds.center.y, 1e-4);
    EXPECT_FLOAT_EQ(door.z, overlay.node().position().z) << "on the canvas plane";
    // sizeDelta is in canvas units and the extents are half sizes in world units, so the parent's
    // scale and the factor 2 bring them together. At a scale of 0.01 a door with an extent of 0.6
    // needs a sizeDelta of 120.
    const float scale = overlay.door()->node().parent()->lossyScale().x;
    EXPECT_NEAR(overlay.door()->sizeDelta().x * scale, 2 * data.doorWorldBounds.extents.x, 1e-4);
    EXPECT_NEAR(overlay.door()->sizeDelta().y * scale, 2 * data.doorWorldBounds.extents.y, 1e-4);
    EXPECT_EQ(overlay.doorImage()->sprite()->name, "door_locked");
    EXPECT_EQ(overlay.keyIcon()->sprite()->name, data.keySprite.name);
    EXPECT_NEAR(overlay.key()->node().position().x, data.keyFromWorld.x, 1e-4);
    EXPECT_EQ(overlay.key()->node().localScale().x, 0);
    EXPECT_EQ(overlay.canvasGroup()->alpha, 0);
    // The burst waits switched off, but already at the door.
    EXPECT_FALSE(overlay.burstParticles()->node().activeSelf());
    EXPECT_NEAR(overlay.burstParticles()->node().position().x, door.x, 1e-4);
}

// The presenter's order: the items bar lets go of its marker as the key
// lifts (0.3 s, before it scales in), the key touches the door once after
// its punch (1.75 s) and starts the gate, whose impact follows 0.6 s later;
// the play ends at 2.7 s with the overlay faded out.
TEST(MiniMergeKeyUnlockOverlay, TheKeyLiftsThenTouchesTheDoorOnceAndTheGateOpens) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        StageRun run(w, h);
        run.BuildHud();
        MiniMergeKeyUnlockOverlay& overlay = *run.keyOverlay;
        overlay.Setup(KeyData(run));
        run.event->GrantKey();
        std::vector<std::string> calls;
        // Read before PlayAsync, so the times noted in the callbacks count from the start of the
        // play.
        double start = run.board->loop.time();
        std::vector<double> at;
        // Starts at -1, so a lift that is never called can't pass for a key at scale 0.
        float keyScaleAtLift = -1;
        int impacts = 0;
        rx::CompositeDisposable subs;
        run.door->impacted().Subscribe([&](const rx::Unit&) { ++impacts; }).AddTo(subs);
        // Kept outside the touch callback, so that the door's task outlives the call and its
        // completion can be checked at the end.
        task::Task<void> unlock;
        task::Task<void> play = overlay.PlayAsync(
            [&] {
                calls.push_back("lift");
                at.push_back(run.board->loop.time() - start);
                keyScaleAtLift = overlay.key()->node().localScale().x;
            },
            [&] {
                calls.push_back("touch");
                at.push_back(run.board->loop.time() - start);
                unlock = run.door->PlayUnlock();
            });
        // The checks stop at 0.8, 1.8, 2.45 and 2.75 s. With the touch at 1.75 and the impact at
        // 2.35, the second stop falls between the two, the third after the impact but before the
        // end at 2.7, and the last just after the end. Changing a duration in the play moves these
        // windows.
        run.board->StepSeconds(0.8f);
        EXPECT_EQ(calls, std::vector<std::string>{"lift"});
        EXPECT_FLOAT_EQ(overlay.canvasGroup()->alpha, 1);
        run.board->Shoot("traveler_key_in_flight_" + size + ".png");
        run.board->StepSeconds(1.0f);
        EXPECT_EQ(calls, (std::vector<std::string>{"lift", "touch"}));
        const Vector3 key = overlay.key()->node().position();
        EXPECT_NEAR(key.x, overlay.door()->node().position().x, 1e-3) << "the key has landed on the door copy";
        EXPECT_NEAR(key.y, overlay.door()->node().position().y, 1e-3);
        EXPECT_TRUE(overlay.burstParticles()->isPlaying());
        EXPECT_EQ(impacts, 0);
        run.board->Shoot("traveler_key_touch_" + size + ".png");
        run.board->StepSeconds(0.65f);
        EXPECT_EQ(impacts, 1) << "the gate opens after the touch";
        EXPECT_FALSE(play.IsCompleted());
        run.board->StepSeconds(0.3f);
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        EXPECT_TRUE(unlock.IsCompletedSuccessfully());
        EXPECT_EQ(calls.size(), 2u) << "one touch";
        ASSERT_EQ(at.size(), 2u);
        // A callback runs on one of the stepped frames, so its time may lie slightly off the
        // planned one.
        EXPECT_NEAR(at[0], 0.3, 0.04);
        EXPECT_NEAR(at[1], 1.75, 0.04);
        EXPECT_EQ(keyScaleAtLift, 0) << "the marker goes before the flying key shows";
        EXPECT_FLOAT_EQ(overlay.canvasGroup()->alpha, 0);
        EXPECT_EQ(overlay.key()->node().localScale().x, 0);
        EXPECT_NEAR(overlay.playDuration(), 2.7f, 1e-5);
    }
}

TEST(MiniMergeKeyUnlockOverlay, AnOverlayDestroyedMidPlayCallsNothingMoreAndItsPlayEndsCanceled) {
    StageRun run;
    run.BuildHud();
    run.keyOverlay->Setup(KeyData(run));
    int touches = 0;
    // The lift callback is left empty. Its moment at 0.3 s passes before the overlay is destroyed,
    // so the play has to cope with an empty function.
    task::Task<void> play = run.keyOverlay->PlayAsync({}, [&] { ++touches; });
    run.board->StepSeconds(1.0f);
    platform::scene::Object::Destroy(&run.keyOverlay->node());
    // Destroyed at 1.0 s, before the touch at 1.75 s; the two further seconds run well past that
    // moment, so a surviving play would have called it. The task must end as canceled, not stay
    // open.
    run.board->StepSeconds(2);
    EXPECT_EQ(touches, 0);
    EXPECT_TRUE(play.IsCanceled());
}

// With no item on the board the travel is the dim and the gate growing
// over the farthest screen corner: 0.4 + 1.2 s.
TEST(MiniMergeTravelOverlay, ZeroItemsTravelDimsAndGrowsTheGateOverTheScreen) {
    StageRun run;
    run.BuildHud();
    run.event->GrantKey();
    // The gate has to stand open for the travel; the door's locked look can still be asked for
    // below, and its extents serve as the portal's size.
    run.door->SetLocked(false);
    MiniMergeTravelOverlay& overlay = *run.travelOverlay;
    overlay.Setup({{}, run.door, &run.board->camera()});
    EXPECT_EQ(overlay.dim()->alpha, 0);
    platform::render::Sprite sprite;
    platform::Bounds look;
    ASSERT_TRUE(run.door->TryGetLockedLook(sprite, look));
    platform::scene::Node& portal = *run.door->portal();
    // Scale and centre are read before the play, because the play changes the portal's scale.
    const float startScale = portal.localScale().x;
    const Vector3 centre = portal.position();
    const float farthest = MiniMergeTravelOverlay::EvaluateFarthestCorner(run.board->camera(), {centre.x, centre.y});
    task::Task<void> play = overlay.PlayAsync();
    EXPECT_EQ(run.door->openVfx()->twirl()->sortingLayer(), 5) << "the gate is lifted onto the overlay's canvas";
    EXPECT_EQ(run.door->openVfx()->twirl()->sortingOrder(), 50 + 10 - 2);
    run.board->StepSeconds(0.4f);
    // The dim takes the first 0.4 s. At 1.3 s the gate is still growing, and at 1.65 s the 1.6 s
    // play is over.
    EXPECT_FLOAT_EQ(overlay.dim()->alpha, 1);
    run.board->StepSeconds(0.9f);
    EXPECT_FALSE(play.IsCompleted());
    run.board->Shoot("traveler_travel_portal_1080x1920.png");
    run.board->StepSeconds(0.35f);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_NEAR(overlay.playDuration(), 1.6f, 1e-5);
    // The gate grows until its larger half size reaches the farthest corner, plus a fifth. With a
    // farthest corner at 10, extents of 0.5 by 1 and a start scale of 1, the end scale is 10 / 1 *
    // 1.2 = 12.
    EXPECT_NEAR(portal.localScale().x, startScale * farthest / std::max(look.extents.x, look.extents.y) * 1.2f, 1e-3);
}

TEST(MiniMergeTravelOverlay, TheBoardsItemsSpiralIntoTheGateAsCopiesAndTheViewsHide) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        StageRun run(w, h);
        run.BuildHud();
        run.event->GrantKey();
        run.door->SetLocked(false);
        MiniMergeTravelOverlayData data{ItemViews(run), run.door, &run.board->camera()};
        // Needs several items, or the loops over the copies would prove little.
        ASSERT_GE(data.items.size(), 5u);
        run.travelOverlay->Setup(data);
        task::Task<void> play = run.travelOverlay->PlayAsync();
        // The copies exist as soon as PlayAsync returns: no step lies between the call and these
        // checks.
        const auto& flyers = run.travelOverlay->flyers();
        ASSERT_EQ(flyers.size(), data.items.size());
        for (size_t i = 0; i < flyers.size(); ++i) {
            // The views are only switched off and the copies fly in their place, so the board
            // keeps its own nodes.
            EXPECT_FALSE(data.items[i]->activeSelf()) << "the view itself hides";
            EXPECT_EQ(flyers[i]->name(), data.items[i]->name() + "_TravelCopy");
            for (const auto* r : flyers[i]->GetComponentsInChildren<SpriteRenderer>()) EXPECT_EQ(r->sortingLayer(), 5);
        }
        run.board->StepSeconds(0.9f);
        run.board->Shoot("traveler_travel_" + size + ".png");
        // Steps the full duration on top of the 0.9 s already played, so every flight has ended.
        run.board->StepSeconds(run.travelOverlay->playDuration());
        EXPECT_TRUE(play.IsCompletedSuccessfully());
        const Vector3 centre = run.door->portal()->position();
        // The copies are still there after the play: they rest at the gate's centre, shrunk to
        // nothing.
        for (auto* flyer : flyers) {
            EXPECT_NEAR(flyer->position().x, centre.x, 1e-3);
            EXPECT_NEAR(flyer->position().y, centre.y, 1e-3);
            EXPECT_NEAR(flyer->localScale().x, 0, 1e-5);
        }
    }
}

TEST(MiniMergeTravelOverlay, ACopyHoldsTheViewsDrawnSpritesOnlyAndAnEmptyViewGivesAnEmptyCopy) {
    StageRun run;
    platform::scene::Node& view = run.board->ViewAt(3, 0)->node();
    std::vector<const SpriteRenderer*> drawn;
    for (const auto* r : view.GetComponentsInChildren<SpriteRenderer>())
        if (r->enabled() && r->sprite().IsValid()) drawn.push_back(r);
    ASSERT_FALSE(drawn.empty());
    platform::scene::Node* copy = MiniMergeTravelOverlay::CreateFlyer(view);
    const auto parts = copy->GetComponentsInChildren<SpriteRenderer>();
    ASSERT_EQ(parts.size(), drawn.size());
    // Compared by index, so the copy has to keep the order in which the view's renderers are
    // found, as well as their world place, scale and sorting order.
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->sprite().name, drawn[i]->sprite().name);
        EXPECT_NEAR(parts[i]->node().position().x, drawn[i]->node().position().x, 1e-4);
        EXPECT_NEAR(parts[i]->node().lossyScale().x, drawn[i]->node().lossyScale().x, 1e-4);
        EXPECT_EQ(parts[i]->sortingOrder(), drawn[i]->sortingOrder());
    }
    EXPECT_EQ(copy->parent(), view.parent());

    platform::scene::Node* bare = run.board->scene.CreateNode("Bare");
    // The one renderer is disabled despite its valid sprite, so nothing in this node counts as
    // drawn.
    bare->CreateChild("Off")->AddComponent<SpriteRenderer>(drawn[0]->sprite())->setEnabled(false);
    platform::scene::Node* empty = MiniMergeTravelOverlay::CreateFlyer(*bare);
    EXPECT_EQ(empty->childCount(), 0u);
    // The view is hidden even when its copy turns out empty.
    EXPECT_FALSE(bare->activeSelf());
}

TEST(MiniMergeTravelOverlay, ASpiralFlightCirclesInwardsAndShrinks) {
    StageRun run;
    struct Case {
        Vector2 start;
        float turns, t;
        Vector2 expected;
        float scale;
    };
    // All cases circle the centre (1, 2). From (3, 2) the radius is 2 at angle 0; with one turn at
    // t = 0.5 the radius is 1 and the angle pi, which gives (0, 2) at half scale. A quarter turn
    // at t = 0.5 has come to pi / 4. An item starting on the centre has radius 0 and only shrinks.
    const Vector2 c{1, 2};
    for (const Case k : {Case{{3, 2}, 1, 0, {3, 2}, 1}, Case{{3, 2}, 1, 0.5f, {0, 2}, 0.5f}, Case{{3, 2}, 0.25f, 0.5f, {1 + std::cos(0.25f * std::numbers::pi_v<float>),
                                                                                                  2 + std::sin(0.25f * std::numbers::pi_v<float>)}, 0.5f},
                         Case{{3, 2}, 1, 1, {1, 2}, 0}, Case{{1, 2}, 1.25f, 0.5f, {1, 2}, 0.5f}}) {
        SCOPED_TRACE(std::to_string(k.turns) + " turns at " + std::to_string(k.t));
        platform::scene::Node* item = run.board->scene.CreateNode("Item");
        item->setPosition({k.start.x, k.start.y, 0.3f});
        // Not 1, so the shrinking is seen to multiply the item's own scale: 2 * 0.5 = 1 at half
        // time.
        item->setLocalScale({2, 2, 1});
        const MiniMergeTravelOverlay::SpiralFlight flight(*item, c, k.turns);
        flight.Apply(k.t);
        EXPECT_NEAR(item->position().x, k.expected.x, 1e-4);
        EXPECT_NEAR(item->position().y, k.expected.y, 1e-4);
        EXPECT_FLOAT_EQ(item->position().z, 0.3f) << "depth stays";
        EXPECT_NEAR(item->localScale().x, 2 * k.scale, 1e-5);
    }
    platform::scene::Node* gone = run.board->scene.CreateNode("Gone");
    // The flight is made while the node lives, then the node is destroyed and a frame is stepped.
    // Nothing is asserted: Apply on a vanished item must simply return without a crash.
    const MiniMergeTravelOverlay::SpiralFlight flight(*gone, c, 1);
    platform::scene::Object::Destroy(gone);
    run.board->Step(1);
    flight.Apply(0.5f);
}

TEST(MiniMergeTravelOverlay, TheFarthestCornerIsHalfTheDiagonalFromTheMiddleAndTheWholeFromACorner) {
    StageRun run;
    const auto& camera = run.board->camera();
    const Vector2 lo = camera.camera().ViewportToWorldPoint({0, 0});
    const Vector2 hi = camera.camera().ViewportToWorldPoint({1, 1});
    // Opposite viewport corners give the screen's diagonal in world units. A view of 6 by 8 has a
    // diagonal of 10, so the farthest corner is 5 from the middle and 10 from a corner.
    const float diagonal = std::hypot(hi.x - lo.x, hi.y - lo.y);
    EXPECT_NEAR(MiniMergeTravelOverlay::EvaluateFarthestCorner(camera, {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}), diagonal / 2, 1e-3);
    EXPECT_NEAR(MiniMergeTravelOverlay::EvaluateFarthestCorner(camera, lo), diagonal, 1e-3);
    // The fixed seed makes the fifty draws the same on every run. A spread of 0.3 has to stay
    // within 1 - 0.3 and 1 + 0.3.
    platform::Random random(9);
    for (int i = 0; i < 50; ++i) {
        const float j = MiniMergeTravelOverlay::Jitter(0.3f, random);
        EXPECT_GE(j, 0.7f);
        EXPECT_LE(j, 1.3f);
    }
}

} // namespace
