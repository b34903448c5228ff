/*
 * Checks how a node's local position, rotation and scale turn into world values through its chain
 * of parents. Each test builds a small node tree in its own fixture, changes local or world
 * values, and compares the world values read back with numbers worked out by hand. World reads are
 * mixed in between the changes on purpose, so that a matrix computed earlier has to be refreshed.
 * The later tests cover moving a node to another parent, refusing cycles, and telling components
 * that something above them moved.
 */
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace scenetest;
using platform::Vector2;
using platform::Vector3;

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Maps an angle into (-180, 180] so that equal directions compare equal. fmod keeps the sign and
// leaves less than one turn, so a single correction is enough: -350 becomes 10, and -180 becomes
// 180.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST(NodeTransform, ChildWorldFollowsRotatedScaledParent) {
    SceneFixture f;
    Node* parent = f.scene.CreateNode("parent");
    parent->SetLocalTransform({10, 0, 1}, 90, {2, 2, 3});
    Node* child = parent->CreateChild("child");
    // The parent's scale makes (1, 0) into (2, 0), the quarter turn makes that (0, 2), and adding
    // (10, 0) gives (10, 2). Depth is only added, 1 + 0.5 = 1.5; the parent's z scale of 3 does
    // not multiply it.
    child->setLocalPosition({1, 0, 0.5f});

    // Local x axis of the parent points up after a quarter turn, two units long.
    ExpectNear(child->position(), {10, 2, 1.5f}, "position");
    EXPECT_NEAR(child->rotation(), 90, kEps);
    ExpectNear(child->lossyScale(), {2, 2, 3}, "lossy scale");
    const Vector2 back = child->InverseTransformPoint(child->TransformPoint({0.25f, -3}));
    EXPECT_NEAR(back.x, 0.25f, kEps);
    EXPECT_NEAR(back.y, -3, kEps);
}

TEST(NodeTransform, WorldCacheFollowsLaterChangesOfAncestors) {
    SceneFixture f;
    Node* a = f.scene.CreateNode("a");
    Node* b = a->CreateChild("b");
    Node* c = b->CreateChild("c");
    c->setLocalPosition({1, 1, 0});
    // This read also makes the world values be computed once before the ancestors change.
    ExpectNear(c->position(), {1, 1, 0}, "before");

    a->setLocalPosition({5, 0, 0});
    ExpectNear(c->position(), {6, 1, 0}, "after moving the grandparent");
    // Only the offset of c inside b is stretched: 5 + 3 * 1 = 8.
    b->setLocalScale({3, 1, 1});
    ExpectNear(c->position(), {8, 1, 0}, "after scaling the parent");
    // Reading the parent first must not leave the child with a stale matrix.
    (void)b->worldMatrix();
    // The turn is about a's own origin at (5, 0). The offset of c from there, (3, 1), becomes (-3,
    // -1), which puts it at (2, -1), while b sits on the pivot and stays.
    a->setLocalRotation(180);
    ExpectNear(b->position(), {5, 0, 0}, "parent after rotating the grandparent");
    ExpectNear(c->position(), {2, -1, 0}, "child after rotating the grandparent");
}

TEST(NodeTransform, SettingWorldValuesRoundTripsUnderAnyParent) {
    struct Case {
        const char* name;
        Vector3 position;
        float rotation;
        Vector3 scale;
    };
    // No case joins a rotation with x and y scales of different size, because such a parent would
    // shear a turned child. Mirroring changes only a sign, so it is included.
    const Case cases[] = {
        {"identity", {0, 0, 0}, 0, {1, 1, 1}},
        {"moved", {-4, 7, 2}, 0, {1, 1, 1}},
        {"rotated", {3, 3, 0}, 37, {1, 1, 1}},
        {"uniform scale", {1, -2, 0}, -120, {0.5f, 0.5f, 2}},
        {"mirrored", {2, 0, 0}, 15, {-1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        Node* parent = f.scene.CreateNode("parent");
        parent->SetLocalTransform(c.position, c.rotation, c.scale);
        Node* child = parent->CreateChild("child");

        child->setPosition({12, -5, 4});
        ExpectNear(child->position(), {12, -5, 4}, "world position");
        // Position is set first, so the check after this call also proves that writing the world
        // rotation leaves the world position alone.
        child->setRotation(30);
        EXPECT_NEAR(WrapDegrees(child->rotation()), 30, 1e-3f);
        ExpectNear(child->position(), {12, -5, 4}, "position kept by a rotation");
    }
}

TEST(NodeTransform, SetParentKeepsOrResetsWorldPlacement) {
    SceneFixture f;
    Node* from = f.scene.CreateNode("from");
    from->SetLocalTransform({3, 4, 1}, 30, {2, 2, 1});
    Node* to = f.scene.CreateNode("to");
    to->SetLocalTransform({-6, 1, 2}, -75, {0.5f, 0.5f, 4});

    Node* kept = from->CreateChild("kept");
    kept->SetLocalTransform({1, 2, 0.5f}, 10, {1, 1, 1});
    // The world values must be read before the move, since they are what the move has to preserve.
    const Vector3 position = kept->position();
    const float rotation = kept->rotation();
    const Vector3 scale = kept->lossyScale();
    // To stay put, the local values must change. The world scale (2, 2, 1) under a parent scaled
    // (0.5, 0.5, 4) needs a local scale of (4, 4, 0.25), and the world rotation of 40 under -75
    // needs a local one of 115.
    kept->SetParent(to, true);
    EXPECT_EQ(kept->parent(), to);
    ExpectNear(kept->position(), position, "world position stays");
    EXPECT_NEAR(WrapDegrees(kept->rotation() - rotation), 0, 1e-3f);
    ExpectNear(kept->lossyScale(), scale, "lossy scale stays");

    Node* moved = from->CreateChild("moved");
    moved->setLocalPosition({1, 0, 0});
    moved->SetParent(to, false);
    ExpectNear(moved->localPosition(), {1, 0, 0}, "local values stay");
    // TransformVector leaves out the translation, so the new parent's position is added
    // separately.
    ExpectNear(moved->position(), to->position() + Vector3(to->worldMatrix().TransformVector({1, 0})), "re-placed");

    kept->SetParent(nullptr, true);
    EXPECT_EQ(kept->parent(), nullptr);
    ExpectNear(kept->position(), position, "back at the top level");
    ExpectNear(kept->localPosition(), position, "top level local equals world");
}

TEST(NodeTransform, LossyScaleKeepsMirroringSigns) {
    SceneFixture f;
    Node* parent = f.scene.CreateNode("parent");
    parent->setLocalScale({-2, 3, 1});
    Node* child = parent->CreateChild("child");
    // Scales multiply per axis: -2 * 1, 3 * -1 and 1 * 5. Taking the lengths of the matrix axes
    // instead would lose both minus signs.
    child->setLocalScale({1, -1, 5});
    ExpectNear(child->lossyScale(), {-2, -3, 5}, "mirrored twice");
}

TEST(NodeTransform, SetParentRefusesCycles) {
    SceneFixture f;
    Node* a = f.scene.CreateNode("a");
    Node* b = a->CreateChild("b");
    // First a is put under its own child, then under itself. Both calls must leave the tree as it
    // was, with a at the top and b below it.
    a->SetParent(b);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

// Counts notifications and reads the world position from inside the callback, so the new value
// must already be available while the change is being announced.
struct Listener : Component {
    int changes = 0;
    platform::Vector3 seen;
    bool wantsTransformChanged() const override { return true; }
    void OnTransformChanged() override {
        ++changes;
        seen = node().position();
    }
};

TEST(NodeTransform, ListenersHearEveryChangeAboveThem) {
    SceneFixture f;
    Node* root = f.scene.CreateNode("root");
    Node* mid = root->CreateChild("mid");
    Node* leaf = mid->CreateChild("leaf");
    auto* listener = leaf->AddComponent<Listener>();

    root->setLocalPosition({1, 0, 0});
    root->setLocalPosition({2, 0, 0}); // still dirty: must be told again
    EXPECT_EQ(listener->changes, 2);
    // Both mid and leaf still have zero offsets, so the leaf's world position equals the root's.
    ExpectNear(listener->seen, {2, 0, 0}, "listener reads the new world position");

    mid->setLocalPosition({2, 0, 0});
    mid->setLocalPosition({2, 0, 0}); // same value again: nothing changed
    EXPECT_EQ(listener->changes, 3);

    leaf->SetParent(nullptr, true);
    // The count is taken after the move, so the test does not depend on whether changing the
    // parent notifies by itself.
    const int afterMove = listener->changes;
    root->setLocalPosition({9, 9, 0});
    EXPECT_EQ(listener->changes, afterMove) << "no longer below root";
}

} // namespace
