/*
 * Checks the stage door view without its presenters: the locked and open looks, the timing of the
 * unlock and its impact, the ring's curves and arrival times, the draw order and the tap area.
 * Tests that grant the run's key also tell the door themselves, through SetLocked or PlayUnlock.
 * Time moves by stepping the board, and effects are read back from renderer colours, a material
 * parameter and particle modules. VariantDoor supplies doors with altered settings where the
 * shipped one does not fit.
 */
#include "StageRun.h"

#include "platform/input/PolygonCollider2D.h"
#include "platform/particles/ParticleModules.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialProperty.h"
#include "platform/task/Task.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"
#include "mini_merge/input/MiniMergeLayers.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

using namespace stagetest;
using Key = MiniMergeStageDoorWorldView::CurveKey;
using platform::view::SpriteRenderer;

// The fallback of -1 lies outside the 0 to 1 range of the edge, so a parameter that was never set
// cannot pass for a full shine, which is 0.
float OuterEdge(const SpriteRenderer& renderer) {
    return renderer.GetMaterialParam(platform::render::MaterialProperty::OuterEdge(), -1);
}

// The shipped door with some of its settings changed, loaded under its own key.
MiniMergeStageDoorWorldView& VariantDoor(StageRun& run, const std::function<void(nlohmann::json&)>& change) {
    // Each call reads the shipped settings afresh, so changes made for one variant do not reach
    // the next. The new door hangs in the board's scene but does not replace run.door; that takes
    // PlaceDoor.
    std::ifstream in(testsupport::SourceDir() / "assets/events/mini_merge/traveler/MiniMergeStageDoor.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    change(doc);
    const auto loaded = run.stage->templates.Load("variant", doc);
    EXPECT_TRUE(loaded.ok()) << loaded.Describe();
    platform::scene::Node* root = run.stage->templates.Instantiate(*run.stage->templates.Get("variant"), run.board->scene);
    return *root->GetComponent<MiniMergeStageDoorWorldView>();
}

// Both looks are set at once, without an animation: with the key the twirl stands at 0.85 and the
// shine at 1, without it both are at 0. The two auras belong to the unlock alone and stay
// invisible in either case.
TEST(MiniMergeStageDoorWorldView, TheRunsKeyPicksTheLookAndTheOpenLookShowsTheGateAtRest) {
    struct Case {
        bool hasKey;
        bool unlockedShown;
        float twirlAlpha, shineAlpha;
    };
    for (const Case c : {Case{false, false, 0, 0}, Case{true, true, 0.85f, 1}}) {
        SCOPED_TRACE(c.hasKey ? "key held" : "no key");
        StageRun run;
        EXPECT_EQ(testsupport::LogLinesWith("[MiniMergeTravelerStageContent]"), 0) << "the content loads whole";
        EXPECT_EQ(testsupport::LogLinesWith("is already registered"), 0);
        if (c.hasKey) {
            run.event->GrantKey();
            // Granting the key changes the run, and this line carries the result over to the door.
            run.door->SetLocked(!run.event->hasKeyRx().Value());
        }
        MiniMergeStageDoorWorldView& door = *run.door;
        EXPECT_TRUE(door.lockedRoot()->activeSelf()) << "the locked look always stands behind";
        EXPECT_EQ(door.isUnlockedShown(), c.unlockedShown);
        ASSERT_NE(door.openVfx(), nullptr);
        EXPECT_FLOAT_EQ(door.openVfx()->twirl()->color().a, c.twirlAlpha);
        EXPECT_FLOAT_EQ(door.openVfx()->shine()->color().a, c.shineAlpha);
        EXPECT_FLOAT_EQ(door.openVfx()->aura()->color().a, 0);
        EXPECT_FLOAT_EQ(door.openVfx()->auraBack()->color().a, 0);
        if (c.hasKey) {
            EXPECT_FLOAT_EQ(OuterEdge(*door.openVfx()->shine()), 0) << "the whole shine";
        }
        EXPECT_FALSE(door.openVfx()->stars()->isPlaying());

        platform::render::Sprite sprite;
        platform::Bounds bounds;
        ASSERT_TRUE(door.TryGetLockedLook(sprite, bounds));
        EXPECT_EQ(sprite.name, "door_locked");
        // Extents are half sizes: 160 / 128 = 1.25 wide, so 0.625 to each side of the centre.
        EXPECT_NEAR(bounds.extents.x, 160.0f / 128 / 2, 1e-4);
        EXPECT_NEAR(bounds.center.x, door.node().position().x, 1e-4);
        const Vector3 top = door.hintWorldPosition();
        EXPECT_NEAR(top.x, door.node().position().x, 1e-4);
        // With a corner radius of 0.5, the flat top edge lies 0.5 × √3 / 2, about 0.433, above the
        // centre.
        EXPECT_NEAR(top.y, door.node().position().y + 0.5f * std::sqrt(3.0f) / 2, 1e-3) << "the hexagon's top edge";
    }
}

// The gate fades its twirl in, opens with the impact 0.6 s in (the unlocked
// look, the impact burst and the ring together, one `impacted`), and the
// unlock completes with the aura's fade at 1.1 s.
TEST(MiniMergeStageDoorWorldView, UnlockingOpensTheGateWithOneImpactAtItsMoment) {
    StageRun run;
    MiniMergeStageDoorWorldView& door = *run.door;
    int impacts = 0;
    rx::CompositeDisposable subs;
    door.impacted().Subscribe([&](const rx::Unit&) { ++impacts; }).AddTo(subs);
    run.event->GrantKey();
    task::Task<void> unlock = door.PlayUnlock();
    run.board->Step(1);
    EXPECT_TRUE(door.openVfx()->stars()->isPlaying()) << "the stars come first";
    // One frame and half a second in, just short of the impact at 0.6 s. The twirl has already
    // reached its final alpha, while the shine's edge is still on its way from 1 down to 0.
    run.board->StepSeconds(0.5f);
    EXPECT_EQ(impacts, 0);
    EXPECT_FALSE(door.isUnlockedShown());
    EXPECT_FLOAT_EQ(door.openVfx()->twirl()->color().a, 0.85f);
    EXPECT_LT(OuterEdge(*door.openVfx()->shine()), 0.6f) << "the shine fills outwards meanwhile";
    run.board->Shoot("traveler_stage_door_opening_1080x1920.png");
    // Carries the time just past 0.6 s. The look has to change in the same step as the impact, yet
    // the task stays pending because the aura is still fading.
    run.board->StepSeconds(0.1f);
    EXPECT_EQ(impacts, 1);
    EXPECT_TRUE(door.isUnlockedShown());
    EXPECT_TRUE(door.openVfx()->openImpact()->isPlaying());
    EXPECT_TRUE(door.ring()->isPlaying());
    EXPECT_FALSE(unlock.IsCompletedSuccessfully());
    // About 1.15 s plus the first frame, past the end at 1.1 s. The impact count has to remain 1.
    run.board->StepSeconds(0.55f);
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
    EXPECT_EQ(impacts, 1);
    EXPECT_FLOAT_EQ(door.openVfx()->aura()->color().a, 0) << "the aura flashed and faded";
    EXPECT_FLOAT_EQ(door.openVfx()->auraBack()->color().a, 0);
    EXPECT_FLOAT_EQ(OuterEdge(*door.openVfx()->shine()), 0);

    // No step follows, so the replayed impact has to be published during the call itself.
    door.ReplayImpact();
    EXPECT_EQ(impacts, 2) << "a replay is one more impact";
}

// The gate effect is optional. Without it there is no opening moment to wait for, so the task is
// already complete when PlayUnlock returns and the open look is set without a single step.
TEST(MiniMergeStageDoorWorldView, ADoorWithoutAGateEffectUnlocksAtOnceWithoutAnImpact) {
    StageRun run;
    MiniMergeStageDoorWorldView& door = *run.PlaceDoor(VariantDoor(run, [](nlohmann::json& doc) {
        doc["components"][0].erase("openVfx");
    }));
    EXPECT_EQ(door.portal(), nullptr);
    EXPECT_FALSE(door.isUnlockedShown());
    int impacts = 0;
    rx::CompositeDisposable subs;
    door.impacted().Subscribe([&](const rx::Unit&) { ++impacts; }).AddTo(subs);
    task::Task<void> unlock = door.PlayUnlock();
    EXPECT_TRUE(unlock.IsCompletedSuccessfully());
    EXPECT_TRUE(door.isUnlockedShown());
    EXPECT_EQ(impacts, 0);
    door.BringPortalToFront(7, 100);
    EXPECT_EQ(door.lockedRoot()->GetComponent<SpriteRenderer>()->sortingOrder(), -4) << "no gate, nothing to bring forward";
}

// The ring's radius, 0.5 × start size × the door's scale × the size curve,
// reaches a distance at the first of 61 samples; beyond its largest radius
// the arrival is its lifetime, and the lead moves every arrival (never below 0).
TEST(MiniMergeStageDoorWorldView, TheImpactRingReachesEachDistanceAtItsTime) {
    StageRun run;
    const auto curve = [](float u) {
        // Has to match the shipped door's size curve, because the expected arrival below is worked
        // out from it. It passes through 0.85 at 0.3 of the lifetime and ends at 1.
        return MiniMergeStageDoorWorldView::EvaluateCurve({{0, 0, 0, 6}, {0.3f, 0.85f, 0.9f, 0.9f}, {1, 1, 0, 0}}, u);
    };
    struct Case {
        float lead, scale, distance;
        float expected;
    };
    // The shipped door's ring: start size 9, lifetime 0.9 s, largest radius 4.5 at scale 1.
    const float first = [&] {
        // Looks for the first sample where 4.5 × curve reaches 2, so where the curve is at least
        // about 0.444. Samples are 0.9 / 60 = 0.015 s apart. The curve has 0.85 at sample 18, so
        // the answer comes no later than 0.27 s.
        for (int i = 0; i <= 60; ++i)
            if (0.5f * 9 * curve(i / 60.0f) >= 2) return i / 60.0f * 0.9f;
        return 0.9f;
    }();
    // Distance 0 with a lead of -0.1 would arrive at -0.1 and is held at 0. Distance 4.6 is beyond
    // the radius of 4.5 and takes the whole 0.9 s; with a lead of 0.1, distance 100 gives 1.0.
    // Scale 2 doubles the radius to 9, which 9.1 still exceeds.
    for (const Case c : {Case{0, 1, 0, 0}, Case{-0.1f, 1, 0, 0}, Case{0.2f, 1, 0, 0.2f}, Case{0, 1, 4.6f, 0.9f},
                         Case{0.1f, 1, 100, 1.0f}, Case{0, 1, 2, first}, Case{0, 2, 9.1f, 0.9f}}) {
        SCOPED_TRACE("lead " + std::to_string(c.lead) + " scale " + std::to_string(c.scale) + " distance " + std::to_string(c.distance));
        MiniMergeStageDoorWorldView& door = VariantDoor(run, [&](nlohmann::json& doc) { doc["components"][0]["punchLead"] = c.lead; });
        door.node().setLocalScale({c.scale, c.scale, 1});
        EXPECT_NEAR(door.EvaluateRingArrival(c.distance), c.expected, 1e-5);
    }
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.9f * 0.3f) << "the curve rises steeply first";
    // Every cell of the board, nearest first: the ring reaches none earlier than a nearer one.
    const Vector3 at = run.door->node().position();
    std::vector<std::pair<float, float>> arrivals;
    for (const auto& cell : run.board->state().cells()) {
        if (!cell) continue;
        const Vector3 c = boardscene::HexCoordinates::ToPosition(cell->coordinates());
        const float d = std::hypot(c.x - at.x, c.y - at.y);
        arrivals.push_back({d, run.door->EvaluateRingArrival(d)});
    }
    // Pairs sort by distance and then by arrival, so cells at equal distances cannot upset the
    // comparison of neighbours.
    std::sort(arrivals.begin(), arrivals.end());
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_GT(arrivals.size(), 10u);
    for (size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i].second, arrivals[i - 1].second) << arrivals[i].first;
    EXPECT_LT(arrivals.front().second, arrivals.back().second) << "the far corner is reached later";
}

TEST(MiniMergeStageDoorWorldView, TheRingTakesItsSizeAndAlphaCurvesFromTheDoor) {
    StageRun run;
    auto* ring = run.door->ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->main.startSize.min, 9);
    EXPECT_FLOAT_EQ(ring->main.startLifetime.max, 0.9f);
    ASSERT_TRUE(ring->sizeOverLifetime.enabled);
    // Curve times are fractions of the lifetime: 0.3 is 0.27 s into the ring's 0.9 s.
    // EvaluateRingArrival relies on this same growth, so the visible ring and the computed
    // arrivals have to agree.
    EXPECT_NEAR(ring->sizeOverLifetime.size.Evaluate(0.3f), 0.85f, 1e-4);
    EXPECT_NEAR(ring->sizeOverLifetime.size.Evaluate(1), 1, 1e-4);
    ASSERT_TRUE(ring->colorOverLifetime.enabled);
    EXPECT_NEAR(ring->colorOverLifetime.color.Evaluate(0.15f).a, 0.8f, 1e-4);
    // The ring is already invisible at 0.9 of its lifetime, 0.81 s, before its particle ends.
    EXPECT_NEAR(ring->colorOverLifetime.color.Evaluate(0.9f).a, 0, 1e-4);
}

TEST(MiniMergeStageDoorWorldView, AnAlphaGradientHasTwoToEightKeysOnWhite) {
    struct Case {
        size_t curveKeys, alphaKeys;
    };
    // A curve of 12 keys keeps its first 8 and drops the rest. A single key is repeated to make
    // the required 2, and curves of 3 or 8 keys pass through unchanged.
    for (const Case c : {Case{12, 8}, Case{1, 2}, Case{3, 3}, Case{8, 8}}) {
        SCOPED_TRACE(c.curveKeys);
        std::vector<Key> curve;
        for (size_t i = 0; i < c.curveKeys; ++i) curve.push_back({0.1f * static_cast<float>(i), 1 - 0.05f * static_cast<float>(i)});
        const auto gradient = MiniMergeStageDoorWorldView::EvaluateAlphaGradient(curve);
        ASSERT_EQ(gradient.alphaKeys.size(), c.alphaKeys);
        for (size_t i = 0; i < c.alphaKeys; ++i) {
            // The clamped index describes the repeat: for a one-key curve, i = 1 falls back to key
            // 0. For longer curves it is simply i.
            const Key& from = curve[std::min(i, curve.size() - 1)];
            EXPECT_FLOAT_EQ(gradient.alphaKeys[i].time, from.time);
            EXPECT_FLOAT_EQ(gradient.alphaKeys[i].alpha, from.value);
        }
        ASSERT_EQ(gradient.colorKeys.size(), 2u);
        EXPECT_EQ(gradient.colorKeys[0].time, 0);
        EXPECT_EQ(gradient.colorKeys[1].time, 1);
        EXPECT_EQ(gradient.colorKeys[1].color, platform::Color::White());
    }
}

TEST(OpenGateVfx, TheShineEdgeFollowsItsRangeAndIsFullAtFiveSixths) {
    StageRun run;
    MM::OpenGateVfx& gate = *run.door->openVfx();
    struct Case {
        float t, edge;
    };
    // The edge is 1 - 1.2 × t, held between 0 and 1. At t = 0.5 that is 1 - 0.6 = 0.4, and it
    // reaches 0 at 1 / 1.2. Without the limits, t = 1 would give -0.2 and t = -1 would give 2.2.
    for (const Case c : {Case{0, 1}, Case{0.5f, 0.4f}, Case{1 / 1.2f, 0}, Case{1, 0}, Case{-1, 1}}) {
        SCOPED_TRACE(c.t);
        gate.SetShine(c.t);
        EXPECT_NEAR(OuterEdge(*gate.shine()), c.edge, 1e-5);
        EXPECT_FLOAT_EQ(gate.shine()->color().a, 1);
    }
    EXPECT_FLOAT_EQ(gate.EvaluateTwirlOpenColor().a, 0.85f);
}

TEST(MiniMergeStageDoorWorldView, BringingThePortalForwardMovesEveryGateRendererOnTheCanvasLayer) {
    StageRun run;
    MiniMergeStageDoorWorldView& door = *run.door;
    std::vector<int32_t> before;
    const auto drawables = door.portal()->GetComponentsInChildren<platform::view::Drawable>(true);
    // The orders are saved first because the call below changes them in place.
    for (const auto* d : drawables) before.push_back(d->sortingOrder());
    // The given order is added to each renderer's own, so the gate's parts keep their order among
    // themselves: one at 2 goes to 112, one at 3 to 113.
    door.BringPortalToFront(5, 110);
    for (size_t i = 0; i < drawables.size(); ++i) {
        EXPECT_EQ(drawables[i]->sortingLayer(), 5);
        EXPECT_EQ(drawables[i]->sortingOrder(), 110 + before[i]);
    }
    EXPECT_EQ(door.lockedRoot()->GetComponent<SpriteRenderer>()->sortingOrder(), -4) << "the door itself stays on the board";
}

// The door stands on the stage's door cell, which the test board still
// has: the board handles the cell first and the door hears the tap once.
TEST(MiniMergeStageDoorWorldView, ATapOnTheDoorOverACellReachesItOnce) {
    StageRun run;
    // Makes sure there really is a cell under the door; otherwise the tap would not show that cell
    // and door can share it.
    ASSERT_NE(run.board->state().TryGetCellByOffset({run.doorCell().first, run.doorCell().second}), nullptr);
    const auto* collider = run.door->node().GetComponent<platform::input::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->points.size(), 6u) << "a hexagon";
    EXPECT_EQ(run.door->node().layer(), Orchardy::Scripts::MiniMerge::MiniMergeLayers::MergeField());
    int taps = 0;
    rx::CompositeDisposable subs;
    run.door->tapped().Subscribe([&](const rx::Unit&) { ++taps; }).AddTo(subs);
    run.board->Tap(run.doorScreen());
    EXPECT_EQ(taps, 1);
    run.board->Tap(0, 0);
    EXPECT_EQ(taps, 1) << "a tap elsewhere is the board's alone";
    // The collider goes out of use with its node, so the same tap that counted before leaves the
    // count at 1.
    run.door->node().SetActive(false);
    run.board->Tap(run.doorScreen());
    EXPECT_EQ(taps, 1) << "a door put away takes no tap";
}

// Saves three pictures for each of two screen sizes to be looked at by eye. What is asserted is
// that the unlock finishes.
TEST(MiniMergeStageDoorWorldView, PicturesOfTheLockedAndTheOpenDoor) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        StageRun run(w, h);
        run.board->Shoot("traveler_stage_door_locked_" + size + ".png");
        run.event->GrantKey();
        task::Task<void> unlock = run.door->PlayUnlock();
        // Just after the impact at 0.6 s, while the burst and the ring are visible. The further
        // second then passes the unlock's end at 1.1 s, so the last picture shows the gate at
        // rest.
        run.board->StepSeconds(0.65f);
        run.board->Shoot("traveler_stage_door_impact_" + size + ".png");
        run.board->StepSeconds(1);
        EXPECT_TRUE(unlock.IsCompletedSuccessfully());
        run.board->Shoot("traveler_stage_door_open_" + size + ".png");
    }
}

} // namespace
