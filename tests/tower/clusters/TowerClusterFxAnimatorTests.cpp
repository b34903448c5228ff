/*
 * Drives the cluster effect animator through style switches, holds and cleanups on a stepped frame
 * loop, then reads the results back from shared material instances, renderers, recorded sounds and
 * a particle system. Each test makes styles, starts an effect and steps simulated time to points
 * just before and after an expected change. A style's body wears an effect material while the
 * effect runs and must have no instance of its own afterwards, while its lamp fades through its
 * colour's alpha. Release callbacks record which styles the animator has handed back, so an
 * effect's end can be checked without looking inside the animator.
 */
#include "TowerClusterWorld.h"

#include "tower/clusters/TowerClusterFxAnimator.h"

#include "support/LogLines.h"
#include "support/RecordingSounds.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace towertest {
namespace {

using Orchardy::Scripts::Tower::TowerClusterFxAnimator;
using platform::Vector2;
using platform::Vector4;
using platform::render::MaterialInstance;
using platform::render::MaterialProperty;

const uint16_t kEpicenter = MaterialProperty::Id("_EpicenterPos");
const uint16_t kMeshSize = MaterialProperty::Id("_MeshSize");
const uint16_t kPropagation = MaterialProperty::Id("_Propagation");
const uint16_t kColor = MaterialProperty::Id("_Color");

// Wires one animator to real materials and particles but only one service, the sound recorder; the
// other two are passed as null.
struct Fx : TowerClusterWorld, ::testing::Test {
    TowerClusterFxAnimator* fx = nullptr;
    platform::particles::ParticleSystem* particles = nullptr;
    std::shared_ptr<testsupport::RecordingSounds> sounds = std::make_shared<testsupport::RecordingSounds>();
    // Filled by the Release() callback in call order, so comparing the whole vector also catches a
    // duplicate or an extra release.
    std::vector<ClusterStyleView*> released;

    Fx() {
        Node* node = scene.CreateNode("TowerClusterFxAnimator");
        fx = node->AddComponent<TowerClusterFxAnimator>();
        fx->SetServices(nullptr, sounds, nullptr);
        fx->_clusterDissolveFxMaterial = MaterialInstance::Create("Effects/SpreadDissolve");
        fx->_clusterCondenseFxMaterial = MaterialInstance::Create("Effects/SpreadCondense");
        fx->_clusterHoldFxMaterial = MaterialInstance::Create("Effects/SpreadHighlight");
        auto system = std::make_unique<platform::particles::ParticleSystem>();
        // Must stay off, because the cleanup test takes isPlaying() as proof that the cleanup
        // itself started the particles.
        system->main.playOnAwake = false;
        system->main.looping = false;
        // The cleanup test relies on this second: its sequence lasts until the particles' start
        // plus this duration.
        system->main.duration = 1;
        Node* sparkles = scene.CreateNode("AfterRenovationFx");
        // Deliberately away from the origin, so that the cleanup test can tell that the node was
        // moved to zero.
        sparkles->setLocalPosition({4, 4, 0});
        particles = static_cast<platform::particles::ParticleSystem*>(sparkles->AddComponent(std::move(system)));
        fx->_afterRenovationFx = particles;
        // Runs after the materials and particles are assigned. No style is given here, so the
        // animator begins without a current one.
        fx->Setup();
    }

    Vector4 Epicenter() const { return fx->_clusterDissolveFxMaterial->GetVector(kEpicenter); }
    float Propagation(const std::shared_ptr<MaterialInstance>& m) const { return m->GetFloat(kPropagation); }
    // Reads the first non-collider renderer, which is the lamp MakeStyle adds. A lamp without a
    // material instance counts as fully opaque, so 1 can mean either an untouched lamp or one
    // faded fully in.
    static float LampAlpha(ClusterStyleView* s) {
        auto* lamp = static_cast<platform::view::SpriteRenderer*>(s->nonColliderRenderers()[0]);
        return lamp->sharedMaterialInstance() ? lamp->sharedMaterialInstance()->GetColor(kColor).a : 1.0f;
    }
    // The callback captures this fixture, so it must not be called after the fixture is gone.
    TowerClusterFxAnimator::StyleRelease Release() {
        return [this](ClusterStyleView* s) { released.push_back(s); };
    }
};

TEST_F(Fx, SwitchEpicentreStartsBetweenTheStylesAndMovesIntoThem) {
    struct Case {
        const char* what;
        Vector2 oldCentre, newCentre;
        float size;
        Vector2 epicentre;
    };
    // In the first case the old style spans x -2 to 2 and the new one -1 to 3, so the midpoint 0.5
    // is inside both. In the second they span -1 to 1 and 9 to 11, the midpoint 5 is in neither,
    // and the expected start is x = 0 within the old style.
    const Case cases[] = {
        {"overlapping: the midpoint lies in both", {0, 0}, {1, 0}, 4, {0.5f, 0}},
        {"apart: into the new one, then into the old one", {0, 0}, {10, 0}, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        ClusterStyleView* oldStyle = MakeStyle("Old", c.oldCentre, c.size, c.size);
        ClusterStyleView* newStyle = MakeStyle("New", c.newCentre, c.size, c.size);
        fx->Setup(oldStyle, newStyle);
        fx->PlayStyleSwitch(1, Release());
        EXPECT_EQ(Epicenter(), Vector4(c.epicentre.x, c.epicentre.y, 0, 0)) << c.what;
        EXPECT_EQ(fx->_clusterCondenseFxMaterial->GetVector(kEpicenter), Epicenter()) << c.what;
        // Ends this case's switch, so that the next Setup does not have a running one to finish
        // first.
        fx->CancelStyleSwitch();
    }
}

TEST_F(Fx, SwitchSpreadsOverItsDurationThenGivesMaterialsBackAndReleasesTheOld) {
    ClusterStyleView* oldStyle = MakeStyle("Old", {0, 0}, 2, 2);
    ClusterStyleView* newStyle = MakeStyle("New", {0, 0}, 3, 1);
    fx->Setup(oldStyle, newStyle);
    fx->PlayStyleSwitch(1, Release());
    EXPECT_EQ(oldStyle->renderers()[0]->sharedMaterialInstance(), fx->_clusterDissolveFxMaterial);
    EXPECT_EQ(newStyle->renderers()[0]->sharedMaterialInstance(), fx->_clusterCondenseFxMaterial);
    // The old style is 2 x 2 and the new one 3 x 1, so the larger width comes from the new one and
    // the larger height from the old one.
    EXPECT_EQ(fx->_clusterDissolveFxMaterial->GetVector(kMeshSize), Vector4(3, 2, 0, 0)) << "the larger of each side";
    EXPECT_FLOAT_EQ(LampAlpha(oldStyle), 1);
    EXPECT_FLOAT_EQ(LampAlpha(newStyle), 0);
    ASSERT_EQ(sounds->played.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the clip name open.
    EXPECT_EQ(sounds->played[0].rfind("RoomUpdateClip_", 0), 0u);

    Seconds(0.5); // OutQuad at half time: 0.75
    // Propagation runs from 0 to 2, so 0.75 of the way is 1.5; the old lamp is then at 1 - 0.75
    // and the new one at 0.75. Near this point one frame changes propagation by about 0.033 and
    // alpha by about 0.017, so the tolerances allow for being one frame off.
    EXPECT_NEAR(Propagation(fx->_clusterDissolveFxMaterial), 1.5f, 0.06f);
    EXPECT_NEAR(LampAlpha(oldStyle), 0.25f, 0.03f);
    EXPECT_NEAR(LampAlpha(newStyle), 0.75f, 0.03f);
    EXPECT_TRUE(released.empty());

    // Brings the total to 66 frames, or 1.1 s, just past the one-second switch.
    Seconds(0.6);
    EXPECT_FALSE(fx->isSwitchRunning());
    EXPECT_FLOAT_EQ(Propagation(fx->_clusterCondenseFxMaterial), 2);
    EXPECT_EQ(oldStyle->renderers()[0]->sharedMaterialInstance(), nullptr);
    EXPECT_EQ(newStyle->renderers()[0]->sharedMaterialInstance(), nullptr);
    EXPECT_EQ(released, std::vector<ClusterStyleView*>{oldStyle});
}

TEST_F(Fx, SwitchFromNothingCondensesOnlyAndReleasesNothing) {
    ClusterStyleView* newStyle = MakeStyle("New", {6, 2}, 2, 2);
    fx->Setup(nullptr, newStyle);
    fx->PlayStyleSwitch(1, Release());
    // With no old style to share a midpoint with, the effect starts at the new style's centre.
    EXPECT_EQ(Epicenter(), Vector4(6, 2, 0, 0));
    Seconds(1.2);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(newStyle->renderers()[0]->sharedMaterialInstance(), nullptr);
}

TEST_F(Fx, ANewSetupFinishesTheRunningSwitchFirst) {
    ClusterStyleView* a = MakeStyle("A", {0, 0});
    ClusterStyleView* b = MakeStyle("B", {0, 0});
    ClusterStyleView* c = MakeStyle("C", {0, 0});
    fx->Setup(a, b);
    fx->PlayStyleSwitch(1, Release());
    // After 12 of 60 frames the new lamp is only at about 0.36, so the alpha of 1 checked below
    // must come from jumping to the end.
    Seconds(0.2);
    // No frame is stepped after this call, so the old switch's release and the return of both
    // materials have to happen inside Setup. Otherwise b would enter the next switch still wearing
    // an effect material.
    fx->Setup(b, c);
    EXPECT_EQ(released, std::vector<ClusterStyleView*>{a});
    EXPECT_EQ(a->renderers()[0]->sharedMaterialInstance(), nullptr);
    EXPECT_EQ(b->renderers()[0]->sharedMaterialInstance(), nullptr);
    EXPECT_FLOAT_EQ(LampAlpha(b), 1) << "finished means at its end";
}

TEST_F(Fx, HoldSpreadsFromTheFingerAndRestartsOnASecondHold) {
    fx->PlayHoldFx({1, 1});
    EXPECT_FALSE(fx->isHoldRunning()) << "no current style";

    ClusterStyleView* style = MakeStyle("Held", {0, 0}, 4, 2);
    fx->Setup(style);
    EXPECT_EQ(fx->currentStyle(), style);
    fx->PlayHoldFx({1, 0.5f});
    const auto& hold = fx->_clusterHoldFxMaterial;
    EXPECT_EQ(style->renderers()[0]->sharedMaterialInstance(), hold);
    EXPECT_EQ(hold->GetVector(kEpicenter), Vector4(1, 0.5f, 0, 0));
    EXPECT_EQ(hold->GetVector(kMeshSize), Vector4(4, 2, 0, 0));
    // The expected half way point at one second means that a hold spreads over two seconds.
    Seconds(1); // OutQuad half way: 0.75 of 2
    EXPECT_NEAR(Propagation(hold), 1.5f, 0.06f);

    // The restart has to set propagation to 0 during the call, since no frame runs before the
    // check. It must also not take the hold material for the style's own, or the cancel below
    // would leave it on the renderer.
    fx->PlayHoldFx({-1, 0});
    EXPECT_FLOAT_EQ(Propagation(hold), 0) << "a second hold starts again";
    EXPECT_EQ(style->renderers()[0]->sharedMaterialInstance(), hold);
    fx->CancelHoldFx();
    EXPECT_FALSE(fx->isHoldRunning());
    EXPECT_EQ(style->renderers()[0]->sharedMaterialInstance(), nullptr);
}

TEST_F(Fx, CleanupDissolvesFromTheRectCentreAndStartsParticlesAtFourFifths) {
    ClusterStyleView* a = MakeStyle("A", {0, 0});
    ClusterStyleView* b = MakeStyle("B", {2, 2});
    std::vector<ClusterStyleView*> releasedAll;
    // The callback receives all cleaned styles in one list. It writes to a local by reference,
    // which works because the sequence ends before the test does.
    fx->PlayCleanup({a, b}, platform::Rect{-1, -1, 3, 4}, 1.5f,
                    [&](const std::vector<ClusterStyleView*>& s) { releasedAll = s; });
    // The centre is (-1 + 3 / 2, -1 + 4 / 2) = (0.5, 1), and the rectangle's own size becomes the
    // mesh size whatever the styles measure.
    EXPECT_EQ(Epicenter(), Vector4(0.5f, 1, 0, 0));
    EXPECT_EQ(fx->_clusterDissolveFxMaterial->GetVector(kMeshSize), Vector4(3, 4, 0, 0));
    EXPECT_EQ(b->renderers()[0]->sharedMaterialInstance(), fx->_clusterDissolveFxMaterial);

    // Four fifths of 1.5 s is 1.2 s. This step stops at frame 69 (1.15 s) and the next at frame 75
    // (1.25 s), one on each side of the start.
    Seconds(1.15);
    EXPECT_FALSE(particles->isPlaying());
    Seconds(0.1);
    EXPECT_TRUE(particles->isPlaying());
    // The rate follows the length of the bounds' diagonal: a 3 x 4 rectangle gives 5.
    EXPECT_FLOAT_EQ(particles->emission.rateOverTime, 70) << "20 + 80 * 5/8";
    EXPECT_EQ(particles->node().position(), platform::Vector3(0, 0, 0));
    ASSERT_TRUE(particles->shape.mesh);
    EXPECT_EQ(particles->shape.mesh->vertexCount(), 8u);
    EXPECT_GT(particles->particleCount(), 0u);
    EXPECT_TRUE(releasedAll.empty());

    // The sequence runs on for the particles' duration after they start.
    Seconds(1.1);
    // The particles start at 1.2 s and last 1 s, so the sequence ends at about 2.2 s; by now 141
    // frames, or 2.35 s, have passed.
    EXPECT_FALSE(fx->isSwitchRunning());
    EXPECT_EQ(releasedAll, (std::vector<ClusterStyleView*>{a, b}));
    EXPECT_EQ(a->renderers()[0]->sharedMaterialInstance(), nullptr);
    // LampAlpha gives 1 for a lamp without an instance, so a value near 0 also shows that the lamp
    // still has its faded instance after the body's was taken away.
    EXPECT_NEAR(LampAlpha(a), 0, 1e-4f);
}

TEST_F(Fx, CleanupDuringASwitchFinishesTheSwitchSoNoStyleKeepsAnEffectMaterial) {
    ClusterStyleView* oldStyle = MakeStyle("Old", {0, 0});
    ClusterStyleView* newStyle = MakeStyle("New", {0, 0});
    fx->Setup(oldStyle, newStyle);
    fx->PlayStyleSwitch(1, Release());
    Seconds(0.3);
    // The new style wears the condense material at this moment. The switch must finish before the
    // cleanup notes which material to give back, or the condense one would return at the end. The
    // null callback also checks that a release handler is optional.
    fx->PlayCleanup({newStyle}, platform::Rect{-1, -1, 2, 2}, 1.5f, nullptr);
    EXPECT_EQ(released, std::vector<ClusterStyleView*>{oldStyle}) << "the switch ended with its release";
    EXPECT_EQ(oldStyle->renderers()[0]->sharedMaterialInstance(), nullptr);
    Seconds(3);
    EXPECT_EQ(newStyle->renderers()[0]->sharedMaterialInstance(), nullptr)
        << "the cleanup gives back the style's own material, not the condense one";
}

TEST_F(Fx, AbsentStylesInACleanupAreReportedAndSkipped) {
    ClusterStyleView* a = MakeStyle("A", {0, 0});
    // The log is counted before and after because other tests may have written the same line. The
    // check asks only for an increase, so the number of reports per absent style is left open.
    const int before = testsupport::LogLinesWith("Style is null. Can't apply propagation to it.");
    fx->PlayCleanup({nullptr, a}, platform::Rect{-1, -1, 2, 2}, 1.5f, nullptr);
    EXPECT_GT(testsupport::LogLinesWith("Style is null. Can't apply propagation to it."), before);
    Seconds(3);
    EXPECT_EQ(a->renderers()[0]->sharedMaterialInstance(), nullptr);
}

TEST_F(Fx, AfterRenovationRateGrowsWithTheBoundsUpToEightUnits) {
    // The sizes have lengths 0, 5, 8 and 50. The rate is 20 + 80 * length / 8 with the length
    // capped at 8, so the last two agree at 100.
    const std::pair<platform::Vector3, float> cases[] = {
        {{0, 0, 0}, 20}, {{3, 4, 0}, 70}, {{8, 0, 0}, 100}, {{30, 40, 0}, 100}};
    for (auto [size, rate] : cases) EXPECT_FLOAT_EQ(TowerClusterFxAnimator::AfterRenovationRate(size), rate);
}

} // namespace
} // namespace towertest
