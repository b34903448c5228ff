#include "tower/ui/NavigateBackMarker.h"

#include "tower/ui/TowerUiWorld.h"

#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

using namespace toweruitest;

struct MarkerWorld : TowerUiWorld {
    NavigateBackMarker* marker = nullptr;

    MarkerWorld() : TowerUiWorld(360, 640) {
        Frame("Room_1", 7.5f);
        Node* node = SpawnUi("NavigateBackMarker");
        marker = node ? node->GetComponent<NavigateBackMarker>() : nullptr;
        EXPECT_TRUE(marker);
        marker->Setup(cameraController);
        Layout();
    }

    struct Area {
        float xMin, xMax, yMin, yMax;
        platform::Vector2 centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
    };
    Area MovementArea() const {
        platform::Vector3 c[4];
        marker->node().Find("MovementArea")->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[2].x, c[0].y, c[2].y};
    }
    platform::Vector3 MarkerAt() const { return marker->marker()->node().position(); }
};

// A 2 x 2 cluster centred at `centre`.
platform::Rect ClusterAt(platform::Vector2 centre) { return {centre.x - 1, centre.y - 1, 2, 2}; }

TEST(NavigateBackMarkerTest, SetUpItIsHiddenUntilActivated) {
    MarkerWorld world;
    EXPECT_FALSE(world.marker->node().activeSelf());
    EXPECT_FALSE(world.marker->isActive());
    world.marker->Activate(ClusterAt(world.MovementArea().centre()));
    EXPECT_TRUE(world.marker->node().activeSelf());
    EXPECT_TRUE(world.marker->isActive());
    world.marker->Deactivate();
    EXPECT_FALSE(world.marker->node().activeSelf());
    EXPECT_FALSE(world.marker->isActive());
}

// The arrow turns to the cluster's direction + 90 degrees and the marker
// sits on the area's edge towards it; a cluster in view hides the marker.
TEST(NavigateBackMarkerTest, TheArrowPointsAtAClusterOutOfViewAndHidesForOneInView) {
    MarkerWorld world;
    const MarkerWorld::Area area = world.MovementArea();
    const platform::Vector2 mid = area.centre();
    struct Case {
        const char* name;
        platform::Vector2 cluster;
        float alpha, rotation;
        platform::Vector2 markerAt;
    };
    const Case cases[] = {
        {"above", {mid.x, area.yMax + 20}, 1, 180, {mid.x, area.yMax}},
        {"right", {area.xMax + 20, mid.y}, 1, 90, {area.xMax, mid.y}},
        {"below", {mid.x, area.yMin - 20}, 1, 0, {mid.x, area.yMin}},
        {"left", {area.xMin - 20, mid.y}, 1, 270, {area.xMin, mid.y}},
        // The area is taller than wide: the direction comes from its centre, not its corners.
        {"up and right", {mid.x + 20, mid.y + 20}, 1, 135, {area.xMax, area.yMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.marker->Activate(ClusterAt(c.cluster));
        world.screen.loop.Step(1);
        EXPECT_FLOAT_EQ(world.marker->canvasGroup()->alpha, c.alpha);
        EXPECT_NEAR(world.marker->arrowContainer()->node().localRotation(), c.rotation, 0.01f);
        EXPECT_NEAR(world.MarkerAt().x, c.markerAt.x, 0.01f);
        EXPECT_NEAR(world.MarkerAt().y, c.markerAt.y, 0.01f);
    }
    const platform::Vector3 before = world.MarkerAt();
    const float turned = world.marker->arrowContainer()->node().localRotation();
    // Only a corner of the cluster reaches into the area: it is in view.
    world.marker->Activate({area.xMax - 0.1f, area.yMax - 0.1f, 3, 3});
    world.screen.loop.Step(1);
    EXPECT_EQ(world.marker->canvasGroup()->alpha, 0);
    EXPECT_EQ(world.MarkerAt().x, before.x) << "an invisible marker stays where it was";
    EXPECT_EQ(world.marker->arrowContainer()->node().localRotation(), turned);
    // A rectangle of negative size is read by its edges all the same.
    world.marker->Activate({area.xMax + 0.9f, area.yMax + 0.9f, -2, -2});
    world.screen.loop.Step(1);
    EXPECT_EQ(world.marker->canvasGroup()->alpha, 0);
}

// The world's own camera controller does the framing.
TEST(NavigateBackMarkerTest, ATapFramesTheClusterInHalfASecondZoomingInAndThenTheMarkerFades) {
    MarkerWorld world;
    platform::Bounds bounds;
    ASSERT_TRUE(world.Cluster("Room_1", "R1_window")->TryGetCurrentStyleBounds(bounds));
    const platform::Rect cluster{bounds.min().x, bounds.min().y, bounds.size().x, bounds.size().y};
    world.Frame("Room_2", 9);
    world.marker->Activate(cluster);
    // The canvas follows the camera in the frame after it moved; the marker reads it the frame after that.
    world.Layout();
    world.screen.loop.Step(1);
    ASSERT_EQ(world.marker->canvasGroup()->alpha, 1);
    const platform::Vector3 from = world.camera->node().position();

    world.Tap(world.marker->marker()->node());
    world.Seconds(0.25);
    const platform::Vector3 halfway = world.camera->node().position();
    EXPECT_LT(halfway.y, from.y);
    EXPECT_GT(halfway.y, cluster.center().y) << "still on its way";
    world.Seconds(0.3);
    EXPECT_NEAR(world.camera->node().position().x, cluster.center().x, 0.01f);
    EXPECT_NEAR(world.camera->node().position().y, cluster.center().y, 0.01f);
    EXPECT_NEAR(world.camera->camera().orthographicSize, 6.5f, 0.01f) << "zoomed in, as far as the sizes allow";
    world.Layout();
    world.screen.loop.Step(1);
    EXPECT_EQ(world.marker->canvasGroup()->alpha, 0) << "the cluster is in view now";

    world.marker->Deactivate();
    world.Frame("Room_2", 9);
    const platform::Vector3 away = world.camera->node().position();
    world.Tap(world.marker->marker()->node());
    world.Seconds(0.6);
    EXPECT_EQ(world.camera->node().position().y, away.y) << "a hidden marker takes no tap";
}

} // namespace
