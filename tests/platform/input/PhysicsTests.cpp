#include "platform/core/FrameLoop.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/LayerMask.h"
#include "platform/input/Physics2D.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/input/PolygonCollider2D.h"
#include "platform/input/PolygonShape.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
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

    // A change to what places a collider, and a world point it then covers
    // and one it then leaves (it first stands the other way round).
    template <typename C>
    struct PlacementCase {
        const char* change;
        std::function<void(scene::Node&, C&)> apply;
        Vector2 nowHit; // world points, the collider's holder first at (40, 40)
        Vector2 nowMissed;
    };
    // Each change to a fresh collider made by `shape` under a holder at (40, 40)
    // is seen by its own next test and by the world's queries.
    template <typename C>
    void ExpectEachChangeSeen(const std::vector<PlacementCase<C>>& cases, const std::function<void(C&)>& shape) {
        for (const PlacementCase<C>& c : cases) {
            SCOPED_TRACE(c.change);
            scene::Node* holder = Make("Holder", {40, 40, 0}, 0);
            scene::Node* node = world.CreateNode("Shape", holder);
            auto* collider = node->AddComponent<C>();
            shape(*collider);
            ASSERT_TRUE(collider->OverlapPoint(c.nowMissed)) << "the shape is first tested where it stands";
            ASSERT_FALSE(collider->OverlapPoint(c.nowHit));
            c.apply(*node, *collider);
            EXPECT_TRUE(collider->OverlapPoint(c.nowHit));
            EXPECT_FALSE(collider->OverlapPoint(c.nowMissed));
            EXPECT_EQ(physics.Raycast(c.nowHit, {}).collider, collider) << "and the world's queries hit it there";
            EXPECT_EQ(physics.Raycast(c.nowMissed, {}).collider, nullptr);
            scene::Object::DestroyImmediate(holder);
        }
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

// The single query walks for the front hit without sorting: it must name the
// hit the full list puts first, ties of depth, distance and enable order too.
TEST_F(PhysicsTest, RaycastAnswersTheFrontOfTheFullList) {
    auto* twin = Make("Twin", {0, 0, 0}, 8)->AddComponent<BoxCollider2D>(); // the cell's very shape and depth
    twin->size = {2, 2};
    auto* wedge = Make("Wedge", {0.5f, 0, 0}, 8)->AddComponent<PolygonCollider2D>();
    wedge->points = {{-1, -1}, {1, 0}, {-1, 1}};
    Make("Ring", {-3, 0, 0}, 0)->AddComponent<CircleCollider2D>()->radius = 0.25f;
    cell->setEnabled(false);
    cell->setEnabled(true); // now enabled after its twin: on top of it
    struct Case {
        Vector2 origin, direction;
        float distance;
        uint32_t mask;
        bool triggers;
    };
    const uint32_t field = LayerMask::GetMask({"MergeField"});
    const float inf = Physics2D::kInfinity;
    const std::vector<Case> cases{
        {{0, 0}, {}, 0, Physics2D::kAllLayers, true},       // the portal in front of all
        {{0.6f, 0.2f}, {}, 0, Physics2D::kAllLayers, true}, // the cell over its twin and the wedge
        {{0.6f, 0.2f}, {}, 0, field, true},
        {{-10, 0}, {1, 0}, inf, Physics2D::kAllLayers, true},
        {{-10, 0}, {1, 0}, inf, field, true}, // the ring is nearer but not on the field
        {{-10, 0}, {3, 0}, inf, Physics2D::kAllLayers, false},
        {{-10, 0.1f}, {1, 0}, 9.1f, field, true},           // only the field's shapes within reach
        {{-10, 0}, {1, 0}, 7.0f, Physics2D::kAllLayers, false}, // the ring alone, not the trigger
        {{10, 0.6f}, {-1, 0}, inf, field, true},            // from the right: the wedge's slope first
        {{1.5f, 3}, {0, -1}, inf, field, true},
        {{0.9f, 0}, {}, 0, LayerMask::GetMask({"PotTable"}), true},
        {{30, 30}, {1, 1}, inf, Physics2D::kAllLayers, true}, // nothing
        {{-10, 0}, {-1, 0}, inf, Physics2D::kAllLayers, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.x << "," << c.origin.y << " along " << c.direction.x << ","
                                        << c.direction.y << " mask " << c.mask);
        physics.setQueriesHitTriggers(c.triggers);
        const std::vector<RaycastHit2D> all = physics.RaycastAll(c.origin, c.direction, c.distance, c.mask);
        const RaycastHit2D first = physics.Raycast(c.origin, c.direction, c.distance, c.mask);
        if (all.empty()) {
            EXPECT_FALSE(first);
            continue;
        }
        ASSERT_TRUE(first);
        EXPECT_EQ(first.node()->name(), all.front().node()->name());
        EXPECT_EQ(first.distance, all.front().distance);
        EXPECT_EQ(first.point, all.front().point);
        EXPECT_EQ(first.normal, all.front().normal);
    }
    // The ties the table relies on are there: the cell, the wedge and the twin
    // all hold the point at one depth, newest enabled first; with the cell off
    // the wedge is found, and with the wedge off too, the twin.
    physics.setQueriesHitTriggers(true);
    EXPECT_EQ(NamesOf(physics.OverlapPointAll({0.6f, 0.2f}, field)), (Names{"Cell", "Wedge", "Twin"}));
    cell->setEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0.6f, 0.2f}, field), wedge);
    wedge->setEnabled(false);
    EXPECT_EQ(physics.OverlapPoint({0.6f, 0.2f}, field), twin);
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

namespace {

// The even-odd edge walk by itself, with no box around it: what a point test
// answered before it looked at the outline's bounding box first.
bool EdgeWalkContains(const std::vector<Vector2>& pts, Vector2 p) {
    if (pts.size() < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i], ab = b - a;
        const float len = ab.SqrLength();
        const float t = len > 0 ? std::fmax(0.0f, std::fmin(1.0f, Vector2::Dot(p - a, ab) / len)) : 0.0f;
        if (Vector2::Distance(p, a + ab * t) < 1e-5f) return true;
        const bool crosses = (b.y > p.y) != (a.y > p.y);
        if (crosses && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside;
}

} // namespace

// The box only rules out points the edge walk would rule out too, whatever the
// outline's shape and scale, right up to its edges and their tolerance.
TEST(PolygonShapeBounds, ContainsAnswersAsTheEdgeWalkDoes) {
    struct Case {
        const char* shape;
        std::vector<Vector2> points;
    };
    const std::vector<Case> cases{
        {"triangle", {{-1, -1}, {1, -1}, {0, 1}}},
        {"concave arrow, clockwise", {{0, 0}, {-2, 2}, {0, 1}, {2, 2}}},
        {"hex cell at screen scale", {{1000, 2000}, {1050, 2029}, {1050, 2087}, {1000, 2116}, {950, 2087}, {950, 2029}}},
        {"tiny square", {{0, 0}, {2e-4f, 0}, {2e-4f, 2e-4f}, {0, 2e-4f}}},
        {"flat outline", {{0, 0}, {1, 0}, {2, 0}}},
        {"outline through a point twice", {{0, 0}, {2, 0}, {2, 2}, {0, 0}, {-2, 0}, {-2, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const PolygonShape::Bounds box = PolygonShape::BoundsOf(c.points);
        ASSERT_TRUE(box.usable);
        const float w = box.maxX - box.minX, h = box.maxY - box.minY;
        // Steps of at least a hundredth, so that the grid reaches past the box's margin.
        const float stepX = std::fmax(w, 1e-2f) / 8, stepY = std::fmax(h, 1e-2f) / 8;
        std::vector<Vector2> probes;
        // A grid from well outside the box to well inside it.
        for (int i = -12; i <= 20; ++i)
            for (int j = -12; j <= 20; ++j) probes.push_back({box.minX + i * stepX, box.minY + j * stepY});
        // Each vertex, and points just off it within and beyond the edge tolerance.
        for (const Vector2 v : c.points)
            for (const float d : {0.0f, 4e-6f, -4e-6f, 2e-5f, -2e-5f, 1e-3f, -1e-3f, 3e-3f, -3e-3f}) {
                probes.push_back({v.x + d, v.y});
                probes.push_back({v.x, v.y + d});
            }
        int ruledOut = 0;
        for (const Vector2 p : probes) {
            SCOPED_TRACE(testing::Message() << "at (" << p.x << ", " << p.y << ")");
            EXPECT_EQ(PolygonShape::Contains(c.points, p), EdgeWalkContains(c.points, p));
            EXPECT_EQ(PolygonShape::Contains(c.points, box, p), EdgeWalkContains(c.points, p));
            if (PolygonShape::OutsideBounds(box, p)) ++ruledOut;
        }
        EXPECT_GT(ruledOut, 100) << "the far points are ruled out by the box alone";
    }
}

TEST(PolygonShapeBounds, AnOutlineOrPointNotANumberIsLeftToTheEdgeWalk) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector2> triangle{{-1, -1}, {1, -1}, {0, 1}};
    const PolygonShape::Bounds box = PolygonShape::BoundsOf(triangle);
    EXPECT_FALSE(PolygonShape::OutsideBounds(box, {nan, 0}));
    EXPECT_FALSE(PolygonShape::OutsideBounds(box, {0, nan}));
    const std::vector<Vector2> broken{{-1, -1}, {nan, -1}, {0, 1}};
    EXPECT_FALSE(PolygonShape::BoundsOf(broken).usable);
    EXPECT_FALSE(PolygonShape::OutsideBounds(PolygonShape::BoundsOf(broken), {100, 100}));
    EXPECT_FALSE(PolygonShape::BoundsOf(std::vector<Vector2>{}).usable);
    for (const Vector2 p : {Vector2{100, 100}, Vector2{0, 0}, Vector2{-50, 3}})
        EXPECT_EQ(PolygonShape::Contains(broken, p), EdgeWalkContains(broken, p));
}

// The collider keeps its world outline between tests of it; whatever changes
// where the outline is must be seen by the next test.
TEST_F(PhysicsTest, APolygonColliderFollowsWhatPlacesIt) {
    const std::vector<PlacementCase<PolygonCollider2D>> cases{
        {"its node moved", [](scene::Node& n, PolygonCollider2D&) { n.setLocalPosition({20, 0, 0}); }, {60, 40}, {40, 40}},
        {"its parent moved", [](scene::Node& n, PolygonCollider2D&) { n.parent()->setLocalPosition({0, 30, 0}); }, {0, 30}, {40, 40}},
        {"its node turned", [](scene::Node& n, PolygonCollider2D&) { n.setLocalRotation(180); }, {40.8f, 40.8f}, {40.5f, 39.1f}},
        {"its node was stretched and flipped", [](scene::Node& n, PolygonCollider2D&) { n.setLocalScale({3, -1, 1}); },
         {42, 40.9f}, {40.5f, 39.1f}},
        {"its offset changed", [](scene::Node&, PolygonCollider2D& c) { c.offset = {-7, 0}; }, {33, 40}, {40, 40}},
        {"a point was moved in place", [](scene::Node&, PolygonCollider2D& c) { c.points[2] = {0, -5}; }, {40, 36}, {40, 40.5f}},
        {"the points were replaced",
         [](scene::Node&, PolygonCollider2D& c) { c.points = {{4, 4}, {6, 4}, {6, 6}, {4, 6}}; }, {45, 45}, {40, 40}},
    };
    ExpectEachChangeSeen<PolygonCollider2D>(cases, [](PolygonCollider2D& shape) { shape.points = {{-1, -1}, {1, -1}, {0, 1}}; });
}

// A box keeps its world corners between tests of it the same way.
TEST_F(PhysicsTest, ABoxColliderFollowsWhatPlacesIt) {
    const std::vector<PlacementCase<BoxCollider2D>> cases{
        {"its node moved", [](scene::Node& n, BoxCollider2D&) { n.setLocalPosition({20, 0, 0}); }, {60, 40}, {40, 40}},
        {"its parent moved", [](scene::Node& n, BoxCollider2D&) { n.parent()->setLocalPosition({0, 30, 0}); }, {0, 30}, {40, 40}},
        {"its node turned", [](scene::Node& n, BoxCollider2D&) { n.setLocalRotation(45); }, {40, 41.3f}, {40.9f, 40.9f}},
        {"its node was stretched", [](scene::Node& n, BoxCollider2D&) { n.setLocalScale({4, 0.5f, 1}); }, {41.5f, 40}, {40, 40.8f}},
        {"its offset changed", [](scene::Node&, BoxCollider2D& c) { c.offset = {-7, 0}; }, {33, 40}, {40, 40}},
        {"its size changed", [](scene::Node&, BoxCollider2D& c) { c.size = {0.5f, 6}; }, {40, 42.5f}, {40.5f, 40}},
    };
    ExpectEachChangeSeen<BoxCollider2D>(cases, [](BoxCollider2D& box) { box.size = {2, 2}; });
}
