/*
 * Checks the UI burst's arithmetic on bare values first, then runs it on a small node tree with no
 * UI particle host. The first two tests call static helpers and need no scene, while the last
 * builds a root and a child system, emits once and compares every particle's position with the
 * expected point.
 */
#include "events/mini_merge/burst/MiniMergeUiBurst.h"

#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::SpecialEvents::MiniMerge::MiniMergeUiBurst;

TEST(MiniMergeUiBurst, ASystemEmitsTheSumOfItsBurstCounts) {
    platform::particles::ParticleSystem none;
    EXPECT_EQ(MiniMergeUiBurst::BurstCountOf(none), 0) << "a system without bursts emits nothing";
    platform::particles::ParticleSystem two;
    two.emission.bursts.push_back({0, 10, 10});
    two.emission.bursts.push_back({0.2f, 5, 5});
    EXPECT_EQ(MiniMergeUiBurst::BurstCountOf(two), 15);
}

// Each axis is divided by its own scale, here 100 / 2 = 50 and 8 / 4 = 2, while the zero on y
// passes 60 through unchanged.
TEST(MiniMergeUiBurst, AHostScaledToNothingOnOneAxisLeavesThatCoordinate) {
    const auto point = MiniMergeUiBurst::Unscale({100, 60, 8}, {2, 0, 4});
    EXPECT_FLOAT_EQ(point.x, 50);
    EXPECT_FLOAT_EQ(point.y, 60) << "no division by zero";
    EXPECT_FLOAT_EQ(point.z, 2);
}

// Without a UI particle host a world-space system bursts right at the
// point; a local one at the point seen from its own node.
TEST(MiniMergeUiBurst, WithoutAHostEachSystemEmitsItsBurstAtTheWorldPointInItsOwnSpace) {
    using platform::particles::ParticleSystem;
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Burst");
    platform::scene::Node* root = scene.CreateNode("Root");
    // Switched off beforehand so that the later activeSelf check proves the constructor turned it
    // on.
    root->SetActive(false);
    platform::scene::Node* child = scene.CreateNode("Local", root);
    child->setLocalPosition({30, -20, 0});
    auto* world = root->AddComponent<ParticleSystem>();
    auto* local = child->AddComponent<ParticleSystem>();
    for (ParticleSystem* system : {world, local}) {
        // A point shape adds no spawn offset, which is what lets the positions below be compared
        // exactly.
        system->shape.type = platform::particles::ShapeModule::Type::Point;
        system->emission.bursts.push_back({0, 3, 3});
    }
    world->main.simulationSpace = platform::particles::SimulationSpace::World;
    local->main.simulationSpace = platform::particles::SimulationSpace::Local;

    MiniMergeUiBurst burst(*root);
    EXPECT_TRUE(root->activeSelf()) << "the burst's root is switched on";
    EXPECT_EQ(burst.counts(), (std::vector<int>{3, 3}));
    EXPECT_EQ(burst.ToSimulationSpace({100, 200, 0}).x, 100);
    burst.Emit(platform::Vector3{100, 200, 0});
    ASSERT_EQ(world->particleCount(), 3u);
    ASSERT_EQ(local->particleCount(), 3u);
    for (const auto& particle : world->particles()) EXPECT_EQ(particle.position, (platform::Vector2{100, 200}));
    // The child sits at (30, -20), so the world point becomes 100 - 30 = 70 and 200 + 20 = 220 in
    // its own space.
    for (const auto& particle : local->particles()) EXPECT_EQ(particle.position, (platform::Vector2{70, 220}));
}

} // namespace
