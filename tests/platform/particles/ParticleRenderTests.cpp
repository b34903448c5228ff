/*
 * Checks what a particle system hands to the renderer and how templates configure it. The drawing
 * tests emit by hand, call Submit and read position, size, tint and order from the draw items. The
 * template test loads a full description, instantiates it and steps it once, then feeds in a table
 * of faulty settings and looks for the matching message. The last test goes through the scene
 * renderer, where particles and a sprite are collected and sorted together.
 */
#include "ParticleFixture.h"
#include "support/DrawableSortCases.h"

#include "platform/particles/ParticleComponents.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/SpriteRenderer.h"

#include <nlohmann/json.hpp>

using namespace platform;
using namespace platform::particles;
using particletest::ParticleTest;
using nlohmann::json;

namespace {

// Knows the single name "spark" and returns null for others. The pointer it returns leads into
// this object, so it has to outlive the systems that use the sprite.
class OneSprite final : public render::ISpriteSource {
public:
    OneSprite() {
        // The 16 x 8 size gives the 2:1 aspect that the size test relies on.
        sprite_ = render::Sprite::FromTexture(render::Texture::CreateBlank(16, 8, "spark"));
        sprite_.name = "spark";
    }
    const render::Sprite* FindSprite(std::string_view name) const override { return name == "spark" ? &sprite_ : nullptr; }

private:
    render::Sprite sprite_;
};

// Corners 0 and 2 are diagonal, so their midpoint is the centre, also when the quad is turned.
Vector2 Centre(const render::DrawItem& item) { return (item.corners[0] + item.corners[2]) * 0.5f; }
// The side from corner 0 to 1 is the width and the side from 1 to 2 the height.
float Width(const render::DrawItem& item) { return Vector2::Distance(item.corners[0], item.corners[1]); }

} // namespace

TEST_F(ParticleTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    const auto make = [this](SimulationSpace space) {
        ParticleSystem* ps = Make([space](ParticleSystem& p) {
            p.main.simulationSpace = space;
            p.main.startSpeed = MinMaxFloat::Constant(0);
        });
        ps->node().setLocalPosition({10, 0, 0});
        ps->Emit(1);
        // The emitter moves between emission and drawing. A local particle is placed through the
        // node's transform at Submit and follows to (50, 5); a world particle took its place at
        // emission and stays at (10, 0).
        ps->node().setLocalPosition({50, 5, 0});
        render::DrawList list;
        ps->Submit(list);
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a lambda that returns a Vector2.
        EXPECT_EQ(list.Size(), 1u);
        return Centre(list.Items()[0]);
    };
    EXPECT_EQ(make(SimulationSpace::Local), Vector2(50, 5));
    EXPECT_EQ(make(SimulationSpace::World), Vector2(10, 0));
}

TEST_F(ParticleTest, ColourAndSizeFollowTheParticlesAge) {
    OneSprite sprites;
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.main.startLifetime = MinMaxFloat::Constant(1);
        p.main.startSize = MinMaxFloat::Constant(2);
        p.main.startColor = MinMaxColor::Constant(Color(1, 0.5f, 1, 1));
        // Halfway, the gradient is (1, 1, 0.5, 0.5). Multiplied by the start colour (1, 0.5, 1, 1)
        // it gives 0.5 for green, blue and alpha: green from the start colour, the other two from
        // the gradient.
        p.colorOverLifetime = {true, {{{0, Color::White()}, {1, Color(1, 1, 0, 0)}}}};
        // The curve falls from 1 to 0 and is multiplied by 3. At half the life the factor is 0.5 *
        // 3 = 1.5, so size 2 becomes a width of 3 and, at 2:1, a height of 1.5.
        p.sizeOverLifetime = {true, {{{0, 1}, {1, 0}}}, 3};
        p.sprite = sprites.FindSprite("spark");
        p.setSortingOrder(4);
    });
    ps->Emit(1);
    Run(*ps, 30); // half its life
    render::DrawList list;
    ps->Submit(list);
    ASSERT_EQ(list.Size(), 1u);
    const render::DrawItem& item = list.Items()[0];
    EXPECT_NEAR(item.tint.g, 0.5f, 1e-3f);
    EXPECT_NEAR(item.tint.b, 0.5f, 1e-3f);
    EXPECT_NEAR(item.tint.a, 0.5f, 1e-3f);
    EXPECT_NEAR(Width(item), 2 * 0.5f * 3, 1e-3f);
    // The sprite keeps its 2:1 aspect.
    EXPECT_NEAR(Vector2::Distance(item.corners[1], item.corners[2]), 1.5f, 1e-3f);
    EXPECT_EQ(item.order, 4);
    EXPECT_NE(item.texture, nullptr);
}

TEST_F(ParticleTest, TemplateSettingsBuildAndCheckTheSystem) {
    OneSprite sprites;
    scene::ComponentRegistry components;
    // The registry gets the address of the sprite source to resolve "sprite" names, so the source
    // is declared first and destroyed last.
    RegisterParticleComponents(components, &sprites);
    scene::TemplateRegistry templates(components);
    // Covers the forms a setting may take: a single value, a [min, max] pair, a list of timed
    // keys, and two colours that bound a range.
    const json good = {{"name", "Sparks"},
                       {"components",
                        {{{"type", "ParticleSystem"},
                          {"duration", 1},
                          {"looping", false},
                          {"startLifetime", {0.5, 1.5}},
                          {"startColor", "#FF0000"},
                          {"startColor2", "#0000FF"},
                          {"rateOverTime", 0},
                          {"bursts", {{{"time", 0}, {"count", {10, 15}}}}},
                          {"shape", "circle"},
                          {"radius", 2},
                          {"simulationSpace", "world"},
                          {"colorOverLifetime", {{{"time", 0}, {"color", "#FFFFFF"}}, {{"time", 1}, {"color", "#FFFFFF00"}}}},
                          {"sizeOverLifetime", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 0.2}}}},
                          {"seed", 7},
                          {"sprite", "spark"}}}}};
    auto loaded = templates.Load("sparks", good);
    ASSERT_TRUE(loaded.value) << (loaded.problems.empty() ? "" : loaded.problems[0].ToString());
    scene::Node* node = templates.Instantiate(*loaded.value, scene);
    auto* ps = node->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->sprite, sprites.FindSprite("spark"));
    EXPECT_EQ(ps->main.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->shape.type, ShapeModule::Type::Circle);
    EXPECT_TRUE(ps->isPlaying());
    // One short step fires the burst at time 0. The rate is 0 and the shortest lifetime is 0.5 s,
    // so nothing else is added and nothing has died: the count is the burst's own 10 to 15.
    ps->Step(0.01f);
    EXPECT_GE(ps->particleCount(), 10u);
    EXPECT_LE(ps->particleCount(), 15u);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
    }

    // One faulty setting and a piece of the message it must cause.
    struct Bad {
        json setting;
        const char* expected;
    };
    // Unknown keys are errors too, so the misspelt "cylces" has to stay as it is. Where a fault
    // sits inside a list, the expected text may include its index, as in "[0].time".
    const Bad bad[] = {
        {{{"duration", 0}}, "must be positive"},
        {{{"startLifetime", "long"}}, "expected a number or [min, max]"},
        {{{"shape", "star"}}, "expected \"point\", \"circle\""},
        {{{"simulationSpace", "screen"}}, "expected \"local\" or \"world\""},
        {{{"bursts", {{{"count", 3}, {"cycles", 0}}}}}, "cycles: must be at least 1"},
        {{{"bursts", {{{"count", 3}, {"cylces", 2}}}}}, "unknown setting \"cylces\""},
        {{{"colorOverLifetime", {{{"time", 0.5}, {"color", "#FFFFFF"}}, {{"time", 0.2}, {"color", "#FFFFFF"}}}}}, "ascending"},
        {{{"sizeOverLifetime", {{{"time", 0}, {"value", "big"}}}}}, "value: wrong value"},
        {{{"layer", 32}}, "must be within 0..31"},
        {{{"bursts", {{{"time", "soon"}, {"count", 3}}}}}, "[0].time: expected"},
        {{{"bursts", {{{"count", {3}}}}}}, "[0].count: expected a number or [min, max]"},
    };
    for (const Bad& b : bad) {
        json component = {{"type", "ParticleSystem"}};
        // Merges the faulty setting into a component that has only its type, so the setting is the
        // one thing that differs between cases.
        component.update(b.setting);
        auto result = templates.Load("bad", {{"name", "Bad"}, {"components", {component}}});
        EXPECT_FALSE(result.value) << b.expected;
        bool found = false;
        // One matching problem is enough; further problems do not fail the case.
        for (const auto& p : result.problems) found |= p.message.find(b.expected) != std::string::npos;
        EXPECT_TRUE(found) << b.expected;
    }
}

// A world particle system is a drawable: the scene renderer lists it while it
// is enabled, with the system's own sorting keys, and sorts it with sprites
// by those keys, then by depth (farther first).
TEST_F(ParticleTest, TheSceneRendererSortsParticlesWithSpritesByKeysThenDepth) {
    OneSprite sprites;
    ParticleSystem* sparks = Make([&](ParticleSystem& p) {
        p.sprite = sprites.FindSprite("spark");
        p.setSortingOrder(5);
    });
    // Both particles belong to one drawable, and the frame loop is not stepped here, so they do
    // not age between the cases.
    sparks->Emit(2);
    scene::Node* node = scene.CreateNode("Sprite");
    auto* sprite = node->AddComponent<view::SpriteRenderer>(render::Sprite::FromTexture(render::Texture::CreateBlank(4, 4, "s")));
    view::SceneRenderer renderer(scenes);
    // Collects afresh on each call, since order and depth change from case to case. The first item
    // is told apart by texture: the sprite has its own 4 x 4 one, the particles share the spark's.
    const auto spriteDrawnFirst = [&] {
        renderer.Collect();
        render::DrawList& world = renderer.WorldList();
        return world.Items()[world.SortedOrder().front()].texture == sprite->sprite().texture.get();
    };

    for (const testsupport::DrawableSortCase& c : testsupport::kDrawableSortCases) {
        SCOPED_TRACE(c.what);
        sprite->setSortingOrder(c.spriteOrder);
        node->setLocalPosition({0, 0, c.spriteZ});
        // Has to come before the two checks below, because the call collects the scene whose
        // statistics and list they read.
        EXPECT_EQ(spriteDrawnFirst(), c.spriteFirst);
        // Drawables count components, not items: the system and the sprite make 2, though three
        // quads are listed.
        EXPECT_EQ(renderer.LastStats().drawables, 2);
        EXPECT_EQ(renderer.WorldList().Size(), 3u) << "two particles and the sprite";
    }

    sparks->setEnabled(false);
    renderer.Collect();
    EXPECT_EQ(renderer.LastStats().drawables, 1) << "a disabled system is not listed";
    EXPECT_EQ(renderer.WorldList().Size(), 1u);
}
