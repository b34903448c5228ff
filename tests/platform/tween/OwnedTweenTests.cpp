/*
 * Exercises the ties between tweens and the objects they belong to: an owner whose destruction
 * silences them, a target used to find and kill them, and a moving goal read during flight. Gauge
 * components act as owners and log callbacks into a vector that outlives them, so a call made
 * after destruction would show as an extra entry. Coroutines awaiting a tween report whether it
 * finished or was cancelled. The last two fixtures cover lookup by target address and goals that
 * change on the way.
 */
#include "TweenTestSupport.h"

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform::tween;
using platform::Vector3;
using platform::scene::Component;
using platform::scene::Node;
using platform::scene::Object;
using testing::ElementsAre;

// A view that animates a value of its own. Its callbacks write through the
// view into `calls`, which outlives it; its memory going is recorded.
class Gauge : public Component {
public:
    Gauge(std::vector<std::string>* calls, bool* freed = nullptr) : calls(calls), freed_(freed) {}
    ~Gauge() override {
        if (freed_) *freed_ = true;
    }
    float fill = 0;
    std::vector<std::string>* calls;

private:
    bool* freed_;
};

struct GaugeRig : tweentest::TweenFixture {
    std::vector<std::string> calls;
    Node* node = scene.CreateNode("gauge");
    Gauge* gauge = node->AddComponent<Gauge>(&calls);

    // The callbacks capture the owner as a raw pointer. They stay valid only because the owner is
    // passed to To as well, which ties the tween's life to it.
    Tween Fill(Gauge* owner, float end, float seconds) {
        return To(owner, [owner] { return owner->fill; }, [owner](float f) { owner->fill = f; }, end, seconds, &tweens)
            .SetEase(Ease::Linear)
            .OnUpdate([owner] { owner->calls->push_back("update"); })
            .OnComplete([owner] { owner->calls->push_back("complete"); })
            .OnKill([owner] { owner->calls->push_back("kill"); });
    }
};

// Each rig passes its own manager: the loop that is current belongs to the
// rig made first.
struct OwnedTweens : GaugeRig, testing::Test {};

// The log is held by reference across the suspension, so it must outlive the returned task.
// Callers declare it first, which makes it the later of the two to be destroyed.
task::Task<void> AwaitAndLog(Tween tween, std::vector<std::string>& log) {
    try {
        co_await AsTask(tween);
        log.push_back("awaited");
    } catch (const task::OperationCanceledException&) {
        log.push_back("canceled");
    }
}

TEST_F(OwnedTweens, EndWithTheirOwnerWithoutCallingItEvenWhenTheNodeLives) {
    struct Case {
        const char* name;
        std::function<void(GaugeRig&)> destroy;
    };
    const Case cases[] = {
        {"the component at once", [](GaugeRig& f) { Object::DestroyImmediate(f.gauge); }},
        {"the component at the end of the frame", [](GaugeRig& f) { Object::Destroy(f.gauge); }},
        {"its node", [](GaugeRig& f) { Object::DestroyImmediate(f.node); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, separate from the fixture's own, since each case destroys part of
        // it.
        GaugeRig f;
        Tween tween = f.Fill(f.gauge, 1, 1);
        std::vector<std::string> log;
        auto awaiting = AwaitAndLog(tween, log);
        f.Frames(3);
        // Three frames of a one-second tween give three updates and no completion.
        EXPECT_EQ(f.calls.size(), 3u);
        c.destroy(f);
        // The deferred destroy needs a frame to end before it takes effect. The unchanged count
        // below shows that no update, complete or kill callback reached the gauge in any of the
        // three cases.
        f.Frames(2);
        EXPECT_EQ(f.calls.size(), 3u);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_THAT(log, ElementsAre("canceled"));
        EXPECT_EQ(f.tweens.activeCount(), 0u);
    }
}

TEST_F(OwnedTweens, AnOwnedSequenceDropsItsCallbacksAndItsTweensOnes) {
    std::vector<std::string> outside;
    Sequence s = Sequence::Create();
    s.Append(Fill(gauge, 1, 0.5f)).AppendCallback([g = gauge] { g->calls->push_back("step"); });
    // This callback touches neither the gauge nor its log, yet it must stay silent as well: the
    // owner set on the sequence covers the tweens inside it.
    s.Append(DOScale(node, 2.0f, 0.5f).OnKill([&] { outside.push_back("scale killed"); }));
    s.SetOwner(gauge);
    std::vector<std::string> log;
    auto awaiting = AwaitAndLog(s, log);
    // The sequence lasts 60 frames. After 40 the fill and the step callback are done and the scale
    // is under way, so the destroy hits a running child.
    Frames(40);
    const auto callsBefore = calls.size();
    Object::DestroyImmediate(gauge);
    EXPECT_THAT(log, ElementsAre("canceled"));
    EXPECT_TRUE(outside.empty());
    EXPECT_EQ(calls.size(), callsBefore);
    Frames(40);
    EXPECT_FALSE(s.IsActive());
}

// Made for an owner whose destroy is already under way (it is freed at the
// frame's end, so nothing may be asked of it after that).
TEST_F(OwnedTweens, MadeForAnOwnerOnItsWayOutTheyNeverRun) {
    Object::Destroy(gauge);
    float value = 0;
    Tween tween = To(gauge, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    // Longer than the 0.1 seconds the tween would need, so an unchanged value means that it never
    // ran.
    Frames(10);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 0);
}

TEST_F(OwnedTweens, ACallbackThatDestroysTheOwnerLeavesItReadableUntilTheFrameEnds) {
    bool freed = false;
    auto* doomed = scene.CreateNode("doomed")->AddComponent<Gauge>(&calls, &freed);
    // Starts true so that the test fails if the callback does not run at all.
    bool freedInCallback = true;
    Tween tween = Fill(doomed, 1, tweentest::kFrame).OnComplete([&, doomed] {
        // The component's node is destroyed while that component's own tween is still calling
        // back. Its memory must last until the frame ends, because the next lines still read
        // through it.
        Object::DestroyImmediate(&doomed->node());
        freedInCallback = freed;
        doomed->calls->push_back("still readable");
    });
    Frames(1);
    EXPECT_FALSE(freedInCallback);
    EXPECT_TRUE(freed);
}

// Targets here are plain addresses used as keys, and what they point to does not matter. The
// tweens of a test all write the same value, as the checks look at which ones are active and not
// at the value.
struct TargetIndex : tweentest::TweenFixture, testing::Test {
    float value = 0;
    Tween FloatTo(float end) {
        return To([this] { return value; }, [this](float v) { value = v; }, end, 1.0f);
    }
};

TEST_F(TargetIndex, KillsFollowTargetsSetOrChangedAfterTheTweenWasMade) {
    int a = 0, b = 0;
    Tween moved = FloatTo(1).SetTarget(&a);
    Tween stays = FloatTo(1).SetTarget(&a);
    Frames(1);
    moved.SetTarget(&b);
    EXPECT_EQ(tweens.KillTweensOf(&a), 1u);
    EXPECT_TRUE(moved.IsActive());
    EXPECT_FALSE(stays.IsActive());
    EXPECT_EQ(tweens.KillTweensOf(&b), 1u);
    Frames(1);
    EXPECT_EQ(tweens.KillTweensOf(&a), 0u);
    EXPECT_EQ(tweens.KillTweensOf(&b), 0u);
}

// Whichever place in a target's chain a tween leaves from, the chain stays
// whole: a tween added after it is found, and the one that left is not.
TEST_F(TargetIndex, ATweenLeavingAnyPlaceOfTheChainLeavesTheRestFound) {
    for (int leaving = 0; leaving < 3; ++leaving) {
        SCOPED_TRACE(leaving);
        int a = 0, b = 0;
        std::vector<Tween> chain;
        for (int i = 0; i < 3; ++i) chain.push_back(FloatTo(1).SetTarget(&a));
        chain[leaving].SetTarget(&b);
        Tween added = FloatTo(1).SetTarget(&a);
        // Two of the original three remain on this target, and the added one makes three again.
        EXPECT_EQ(tweens.KillTweensOf(&a), 3u);
        EXPECT_FALSE(added.IsActive());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(chain[i].IsActive(), i == leaving) << i;
        EXPECT_EQ(tweens.KillTweensOf(&b), 1u);
        Frames(1);
    }
}

TEST_F(TargetIndex, ATweenOfTheTargetStartedByAKillCallbackGoesInTheSameKill) {
    int a = 0;
    Tween late;
    // The kill callback starts another tween on the target being killed. The count of 2 shows that
    // the same call goes on to find it.
    Tween first = FloatTo(1).SetTarget(&a).OnKill([&] { late = FloatTo(2).SetTarget(&a); });
    EXPECT_EQ(tweens.KillTweensOf(&a), 2u);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TargetIndex, ManyOtherTargetsAreLeftAlone) {
    // Sized up front, so the addresses used as targets are distinct and do not move.
    std::vector<int> targets(300);
    std::vector<Tween> all;
    for (auto& t : targets) all.push_back(FloatTo(1).SetTarget(&t));
    Frames(1);
    EXPECT_EQ(tweens.KillTweensOf(&targets[150]), 1u);
    EXPECT_FALSE(all[150].IsActive());
    EXPECT_EQ(tweens.activeCount(), 299u);
}

TEST_F(TargetIndex, TargetsThatComeAndGoLeaveEveryLookupRight) {
    // All six rounds are allocated together, so no round reuses another's addresses and an old
    // target cannot be mistaken for a new one.
    std::vector<std::vector<int>> rounds(6, std::vector<int>(400));
    for (auto& targets : rounds) {
        for (auto& t : targets) FloatTo(1).SetTarget(&t);
        FloatTo(1).SetTarget(&rounds[0][0]); // an old target that keeps coming back
        Frames(1);
        size_t killed = 0;
        for (auto& t : targets) killed += tweens.KillTweensOf(&t);
        // In the first round the returning target belongs to the current vector and carries two
        // tweens, hence 401. Later rounds kill their own 400 here and leave the old target's tween
        // for the lookup below.
        EXPECT_EQ(killed, &targets == &rounds[0] ? 401u : 400u);
        Frames(1);
        EXPECT_EQ(tweens.KillTweensOf(&rounds[0][0]), &targets == &rounds[0] ? 0u : 1u);
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

struct Following : tweentest::TweenFixture, testing::Test {
    Vector3 position{0, 0, 0};
    Vector3 goal{100, 0, 0};
    Tween Fly(float seconds) {
        return ToFollowing<Vector3>([this] { return position; }, [this](Vector3 p) { position = p; },
                                    [this] { return goal; }, seconds)
            .SetEase(Ease::Linear);
    }
};

TEST_F(Following, TheEndIsReadEveryStepAndTheFlightLandsWhereTheGoalIsAtTheEnd) {
    Tween flight = Fly(0.5f);
    Frames(15); // half way to a goal that has not moved
    EXPECT_NEAR(position.x, 50, 1e-3);
    // The goal jumps sideways at frame 15 of 30. One frame later y is 200 * 16 / 30, about 106.67,
    // so the flight is measured from its original start to the new goal.
    goal = {100, 200, 0};
    Frames(1);
    // Half of the way to where the goal is now, not to where it was.
    EXPECT_NEAR(position.y, 200 * 16 / 30.0, 1e-3);
    // The goal moves before each of the 14 remaining frames, from x = 100 to 240, and the last
    // frame must read the final position.
    for (int i = 0; i < 14; ++i) {
        goal.x += 10;
        Frames(1);
    }
    EXPECT_TRUE(flight.IsComplete());
    EXPECT_NEAR(position.x, goal.x, 1e-4);
    EXPECT_NEAR(position.y, goal.y, 1e-4);
}

TEST_F(Following, RelativeFollowsAnOffsetFromTheStart) {
    position = {10, 10, 0};
    goal = {5, 0, 0};
    Tween flight = Fly(0.5f).SetRelative();
    Frames(10);
    // The goal acts as an offset from the start at (10, 10), so changing it from 5 to 20 moves the
    // landing point from x = 15 to 30.
    goal = {20, 0, 0};
    Frames(20);
    EXPECT_TRUE(flight.IsComplete());
    EXPECT_NEAR(position.x, 30, 1e-4);
}

} // namespace
