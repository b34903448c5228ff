/*
 * Gives tower character animators a small world whose time moves when a test steps it. A test adds
 * an animator to a node, calls its Setup itself, steps frames, then reads back which animations
 * started and when. The starts come from a callback on each skeleton's animation state, which
 * appends to one shared list stamped with the world's time. That callback holds a pointer to the
 * world, so the world must stay where it was built while its skeletons play.
 */
#pragma once
#include "tower/characters/TowerAvatarAnimator.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace towertest {

using namespace Orchardy::Scripts;
using Tower::TowerAvatarAnimator;

constexpr float kFrame = 0.01f;

// A resident's rig of known animation lengths: "base" and "look" loop,
// "wave" and the lead-ins and -outs play once.
inline const char* kRig = R"({
    "name": "resident", "bones": [{"name": "root"}], "slots": [],
    "skins": [{"name": "default", "attachments": []}, {"name": "cloak", "attachments": []}],
    "animations": [{"name": "base", "duration": 1.0}, {"name": "look", "duration": 1.2},
                   {"name": "wave", "duration": 0.8}, {"name": "sit_in", "duration": 0.3},
                   {"name": "sit_out", "duration": 0.4}, {"name": "bow", "duration": 0.6}]})";

// One scene stepped in 10 ms frames, the UTC clock moving with it; every
// animation start is recorded with its time.
struct CharactersWorld {
    // The loop is declared first because the scheduler, tweens and scenes below are built on it.
    // Members are destroyed in reverse order, so it also outlives them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("TowerScene");
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(
        platform::UtcTime{} + std::chrono::hours(24 * 365 * 50));
    std::shared_ptr<const platform::skeleton::SkeletonData> rig;
    float now = 0;

    struct Start {
        std::string node, name;
        float at;
    };
    std::vector<Start> started;

    CharactersWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        platform::Log::ClearRecent();
        auto loaded = platform::skeleton::SkeletonJson::Parse(kRig, "resident.json");
        EXPECT_TRUE(loaded.data) << loaded.problems.size();
        rig = loaded.data;
    }
    // The destructor body runs before the members are destroyed, so the current-loop pointer is
    // cleared while the loop still exists.
    ~CharactersWorld() { platform::FrameLoop::SetCurrent(nullptr); }

    // A skeleton on `node`, recording what it starts.
    platform::skeleton::SkeletonAnimation* AddSkeleton(platform::scene::Node& node) {
        auto* skeleton = node.AddComponent<platform::skeleton::SkeletonAnimation>();
        skeleton->player().Initialize(rig, nullptr, nullptr);
        const std::string name = node.name();
        // The name is captured by value, so a record does not depend on the node still being
        // there. Empty animations are skipped to keep counts and name sequences to the rig's own
        // animations.
        skeleton->state()->onStart = [this, name](platform::skeleton::TrackEntry& e) {
            if (!e.IsEmptyAnimation()) started.push_back({name, e.animation().name, now});
        };
        return skeleton;
    }

    // An animator on its own node with the skeleton, seeded, on the world's clock.
    template <class T = TowerAvatarAnimator>
    T* AddAnimator(platform::scene::Node& node, std::vector<TowerAvatarAnimator::AnimationSettings> idles,
                   uint64_t seed = 7) {
        AddSkeleton(node);
        T* animator = node.AddComponent<T>();
        // Idles, random source and clock are in place before the caller runs Setup. The clock is
        // shared with the world, so advancing it here reaches the animator too.
        animator->_idleAnimations = std::move(idles);
        animator->SetRandom(std::make_shared<platform::Random>(seed));
        animator->SetClock(clock);
        return animator;
    }

    // The clock and `now` move before the loop steps, so a start during the first frame is stamped
    // 0.01, not 0.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(std::chrono::milliseconds(10));
            now += kFrame;
            loop.Step(1, kFrame);
        }
    }
    // Adding 0.5 rounds to the nearest frame: a quotient of 69.99999 for 0.7 s still runs 70
    // frames, where plain truncation would run 69.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The starts of `name`, in order.
    std::vector<float> StartsOf(const std::string& name) const {
        std::vector<float> at;
        for (const Start& s : started)
            if (s.name == name) at.push_back(s.at);
        return at;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Start& s : started) names.push_back(s.name);
        return names;
    }
};

} // namespace towertest
