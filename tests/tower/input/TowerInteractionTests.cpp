/*
 * Plays scripted finger gestures at a small tower scene and compares what the interaction
 * publishes with exact events and values. The Tower fixture builds the scene first and then
 * Streams, which subscribes to the interaction and keeps event names in one shared list and values
 * in a list per stream. A gesture helper queues finger steps and runs frames until the script is
 * empty, so results can be read as soon as it returns. Results pile up within a test, which clears
 * a list where it needs a clean start.
 */
#include "TowerInputWorld.h"

#include "tower/input/TowerOnTapVfx.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace towerinput {
namespace {

// Everything the interaction publishes, in order, as short lines.
struct Streams {
    std::vector<std::string> events;
    std::vector<Vector2> dragBegun, dragDeltas, dragEnded, untouched, taps;
    std::vector<float> pinches;
    std::vector<TowerInteractionActionData> held;
    std::vector<TowerRoomLockedView*> walls;
    // Declared last so that it is destroyed first, while the lists that the handlers write to
    // still exist.
    rx::CompositeDisposable subs;

    explicit Streams(TowerInteraction& in) {
        // Makes the handler for one stream of points. It holds `this` and a reference to the list,
        // so a Streams object must stay at one address while it is subscribed.
        const auto into = [this](const char* name, std::vector<Vector2>& list) {
            return [this, name, &list](const Vector2& v) {
                events.emplace_back(name);
                list.push_back(v);
            };
        };
        in.onDragBegun().Subscribe(into("dragBegun", dragBegun)).AddTo(subs);
        in.onDragDeltaChanged().Subscribe(into("dragDelta", dragDeltas)).AddTo(subs);
        in.onDragEnded().Subscribe(into("dragEnded", dragEnded)).AddTo(subs);
        in.onClusterUntouched().Subscribe(into("untouched", untouched)).AddTo(subs);
        in.onTap().Subscribe(into("tap", taps)).AddTo(subs);
        in.onPinchBegun().Subscribe([this](const rx::Unit&) { events.emplace_back("pinchBegun"); }).AddTo(subs);
        in.onPinching()
            .Subscribe([this](const float& total) {
                events.emplace_back("pinching");
                pinches.push_back(total);
            })
            .AddTo(subs);
        in.onPinchEnded().Subscribe([this](const rx::Unit&) { events.emplace_back("pinchEnded"); }).AddTo(subs);
        in.onClusterHeld()
            .Subscribe([this](const TowerInteractionActionData& data) {
                events.emplace_back("held");
                held.push_back(data);
            })
            .AddTo(subs);
        in.onWallHit()
            .Subscribe([this](TowerRoomLockedView* const& wall) {
                events.emplace_back("wallHit");
                walls.push_back(wall);
            })
            .AddTo(subs);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events) n += e == name;
        return n;
    }
};

struct Tower : TowerInputWorld, ::testing::Test {
    // The scene is a base class and so is complete before this member is made: `interaction` is
    // already set, and what the scene's own first frame published is not recorded.
    Streams streams{*interaction};
};

TEST_F(Tower, ADragPublishesItsStartInTheWorldEachStepsWorldMovementAndTheReleaseInPixels) {
    const Vector2 start = ToScreen({0, -4});
    // From screen (540, 560), the 30 px step begins the drag. The second step ends 50 px right and
    // 80 px up of the start, which at 100 px a unit is the delta (0.5, 0.8).
    Drag(start, {{start.x, start.y + 30}, {start.x + 50, start.y + 80}});
    // The tap precedes the drag's start, so it does not wait for the finger to lift. The first
    // "untouched" comes from the drag beginning, the second from the release.
    EXPECT_EQ(streams.events,
              (std::vector<std::string>{"tap", "untouched", "dragBegun", "dragDelta", "untouched", "dragEnded"}));
    EXPECT_EQ(streams.untouched[0], start) << "the drag's start lets go of a hold";
    EXPECT_NEAR(streams.dragBegun[0].x, 0, 1e-4);
    EXPECT_NEAR(streams.dragBegun[0].y, -4, 1e-4);
    ASSERT_EQ(streams.dragDeltas.size(), 1u) << "the step that began the drag reports nothing";
    // The first reported step includes the movement from the touch-down point.
    EXPECT_NEAR(streams.dragDeltas[0].x, 0.5f, 1e-4);
    EXPECT_NEAR(streams.dragDeltas[0].y, 0.8f, 1e-4);
    EXPECT_EQ(streams.dragEnded[0], Vector2(0, 0)) << "released where the last step was";

    streams.events.clear();
    backend.FingerDown(1, start).NextFrame().FingerMove(1, {start.x, start.y + 40}).NextFrame();
    // The last move and the lift share a frame, so the release has movement to report: from (0,
    // 60) to (-10, 75), relative to the start, is (-10, 15).
    backend.FingerMove(1, {start.x, start.y + 60}).NextFrame().FingerMove(1, {start.x - 10, start.y + 75}).FingerUp(1).NextFrame();
    RunScript();
    ASSERT_EQ(streams.dragEnded.size(), 2u);
    EXPECT_EQ(streams.dragEnded[1], Vector2(-10, 15)) << "the release moved from the last drag step";
}

TEST_F(Tower, ABlockedDragStillLetsGoOfAHoldButPublishesNoDrag) {
    interaction->SetActionBlocker(EActionType::Drag, true);
    const Vector2 start = ToScreen({0, -4});
    Drag(start, {{start.x, start.y + 30}, {start.x, start.y + 60}});
    EXPECT_EQ(streams.events, (std::vector<std::string>{"tap", "untouched", "untouched"}));
}

TEST_F(Tower, PinchStepsAreSummedSinceThePinchBegan) {
    Pinch(ToScreen({0, -4}), {10, -4});
    EXPECT_EQ(streams.Count("pinchBegun"), 1);
    // The fingers part by 10 and then close by 4, so the totals are 10 and 10 - 4 = 6. The 1 px
    // with which the helper begins the pinch is in neither.
    EXPECT_EQ(streams.pinches, (std::vector<float>{10, 6}));
    EXPECT_EQ(streams.Count("pinchEnded"), 1);
    EXPECT_EQ(streams.untouched.front(), Vector2(0, 0)) << "a pinch begins by letting go of a hold";

    streams.pinches.clear();
    Pinch(ToScreen({0, -4}), {3});
    EXPECT_EQ(streams.pinches, (std::vector<float>{3})) << "each pinch starts its total at zero";
}

TEST_F(Tower, ABlockedPinchKeepsTheHoldAndPublishesNothing) {
    interaction->SetActionBlocker(EActionType::Pinch, true);
    // The fingers stay down because a release publishes "untouched" too, which would blur whether
    // the blocked pinch let go of the hold. They lift once that count is read.
    Pinch(ToScreen({0, -4}), {10, -4}, false);
    EXPECT_EQ(streams.Count("pinchBegun") + streams.Count("pinching"), 0);
    EXPECT_EQ(streams.Count("untouched"), 0);
    backend.FingerUp(2).NextFrame().FingerUp(1).NextFrame();
    RunScript();
    EXPECT_EQ(streams.Count("pinchEnded"), 0);
}

TEST_F(Tower, AHoldLandsOnlyOnAnInteractableClusterAndNamesItsRoom) {
    struct Case {
        const char* what;
        Vector2 world;
        bool held;
    };
    // The sofa covers x from -3 to -1 and y from -1 to 1, so the first point is inside it but off
    // centre. The banner covers x from 1 to 2, which leaves (-1, 5) on the wall's open half.
    const Case cases[] = {
        {"the interactable sofa", {-2, 0.5f}, true},
        {"the lamp, not interactable yet", {2, 0}, false},
        {"nothing", {0, -2}, false},
        {"a decor collider without a cluster", {1.5f, 5}, false},
        {"the wall, on another layer", {-1, 5}, false},
    };
    for (const Case& c : cases) {
        // Without this the sofa's hold would still be counted in the later cases.
        streams.held.clear();
        Hold(ToScreen(c.world));
        ASSERT_EQ(streams.held.size(), c.held ? 1u : 0u) << c.what;
        if (!c.held) continue;
        EXPECT_EQ(streams.held[0].pointerPosition, ToScreen(c.world));
        EXPECT_EQ(streams.held[0].roomView, room);
        EXPECT_EQ(streams.held[0].roomClusterView, room->GetClusterBy("R1_Sofa"));
    }
    interaction->SetActionBlocker(EActionType::Hold, true);
    Hold(ToScreen({-2, 0.5f}));
    EXPECT_EQ(streams.held.size(), 0u) << "blocked";
}

TEST_F(Tower, ASelectFindsTheLockedWallUnlessAnotherLayersColliderIsInFront) {
    Tap(ToScreen({-1, 5}));
    ASSERT_EQ(streams.walls.size(), 1u);
    EXPECT_EQ(streams.walls[0], wall);
    // The list is not cleared between taps, so a size that stays at 1 means this tap hit no wall.
    Tap(ToScreen({1.5f, 5}));
    EXPECT_EQ(streams.walls.size(), 1u) << "the banner in front is on the decor layer";
    Tap(ToScreen({-2, 0}));
    EXPECT_EQ(streams.walls.size(), 1u) << "a cluster is no wall";
    interaction->SetActionBlocker(EActionType::Select, true);
    Tap(ToScreen({-1, 5}));
    EXPECT_EQ(streams.walls.size(), 1u) << "blocked";
}

TEST_F(Tower, WithEverythingBlockedButSelectOnlySelectsTapsAndReleasesGetThrough) {
    interaction->BlockAllActions();
    interaction->SetActionBlocker(EActionType::Select, false);
    Tap(ToScreen({-1, 5}));
    Hold(ToScreen({-2, 0}));
    Drag(ToScreen({0, -4}), {ToScreen({0, -3}), ToScreen({0, -2})});
    Pinch(ToScreen({0, -4}), {10});
    EXPECT_EQ(streams.Count("wallHit"), 1);
    EXPECT_EQ(streams.Count("tap"), 4);
    // Releases and the drag's start; the blocked pinch lets go of nothing.
    EXPECT_EQ(streams.Count("untouched"), 5);
    EXPECT_EQ(streams.Count("held") + streams.Count("dragBegun") + streams.Count("dragDelta") + streams.Count("pinching"), 0);

    interaction->UnblockAllActions();
    Hold(ToScreen({-2, 0}));
    EXPECT_EQ(streams.Count("held"), 1);
}

TEST_F(Tower, TheWallListensToTheInteractionsHitsWhileItShows) {
    int hits = 0;
    interaction->onWallHit().Subscribe([&](TowerRoomLockedView* const& w) { hits += w == wall; }).AddTo(streams.subs);
    Tap(ToScreen({-1, 5}));
    EXPECT_EQ(hits, 1);
    // Switching the input off and on again brings the pinch detector back.
    interaction->node().SetActive(false);
    interaction->node().SetActive(true);
    Pinch(ToScreen({0, -4}), {10});
    EXPECT_EQ(streams.pinches, (std::vector<float>{10}));
}

TEST_F(Tower, TheTapEffectPlaysUnderTheFingerAndKeepsItsSizeOnScreen) {
    Node* effect = scene.CreateNode("TowerOnTapVfx");
    effect->setLocalPosition({0, 0, 3});
    auto* particles = effect->AddComponent<platform::particles::ParticleSystem>();
    auto* vfx = effect->AddComponent<TowerOnTapVfx>();
    vfx->_particleSystem = particles;
    vfx->_camera = camera;
    vfx->_towerInteraction = interaction;
    vfx->Setup();

    // Tapped before the camera's size changes, because ToScreen assumes 100 px a unit, which holds
    // at the starting size of 1920 / 100 / 2 = 9.6.
    Tap(ToScreen({1, -2}));
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_NEAR(particles->node().position().x, 1, 1e-4);
    EXPECT_NEAR(particles->node().position().y, -2, 1e-4);
    EXPECT_FLOAT_EQ(particles->node().position().z, 3) << "it keeps its depth";

    camera->camera().orthographicSize = 20;
    loop.Step(1);
    // Size 20 gives scale 2, so the reference size is 10. With the reference scale at 0.5 the same
    // size gives 20 / 10 x 0.5 = 1.
    EXPECT_FLOAT_EQ(effect->localScale().x, 2) << "twice the reference size, twice the scale";
    vfx->_referenceScale = 0.5f;
    loop.Step(1);
    EXPECT_FLOAT_EQ(effect->localScale().y, 1);
}

} // namespace
} // namespace towerinput
