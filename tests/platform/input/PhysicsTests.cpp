#include "platform/core/FrameLoop.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/LayerMask.h"
#include "platform/input/Physics2D.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/input/PolygonCollider2D.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::input;
using Names = std::vector<std::string>;

// A cell on the field layer, a portal in front of it, a trigger behind both,
// a triangle further right and a rotated, scaled box far right.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        LayerMask::SetLayerName(8, "MergeField");
        LayerMask::SetLayerName(9, "PotTable");
        cell = Make("Cell", {0, 0, 0}, 8)->AddComponent<BoxCollider2D>();
        cell->size = {2, 2};
        cell->node().setTag("FullCellInteraction");
        portal = Make("Portal", {0, 0, -1}, 0)->AddComponent<CircleCollider2D>();
        portal->radius = 0.5f;
        trigger = Make("Trigger", {0, 0, 1}, 0)->AddComponent<BoxCollider2D>();
        trigger->size = {4, 4};
        trigger->isTrigger = true;
        auto* table = Make("Table", {5, 0, 0}, 9)->AddComponent<PolygonCollider2D>();
        table->points = {{-1, -1}, {1, -1}, {0, 1}};
        scene::Node* turned = Make("Turned", {10, 0, 0}, 0);
        turned->setLocalRotation(45);
        turned->setLocalScale({2, 2, 1});
        turned->AddComponent<BoxCollider2D>();
    }
    scene::Node* Make(const char* name, Vector3 at, int layer) {
        scene::Node* n = world.CreateNode(name);
        n->setLocalPosition(at);
        n->setLayer(layer);
        return n;
    }
    static Names NamesOf(const std::vector<Collider2D*>& colliders) {
        Names out;
        for (const Collider2D* c : colliders) out.push_back(c->node().name());
        return out;
    }
    static Names NamesOf(const std::vector<RaycastHit2D>& hits) {
        Names out;
        for (const RaycastHit2D& h : hits) out.push_back(h.node()->name());
        return out;
    }

    FrameLoop loop;
    scene::SceneManager scenes{loop};
    scene::Scene& world = scenes.CreateScene("World");
    Physics2D physics{loop.world()};
    BoxCollider2D* cell;
    CircleCollider2D* portal;
    BoxCollider2D* trigger;
};

TEST_F(PhysicsTest, OverlapPointFindsShapesOnTheMaskFrontToBack) {
    struct Case {
        Vector2 point;
        uint32_t mask;
        Names expected;
    };
    const uint32_t field = LayerMask::GetMask({"MergeField"});
    const std::vector<Case> cases = {
        {{0, 0}, Physics2D::kAllLayers, {"Portal", "Cell", "Trigger"}},
        {{0, 0}, field, {"Cell"}},
        {{0, 0}, LayerMask::GetMask({"MergeField", "Default"}), {"Portal", "Cell", "Trigger"}},
        {{0.8f, 0.8f}, Physics2D::kAllLayers, {"Cell", "Trigger"}},
        {{1, 1}, field, {"Cell"}}, // the edge belongs to the shape
        {{1.5f, 0}, field, {}},
        {{5, 0.5f}, Physics2D::kAllLayers, {"Table"}},
        {{5.9f, 0.9f}, Physics2D::kAllLayers, {}}, // inside the triangle's box, outside the triangle
        {{11.4f, 0}, Physics2D::kAllLayers, {"Turned"}},
        {{11.2f, 1.2f}, Physics2D::kAllLayers, {}},
        {{0, 0}, LayerMask::GetMask({"NoSuchLayer"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " mask " << c.mask);
        EXPECT_EQ(NamesOf(physics.OverlapPointAll(c.point, c.mask)), c.expected);
        Collider2D* first = physics.OverlapPoint(c.point, c.mask);
        EXPECT_EQ(first ? first->node().name() : "", c.expected.empty() ? "" : c.expected.front());
    }
}

TEST_F(PhysicsTest, RaycastOrdersByDepthThenDistance) {
    const auto hits = physics.RaycastAll({-10, 0}, {2, 0});
    EXPECT_EQ(NamesOf(hits), (Names{"Portal", "Cell", "Table", "Turned", "Trigger"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
    EXPECT_FLOAT_EQ(hits[1].distance, 9.0f);
    EXPECT_NEAR(hits[1].point.x, -1.0f, 1e-5);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-5);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5);
    EXPECT_NEAR(hits[2].distance, 14.5f, 1e-4);

    EXPECT_EQ(NamesOf(physics.RaycastAll({-10, 0}, {1, 0}, 9.2f)), (Names{"Cell", "Trigger"}));
    EXPECT_FALSE(physics.Raycast({-10, 0}, {-1, 0}));
    EXPECT_FALSE(physics.Raycast({-10, 5}, {1, 0}));
    EXPECT_EQ(physics.Raycast({-10, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::GetMask({"PotTable"})).node()->name(),
              "Table");
}

TEST_F(PhysicsTest, TriggersDisabledCollidersAndInactiveNodesAreLeftOut) {
    physics.setQueriesHitTriggers(false);
    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0, 0})), (Names{"Portal", "Cell"}));
    portal->setEnabled(false);
    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0, 0})), (Names{"Cell"}));
    cell->node().SetActive(false);
    EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
    cell->node().SetActive(true);
    scene::Object::DestroyImmediate(&cell->node());
    EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
}

TEST_F(PhysicsTest, AtEqualDepthTheColliderEnabledLastIsOnTop) {
    auto* cover = Make("Cover", {0, 0, 0}, 8)->AddComponent<BoxCollider2D>();
    const uint32_t field = LayerMask::GetMask({"MergeField"});
    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0.2f, 0}, field)), (Names{"Cover", "Cell"}));
    cell->setEnabled(false);
    cell->setEnabled(true);
    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0.2f, 0}, field)), (Names{"Cell", "Cover"}));
    cover->node().setLocalPosition({0, 0, -0.1f});
    EXPECT_EQ(physics.OverlapPoint({0.2f, 0}, field), cover);
}

TEST_F(PhysicsTest, ScreenPointGoesThroughTheCamera) {
    render::OrthographicCamera camera;
    camera.orthographicSize = 5;
    camera.SetScreenSize({100, 100});
    EXPECT_EQ(physics.RaycastScreenPoint(camera, {50, 50}).node()->name(), "Portal");
    const RaycastHit2D hit = physics.RaycastScreenPoint(camera, {58, 50}, LayerMask::GetMask({"MergeField"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, cell);
    EXPECT_NEAR(hit.point.x, 0.8f, 1e-5);
    camera.position = {5, 0};
    EXPECT_EQ(physics.RaycastScreenPoint(camera, {50, 55}).node()->name(), "Table");
    EXPECT_FALSE(physics.RaycastScreenPoint(camera, {50, 55}, LayerMask::GetMask({"MergeField"})));
}

// Two games in one process (a test with two in-process apps): each world
// queries only its own colliders, and turning triggers off is per world.
TEST_F(PhysicsTest, AnotherGamesCollidersAreNotHit) {
    FrameLoop otherLoop;
    scene::SceneManager otherScenes{otherLoop};
    scene::Node* other = otherScenes.CreateScene("World").CreateNode("OtherCell");
    other->AddComponent<BoxCollider2D>()->size = {2, 2};
    const Physics2D otherPhysics{otherLoop.world()};

    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0.8f, 0.8f})), (Names{"Cell", "Trigger"}));
    EXPECT_EQ(NamesOf(otherPhysics.OverlapPointAll({0.8f, 0.8f})), (Names{"OtherCell"}));
    ASSERT_EQ(physics.colliders().size(), 5u);
    ASSERT_EQ(otherPhysics.colliders().size(), 1u);

    physics.setQueriesHitTriggers(false);
    EXPECT_TRUE(otherPhysics.queriesHitTriggers());
    scene::Object::DestroyImmediate(other);
    EXPECT_TRUE(otherPhysics.OverlapPointAll({0.8f, 0.8f}).empty());
    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0.8f, 0.8f})), (Names{"Cell"}));
}

TEST_F(PhysicsTest, TemplatesNameTheColliders) {
    scene::ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    std::vector<scene::TemplateProblem> problems;
    const auto build = [&](const char* type, const char* json) {
        const auto object = nlohmann::json::parse(json);
        scene::ComponentSettings settings(object, type, &problems);
        return (*registry.Find(type))(settings);
    };
    auto box = build("BoxCollider2D", R"({"offset": [1, 2], "size": [3, 4], "isTrigger": true})");
    auto* b = dynamic_cast<BoxCollider2D*>(box.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->offset, (Vector2{1, 2}));
    EXPECT_EQ(b->size, (Vector2{3, 4}));
    EXPECT_TRUE(b->isTrigger);
    auto circle = build("CircleCollider2D", R"({"radius": 2})");
    EXPECT_FLOAT_EQ(dynamic_cast<CircleCollider2D*>(circle.get())->radius, 2.0f);
    auto polygon = build("PolygonCollider2D", R"({"points": [[0, 0], [1, 0], [0, 1]]})");
    EXPECT_EQ(dynamic_cast<PolygonCollider2D*>(polygon.get())->points.size(), 3u);
    EXPECT_TRUE(problems.empty());

    build("PolygonCollider2D", R"({"points": [[0, 0], [1, 0]]})");
    build("CircleCollider2D", R"({"radius": -1})");
    EXPECT_EQ(problems.size(), 2u);
}
