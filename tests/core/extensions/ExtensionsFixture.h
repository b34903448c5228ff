#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/math/Vector.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace extensionstest {

inline constexpr double kFrame = 1.0 / 60.0;

// A stepped loop with its scheduler, a scene and the tween manager, built in
// the order the game builds them.
struct LoopFixture {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Test");
    platform::tween::TweenManager tweens{&loop};
    platform::scene::Node* node = scene.CreateNode("Node");

    void Frames(int n) { loop.Step(n, kFrame); }
};

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

} // namespace extensionstest
