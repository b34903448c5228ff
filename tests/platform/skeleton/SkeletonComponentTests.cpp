/*
 * Takes a skeleton component from a JSON template to the quads it submits. The fixture registers
 * the component against a library holding one skeleton, "arm"; tests load a template and, where it
 * is valid, instantiate it, then step the frame loop or call Submit directly. Time checks read the
 * track entry after a known number of steps, drawing checks read the draw list. The expected
 * numbers derive from the arm's JSON and the node position set in Load, so a change to either
 * changes them too.
 */
#include "SkeletonFixture.h"
#include "support/DrawableSortCases.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::skeleton;
using nlohmann::json;

namespace {

// Knows two sprites, "bar" and "dot". Any other name gives null, which is how a test gets an
// attachment whose sprite is missing.
class FakeAtlas final : public render::ISpriteSource {
public:
    FakeAtlas() : texture_(render::Texture::CreateBlank(8, 8, "atlas")) {
        for (const char* name : {"bar", "dot"}) sprites_[name] = render::Sprite::FromTexture(texture_);
    }
    const render::Sprite* FindSprite(std::string_view name) const override {
        const auto it = sprites_.find(std::string(name));
        // Points into the map, so the result is good for as long as the atlas lives; nothing is
        // added or erased after construction.
        return it == sprites_.end() ? nullptr : &it->second;
    }

private:
    std::shared_ptr<render::Texture> texture_;
    std::map<std::string, render::Sprite> sprites_;
};

class SkeletonComponentTest : public ::testing::Test {
protected:
    // The body runs once all members exist, so &atlas is a finished object here even though atlas
    // is declared last.
    SkeletonComponentTest() : scenes(loop), templates(components) {
        library.Add("arm", skeletontest::LoadArm(), &atlas);
        RegisterSkeletonComponents(components, library);
    }

    // Wraps one component in a template placed at x 100; that is the 100 in the expected corner
    // positions. json::array keeps the list a list though it has a single element.
    scene::TemplateLoadResult Load(const json& component) {
        json doc = {{"name", "Arm"}, {"position", {100, 0}}, {"components", json::array({component})}};
        return templates.Load("arm", doc);
    }

    // Makes a new scene per call, so two spawned skeletons share the frame loop but not a scene.
    // Gives null when no node or no component came out.
    SkeletonAnimation* Spawn(const json& component) {
        auto result = Load(component);
        EXPECT_TRUE(result.value) << (result.problems.empty() ? "" : result.problems.front().message);
        scene::Node* node = templates.Instantiate(*result.value, scenes.CreateScene("Test"));
        return node ? node->GetComponent<SkeletonAnimation>() : nullptr;
    }

    // Members are built in declaration order: loop must stay above scenes, and components above
    // templates, because each is handed to the other's constructor.
    FrameLoop loop;
    scene::SceneManager scenes;
    scene::ComponentRegistry components;
    scene::TemplateRegistry templates;
    SkeletonLibrary library;
    FakeAtlas atlas;
};

} // namespace

TEST_F(SkeletonComponentTest, TemplateComponentPlaysOnTheFrameLoop) {
    SkeletonAnimation* arm = Spawn({{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"animation", "sweep"}, {"loop", true}});
    ASSERT_NE(arm, nullptr);
    ASSERT_TRUE(arm->valid());
    loop.Step(30, 1.0 / 60);
    TrackEntry* entry = arm->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    // Start runs in the first frame, then Update: every frame advanced the state.
    EXPECT_NEAR(entry->trackTime, 0.5f, 1e-3f);
    // bones[1] is "upper". The sweep takes its x from 0 to 10 in 1 s on linear keys, so half a
    // second gives 5.
    EXPECT_NEAR(arm->skeleton()->pose().bones[1].x, 5, 0.01f);
}

TEST_F(SkeletonComponentTest, ScaledOrUnscaledTime) {
    SkeletonAnimation* scaled = Spawn({{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"animation", "sweep"}});
    SkeletonAnimation* unscaled =
        Spawn({{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"animation", "sweep"}, {"unscaledTime", true}, {"timeScale", 2}});
    loop.setTimeScale(0.5);
    loop.Step(6, 0.1);
    // Six steps of 0.1 s are 0.6 s; the loop's scale of 0.5 leaves 0.3.
    EXPECT_NEAR(scaled->state()->GetCurrent(0)->trackTime, 0.3f, 1e-3f);
    // The loop's scale is skipped and the component's own applies: 0.6 * 2 = 1.2. That is past the
    // 1 s duration, so trackTime is expected to run on without being clamped or wrapped.
    EXPECT_NEAR(unscaled->state()->GetCurrent(0)->trackTime, 1.2f, 1e-3f);
}

TEST_F(SkeletonComponentTest, DrawsEachVisibleSlotAtTheNodeTransformInSlotOrder) {
    SkeletonAnimation* arm = Spawn({{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"sortingLayer", 2}, {"order", 5}});
    arm->node().setLocalScale({2, 2, 1});
    render::DrawList list;
    // No animation is set and no frame has run, so these quads show the setup pose.
    arm->Submit(list);
    ASSERT_EQ(list.Size(), 2u);
    const render::DrawItem& upper = list.Items()[0];
    const render::DrawItem& lower = list.Items()[1];
    EXPECT_EQ(upper.sortingLayer, 2);
    EXPECT_EQ(lower.order, 5);
    // Upper: bone at (0,10), attachment 2.5 along it, 5 x 1, node at x 100 scaled 2.
    EXPECT_NEAR(upper.corners[0].x, 100 + 2 * 0.0f, 1e-3f);
    // Corner 0 is the lower left and corner 2 the upper right. The 5 x 1 quad is centred on (2.5,
    // 10), so it spans x 0..5 and y 9.5..10.5 before the node's scale.
    EXPECT_NEAR(upper.corners[0].y, 2 * 9.5f, 1e-3f);
    EXPECT_NEAR(upper.corners[2].x, 100 + 2 * 5.0f, 1e-3f);
    EXPECT_NEAR(upper.corners[2].y, 2 * 10.5f, 1e-3f);
    // The lower slot's setup colour tints its sprite.
    EXPECT_FLOAT_EQ(lower.tint.r, 1);
    EXPECT_NEAR(lower.tint.g, 128 / 255.0f, 1e-3f);

    arm->state()->SetAnimation(0, "bend", false);
    arm->player().Step(0.01f);
    list.Clear();
    arm->Submit(list);
    // Bent 90 degrees at the elbow (x 5 along the upper bone): the forearm points up.
    const render::DrawItem& bent = list.Items()[1];
    // The forearm quad spans x 0..4 and y -0.5..0.5 from the elbow at (5, 10). Turned by 90
    // degrees, (x, y) becomes (-y, x): corner 0 goes from (0, -0.5) to (0.5, 0), so x is 5.5, and
    // corner 2 from (4, 0.5) to (-0.5, 4), so y is 14.
    EXPECT_NEAR(bent.corners[0].x, 100 + 2 * 5.5f, 1e-3f);
    EXPECT_NEAR(bent.corners[2].y, 2 * 14.0f, 1e-3f);

    arm->node().SetActive(false);
    list.Clear();
    // Called directly, with no renderer in between to filter it, so Submit itself has to leave out
    // an inactive node.
    arm->Submit(list);
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(SkeletonComponentTest, MissingSpritesAndHiddenSlotsAreNotDrawn) {
    // Both skins have a "fist" for the lower slot. The default one uses "dot", which the atlas
    // has, so the single item expected below also shows that the gloved entry wins and that a
    // missing sprite does not fall back to the default skin's.
    SkeletonAnimation* arm = Spawn({{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"skin", "gloved"}});
    arm->skeleton()->SetAttachment("lower", "fist"); // "glove" is not in the atlas
    render::DrawList list;
    arm->Submit(list);
    EXPECT_EQ(list.Size(), 1u);
    arm->skeleton()->SetAttachment("upper", "");
    list.Clear();
    arm->Submit(list);
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(SkeletonComponentTest, TemplateSettingsAreChecked) {
    struct Case {
        json component;
        const char* expected;
    };
    const Case cases[] = {
        {{{"type", "SkeletonAnimation"}}, "skeleton"},
        {{{"type", "SkeletonAnimation"}, {"skeleton", "dragon"}}, "no skeleton loaded under \"dragon\""},
        {{{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"animation", "wave"}}, "has no animation \"wave\""},
        {{{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"skin", "furry"}}, "has no skin \"furry\""},
        {{{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"layer", 40}}, "must be within 0..31"},
    };
    for (const Case& c : cases) {
        auto result = Load(c.component);
        EXPECT_FALSE(result.value) << c.expected;
        bool found = false;
        // Looks through all problems, so a case still passes when its document reports others
        // besides the expected one.
        for (const auto& p : result.problems) found |= p.message.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.expected;
    }
}

// A world skeleton is a drawable like a sprite: the scene renderer lists it
// without looking for it, and it sorts with sprites by its keys, then by
// depth (farther first), then by enable order.
TEST_F(SkeletonComponentTest, TheSceneRendererSortsSkeletonsWithSpritesByKeysThenDepth) {
    std::vector<testsupport::DrawableSortCase> cases(std::begin(testsupport::kDrawableSortCases),
                                                     std::end(testsupport::kDrawableSortCases));
    // Order 5 and depth 0 equal the arm's own. The arm is spawned first, so the sprite must not
    // come first.
    cases.push_back({"equal keys and depth: the one enabled first", 5, 0, false});
    for (const testsupport::DrawableSortCase& c : cases) {
        SCOPED_TRACE(c.what);
        scene::Scene& scene = scenes.CreateScene(std::string("Sorting ") + c.what);
        // Has to come before the sprite is made, since the case with equal keys is decided by
        // enable order. Spawn puts the arm in its own scene, so the sort also works across scenes.
        SkeletonAnimation* arm = Spawn({{"type", "SkeletonAnimation"}, {"skeleton", "arm"}, {"order", 5}});
        ASSERT_NE(arm, nullptr);
        scene::Node* node = scene.CreateNode("Sprite");
        node->setLocalPosition({0, 0, c.spriteZ});
        auto* sprite = node->AddComponent<view::SpriteRenderer>(render::Sprite::FromTexture(render::Texture::CreateBlank(4, 4, "s")));
        sprite->setSortingOrder(c.spriteOrder);

        view::SceneRenderer renderer(scenes);
        renderer.Collect();
        ASSERT_EQ(renderer.LastStats().drawables, 2);
        render::DrawList& world = renderer.WorldList();
        ASSERT_EQ(world.Size(), 3u) << "two slots and the sprite";
        const uint32_t first = world.SortedOrder().front();
        // SortedOrder holds indices into Items. The sprite has a texture of its own while the
        // arm's slots use the atlas's, so the texture tells which drawable came first.
        EXPECT_EQ(world.Items()[first].texture == sprite->sprite().texture.get(), c.spriteFirst);

        // The scenes outlive the loop pass; without removing both nodes the next case would
        // collect more than two drawables.
        scene::Object::DestroyImmediate(&arm->node());
        scene::Object::DestroyImmediate(node);
    }
}
