#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace particletest {

using platform::particles::ParticleSystem;

// A scene to put emitters in. Systems are configured before they are added,
// because adding to an active node wakes them (and plays on awake).
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() : scenes(loop), scene(scenes.CreateScene("Fx")) {}

    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure, platform::scene::Node* parent = nullptr) {
        auto ps = std::make_unique<ParticleSystem>();
        // Quiet defaults: no rate, long lives, from a point, so each test sets what it checks.
        ps->emission.rateOverTime = 0;
        ps->main.startLifetime = platform::particles::MinMaxFloat::Constant(100);
        ps->shape.type = platform::particles::ShapeModule::Type::Point;
        configure(*ps);
        platform::scene::Node* node = scene.CreateNode("Emitter", parent);
        return static_cast<ParticleSystem*>(node->AddComponent(std::move(ps)));
    }

    static void Run(ParticleSystem& ps, int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) ps.Step(dt);
    }

    platform::FrameLoop loop;
    platform::scene::SceneManager scenes;
    platform::scene::Scene& scene;
};

} // namespace particletest
