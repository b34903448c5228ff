/*
 * Builds one flame from a JSON template, plays it at its last stage and then at its first, and
 * reads the particle settings back from the node tree. FlameWorld registers the component types,
 * loads the template and instantiates it; the test then drives the animator and looks each
 * particle system up by its path. Both plays happen in the same world, so the second acts on
 * systems the first has already set up. The loop is stepped just before the stop, which gives the
 * clean-up something to clear.
 */
#include "merge_screen/flask/FlaskViewComponents.h"
#include "merge_screen/flask/OrbitingFlameAnimator.h"

#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Orchardy::Scripts::MergeScreen::Tools::OrbitingFlameAnimator;
using platform::particles::ParticleSystem;

// The flame's systems, its first stage green, its last gold.
const char* kFlame = R"({"name": "Flame", "components": [
    {"type": "ParticleSystem", "looping": false, "playOnAwake": false, "rateOverTime": 10},
    {"type": "OrbitingFlameAnimator", "baseRoot": "", "coreFlames": "Core", "coreHalo": "Halo", "sparks": "Sparks",
     "pulse": "Pulse", "smoke": "Smoke", "glow": "Glow",
     "baseGradients": [[{"time": 0, "color": "#00FF00"}], [{"time": 0, "color": "#0000FF"}], [{"time": 0, "color": "#FFD000"}]],
     "coreFlameGradients": [[{"time": 0, "color": "#80FF80"}], [{"time": 0, "color": "#8080FF"}], [{"time": 0, "color": "#FFF080"}]],
     "sparkGradients": [[{"time": 0, "color": "#C0FFC0"}], [{"time": 0, "color": "#C0C0FF"}], [{"time": 0, "color": "#FFFFC0"}]],
     "sizeCurves": [[{"time": 0, "value": 0.5}], [{"time": 0, "value": 0.75}], [{"time": 0, "value": 1}]]}],
  "children": [
    {"name": "Core", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Halo", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 0}]},
    {"name": "Pulse", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 0}]},
    {"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Glow", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]})";

// Members are built in the order they are declared: scenes needs loop, templates needs components
// and scene comes out of scenes, so moving one above what it refers to would bind it to an object
// not yet built.
struct FlameWorld {
    FlameWorld() {
        // The template names its component types by string, so the registry is filled before the
        // template is loaded and instantiated.
        platform::particles::RegisterParticleComponents(components, nullptr);
        Orchardy::Scripts::MergeScreen::Tools::RegisterFlaskLootWindowComponents(components);
        const auto loaded = templates.Load("Flame", nlohmann::json::parse(kFlame));
        // The ASSERT macros cannot be used in a constructor, so a failed load is recorded with its
        // description and construction goes on.
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        root = templates.Instantiate(*templates.Get("Flame"), scene);
        flame = root->GetComponent<OrbitingFlameAnimator>();
    }
    // An empty path stands for the flame's root, which Find is not asked for. The result is
    // dereferenced unchecked, so the path must name a node that has a ParticleSystem.
    ParticleSystem& At(const char* path) { return *(*path ? root->Find(path) : root)->GetComponent<ParticleSystem>(); }

    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("Window");
    platform::scene::Node* root = nullptr;
    OrbitingFlameAnimator* flame = nullptr;
};

TEST(OrbitingFlame, ThePlayTimesEverySystemAndTheStageChoosesColoursSizesAndBursts) {
    FlameWorld world;
    ASSERT_NE(world.flame, nullptr);
    // Stage 3 picks the third entry of each gradient and curve list, so stages count from 1; 2.0
    // is the play's length in seconds.
    world.flame->Play(3, 2.0f);
    for (const char* path : {"", "Core", "Halo", "Sparks", "Pulse", "Smoke", "Glow"}) EXPECT_FLOAT_EQ(world.At(path).main.duration, 2.0f) << path;
    // Sparks and Pulse are left out of this list: the lifetime follows the play's length for the
    // other five systems.
    for (const char* path : {"", "Core", "Halo", "Smoke", "Glow"}) EXPECT_FLOAT_EQ(world.At(path).main.startLifetime.max, 2.0f) << path;
    // The template sets no lifetime for Sparks, so 5 is what the component came with, and the play
    // has not overwritten it.
    EXPECT_FLOAT_EQ(world.At("Sparks").main.startLifetime.max, 5.0f) << "sparks keep their own lifetime";
    // Each gradient in the template has a single key, so Evaluate(0) gives that key's colour. The
    // root takes it from baseGradients, Glow from coreFlameGradients, and Pulse takes its start
    // colour from sparkGradients.
    EXPECT_EQ(world.At("").colorOverLifetime.color.Evaluate(0), platform::Color::FromHex("#FFD000").value());
    EXPECT_EQ(world.At("Glow").colorOverLifetime.color.Evaluate(0), platform::Color::FromHex("#FFF080").value());
    EXPECT_EQ(world.At("Pulse").main.startColor.min, platform::Color::FromHex("#FFFFC0").value());
    EXPECT_FLOAT_EQ(world.At("Core").sizeOverLifetime.multiplier, 1.0f);
    // Smoke is scaled 1.2 times as much as Core at the same stage.
    EXPECT_FLOAT_EQ(world.At("Smoke").sizeOverLifetime.multiplier, 1.2f);
    EXPECT_EQ(world.At("Sparks").emission.bursts.size(), 3u);
    EXPECT_TRUE(world.At("").isPlaying());
    EXPECT_TRUE(world.At("Smoke").isPlaying()) << "the base root plays its children";

    // Playing again without a stop must replace the earlier settings. Bursts added to those of
    // stage 3 would make Pulse fail the size check of 1 below.
    world.flame->Play(1, 2.0f);
    // The multiplier grows with the root of the stage's share: stage 1 of 3 gives sqrt(1/3), about
    // 0.577, where stage 3 gave 1.
    EXPECT_NEAR(world.At("Halo").sizeOverLifetime.multiplier, std::sqrt(1.0f / 3.0f), 1e-5f);
    EXPECT_FLOAT_EQ(world.At("Halo").sizeOverLifetime.size.Evaluate(0), 0.5f);
    EXPECT_EQ(world.At("").colorOverLifetime.color.Evaluate(0), platform::Color::FromHex("#00FF00").value());
    ASSERT_EQ(world.At("Pulse").emission.bursts.size(), 1u);
    EXPECT_EQ(world.At("Pulse").emission.bursts[0].minCount, 1);

    // Ten frames are about 0.17 s of a 2 s play, so the flame is still running when it is stopped
    // and an empty Core is the work of the clean-up, not of particles running out.
    world.loop.Step(10, 1.0 / 60.0);
    world.flame->StopAndClean();
    EXPECT_TRUE(world.At("").isStopped());
    EXPECT_EQ(world.At("Core").particleCount(), 0u);
}

} // namespace
